#pragma once
// Copy of the tariff's drug rows (code_daro 2) into the goods register (kala), once per
// centre by its administrator, so that the warehouse can stock what reception sells. The
// register is the warehouse's: it explains the copy, asks, copies and says how many went
// (hooknames::CopyDrugsToGoods); nothing happens while the warehouse is not built.
#include "core/money/Money.h"
#include "reception/goods_issue/GoodsWindows.h"

#include <QMetaType>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace goodsissue {

struct DrugRow {
    int code_daro = 1;
    QString name_darman, code_ertebat, barcode;
    Money r_azad;
};
using DrugRows = std::vector<DrugRow>;

// Hands the listed rows and the chosen goods group and class to the warehouse's copy, on
// this connection, its questions over `parent`.
void copyDrugsToGoods(Database& db, AppState& state, QWidget* parent, const DrugRows& rows, const GoodsClass& goodsClass);

}  // namespace goodsissue

}  // namespace clinic::reception

Q_DECLARE_METATYPE(clinic::reception::goodsissue::DrugRows)
Q_DECLARE_METATYPE(clinic::reception::goodsissue::GoodsClass)
