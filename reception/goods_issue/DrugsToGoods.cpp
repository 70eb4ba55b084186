/*
 * Forwards the drug rows and the goods group and class to a hook found by name, on the caller's
 * database connection.
 */
#include "reception/goods_issue/DrugsToGoods.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

#include <QWidget>

namespace clinic::reception::goodsissue {

void copyDrugsToGoods(Database& db, AppState& state, QWidget* parent, const DrugRows& rows, const GoodsClass& goodsClass) {
    // The arguments go by position: parent, rows, class. The last two fit in a QVariant through
    // the header's metatype declarations.
    modules::callHookOn(db, state, modules::hooknames::CopyDrugsToGoods,
                        {QVariant::fromValue<QObject*>(parent), QVariant::fromValue(rows), QVariant::fromValue(goodsClass)});
}

}  // namespace clinic::reception::goodsissue
