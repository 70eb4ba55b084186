/*
 * Previews a money settlement form for one inpatient file number. A double click takes the trimmed
 * number from the current line and passes it to Print_Tasvieh_Mali_Parvandeh, which sums the
 * file's lines and, if there are any, gives the same table to the layout and to the renderer. The
 * heading labels come from the current line but the figures come from the number passed in, so a
 * caller must pass a number that belongs to that line.
 */
#include "reception/side_windows/SettlementForm.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/report/ReportHost.h"
#include "reception/report_templates/Summaries.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::sidewindows {

using report::ColumnKind;

namespace {

// The statement must take the code as its single placeholder. A code of 0 or less gives an empty
// name without a query.
QString nameOf(Database& db, const char* sql, qint64 code) {
    return code > 0 ? db.scalar(QString::fromLatin1(sql), {code}).toString().trimmed() : QString();
}

}  // namespace

DataTable fileDepartmentSums(Database& db, const QString& fileNumber) {
    Conditions f;
    // The number is normalised to Latin digits and trimmed before it is bound. The prefix m must
    // match the table alias used by the summary query.
    f.add(QStringLiteral("m.sh_parvandeh=?"), {toLatinDigits(fileNumber).trimmed()});
    return reception::reporttemplates::summary(db, f, reception::reporttemplates::Summary::Bakhsh);
}

// Reads names and the heading from the database but takes the sums as given, so the total below
// the table agrees with the rows printed in it.
report::FixedLayout settlementLayout(Database& db, const reception::visit::VisitLine& current, const DataTable& sums) {
    report::FixedLayout l;
    l.title = QStringLiteral("فرم تسویه مالی");
    l.headings = {settingText(db, "setting", "onvan")};
    l.labels = {{QStringLiteral("تاریخ"), current.text("tarikh")},
                {QStringLiteral("نام بیمار"), records::Name_Kamel_Bimar_With_Code(db, current.integer("code_bimar")).trimmed()},
                {QStringLiteral("شماره پرونده"), current.text("sh_parvandeh").trimmed()},
                {QStringLiteral("نام پزشک معالج"),
                 current.integer("code_pezeshk") > 0 ? Name_Pezeshk_With_Code(db, current.integer("code_pezeshk")).trimmed()
                                                     : QString()},
                {QStringLiteral("نام پزشک بیهوشی"),
                 nameOf(db, "SELECT name_dastyar FROM dastyaran WHERE code_dastyar=?", current.integer("code_dastyar"))}};
    // The first string of each column is a field name of the sums table, so a field renamed there
    // must be renamed here too.
    l.columns = {report::rowNumberColumn(QStringLiteral("ردیف")),
                 {QStringLiteral("name_bakhsh"), QStringLiteral("شرح"), ColumnKind::Text, false, 3},
                 {QStringLiteral("s_bes"), QStringLiteral("پرداختی"), ColumnKind::Money},
                 {QStringLiteral("s_azad"), QStringLiteral("هزینه"), ColumnKind::Money},
                 {QStringLiteral("s_mabeh"), QStringLiteral("مابه التفاوت"), ColumnKind::Money},
                 {QStringLiteral("s_takhfif"), QStringLiteral("تخفیف"), ColumnKind::Money}};
    // Only the paid column gets a total: departments with 300 and 200 in s_bes print 500 under the
    // table, and the other money columns print none.
    l.totalsLine = false;
    l.summary = {{QStringLiteral("جمع کل پرداختی"), report::columnTotal(sums, QStringLiteral("s_bes")).toDisplayText()}};
    QString signatures = QStringLiteral("<table width=\"100%\" style=\"margin-top:24px\"><tr>");
    for (const char* who : {"تهیه کننده", "مدیر مسئول", "امور مالی"})
        signatures += QStringLiteral("<td align=\"center\" width=\"33%\">") + report::escaped(QString::fromUtf8(who)) +
                      QStringLiteral("</td>");
    // htmlAfter is markup, which is why each signature caption is escaped before it is put in its
    // cell.
    l.htmlAfter = signatures + QStringLiteral("</tr></table>");
    return l;
}

bool Print_Tasvieh_Mali_Parvandeh(Database& db, const reception::visit::VisitLine& current, const QString& fileNumber) {
    const DataTable sums = fileDepartmentSums(db, fileNumber);
    // Stops before the layout is built, so a file without lines gives a message and not an empty
    // form.
    if (sums.rowCount() == 0) {
        report::host().message(msg::NoLinesForFile);
        return false;
    }
    report::host().preview(report::renderLayout(settlementLayout(db, current, sums), sums));
    return true;
}

// A blank number is caught here to get its own message instead of the one for a file without
// lines.
bool fileNumberDoubleClicked(Database& db, const reception::visit::VisitLine& current) {
    const QString number = current.text("sh_parvandeh").trimmed();
    if (number.isEmpty()) {
        report::host().message(msg::NoFileNumber);
        return false;
    }
    return Print_Tasvieh_Mali_Parvandeh(db, current, number);
}

}  // namespace clinic::reception::sidewindows
