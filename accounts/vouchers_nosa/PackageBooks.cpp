/*
 * Holds the last step of the package builders, which stores the gathered lines or refuses, and the
 * row-count test ahead of the workbook writer.
 */
#include "accounts/vouchers_nosa/PackageBooks.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/VoucherWorkbook.h"
#include "core/export/DataTable.h"

namespace clinic::accounts::books {

accounts::vouchers::VoucherResult writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                                      const accounts::vouchers::AccountLookup& lookup,
                                      const std::vector<accounts::vouchers::VoucherLine>& lines) {
    accounts::vouchers::VoucherResult r;
    r.refusal = lookup.refusal();
    // This return comes before VoucherLines is created, so a refused build leaves the lines stored
    // earlier for the system as they were.
    if (!r.ok()) return r;
    accounts::vouchers::VoucherLines out(db, codeSystem, from, to);
    out.addAll(lines);
    r.rowsWritten = out.written();
    return r;
}

QString writePackageWorkbook(const DataTable& rows, const QString& prefix) {
    // The packages take nothing from a header and a single line: such a list is not written.
    if (rows.rowCount() <= 2) return {};
    return accounts::vouchers::writeVoucherWorkbook(rows, prefix, accounts::vouchers::WorkbookKind::Text);
}

}  // namespace clinic::accounts::books
