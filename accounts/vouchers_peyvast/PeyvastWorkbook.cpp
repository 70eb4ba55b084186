/*
 * Reads the link_hesabdari lines of the system kPeyvast into a table of text cells and hands that
 * table to the shared package writer for the file.
 */
#include "accounts/vouchers_peyvast/PeyvastWorkbook.h"
#include "accounts/vouchers_nosa/PackageBooks.h"
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "core/db/Database.h"

namespace clinic::accounts::books {

DataTable peyvastWorkbookTable(Database& db) {
    DataTable t({QStringLiteral("شماره"), QStringLiteral("حساب"), QStringLiteral("تفضیلی یک"),
                 QStringLiteral("تفضیلی دو"), QStringLiteral("تفضیلی سه"), QStringLiteral("شرح ارتیکل"),
                 QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    // Cells are copied by position, so the selected columns must stay in the order of the titles;
    // that is why f13, the description, comes after f17.
    for (const Row& r : db.rows("SELECT radif, f14, f15, f16, f17, f13, f19, f20 FROM link_hesabdari"
                                " WHERE code_system = ? AND radif > 0 ORDER BY radif, id", {kPeyvast})) {
        QVariantList v;
        for (int i = 0; i < r.count(); ++i) v << r.at(i).toString();
        t.addRow(v);
    }
    return t;
}

QString writePeyvastWorkbook(Database& db) {
    return writePackageWorkbook(peyvastWorkbookTable(db), QStringLiteral("peyvast_kakerd_"));
}

}  // namespace clinic::accounts::books
