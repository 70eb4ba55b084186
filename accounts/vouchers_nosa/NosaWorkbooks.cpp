/*
 * Reads a stored voucher back from link_hesabdari and lays it out for the Nosa import, so the
 * voucher has to be built before its workbook is written.
 */
#include "accounts/vouchers_nosa/NosaWorkbooks.h"
#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers_nosa/PackageBooks.h"
#include "core/db/Database.h"

namespace clinic::accounts::books {

DataTable nosaWorkbookTable(Database& db, int codeSystem) {
    // Built by hand: the field names are the package's, whatever case the engine gives aliases.
    DataTable t({"Acc", "Det1", "Det2", "Det3", "Det4", "Deb", "Des", "Cre"});
    const QString blank = QStringLiteral(" ");
    // Lines with equal radif keep a fixed order through id. The values below must follow the order
    // of the field names above, with f19 as Deb and f20 as Cre.
    for (const Row& r : db.rows("SELECT f16, f17, f19, f13, f20 FROM link_hesabdari WHERE code_system = ?"
                                " ORDER BY radif, id", {codeSystem}))
        t.addRow({r.value("f16"), r.value("f17"), blank, blank, blank, r.value("f19"), r.value("f13"), r.value("f20")});
    return t;
}

QString writeNosaWorkbook(Database& db, int codeSystem) {
    // Any system other than kNosaDoctorsWork gets the daily income prefix.
    return writePackageWorkbook(nosaWorkbookTable(db, codeSystem), codeSystem == kNosaDoctorsWork
                                                                       ? QStringLiteral("nosa_karkerd_pezeshkan_")
                                                                       : QStringLiteral("nosa_karkerd_rozane"));
}

}  // namespace clinic::accounts::books
