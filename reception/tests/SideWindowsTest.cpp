/*
 * Checks the windows and actions that open beside the admission desk: prescription sheets, lab
 * orders, referral letters, description files, the tariff update, the settlement form and the note
 * box. Windows of other desks are replaced by named hooks that record their arguments, and
 * messages and previews are collected by a recording report host. Most operations take a visit
 * line and hand their choice over through the shared app state, so the tests look at that state as
 * well as at the return value. The note box tests need no database and work on plain widgets.
 */
#include "AdmissionFixture.h"
#include "core/module/NamedHooks.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/DeskMenu.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/side_windows_ui/NoteMemo.h"
#include "reception/side_windows/SettlementForm.h"
#include "reception/side_windows/SideWindows.h"
#include "reception/side_windows/TariffFromLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::sidewindows;

namespace {

// SetUp hooks and TearDown unhooks by this same list, so a window added here is both recorded and
// released.
const QStringList windowNames = {"TForm_Noskhehha", "TF_labratvar_paziresh", "TF_moarefiha", "TF_Ghalam_Noori",
                                 "TF_List_File_Tozihat"};

// The windows of other desks stand in as hooks that record how they were asked for.
class SideWindowsTest : public test::AdmissionTest {
protected:
    test::RecordingReportHost host;
    // Held by pointer because it can be built only once the base SetUp has prepared db and state.
    // The views made by view() refer to it, so it lives as long as the fixture.
    std::unique_ptr<reception::admission::DeskContext> ctx;
    QStringList opened;
    QList<QVariantList> openedWith;
    // The search text as it stood while the hook ran. openDescriptionFiles clears it before
    // returning, so reading the state afterwards would show nothing.
    QVariant searchAtCall;

