#include "accounts/ledger/LedgerVoucher.h"
#include "core/export/DataTable.h"

namespace clinic::ledger {

namespace {
QString centreName(Database& db) {
    if (!db.tableExists("setting") || !db.columns("setting").contains("onvan")) return {};
    return db.scalar("SELECT onvan FROM setting").toString();
}
}  // namespace

report::Rendered voucherPrint(Database& db, const Row& listRow) {
    using report::ColumnKind;
    report::FixedLayout l;
    l.title = QStringLiteral("سند حسابداري");
    l.headings = {centreName(db)};
    l.labels = {{QStringLiteral("شماره سند"), listRow.text("shomare_sanad")},
                {QStringLiteral("تاريخ"), listRow.text("tarikh")}};
    l.columns = {{"name_hesab", QStringLiteral("نام حساب"), ColumnKind::Text, false, 2},
                 {"name_babat", QStringLiteral("بابت"), ColumnKind::Text, false, 1.5},
                 {"name_babat_item", QStringLiteral("زير گروه"), ColumnKind::Text, false, 1.5},
                 {"bed", QStringLiteral("بدهكار"), ColumnKind::Money, true, 1.2},
                 {"bes", QStringLiteral("بستانكار"), ColumnKind::Money, true, 1.2},
                 {"sharh", QStringLiteral("شرح"), ColumnKind::Text, false, 3},
                 {"id", QStringLiteral("كد سند"), ColumnKind::Number, false, 0.8}};
    l.totalsLine = false;
    l.htmlAfter = QStringLiteral(
                      "<table width='100%' style='margin-top:24px'><tr><td align='center'>%1</td>"
                      "<td align='center'>%2</td></tr></table>")
                      .arg(report::escaped(QStringLiteral("مدير مالي ")), report::escaped(QStringLiteral("مدير عامل ")));
    l.pageFooter = false;
    return report::renderLayout(l, DataTable::fromRows({listRow}));
}

}  // namespace clinic::ledger
