#pragma once
// Copy of the tariff's drug rows (code_daro 2) into the goods register (kala), once per
// centre by its administrator, so that the warehouse can stock what reception sells.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "reception/goods_issue/GoodsWindows.h"

#include <vector>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace goodsissue {

namespace msg {
// The explanation shown before the question; its first sentence is the desk's own.
QString drugCopyInformation();
inline const QString DrugCopyQuestion = QStringLiteral("  آيا كپي داروها به انبار انجام شود ؟  ");
inline const QString DrugCopySent = QStringLiteral("تعداد ارسال =");
}  // namespace msg
struct DrugRow {
    int code_daro = 1;
    QString name_darman, code_ertebat, barcode;
    Money r_azad;
};

// Goods rows of these drug rows (code_daro 2) that the register lacks by technical number
// and bar code, with new codes, in one transaction: name, technical number = link code, bar
// code, unit 1, stock 0, base and sale price = the free price, and the chosen group and class.
// Returns the number of goods rows added.
int copyDrugsToGoods(Database& db, const AppState& state, const std::vector<DrugRow>& rows, const GoodsClass& goodsClass);

}  // namespace goodsissue

}  // namespace clinic::reception
