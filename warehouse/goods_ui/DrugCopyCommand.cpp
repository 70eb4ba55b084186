/*
 * Registers the handler that copies drug rows into the goods, with the caller's arguments read by
 * position: parent object, drug rows, goods class.
 */
#include "warehouse/goods_ui/DrugCopyCommand.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "warehouse/goods/GoodsForDesksBelow.h"

#include <QWidget>

namespace clinic::warehouse {

void registerDrugCopyCommand() {
    modules::setHook(modules::hooknames::CopyDrugsToGoods, [](AppState& s, const QVariantList& a) -> QVariant {
        // An empty QVariant tells the caller that no copy ran, for want of a database or after a
        // declined question; a finished copy returns its count.
        if (!s.db) return {};
        auto* parent = qobject_cast<QWidget*>(a.value(0).value<QObject*>());
        prompting::tell(parent, drugcopy::information());
        if (!prompting::ask(parent, drugcopy::Question)) return {};
        const int added = copyDrugsToGoods(*s.db, s, a.value(1).value<reception::goodsissue::DrugRows>(),
                                           a.value(2).value<reception::goodsissue::GoodsClass>());
        prompting::tell(parent, drugcopy::Sent + QString::number(added));
        return added;
    });
}

}  // namespace clinic::warehouse
