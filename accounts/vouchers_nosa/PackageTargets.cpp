/*
 * Connects the package builders and workbook writers to the voucher registry. Each system number
 * is tied to a function that builds its voucher, and each button to one that exports the stored
 * lines. The functions capture nothing: the database and the state arrive with each call, so
 * registering touches no data.
 */
#include "accounts/vouchers_nosa/PackageTargets.h"
#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers_nosa/NosaWorkbooks.h"
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "accounts/vouchers_peyvast/PeyvastWorkbook.h"

namespace clinic::accounts::books {

void registerPackageTargets() {
    using namespace accounts::vouchers;
    registerVoucherTarget(kNosaDoctorsWork, [](Database& db, AppState&, const QString& from, const QString& to) {
        return buildNosaDoctorsWork(db, from, to);
    });
    registerVoucherTarget(kNosaDailyIncome, [](Database& db, AppState&, const QString& from, const QString& to) {
        return buildNosaDailyIncome(db, from, to);
    });
    // Peyvast is the one builder here that needs the state, which it passes on to the hook for the
    // services' accounts.
    registerVoucherTarget(kPeyvast, [](Database& db, AppState& state, const QString& from, const QString& to) {
        return buildPeyvast(db, state, from, to);
    });
    registerVoucherButton("Excel_Nosa_Karkerd_Pezeshkan", QStringLiteral("اکسل کارکرد پزشکان نوسا"),
                          [](Database& db, AppState&) {
                              // The export carries the system number with the file name, which is
                              // empty when no workbook was written.
                              return VoucherExport{kNosaDoctorsWork, writeNosaWorkbook(db, kNosaDoctorsWork)};
                          });
    registerVoucherButton("Excel_Nosa_Karkerd_Rozane", QStringLiteral("اکسل در امد روزانه نوسا"),
                          [](Database& db, AppState&) {
                              return VoucherExport{kNosaDailyIncome, writeNosaWorkbook(db, kNosaDailyIncome)};
                          });
    registerVoucherButton("Excel_Peyvast_Karkerd", QStringLiteral("اکسل پیوست"), [](Database& db, AppState&) {
        return VoucherExport{kPeyvast, writePeyvastWorkbook(db)};
    });
}

}  // namespace clinic::accounts::books