    void SetUp() override {
        AdmissionTest::SetUp();
        ctx = std::make_unique<reception::admission::DeskContext>(db, state);
        for (const QString& name : windowNames)
            modules::setHook(name, [this, name](AppState& s, const QVariantList& args) {
                opened << name;
                openedWith << args.mid(1);   // the parent comes first
                searchAtCall = s.patients.File_Tozihat_Jostejo;
                return QVariant();
            });
    }
    // The hooks are global and capture this, so they are emptied before the fixture is destroyed.
    void TearDown() override {
        for (const QString& name : windowNames) modules::setHook(name, {});
        AdmissionTest::TearDown();
    }
    // Builds what a desk button receives: the context, the line on screen and whether it is being
    // edited.
    reception::admission::DeskView view(const reception::visit::VisitLine& line, bool editing = false) {
        reception::admission::DeskView v{*ctx};
        v.currentLine = line;
        v.editing = editing;
        return v;
    }
    // A line made in memory and not written to the database; having a code, 55, is what makes it
    // count as saved. Its insurer and supplementary codes of 2 and service 7 pass the field
    // checks, so a test changes just the field it wants to fail.
    static reception::visit::VisitLine saved(qint64 bimar = 100) {
        reception::visit::VisitLine l;
        l.set("code_morajeh", 55);
        l.set("code_bimar", bimar);
        l.set("code_bimeh", 2);
        l.set("code_darman", 7);
        l.set("code_mokammel", 2);
        return l;
    }
};
CLINIC_ON_ENGINES(SideWindowsTest);

// Each guarded button checks its rights, then that the line is saved, then its field; a
// refusal says why and opens nothing, a field short of its value opens nothing silently.
TEST_P(SideWindowsTest, GuardsRunInOrderBeforeTheWindowOpens) {
    const SideWindow& sheets = prescriptionSheets();
    const SideWindow& lab = labOrder();
    const SideWindow& referral = referralLetters();
    // Each row breaks at most one guard, except the first of each group, where the missing right
    // is met first. The field limits lie between neighbouring rows: code_bimeh and code_mokammel
    // refuse 1 and accept 2, while code_darman refuses 0 and accepts 1. Any one of the insert,
    // edit or delete rights is enough to open.
    const struct Case {
        const SideWindow* window;
        const char* right;        // the one right given ("" none)
        bool editing;
        const char* field;        // a field set before the call ("" none)
        qint64 value;
        qint64 patient;
        QString message;          // the refusal shown ("" none)
        bool opens;
    } cases[] = {
        {&sheets, "", true, "", 0, 100, msg::NoSheetRight, false},   // the right before the editing
        {&sheets, "ab_del_noskheh", true, "", 0, 100, msg::SaveFirst, false},
        {&sheets, "ab_insert_noskheh", false, "code_bimeh", 1, 100, {}, false},
        {&sheets, "ab_edit_noskheh", false, "code_bimeh", 2, 100, {}, true},
        {&sheets, "ab_edit_noskheh", false, "code_bimeh", 2, 999, {}, false},   // patient not on file
        {&lab, "", false, "", 0, 100, msg::NoRight, false},
        {&lab, "ab_edit_labratvar", true, "", 0, 100, msg::SaveFirst, false},
        {&lab, "ab_insert_labratvar", false, "code_darman", 0, 100, {}, false},
        {&lab, "ab_del_labratvar", false, "code_darman", 1, 100, {}, true},
        {&referral, "", false, "", 0, 100, msg::NoRight, false},
        {&referral, "ab_insert_Moarefi", true, "", 0, 100, msg::SaveFirst, false},
        {&referral, "ab_edit_Moarefi", false, "code_mokammel", 1, 100, {}, false},
        {&referral, "ab_del_Moarefi", false, "code_mokammel", 2, 100, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->window.toStdString() + " " + c.right + " " + c.field);
        // Rights are cleared for every case, or a right from an earlier row would let a later one
        // through.
        state.rights.clear();
        // The keys are stored in lower case, so "ab_insert_Moarefi" goes in as
        // "ab_insert_moarefi".
        if (*c.right) state.rights.insert(QString(c.right).toLower(), 1);   // as loaded from users
        reception::visit::VisitLine l = saved(c.patient);
        if (*c.field) l.set(c.field, c.value);
        opened.clear();
        host.messages.clear();
        reception::admission::DeskView v = view(l, c.editing);
        EXPECT_EQ(openFor(v, *c.window), c.opens);
        EXPECT_EQ(host.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(opened, c.opens ? QStringList{c.window->window} : QStringList());
        if (c.opens) {
            // The window gets the line code first and then the patient code; the parent was cut
            // off by the hook.
            EXPECT_EQ(openedWith.last(), (QVariantList{55, c.patient}));
            // The patient is also left in the app state.
            EXPECT_EQ(state.Code_Bimar_Entekhabi, c.patient);
        }
    }
}

// "ورود اطلاعات نسخه" (Alt+N) in the special operations is the prescription-sheet button.
TEST_P(SideWindowsTest, MenuItemRunsThePrescriptionSheetButton) {
    const reception::admission::DeskMenuItem* item = reception::admission::findDeskMenuItem("N115");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->menu, reception::admission::deskmenus::AmaliatKhas);
    EXPECT_EQ(item->caption, QStringLiteral("ورود اطلاعات نسخه"));
    EXPECT_EQ(item->key, QKeySequence(Qt::ALT | Qt::Key_N));
    // The same item is run twice, first without the right and then with it, to show that the menu
    // goes through the button's guards and does not open the window directly.
    reception::admission::DeskView refused = view(saved());
    item->run(refused);
    EXPECT_EQ(host.messages, QStringList{msg::NoSheetRight});
    state.rights.insert("ab_insert_noskheh", 1);
    reception::admission::DeskView v = view(saved());
    item->run(v);
    EXPECT_EQ(opened, QStringList{"TForm_Noskhehha"});
}

// The description files search by the line's trimmed link code only while they are open;
// without a saved line with a patient they do not open.
TEST_P(SideWindowsTest, DescriptionFilesHandTheLinkCodeOverWhileOpen) {
    reception::visit::VisitLine none;
    reception::admission::DeskView empty = view(none);
    EXPECT_FALSE(openDescriptionFiles(empty));
    EXPECT_EQ(host.messages, QStringList{msg::NoLineForDescriptions});
    // This line has a code but patient 0, so it is the missing patient that stops it.
    reception::visit::VisitLine walkIn = saved(0);
    reception::admission::DeskView w = view(walkIn);
    EXPECT_FALSE(openDescriptionFiles(w));
    EXPECT_TRUE(opened.isEmpty());

    reception::visit::VisitLine l = saved();
    l.set("code_ertebat", " 1203 ");
    reception::admission::DeskView v = view(l);
    EXPECT_TRUE(openDescriptionFiles(v));
    EXPECT_EQ(opened, QStringList{"TF_List_File_Tozihat"});
    EXPECT_EQ(searchAtCall.toString(), "1203");
    // Cleared once the window is closed, so the code does not narrow a later search from
    // elsewhere.
    EXPECT_TRUE(state.patients.File_Tozihat_Jostejo.isEmpty());

    // The record sheets open on any line; the settlement keeps a patient chosen before for a
    // walk-in line.
    reception::admission::DeskView r = view(l);
    openRecordSheets(r);
    EXPECT_EQ(opened.last(), "TF_Ghalam_Noori");
    // A walk-in has patient 0, which must not replace the 77 chosen before; a line with patient
    // 100 does replace it.
    state.Code_Bimar_Entekhabi = 77;
    handOverSettlementPatient(state, saved(0));
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 77);
    handOverSettlementPatient(state, saved(100));
    EXPECT_EQ(state.Code_Bimar_Entekhabi, 100);
}

