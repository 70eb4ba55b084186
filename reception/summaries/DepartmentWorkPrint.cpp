/*
 * Prints one day's work per department on a receipt-width page. runDepartmentWork checks the
 * right, takes the date, shift and user from the last search and hands the computed work to
 * renderDepartmentWork. That function lays out the department rows, adds a summary block with
 * names looked up by code, and narrows the page as its last step. The search's other conditions
 * play no part in what is counted.
 */
#include "reception/summaries/DepartmentWorkPrint.h"
#include "reception/admission/DeskMenu.h"
#include "reception/summaries/DeskSummaries.h"
#include "reception/summaries/SummaryHeader.h"
#include "core/db/Database.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/auth/NoRight.h"

#include <QTime>

namespace clinic::reception::summaries {

namespace {

// The table and column names are pasted into the SQL text, so pass fixed identifiers only; the
// code alone is bound. A lookup table that does not exist and a code without a row both give an
// empty name.
QString nameOf(Database& db, const QString& table, const QString& key, const QString& name, qint64 code) {
    if (!db.tableExists(table)) return {};
    const Rows r = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(name, table, key), {code});
    return r.empty() ? QString() : r.front().text(name);
}

}  // namespace

report::Rendered renderDepartmentWork(Database& db, const DepartmentWork& w, const WorkDay& day) {
    report::FixedLayout l;
    l.title = QStringLiteral("گزارش سرجمع كاركرد بخشها");
    l.headings = {centreName(db)};
    l.columns = {col("name_bakhsh"), col("tedad_nobat"), col("s_azad"), col("s_bes")};
    // Index 2 is s_azad in the list above. col() turns totals on for number and money columns, so
    // this leaves tedad_nobat and s_bes totalled; reordering the columns means changing this
    // index.
    l.columns[2].total = false;
    l.fontPt = 8;
    l.marginMm = 3;
    l.summary = {{QStringLiteral("بدهكار"), report::columnTotal(w.departments, "s_bed").toDisplayText()},
                 {QStringLiteral("كاربر"), nameOf(db, "users", "code_user", "name_user", day.user)},
                 {QStringLiteral("شيفت"), nameOf(db, "shiftha", "code_shift", "name_shift", day.shift)},
                 {QStringLiteral("تاريخ"), day.tarikh},
                 {QStringLiteral("پرداختي صندوق"), w.cashBed.toDisplayText()},
                 {QStringLiteral("استرداد"), QString::number(w.refunded)},
                 {QStringLiteral("ساعت چاپ"), QTime::currentTime().toString("HH:mm")}};
    report::Rendered r = report::renderLayout(l, w.departments);
    // Has to follow renderLayout, because it overwrites the page settings of the finished result.
    onReceiptWidth(r);
    return r;
}

bool runDepartmentWork(reception::admission::DeskView& v) {
    if (!mayView(v.state(), clinic::noRightText())) return false;
    report::host().message(
        QStringLiteral(" . جهت سرجمع كاركرد بخشها بايد تاريخ ، شيفت و كاربر مربوطه انتخاب شود   "));
    const reception::search::ReportParams p = lastFilter(v.state()).params;
    // The day is the search's start date; the end date is not read.
    const WorkDay day{p.Tarikh_Az_Gozaresh, p.Code_Shift_Gozaresh, p.Code_User_Gozaresh};
    report::host().preview(renderDepartmentWork(v.db(), departmentWork(v.db(), day), day));
    return true;
}

}  // namespace clinic::reception::summaries
