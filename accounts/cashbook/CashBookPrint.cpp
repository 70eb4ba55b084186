#include "accounts/cashbook/CashBookPrint.h"
#include "core/date/DateText.h"
#include "core/time/Clock.h"

namespace clinic::accounts::cashbook {

report::ReportData listPrintData(const Rows& rows, const QString& onvan) {
    report::ReportData d;
    d.set("onvan", onvan);
    // The shift is named when every listed row is of one shift (the opening list, or a search
    // by shift): a list of several shifts names none rather than one of them.
    QString shift;
    for (const Row& r : rows) {
        const QString name = r.text("name_shift").trimmed();
        if (name.isEmpty() || (!shift.isEmpty() && name != shift)) {
            shift.clear();
            break;
        }
        shift = name;
    }
    d.set("name_shift", shift);
    d.setFlag("has_shift", !shift.isEmpty());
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
