#include "warehouse/goods_ui/RegisterGoods.h"
#include "warehouse/goods/GoodsStatistics.h"
#include "warehouse/goods/GoodsStores.h"
#include "warehouse/goods_groups_ui/TF_goroh_kala.h"
#include "warehouse/goods_ui/TF_Kala.h"
#include "core/module/ModalWindows.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

void registerGoods() {
    modules::registerModalWindow<warehouse::TF_Kala>("TF_Kala");
    modules::registerModalWindow<warehouse::TF_goroh_kala>("TF_goroh_kala");
    modules::registerModalWindow<warehouse::TF_Vahed_Kala>("TF_Vahed_Kala");
    // Run by the consumption issue that the register offers when it opens, with the register
    // as its parent: the register's own list and store; from anywhere else, every goods item
    // in the user's default store.
    modules::setHook("Mohasebe_Mojodi_Kala", [](AppState& state, const QVariantList& args) {
        if (auto* w = qobject_cast<warehouse::TF_Kala*>(modules::hookParent(args))) {
            w->computeStock();
            return QVariant(true);
        }
        const qint64 store = warehouse::registerStores(*state.db, state).defaultStore;
        if (store > 0) warehouse::recomputeStock(*state.db, warehouse::GoodsList::all(), store);
        return QVariant(store > 0);
    });
}

}  // namespace clinic::warehouse
