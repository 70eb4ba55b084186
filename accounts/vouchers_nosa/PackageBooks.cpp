#include "accounts/vouchers_nosa/PackageBooks.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/VoucherWorkbook.h"
#include "core/export/DataTable.h"

namespace clinic::books {

vouchers::VoucherResult writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                                      const vouchers::AccountLookup& lookup,
                                      const std::vector<vouchers::VoucherLine>& lines) {
    vouchers::VoucherResult r;
    r.refusal = lookup.refusal();
    if (!r.ok()) return r;
    vouchers::VoucherLines out(db, codeSystem, from, to);
    out.addAll(lines);
    r.rowsWritten = out.written();
    return r;
}

QString writePackageWorkbook(const DataTable& rows, const QString& prefix) {
    // The packages take nothing from a header and a single line: such a list is not written.
    if (rows.rowCount() <= 2) return {};
    return vouchers::writeVoucherWorkbook(rows, prefix, vouchers::WorkbookKind::Text);
}

}  // namespace clinic::books
