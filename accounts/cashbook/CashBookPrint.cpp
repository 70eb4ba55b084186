#include "accounts/cashbook/CashBookPrint.h"
#include "core/date/DateText.h"
#include "core/time/Clock.h"

namespace clinic::accounts::cashbook {

report::ReportData listPrintData(const Rows& rows, const QString& onvan) {
    report::ReportData d;
    d.set("onvan", onvan);
    d.set("printed_at", date::dateTimeText(Clock::now()));
    DataTable table = DataTable::fromRows(rows, {"tarikh", "sharh", "bed", "bes", "Name_Babat", "Name_User"});
    table.setMoneyField("bed");
    table.setMoneyField("bes");
    d.setList("rows", table);
    const Totals t = totalsOf(rows);
    d.set("sum_bed", t.bed);
    d.set("sum_bes", t.bes);
    d.set("mandeh", t.balance());
    return d;
}

QString centreName(Database& db) {
    return db.scalar("SELECT onvan FROM setting").toString();
}

}  // namespace clinic::accounts::cashbook