// The window's buttons carry their captions and hints and run the operations above; the
// check box shows and hides the note, the file number's double click asks for the form.
TEST_P(SideWindowsTest, WindowButtonsRunTheirOperations) {
    set("setting", "show_tozihat", 1);
    set("setting", "show_Sh_Parvanedeh", 1);
    // Built after the two settings are written, because the note and the file number fields under
    // test depend on them.
    reception::admission::TF_Paziresh w(state);
    const struct { const char* name; QString caption; QString hint; } buttons[] = {
        {"BB_Noskheh", QStringLiteral("نسخه :"), QStringLiteral("ثبت مشخصات عنوان نسخه (Alt+N) ")},
        {"BB_labratvar", QStringLiteral("لابراتوار:"), {}},
        {"BB_MoarefiName", QStringLiteral("معرفي نامه:"), QStringLiteral("ثبت مشخصات معرفي نامه")},
        {"BB_Tozihat", QStringLiteral("شرح :"), QStringLiteral("توضيحات كامل درمان  يا مراجعه")},
        {"BB_Tasvieh", QStringLiteral("تسویه"), {}},
        {"BB_Select_Pezeshk", QStringLiteral("پزشك :"), QStringLiteral("جستجو و اضافه كردن پزشك جديد")},
        {"BB_Show_Tozih", QStringLiteral("توضيح:"), {}},
        {"B_Update_Tarif_Darman", QStringLiteral("قابل پرداخت:"), QStringLiteral("بروز کردن تعرفه درمانها ")},
    };
    // The blanks at the end of some hints are part of the expected text, as the comparison is
    // exact.
    for (const auto& b : buttons) {
        auto* button = w.findChild<QPushButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption) << b.name;
        EXPECT_EQ(button->toolTip(), b.hint) << b.name;
    }
    w.findChild<QPushButton*>("BB_Noskheh")->click();
    EXPECT_EQ(host.messages, QStringList{msg::NoSheetRight});
    auto* file = w.findChild<QLineEdit*>("DBE_sh_parvandeh");
    // The event is built by hand and sent straight to the field, so the window need not be on
    // screen yet.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), file->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(file, &dbl);
    // Compared with the last message, since the sheet button has already left one in the list.
    EXPECT_EQ(host.messages.last(), msg::NoFileNumber);

    // isVisible() stays false for children of a window that is not shown, so the window has to be
    // shown before the note and its check box are tested.
    w.show();
    auto* memo = w.findChild<QPlainTextEdit*>("DBMemo_tozihat");
    auto* shown = w.findChild<QCheckBox*>("ChB_Show_Tozihat");
    ASSERT_TRUE(shown && shown->isVisible() && memo->isVisible());
    shown->setChecked(false);
    EXPECT_FALSE(memo->isVisible());
    shown->setChecked(true);
    EXPECT_TRUE(memo->isVisible());
}

