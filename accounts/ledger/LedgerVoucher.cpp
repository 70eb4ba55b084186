/*
 * Turns one list row into the values of its printed voucher. Only the centre's name is read from
 * the database, so the row must already carry the names that selectList looks up.
 */
#include "accounts/ledger/LedgerVoucher.h"

namespace clinic::accounts::ledger {

namespace {
QString centreName(Database& db) {
    return db.scalar("SELECT onvan FROM setting").toString();
}
}  // namespace

report::ReportData voucherData(Database& db, const Row& listRow) {
    report::ReportData d;
    d.set("onvan", centreName(db));
    d.set("shomare_sanad", listRow.integer("shomare_sanad"));
    d.set("tarikh", listRow.text("tarikh"));
    for (const char* name : {"name_hesab", "name_babat", "name_babat_item", "sharh"})
        d.set(QString::fromLatin1(name), listRow.text(QString::fromLatin1(name)));
    // The entry windows' format: 0 shows empty.
    for (const char* side : {"bed", "bes"}) {
        // A debit of 500 thus prints its amount beside a blank credit.
        const Money m = Money::fromVariant(listRow.value(QString::fromLatin1(side)));
        d.set(QString::fromLatin1(side), m.isZero() ? QString() : m.toDisplayText());
    }
    d.set("id", listRow.integer("id"));
    return d;
}

}  // namespace clinic::accounts::ledger
