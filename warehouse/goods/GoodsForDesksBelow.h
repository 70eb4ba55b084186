#pragma once
// What the desks below the warehouse ask of its goods register: the registry's medication
// lists read the active drugs and the names of their items' goods, and the tariff window
// copies its drug rows into the register. The warehouse registers the readers as hooks
// (hooknames::ActiveDrugs, ActiveGoodsNames); the copy's command (CopyDrugsToGoods), which
// asks, is the goods windows' (goods_ui/DrugCopyCommand.h).
#include "patients/medication/DrugSearch.h"
#include "reception/goods_issue/DrugsToGoods.h"

namespace clinic::warehouse {

namespace drugcopy {
// The explanation shown before the question; its first sentence is the desk's own.
QString information();
inline const QString Question = QStringLiteral("  آيا كپي داروها به انبار انجام شود ؟  ");
inline const QString Sent = QStringLiteral("تعداد ارسال =");
}  // namespace drugcopy

// The active goods marked as drugs, in the database's name order.
patients::medication::Drugs activeDrugs(Database& db);
// name_kala of these goods among the active ones, by code; one read for the set.
QHash<qint64, QString> activeGoodsNames(Database& db, const QList<qint64>& codes);
// The goods rows of these drug rows (code_daro 2) that the register lacks by technical number
// and bar code, with new codes, in one transaction: name, technical number = link code, bar
// code, unit 1, stock 0, base and sale price = the free price, and the chosen group and class.
// Returns the number of goods rows added.
int copyDrugsToGoods(Database& db, const AppState& state, const std::vector<reception::goodsissue::DrugRow>& rows,
                     const reception::goodsissue::GoodsClass& goodsClass);

void registerGoodsReaders();

}  // namespace clinic::warehouse
