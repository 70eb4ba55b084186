/*
 * Registers the registry's bulk operations as menu commands, each wrapped by add() so that a
 * standard exception thrown while it runs becomes a message. The lambdas read the boxes, check
 * rights and ask questions, then hand the context's database and a filter to plain functions that
 * do the work. Bulk commands work on lastSearch(); the group summaries take summaryFilter()
 * instead, and the doctor totals run the search first. Stored lambdas capture by value, because
 * they run long after the registering functions and their local tables are gone.
 */
#include "insurance/registry_ops_ui/RegistryOperations.h"
#include "insurance/registry/RegistrySearch.h"
#include "core/auth/NoRight.h"
#include "core/desktop_db/DesktopExport.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "insurance/registry_ui/RegistryCommands.h"
#include "insurance/registry_ops/ListedDeletes.h"
#include "insurance/registry_ops/SheetCorrections.h"
#include "insurance/registry_ops/SheetExports.h"
#include "insurance/registry_ops/SheetPrints.h"
#include "insurance/registry_ops/SheetSummaries.h"

#include <QFileInfo>

namespace clinic::insurance {

using insurance::registry::RegistryCommand;
using insurance::registry::RegistryContext;
using insurance::registry::RegistryMenu;
using namespace insurance::registryops;

namespace {

const QString kNoRight = clinic::noRightText();
const QString kNoDeleteRight = QStringLiteral(" شما مجوز حذف نداريد  ");
const QString kSaving = QStringLiteral(" در حال ثبت ... ");
const QString kEditRight = QStringLiteral("ab_edit_noskheh");
const QString kAdminRight = QStringLiteral("admin");

desktop_db::DesktopUi ui(RegistryContext& c) { return desktop_db::hostUi(c.window()); }
void tell(RegistryContext& c, const QString& text) { ui(c).inform(text); }
bool ask(RegistryContext& c, const QString& text) { return ui(c).ask(text); }

// A right the command needs: refused with " عدم مجوز ".
bool allowed(RegistryContext& c, const QString& right) {
    if (c.state().right(right)) return true;
    tell(c, kNoRight);
    return false;
}

// A whole number from a box, or the conversion's message.
bool number(RegistryContext& c, const QString& text, qint64& out) {
    // On failure wholeNumber's message is shown and false returned, so the caller must stop there
    // and not use `out`.
    QString message;
    if (wholeNumber(text, out, &message)) return true;
    tell(c, message);
    return false;
}

// A long write under the totals box's progress caption; the list is read again after it.
template <class Fn>
void withProgress(RegistryContext& c, Fn fn) {
    // The caption is cleared on both paths, so a failed write does not leave it standing. The
    // exception is then thrown on to the wrapper made in add(), which tells it; the reload is
    // skipped in that case.
    c.setProgress(kSaving);
    try {
        fn();
    } catch (...) {
        c.setProgress({});
        throw;
    }
    c.setProgress({});
    c.reload();
}

void add(RegistryMenu menu, QStringList submenu, const char* objectName, const QString& caption,
         std::function<void(RegistryContext&)> run, QKeySequence key = {}) {
    // The object name is copied into a QString here, so a caller may pass a pointer into a
    // temporary that lives only until this call returns, as addTemplateMenu does.
    RegistryCommand cmd;
    cmd.menu = menu;
    cmd.submenu = std::move(submenu);
    cmd.objectName = QString::fromLatin1(objectName);
    cmd.caption = caption;
    cmd.key = key;
    // A refused statement (a lost connection, a row another workstation holds) rolls its
    // transaction back and is told, rather than ending the program from the menu's handler.
    cmd.run = [run = std::move(run)](RegistryContext& c) {
        try {
            run(c);
        } catch (const std::exception& e) {
            tell(c, QString::fromUtf8(e.what()));
        }
    };
    insurance::registry::addRegistryCommand(std::move(cmd));
}
void addSheets(QStringList submenu, const char* objectName, const QString& caption,
               std::function<void(RegistryContext&)> run, QKeySequence key = {}) {
    add(RegistryMenu::Sheets, std::move(submenu), objectName, caption, std::move(run), key);
}

void registerClaimCodes() {
    // The command is copied into the lambda, since the loop's reference does not outlive the loop.
    for (const ClaimCodeCommand& command : claimCodeCommands())
        add(RegistryMenu::ClaimCode, {}, command.objectName, command.caption, [command](RegistryContext& c) {
            const QString value = c.inputs().claimCode.trimmed();
            if (!allowed(c, kEditRight)) return;
            // Only a check: the parsed number is dropped and setClaimCode gets the trimmed text.
            // It applies to code_noa_khadamat alone, and an empty value passes for that column
            // too, so the user can still confirm a blank code.
            qint64 number = 0;
            QString why;
            if (command.column == QLatin1String("code_noa_khadamat") && !value.isEmpty() && !wholeNumber(value, number, &why))
                return tell(c, why);
            if (!ask(c, claimCodeQuestion(command, value))) return;
            // The inner lambda may capture by reference because withProgress calls it before
            // returning.
            withProgress(c, [&] { setClaimCode(c.db(), c.lastSearch(), command, value); });
        });
}

// One row of the table of corrections that go through fixLinesFromSheet: `first` is the notice
// told before `question` is asked, and `admin` makes the command need the admin right as well.
struct LineFixCommand {
    const char* objectName;
    const char* caption;
    LineFix fix;
    const char* first;
    const char* question;
    bool admin;
};

void registerCorrections() {
    const QStringList fixMenu{QStringLiteral("اصلاح")};
    addSheets({}, "N_Radif_Automatic", QStringLiteral("ايجاد شماره رديف اتوماتيك"), [](RegistryContext& c) {
        const QString start = c.inputs().numberingStart.trimmed();
        qint64 from = 0;
        // Evaluated left to right, stopping at the first failure: the right, then the question,
        // then the number. A start that is not a whole number is therefore reported only after the
        // user has answered yes, and nothing is written.
        if (!allowed(c, kEditRight) ||
            !ask(c, QStringLiteral(" آيا شماره رديف اتوماتيك ايجاد شود ؟   از شماره :  ") + start) ||
            !number(c, start, from))
            return;
        withProgress(c, [&] { numberSheets(c.db(), c.lastSearch(), from); });
    });
    addSheets({}, "N_Sefr_Radif", QStringLiteral("صفر كردن رديفها"), [](RegistryContext& c) {
        if (!ask(c, QStringLiteral(" كليه رديف نسخه ها صفر خواهد شد ؟ "))) return;
        const int n = zeroRowNumbers(c.db(), c.lastSearch());
        tell(c, QString::number(n));
        c.reload();
    });
    addSheets({}, "N_Sharh_Nosakh", QStringLiteral("ايجاد شرح عمل عنوان نسخ"), [](RegistryContext& c) {
        if (!allowed(c, kEditRight)) return;
        // The context's line sort goes along with the search, so the descriptions are built with
        // the line order set in the registry.
        describeSheets(c.db(), c.lastSearch(), c.lineSort());
        c.reload();
    });
    addSheets(fixMenu, "N_Eslah_Code_Takhasos", QStringLiteral("اصلاح کد تخصص پزشک از جدول پزشکان"), [](RegistryContext& c) {
        if (!ask(c, QStringLiteral("  آيا اصلاح كد تخصص انجام شود ؟ "))) return;
        fixSpecialities(c.db(), c.lastSearch());
        c.reload();
        tell(c, QStringLiteral(" اصلاح كد تخصص انجام شد "));
    });
    addSheets(fixMenu, "N_Eslah_Sarjam", QStringLiteral("اصلاح جهت سرجمع نسخ"), [](RegistryContext& c) {
        if (!ask(c, QStringLiteral(" آيا اصلاح سرجمع انجام شود ؟ "))) return;
        tell(c, QString::number(fixNullInsuredFlags(c.db(), c.lastSearch())));
    });
    const LineFixCommand lineFixes[] = {
        {"N_Eslah_Tarikh_Nosakh_Paziresh", "اصلاح تاريخ نسخ پذيرش", LineFix::SheetDate,
         " تاریخ نسخه در جدول پذیرش بروز میشود ", "  آيا اصلاح تاريخ نسخ پذيرش انجام شود ؟  ", false},
        {"N_Eslah_Tarikh_Paziresh", "اصلاح تاریخ پذیرش با تاریخ نسخه", LineFix::VisitDate,
         ".   توجه تاریخ نسخه جایگزین تاریخ  پذیرش میشود ", "   آیا تاریخ نسخ جایگزین تاریخ پذیرش شود  ؟  ", true},
        {"N_Eslah_Pezeshk_Paziresh", "اصلاح پزشک پذیرش با پزشک نسخ", LineFix::Doctor,
         ". توجه  پزشک پذیرش با پزشک نسخ اصلاح خواهد شد  ", "  آیا پزشک پذیرش با پزشک نسخ اصلاح شود ؟  ", true},
    };
    // `f` is captured by value because the array is local to this function. Its text pointers stay
    // valid, as they point to string literals, and the Persian ones need fromUtf8.
    for (const LineFixCommand& f : lineFixes)
        addSheets(fixMenu, f.objectName, QString::fromUtf8(f.caption), [f](RegistryContext& c) {
            tell(c, QString::fromUtf8(f.first));
            if (!ask(c, QString::fromUtf8(f.question))) return;
            // The admin right is checked after the notice and the question, so a user without it
            // sees both and is refused only after answering yes. The rows for VisitDate and Doctor
            // set the flag; the SheetDate row does not.
            if (f.admin && !allowed(c, kAdminRight)) return;
            fixLinesFromSheet(c.db(), c.lastSearch(), f.fix);
            c.reload();
        });
    addSheets(fixMenu, "N_Nosakh_Eshtebah_Darsad", QStringLiteral("نمايش نسخ اشتباه بخاطر درصد"), [](RegistryContext& c) {
        qint64 percent = 0;
        // Here the number comes before the question, the reverse of the automatic numbering: a bad
        // percentage is told at once and the user is not asked.
        if (!number(c, c.inputs().percentage, percent) || !ask(c, QStringLiteral(" آيا ليست نسخ اشتباه پيدا شود ؟ "))) return;
        tell(c, QStringLiteral(" شماره نسخ اشتباه : ") + wrongPercentageSheets(c.db(), c.lastSearch(), percent));
    });
}

void registerDeletesAndExports() {
    addSheets({}, "N_Hazf_Sari_Noskheh", QStringLiteral("حذف سریع نسخه"), [](RegistryContext& c) {
        // Zero means that no sheet is current. This is the one delete that acts on a single sheet
        // rather than on the last search.
        const qint64 sheet = c.currentSheet();
        // Without the right the command does nothing, as it always did.
        if (sheet == 0 || !c.state().right(QStringLiteral("ab_del_noskheh"))) return;
        if (!ask(c, QStringLiteral(" آيا مطمئن هستيد  نسخه فوق حذف شود ؟ "))) return;
        // The sheet and lines as shown: another workstation's change since refuses the delete.
        try {
            // StaleRowError is caught here and not left to add(), so the reload below still runs
            // and the user sees the sheet as it now stands. Other exceptions leave the lambda and
            // skip the reload.
            quickDelete(c.db(), c.state(), sheet, c.shownSheet());
        } catch (const StaleRowError& e) {
            tell(c, e.message());
        }
        c.reload();
    }, QKeySequence(Qt::ALT | Qt::Key_F6));
    addSheets({}, "N_Hazf_Koli_Nosakh", QStringLiteral("حذف كلي نسخ بهمراه پذيرش"), [](RegistryContext& c) {
        tell(c, QStringLiteral("!!!  هشدار  کلیه رکورد های پذیرش حذف خواهد شد   !!!  "));
        // The warning above is shown to everyone; the right is checked next and the question comes
        // last. Bulk deletion has its own right, apart from the one for a single sheet, and its
        // own refusal text.
        if (!c.state().right(QStringLiteral("ab_del_all_noskheh"))) { tell(c, kNoDeleteRight); return; }
        if (!ask(c, QStringLiteral(" آيا كليه نسخ حذف شوند ؟ "))) return;
        deleteListedSheets(c.db(), c.state(), c.lastSearch());
        c.reload();
    });
    addSheets({}, "N_Export_Excel", QStringLiteral("خروج به اکسل  Excel"), [](RegistryContext& c) {
        // Told before the export starts, since exportWorkbook runs within this same call and the
        // text asks the user to wait.
        tell(c, QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "));
        exportWorkbook(c.db(), c.lastSearch());
    });
    addSheets({}, "N_Export_Access", QStringLiteral("خروج به فايل اكسس Access"), [](RegistryContext& c) {
        exportDesktop(c.db(), c.state(), ui(c), c.lastSearch());
    });
}

// Show, Design and Target of one template over the last search (and a summary when given).
void addTemplateMenu(const QStringList& submenu, const QString& namePrefix, const QString& relative, bool target,
                     std::function<void(RegistryContext&, report::ReportData&)> extra = {}, bool missingSaysSo = false) {
    // Runs each time Show or Design is chosen, not at registration, so the template gets the rows
    // of the search and the current sheet of that moment. `extra` can add further lists to the
    // same data before it is returned.
    auto dataOf = [relative, extra](RegistryContext& c) {
        report::ReportData data = templateData(c.db(), c.lastSearch(), c.currentSheet());
        data.setList(QStringLiteral("DB_noskhehha_filter"), registry::filterRow(c.db(), c.state()));
        // The list templates pass no `extra`, and calling an empty std::function would throw.
        if (extra) extra(c, data);
        return data;
    };
    // With `missingSaysSo` false the file is not looked for and the report call goes ahead. With
    // it true, a missing template stops Show and Design before any query is run, and the message
    // names the path of the user's copy.
    auto present = [relative, missingSaysSo](RegistryContext& c) {
        if (!missingSaysSo || QFileInfo::exists(report::templatePath(relative))) return true;
        tell(c, QStringLiteral(" There is no file  :  ") + report::userCopyPath(relative));
        return false;
    };
    // The byte array made by toLatin1() lives until the end of this statement, which is long
    // enough because add() copies the name. A prefix N_Sarjam_Bimeh gives the object name
    // N_Sarjam_Bimeh_Show.
    add(RegistryMenu::Sheets, submenu, (namePrefix + "_Show").toLatin1().constData(), QStringLiteral("Show"),
        [=](RegistryContext& c) {
            if (!present(c)) return;
            const report::ReportData data = dataOf(c);
            report::FR_All_Report_Show_Design(report::templatePath(relative), report::ShowMode::Preview, data);
        });
    add(RegistryMenu::Sheets, submenu, (namePrefix + "_Design").toLatin1().constData(), QStringLiteral("Design"),
        [=](RegistryContext& c) {
            if (!present(c)) return;
            // designReport takes the path relative to the reports folder, whereas the preview
            // above needs it resolved by templatePath.
            report::designReport(relative, dataOf(c));
        });
    // Target needs neither the context nor any data, so it skips both the queries and the check
    // for a missing file.
    if (target)
        add(RegistryMenu::Sheets, submenu, (namePrefix + "_Target").toLatin1().constData(), QStringLiteral("Target"),
            [relative](RegistryContext&) { report::targetReport(relative); });
}

void registerTemplates() {
    const QString summaries = QStringLiteral("سرجمع FR");
    const struct {
        const char* caption;
        const char* name;
        SummaryGroup group;
    } groups[] = {{"سرجمع بیمه", "N_Sarjam_Bimeh", SummaryGroup::Insurer},
                  {"سر جمع بخش", "N_Sarjam_Bakhsh", SummaryGroup::Department},
                  {"سرجمع شیفت", "N_Sarjam_Shift", SummaryGroup::Shift}};
    // Each group gets Show, Design and Target in a submenu of its own. The last argument turns on
    // the missing-file message for the insurer and department summaries, but not for the shift
    // one.
    for (const auto& g : groups) {
        const SummaryGroup group = g.group;
        addTemplateMenu({summaries, QString::fromUtf8(g.caption)}, QString::fromLatin1(g.name), summaryTemplate(group), true,
                        [group](RegistryContext& c, report::ReportData& data) {
                            // The summary is counted over summaryFilter(), while the sheets in the
                            // same report data come from lastSearch(). Using the same `group` for
                            // the rows and for addSummary puts them under the dataset name that
                            // belongs to that group.
                            addSummary(data, summaryRows(c.db(), c.summaryFilter(), group), group);
                        },
                        group != SummaryGroup::Shift);
    }
    // `item` is both the submenu caption and the end of the object name, so it must stay unique
    // across the two menus. Item 4 gives N_FR_List_4_Show and N_FR_List_4_Design, with the
    // template insurance/noskhehha/noskhehha4.html; having `target` set, it also gets
    // N_FR_List_4_Target.
    const struct {
        const char* menu;
        const char* item;
        const char* file;
        bool target;
    } lists[] = {{"لیست FR", "0", "noskhehha.html", true},     {"لیست FR", "4", "noskhehha4.html", true},
                 {"لیست FR", "5", "noskhehha5.html", true},    {"FR لیست های ", "1", "noskhehha1.html", false},
                 {"FR لیست های ", "2", "noskhehha2.html", false}, {"FR لیست های ", "3", "noskhehha3.html", false}};
    for (const auto& l : lists)
        addTemplateMenu({QString::fromUtf8(l.menu), QString::fromLatin1(l.item)},
                        QStringLiteral("N_FR_List_") + QString::fromLatin1(l.item), kTemplateFolder + l.file, l.target);
}

void registerPrints() {
    const QStringList qr{QStringLiteral("لیست QR")};
    const struct {
        const char* name;
        const char* caption;
        SimpleList list;
    } simple[] = {{"N_Chap_List_Sade_0", "چاپ ليست ساده  0", SimpleList::List0},
                  {"N_Chap_List_Sade_1", "چاپ ليست ساده 1", SimpleList::List1},
                  {"N_Chap_List_Sade_2", "چاپ ليست ساده 2", SimpleList::List2},
                  {"N_Chap_List_Sade_3", "چاپ ليست ساده 3", SimpleList::List3},
                  {"N_Chap_List_Sade_4", "چاپ ليست ساده  4", SimpleList::List4},
                  {"N_Chap_List_5", "چاپ ليست  5", SimpleList::List5}};
    for (const auto& s : simple) {
        // Copied out of the row so that the lambda holds the value itself and not a reference into
        // the local table.
        const SimpleList list = s.list;
        addSheets(qr, s.name, QString::fromUtf8(s.caption), [list](RegistryContext& c) {
            report::host().preview(renderSimpleList(c.db(), c.lastSearch(), c.inputs(), list));
        });
    }
    addSheets({}, "N_Chap_List_Nosakh_Kamel", QStringLiteral("چاپ ليست نسخ كامل"), [](RegistryContext& c) {
        report::host().preview(renderSimpleList(c.db(), c.lastSearch(), c.inputs(), SimpleList::Complete));
    }, QKeySequence(Qt::ALT | Qt::Key_P));
    addSheets({}, "N_Chap_Rial_On_Noskheh", QStringLiteral("چاپ مقادير ريالي بر روي نسخه"), [](RegistryContext& c) {
        // Unlike the lists, which open in the preview, the amounts go through printDirect under a
        // job name of their own. The set number, 1 here and 2 in the next command, picks the
        // places on the insurer's paper.
        report::printDirect(renderAmountsOnSheets(c.db(), c.lastSearch(), 1), QStringLiteral("Rial_On_Noskheh"));
    }, QKeySequence(Qt::ALT | Qt::Key_G));
    addSheets({}, "N_Chap_Rial_On_Noskheh_2", QStringLiteral("چاپ مقادير ريالي بر روي نسخه 2"), [](RegistryContext& c) {
        report::printDirect(renderAmountsOnSheets(c.db(), c.lastSearch(), 2), QStringLiteral("Rial_On_Noskheh_2"));
    });
    addSheets({}, "N_Sarjam_Pezeshkan", QStringLiteral("سرجمع به تفکیک پزشک"), [](RegistryContext& c) {
        // The search must run before lastSearch() is read, otherwise the totals would cover the
        // previous search while the title boxes already show the new inputs. The other printouts
        // take the last search as it stands.
        c.runSearch();
        report::host().preview(renderDoctorTotals(c.db(), c.lastSearch(), c.inputs()));
    });
}

}  // namespace

// Needs no database or context: the five calls only build commands, and each command receives its
// RegistryContext when it is run.
void registerRegistryOperations() {
    registerClaimCodes();
    registerCorrections();
    registerDeletesAndExports();
    registerPrints();
    registerTemplates();
}

}  // namespace clinic::insurance
