#pragma once
// The tariff window's two updates from the desktop database: new free prices (tarefeh_jadid)
// or new K units (Zarib_K_jadid), matched to the listed rows by their whole link code with
// letter case ignored. Both run over the rows the window lists when they start, in one
// transaction, so a failure part way leaves the catalogue as it was; rows without a match
// are not written. The questions before them are the window's.
#include "reception/tariff_bulk/TariffBulk.h"
#include <optional>

namespace clinic::reception::tariffimport {

struct DesktopOutcome : tariffbulk::Outcome {
    // Shown before the end message: the desktop table held fewer than three rows (the
    // update still ran over what there was).
    QString warning;
};

// A matched row's prices from the new free price: split by p, the doctor's price, the other
// shares cleared, then the evaluation and specialty increases, the discount that closes the
// shares, consumables and laboratory K units into r_mabeh, and the payable, with the
// thresholds of the update with K (above 0).
void priceFromDesktop(catalogue::ServiceRow& s, const Money& newPrice, const tariffbulk::Params& x);

// Administrator only; needs the filter's insurer and a patient percentage.
DesktopOutcome updatePricesFromDesktop(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                                       std::optional<qint64> p, const tariffbulk::Params& x);
// Administrator only; needs the filter's insurer. Prices stay (the update with K reprices).
DesktopOutcome updateKFromDesktop(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed);

namespace msg {
inline const QString PriceAsk = QStringLiteral(" ايا بروز رساني توسط فايل اكسس انجام شود ؟  ");
inline const QString PriceNeeds = QStringLiteral(" لطفا بيمه و درصد سهم بيمار مشخص شود ؟ ");
inline const QString KAsk = QStringLiteral(" آيا بروز كردن ميزان كاي خدمت انجام شود ؟ ");
inline const QString KNeeds = QStringLiteral(" لطفا بيمه انتخاب شود ");
inline const QString DesktopEmpty = QStringLiteral("  اين بانك خالي ميباشد  ");
inline const QString KDone = QStringLiteral(". بروز كردن ضريب كا انجام شد  ");
}  // namespace msg

}  // namespace clinic::reception::tariffimport
