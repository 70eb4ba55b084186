/*
 * Runs two registry commands over many patients: making the new fiscal year, and a group discount
 * credit with its report preview and text messages. Both commands put their questions and messages
 * through the RegistryView and leave the database work to the fiscal-year and group-credit
 * functions. The credit path is typed inputs, checked range, rows, preview, question, booking,
 * then messages; an empty row list stops it before the messages. The data of the last preview is
 * kept so that Design can open the template with it.
 */
#include "patients/fiscal_year_ui/FiscalYearCommands.h"
#include "patients/fiscal_year/NewFiscalYear.h"
#include "patients/messages/PatientMessages.h"
#include "patients/registry_ui/RegistryMenu.h"
#include "messaging/bulk_text_ui/TF_Matne_Koli_Sms.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/auth/NoRight.h"

#include <QFileInfo>

namespace clinic::patients {

namespace {

const QString NoRight = clinic::noRightText();

// The data of the last preview: Design opens the template with it.
report::ReportData& lastPreview() {
    // Built on the first call and kept until the program ends, so Show and Design share one
    // object; before the first Show it holds no data.
    static report::ReportData d;
    return d;
}

// The inputs as typed on the registry's advanced-search tab.
GroupCreditInput typedInput(RegistryView& view) {
    GroupCreditInput in;
    // Without a box reader every field stays empty, and the check of the range decides what that
    // means.
    if (!view.boxText) return in;
    in.tarikhFrom = view.boxText("E_Tarikh_From");
    in.tarikhTo = view.boxText("E_Tarikh_To");
    in.pardakhtiFrom = view.boxText("E_Pardakhti_From");
    in.pardakhtiTo = view.boxText("E_Pardakhti_To");
    in.percent = view.boxText("E_DarSad_Etebar_Takhfif_Bimar");
    return in;
}

report::ReportData previewData(Database& db, const GroupCreditRange& range, const std::vector<GroupCreditRow>& rows) {
    report::ReportData d;
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("tarikh_az", range.tarikhFrom);
    d.set("tarikh_ta", range.tarikhTo);
    d.set("pardakhti_az", range.paidFrom);
    d.set("pardakhti_ta", range.paidTo);
    d.set("darsad", range.percent);
    d.setList("FR_DB_Etebar_Takhfif", groupCreditTable(rows));
    return d;
}

}  // namespace

void Eijad_Sal_Mali_Jadid(RegistryView& view) {
    if (!view.state.Program_admin) {
        view.inform(NoRight);
        return;
    }
    // A year already made is refused before the warnings: nothing would follow them.
    if (const QString refusal = fiscalYearMadeThisYear(view.db, view.state); !refusal.isEmpty()) {
        view.inform(refusal);
        return;
    }
    view.inform(QStringLiteral(" . كليه حسابهاي قديمي بيماران حذف خواهد شد و تراكنشهاي جديد ايجاد مي شود  "));
    view.inform(QStringLiteral(" . اين كار فقط بايد توسط مسئول كامپيوتر انجام شود  "));
    view.inform(QStringLiteral(". بروز رساني آخرين تاريخ مراجعه و بدهي بيمار قبل از اين كار بايد حتما انجام شود  "));
    view.inform(QStringLiteral(". بروز رساني توضيحات در قسمت پذيرش انجام شود   "));
    if (!view.ask(QStringLiteral("  آيا ايجاد سال ملي جديد انجام شود ؟ "))) return;
    // Checked again inside although the check above passed: another workstation may have made the
    // year while the questions stood open, so the outcome's refusal must be shown too.
    const FiscalYearOutcome out = makeNewFiscalYear(view.db, view.state);
    if (!out.refusal.isEmpty()) {
        view.inform(out.refusal);
        return;
    }
    view.inform(QStringLiteral(" . كليه تراكنشهاي قديمي مراجعات حذف شد  "));
    // The view's callbacks may be unset, so each is tested before its call.
    if (view.showListPage) view.showListPage();
    if (view.reloadList) view.reloadList();
    view.inform(QStringLiteral(". تراكنشهاي جديد براي كليه بيماران ايجاد گرديد "));
}

std::vector<GroupCreditRow> Eijad_Etebar_Takhfif_Gorohi(RegistryView& view, const GroupCreditRange& range) {
    if (!view.state.right("Eijad_Etebar_Takhfif_Bimaran")) {
        view.inform(NoRight);
        return {};
    }
    // Read once: the same rows are previewed, booked and returned, so the credit is booked from
    // the list the user saw, even if visits change while the question is open.
    const std::vector<GroupCreditRow> rows = groupCreditRows(view.db, range);
    // Kept before the template is looked for, so Design has this data even when no preview could
    // be shown or the question is declined.
    lastPreview() = previewData(view.db, range, rows);
    // A missing template is passed over without a word: the question follows all the same.
    if (QFileInfo::exists(report::templatePath(GroupCreditTemplate))) report::showReport(GroupCreditTemplate, lastPreview());
    if (!view.ask(QStringLiteral("  آیا مبلغ   ") + QString::number(range.percent) +
                  QStringLiteral("    درصد  از سرجمع پرداختی بعنوان  اعتبار تخفیف  اعمال گردد ")))
        return {};
    // The question comes even for an empty list; here it ends without a booking or a count.
    if (rows.empty()) return {};
    const int written = bookGroupCredit(view.db, view.state, rows, range.percent);
    view.inform(QStringLiteral("  عملیات تخفیف برای  ") + QString::number(written) + QStringLiteral("  مورد انجام شد  "));
    return rows;
}

void showGroupCredit(RegistryView& view) {
    const GroupCreditRange range = checkGroupCredit(typedInput(view));
    for (const QString& m : range.messages) view.inform(m);
    if (!range.ok) {
        // Back to the inputs, where the band of the paid total is typed.
        if (view.focusBox) view.focusBox("E_Pardakhti_From");
        return;
    }
    const std::vector<GroupCreditRow> rows = Eijad_Etebar_Takhfif_Gorohi(view, range);
    // Messages name a credit: they are offered only for credit lines just written.
    if (rows.empty()) return;
    if (!view.ask(messaging::sms::BulkText::last(view.state).Matn_SMS_Koli +
                  QStringLiteral(" پیامک برای  افراد  مورد نظر ایجاد شود ؟  ")))
        return;
    messaging::askBulkText(view.state, view.parent);
    // Read again because the dialog may have changed the text; this one copy is both shown in the
    // last question and queued.
    const messaging::sms::BulkText text = messaging::sms::BulkText::last(view.state);
    if (!view.ask(text.Matn_SMS_Koli + QStringLiteral("  پیامک مربوطه برای  افراد  مورد نظر ارسال شود ؟  "))) return;
    std::vector<CreditRecipient> recipients;
    // The amount in the message is worked out from the same row and percentage that went to the
    // booking, so both must keep using range.percent.
    for (const GroupCreditRow& r : rows) recipients.push_back({r.code_bimar, creditOf(r.s_r_bes, range.percent)});
    const int queued = Add_Auto_SMS_Etebar_Takhfif(view.db, view.state, recipients, text);
    showQueued(view.state, view.parent, queued, view.inform);
}

void designGroupCredit(RegistryView&) { report::designReport(GroupCreditTemplate, lastPreview()); }

void registerFiscalYearTools() {
    RegistryItem year;
    year.path = {QStringLiteral("عمليات ويژه")};
    year.name = "N_Eijad_Sal_Mali_Jadid";
    year.caption = QStringLiteral("ايجاد سال مالي جديد");
    year.order = 900;
    year.run = Eijad_Sal_Mali_Jadid;
    registerRegistryItem(year);

    const QStringList credit{QStringLiteral("ایجاد تخفیف گروهی برای بیماران")};
    const std::pair<const char*, void (*)(RegistryView&)> items[] = {{"Show", showGroupCredit},
                                                                     {"Design", designGroupCredit}};
    int order = 640;
    // Gives N_Takhfif_Gorohi_Show1 with order 640 and N_Takhfif_Gorohi_Design1 with order 641; a
    // further entry in the table would take 642.
    for (const auto& [caption, run] : items) {
        RegistryItem item;
        item.path = credit;
        item.name = QStringLiteral("N_Takhfif_Gorohi_") + caption + "1";
        item.caption = caption;
        item.order = order++;
        item.run = run;
        registerRegistryItem(item);
    }

    // The credit offers the patients' messages; the bulk message and coverage come along.
    registerPatientMessages();
}

}  // namespace clinic::patients