// The doctor button takes the picked doctor into the line being typed and leaves the focus
// on the doctor's name; the total balance label answers a click with the balances by doctor.
TEST_P(SideWindowsTest, DoctorButtonAndBalanceLabel) {
    set("setting", "show_pezeshk", 1);
    state.rights.insert("ab_view_sarjame_darman", 1);   // the totals are shown
    // pickers() returns a shared set of functions by reference. The copy is put back at the end,
    // so later tests do not get these replacements, one of which refers to a local counter.
    const reception::admission::DeskPickers saved = reception::admission::pickers();
    // Acts as a user who picks service 7 of insurer 2 in department 1, answering through the app
    // state as a picker window would.
    reception::admission::pickers().service = [](AppState& s, QWidget*) {
        s.Code_Darman_Entekhabi = 7;
        s.Code_Bimeh_Entekhabi = 2;
        s.reception.Code_Bakhsh_Entekhabi = 1;
    };
    int picked = 0;
    reception::admission::pickers().doctor = [&picked](AppState& s, QWidget*) {
        ++picked;
        s.Code_Pezeshk_Entekhabi = 5;
        s.Code_Takhasos_Entekhabi = 2;
    };
    {
        // The inner block ends the window's life before the pickers are put back.
        reception::admission::TF_Paziresh w(state);
        QStringList told;
        // Every question is answered with no, so no message box waits for input during the test.
        w.ask = [](const QString&) { return false; };
        w.tell = [&told](const QString& t) { told << t; };
        w.resize(1200, 800);
        w.show();
        QApplication::setActiveWindow(&w);
        // Keyboard focus is given only in an active window, and the focus check below would fail
        // without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

        // Not typing: the picker opens, the line stays as it is.
        w.findChild<QPushButton*>("BB_Select_Pezeshk")->click();
        EXPECT_EQ(picked, 1);
        // The picker left doctor 5 in the app state, yet the line does not take it, because no
        // line is being typed.
        EXPECT_EQ(w.currentLine().integer("code_pezeshk"), 0);

        auto* code = w.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText("100");
        // Enter on a patient code starts a new line, and from here on the picked doctor may go
        // into it.
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(w.mode(), reception::admission::TF_Paziresh::Mode::Insert);
        w.findChild<QPushButton*>("BB_Select_Pezeshk")->click();
        EXPECT_EQ(picked, 2);
        EXPECT_EQ(w.currentLine().integer("code_pezeshk"), 5);
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QComboBox*>("DBLCB_name_pezeshk"));
        // Leaves insert mode, so the label is tested without a half typed line.
        w.Cancel_Morajeh();

        auto* balance = w.findChild<QLabel*>("DBT_s_r_mandeh");
        // With the code box empty no patient is chosen, so the click gives a message that can be
        // counted.
        code->clear();
        told.clear();
        ASSERT_TRUE(balance->isVisible());
        // A double click: its press shows the balances, the double click itself not again.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(t, QPointF(2, 2), balance->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(balance, &e);
        }
        EXPECT_EQ(told, QStringList{reception::admission::msg::PatientNotChosen});   // once for the double click
    }
    reception::admission::pickers() = saved;
}

// Adds a priced line and a counter for the tariff window to the side window fixture. Service 7 is
// the tariff row being overwritten.
class TariffFromLineTest : public SideWindowsTest {
protected:
    int windows = 0;
    // The amounts fit together: 4500 from the patient and 10500 from the insurer make the 15000 of
    // r_azad, and 4500 + 700 - 200 gives the payable of 5000. The 0.4 in r_mabeh is there to show
    // what the tariff does with fractions.
    reception::visit::VisitLine priced(qint64 count) {
        reception::visit::VisitLine l = saved();
        l.set("code_bakhsh", 1);
        l.set("code_tabagheh_darman", 4);
        l.set("tedad_darman", count);
        l.setMoney("r_azad", Money::parse("15000"));
        l.setMoney("r_bimar", Money::parse("4500"));
        l.setMoney("r_bimeh", Money::parse("10500"));
        l.setMoney("r_mabeh", Money::parse("700.4"));   // the tariff keeps whole amounts
        l.setMoney("r_takhfif", Money::parse("200"));
        l.setMoney("r_bed", Money::parse("5000"));
        return l;
    }
    // The question and the opening of the window are passed in as functions, so a test can answer,
    // or act in between, without a dialog.
    TariffUpdate run(const reception::visit::VisitLine& l, const std::function<bool(const QString&)>& ask) {
        return Update_Tarif_Darman(db, state, l, ask, [this] { ++windows; });
    }
    // The column name is put into the text because a column cannot be bound as a parameter;
    // callers pass fixed names.
    Money stored(const char* column) {
        return Money::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM darmanha WHERE code_darman=7").arg(column)));
    }
};
CLINIC_ON_ENGINES(TariffFromLineTest);

