#pragma once
// The bulk price changes of the tariff window: each applies one formula to every row the
// window lists when it starts, all in one transaction, so a failure part way leaves the
// catalogue as it was. Every written row is stamped with the user and time like any save
// of the window. Rights and the window's choices are checked here; the questions before
// an operation are the window's.
#include "reception/catalogue/Catalogue.h"
#include "reception/tariff_bulk/TariffFormulas.h"
#include "core/auth/NoRight.h"

namespace clinic::reception::tariffbulk {

struct Outcome {
    bool ran = false;
    int rows = 0;       // rows written
    QString message;    // shown to the user when not empty (refusal or end message)
};

// From the link list: every listed row whose link code begins a link-list code takes that
// code's free price (the first such code in link-code order), split by p. Needs the
// filter's insurer and department.
Outcome updateFromLinkList(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                           qint64 p);
// With K: administrator only (silently nothing otherwise); needs the filter's insurer.
Outcome updateWithK(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                    const Params& x);
// By the yearly percentage: needs the insurer, the administrator flag and q of at least 1;
// q = 1 changes nothing.
Outcome raiseYearly(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                    const Params& x);
// Re-split of shares by p (empty p refused): needs the insurer and the administrator flag.
Outcome resplit(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                std::optional<qint64> p);
// Payable and rounding to the base: administrator only; no end message.
Outcome roundPayable(Database& db, const AppState& state, const catalogue::CatalogueFilter& listed,
                     qint64 base);

// Writes a catalogue row's amounts (every priced column and the payable) with the user's
// stamp; the caller holds the transaction. One statement for every bulk price change.
void writePrices(Database& db, const AppState& state, const catalogue::ServiceRow& s, const QDateTime& now);

namespace msg {
inline const QString Done = QStringLiteral(" بروز كردن قيمتها انجام شد ");
inline const QString Backup = QStringLiteral("!!!!  لطفا\" قبل از انجام اين كار پشتيباني گرفته شود   !!!");
inline const QString NoRight = clinic::noRightText();
inline const QString ChooseInsurer = QStringLiteral(" . لطفا\" ابتدا بيمه را انتخاب نمائيد  ");
inline const QString LinkInfo = QStringLiteral(" قيمتها تغيير خواهد كرد ");
inline const QString LinkAsk = QStringLiteral("  آيا بروز كردن قيمتها انجام شود ؟  ");
inline const QString LinkNeeds =
    QStringLiteral(" . لطفا\" ابتدا بيمه و بخش مورد نظر را انتخاب و درصد سهم بيمار را مشخص نمائيد  ");
inline const QString KInfo =
    QStringLiteral(". محاسبات فقط برای موارد کا خدمت , مصرف و ضریب کا بزرگتر از صفر اعمال خواهد شد  ") + "\n\r" +
    QStringLiteral(".  کا مصرف و کا لابراتوار در مابه التفاوت تاثیر میگدارد  ");
inline const QString KAsk = QStringLiteral("  آيا تغيير قيمتها با توجه به ضريب ، كا و درصد بيمار محاسبه شود ؟  ");
inline const QString YearInfo = QStringLiteral(". تعرفه موجود با توجه به درصد اضافه خواهد شد  ");
inline const QString YearAsk = QStringLiteral("  ايا تغيير قيمت برمبناي افزايش درصدي محاسبه گردد ؟  ");
inline const QString YearNeedsPercent = QStringLiteral(" لطفا مبناي افزايش درصد را مشخص نماييد  ");
inline const QString SplitInfo = QStringLiteral(". سهم بيمار و بيمه با توجه به درصد تغيير خواهد كرد  ");
inline const QString SplitAsk = QStringLiteral("  آيا سهم بيمار و بيمه با توجه به درصد تغيير يابد ؟  ");
inline const QString SplitNeedsPercent = QStringLiteral("  .لطفا درصد بيمار مشخص شود   ");
inline const QString RoundAsk = QStringLiteral(" محاسبه مبلغ قابل پرداخت و سپس روند كردن انجام شود ؟ ");
}  // namespace msg

}  // namespace clinic::reception::tariffbulk