// A line of count 1 becomes its service's tariff and the tariff window opens on it; the
// notice names the service, the insurer and the payable grouped by threes.
TEST_P(TariffFromLineTest, CountOneCopiesTheAmountsAndOpensTheTariff) {
    state.rights.insert("ab_tarif_darman", 1);
    QStringList asked;
    EXPECT_EQ(run(priced(1), [&](const QString& q) { asked << q; return true; }), TariffUpdate::Opened);
    EXPECT_EQ(asked, QStringList{msg::AskUpdateTariff});
    EXPECT_EQ(host.messages, QStringList{QStringLiteral("   تعرفه درمان عوض خواهد شد    service 7    Tamin       5,000     ")});
    EXPECT_EQ(stored("r_azad"), Money::parse("15000"));
    EXPECT_EQ(stored("r_bimar"), Money::parse("4500"));
    EXPECT_EQ(stored("r_bimeh"), Money::parse("10500"));
    // 700.4 on the line is stored as 700.
    EXPECT_EQ(stored("r_mabeh"), Money::parse("700"));
    EXPECT_EQ(stored("r_bed"), Money::parse("5000"));
    EXPECT_EQ(db.scalar("SELECT code_user FROM darmanha WHERE code_darman=7").toLongLong(), 3);
    EXPECT_EQ(windows, 1);
    // The tariff window finds its row through these four values, so they must be set by the time
    // it opens.
    EXPECT_EQ(state.Code_Darman_Entekhabi, 7);
    EXPECT_EQ(state.Code_Bimeh_Entekhabi, 2);
    EXPECT_EQ(state.reception.Code_Bakhsh_Entekhabi, 1);
    EXPECT_EQ(state.service.Tabagheh_Darman_Entekhabi, 4);
}

// No, no right, or a count other than 1: the tariff stays and no window opens.
TEST_P(TariffFromLineTest, OtherAnswersAndCountsChangeNothing) {
    // The count is tried on both sides of 1, and both times with the right and a yes, so the count
    // alone is the reason nothing changes.
    const struct {
        bool right;
        bool yes;
        qint64 count;
        TariffUpdate result;
        bool refusal;
    } cases[] = {
        {true, false, 1, TariffUpdate::Declined, false},
        {false, true, 1, TariffUpdate::NoRight, true},
        {true, true, 2, TariffUpdate::NotOneCount, false},
        {true, true, 0, TariffUpdate::NotOneCount, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        state.rights.clear();
        if (c.right) state.rights.insert("ab_tarif_darman", 1);
        host.messages.clear();
        EXPECT_EQ(run(priced(c.count), [&](const QString&) { return c.yes; }), c.result);
        // The notice is shown in all four cases, even when nothing is written; a missing right
        // adds a second message.
        EXPECT_EQ(host.messages.size(), c.refusal ? 2 : 1);
        if (c.refusal) {
            EXPECT_EQ(host.messages.last(), QStringLiteral(" عدم مجوز "));
        }
        // 12345 is the tariff from before the call, while the line holds 15000, so any write would
        // show here.
        EXPECT_EQ(stored("r_azad"), Money::parse("12345"));
        EXPECT_EQ(windows, 0);
    }
}

// Another workstation changes the tariff row while the question waits: the answer does not
// overwrite it, and the tariff window does not open.
TEST_P(TariffFromLineTest, RowChangedElsewhereIsRefused) {
    state.rights.insert("ab_tarif_darman", 1);
    // The question's own callback changes the row, which puts the other workstation's write
    // exactly between the reading and the saving. It raises row_version, and that is how the
    // update notices that its copy is old.
    const auto elsewhere = [this](const QString&) {
        db.exec("UPDATE darmanha SET r_azad=?, row_version=row_version+1 WHERE code_darman=7",
                {Money::parse("99000").toVariant()});
        return true;
    };
    EXPECT_EQ(run(priced(1), elsewhere), TariffUpdate::Stale);
    EXPECT_EQ(stored("r_azad"), Money::parse("99000"));
    // r_bimar keeps its old 12345 and not the line's 4500: the update is refused as a whole and
    // not column by column.
    EXPECT_EQ(stored("r_bimar"), Money::parse("12345"));
    EXPECT_EQ(windows, 0);
    // The notice from before the question, then one more message for the refusal.
    EXPECT_EQ(host.messages.size(), 2);
}

// Adds two files of stored lines: P-9 spread over two departments, and P-10, which must stay out
// of every sum.
class SettlementFormTest : public SideWindowsTest {
protected:
    // Gives each inserted line its own code, starting at 1, the code that current() uses.
    qint64 next = 1;
    void SetUp() override {
        SideWindowsTest::SetUp();
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1,'Ward One'),(2,'Theatre Two')");
        db.exec("INSERT INTO dastyaran (code_dastyar, name_dastyar) VALUES (4,'Anaes Karimi')");
        set("setting", "onvan", QStringLiteral("Clinic Sample"));
        // Ward One of P-9 gets 1000.5 + 2000.25 = 3000.75 paid, and Theatre Two 0.0001, which
        // makes 3000.7501 in total. The tiny amount would vanish if the sums were rounded or added
        // as ordinary currency with two decimals.
        line("P-9", 1, "1000.5", "2000", "100", "0");
        line("P-9", 1, "2000.25", "3000", "0", "50.5");
        line("P-9", 2, "0.0001", "8000", "0", "0");
        line("P-10", 2, "777", "777", "0", "0");
    }
    // Writes straight to the table and skips the checks of a desk save. The paid amount comes
    // first in the parameters but last in the statement, so the value list reorders them; keep the
    // two in step. It also hides the base fixture's line() helper within this class.
    void line(const char* file, qint64 bakhsh, const char* bes, const char* azad, const char* mabeh, const char* takhfif) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_bakhsh, code_pezeshk, code_dastyar,"
                " code_darman, sh_parvandeh, tedad_darman, r_azad, r_mabeh, r_takhfif, r_bes)"
                " VALUES (?,'1403/05/02',100,?,5,4,7,?,1,?,?,?,?)",
                {next++, bakhsh, file, Money::parse(azad).toVariant(), Money::parse(mabeh).toVariant(),
                 Money::parse(takhfif).toVariant(), Money::parse(bes).toVariant()});
    }
    // The line on screen, from which the form takes its header. It has no amounts, so any sum on
    // the form must come from the stored lines.
    reception::visit::VisitLine current(const QString& file) {
        reception::visit::VisitLine l;
        l.set("code_morajeh", 1);
        l.set("tarikh", "1403/05/02");
        l.set("code_bimar", 100);
        l.set("code_pezeshk", 5);
        l.set("code_dastyar", 4);
        l.set("sh_parvandeh", file);
        return l;
    }
};
CLINIC_ON_ENGINES(SettlementFormTest);

// The file's lines sum by department, exactly, cheapest first; the printed form shows the
// header, the departments, the total paid and the signatures.
TEST_P(SettlementFormTest, FormSumsTheFileByDepartment) {
    // The order follows s_azad: Ward One has 2000 + 3000 = 5000 against 8000, and so comes first
    // although more was paid there.
    const DataTable sums = fileDepartmentSums(db, "P-9");
    ASSERT_EQ(sums.rowCount(), 2);
    EXPECT_EQ(sums.value(0, "name_bakhsh").toString(), "Ward One");
    EXPECT_EQ(Money::fromVariant(sums.value(0, "s_bes")), Money::parse("3000.75"));
    EXPECT_EQ(Money::fromVariant(sums.value(0, "s_azad")), Money::parse("5000"));
    EXPECT_EQ(Money::fromVariant(sums.value(0, "s_takhfif")), Money::parse("50.5"));
    EXPECT_EQ(Money::fromVariant(sums.value(1, "s_bes")), Money::parse("0.0001"));

    // The file number is trimmed before the search, so "  P-9 " finds the lines of P-9.
    EXPECT_TRUE(fileNumberDoubleClicked(db, current("  P-9 ")));
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.messages.isEmpty());
    const QString text = test::pageText(host.previews.first());
    ASSERT_FALSE(text.isEmpty());
    for (const QString& s : {QStringLiteral("Clinic Sample"), QStringLiteral("1403/05/02"), QStringLiteral("Ali"),
                             QStringLiteral("Rezaei"), QStringLiteral("P-9"), QStringLiteral("Dr A"),
                             QStringLiteral("Anaes Karimi"), QStringLiteral("Ward One"), QStringLiteral("Theatre Two"),
                             QStringLiteral("3,000.75"), QStringLiteral("3,000.7501"), QStringLiteral("5,000"),
                             QStringLiteral("50.5")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // 777 is an amount of P-10, which belongs to the same patient and date; its absence shows that
    // lines are chosen by file number.
    EXPECT_FALSE(text.contains("777"));
    // The layout is also checked directly, since a title or caption can be compared exactly here,
    // while the page text can only be searched.
    const report::FixedLayout l = settlementLayout(db, current("P-9"), sums);
    EXPECT_EQ(l.title, QStringLiteral("فرم تسویه مالی"));
    EXPECT_EQ(l.summary.value(0).caption, QStringLiteral("جمع کل پرداختی"));
    for (const char* who : {"تهیه کننده", "مدیر مسئول", "امور مالی"})
        EXPECT_TRUE(l.htmlAfter.contains(QString::fromUtf8(who)));
}

// No file number, or a file without lines: the message, and no form.
TEST_P(SettlementFormTest, NothingToPrintSaysSo) {
    // Blanks count as no file number, so this gives a different message from a number that has no
    // lines.
    EXPECT_FALSE(fileNumberDoubleClicked(db, current("   ")));
    EXPECT_FALSE(fileNumberDoubleClicked(db, current("P-404")));
    EXPECT_EQ(host.messages, (QStringList{msg::NoFileNumber, msg::NoLinesForFile}));
    EXPECT_TRUE(host.previews.isEmpty());
}

// The note box: a double click fills the panel and maximizes the window, a second returns
// both; entering fills it, Escape returns it and moves on.
TEST(NoteMemoTest, DoubleClickTogglesAndEscapeReturns) {
    // A small copy of the desk panel: a paid field above a note whose height is limited to 50.
    // Filling has to overcome that limit, and restoring has to bring it back, or the last geometry
    // checks would differ.
    QWidget panel;
    auto* grid = new QGridLayout(&panel);
    auto* paid = new QLineEdit(&panel);
    auto* memo = new QPlainTextEdit(&panel);
    memo->setMaximumHeight(50);
    grid->addWidget(paid, 0, 0);
    grid->addWidget(memo, 1, 0);
    // The function passed last runs on Escape and decides where the focus goes; here it is the
    // paid field.
    auto* note = new NoteMemo(memo, grid, [paid] { paid->setFocus(); });
    panel.resize(400, 300);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    paid->setFocus();
    // Taken once the panel is shown and laid out, since earlier the layout has not placed the note
    // yet.
    const QRect place = memo->geometry();
    // A text edit receives its mouse events on its viewport, so the double click is sent there.
    // Sending it directly also leaves the focus on the paid field, so setFocus() further down is a
    // real change of focus.
    const auto doubleClick = [memo] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), memo->viewport()->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo->viewport(), &e);
    };
    doubleClick();
    EXPECT_TRUE(note->filling());
    EXPECT_TRUE(panel.isMaximized());
    // Gives the event loop a moment to carry out the resizing and the layout; the geometry is not
    // reliable right after the call.
    QTest::qWait(20);
    EXPECT_EQ(memo->geometry(), panel.rect());
    doubleClick();
    EXPECT_FALSE(note->filling());
    EXPECT_FALSE(panel.isMaximized());
    QTest::qWait(20);
    EXPECT_EQ(memo->geometry(), place);

    // Gaining the focus is enough to fill the panel, with no double click.
    memo->setFocus();
    EXPECT_TRUE(note->filling());
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(note->filling());
    EXPECT_TRUE(paid->hasFocus());
    QTest::qWait(20);
    EXPECT_EQ(memo->geometry(), place);
}

// Inside the main window the desk's own frame is maximized and restored, not the main window.
TEST(NoteMemoTest, InTheMainWindowTheDeskFrameIsMaximized) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    // Created without a parent; addSubWindow() wraps it in a frame and takes it over.
    auto* desk = new QWidget;
    auto* grid = new QGridLayout(desk);
    auto* memo = new QPlainTextEdit(desk);
    grid->addWidget(memo, 0, 0);
    // Built before the desk has its frame, so the window to maximize must be looked up when
    // filling and not remembered from here. No function is given for Escape, which this test does
    // not press.
    auto* note = new NoteMemo(memo, grid, {});
    QMdiSubWindow* frame = area->addSubWindow(desk);
    main.resize(800, 600);
    main.show();
    frame->resize(300, 200);
    frame->show();
    // Called directly, as the double click and the focus are covered above; what counts here is
    // which window changes.
    note->fill();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(main.isMaximized());
    note->restore();
    EXPECT_FALSE(frame->isMaximized());
}

}  // namespace
