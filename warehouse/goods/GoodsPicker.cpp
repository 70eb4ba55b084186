#include "warehouse/goods/GoodsPicker.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

void clearGoodsHandBack(AppState& state) {
    state.handOver.insert(goodshandover::Code, qint64(0));
    state.handOver.insert(goodshandover::Fi, qint64(0));
}

void handBackGoods(AppState& state, const Row& k) {
    const bool any = k.has("code_kala");
    state.handOver.insert(goodshandover::Code, any ? k.integer("code_kala") : qint64(0));
    state.handOver.insert(goodshandover::Name, any ? k.text("name_kala") : QString());
    state.handOver.insert(goodshandover::Fi, any ? qint64(Money::fromVariant(k.value("fi")).toWhole()) : qint64(0));
    state.handOver.insert(goodshandover::FiForosh,
                          any ? qint64(Money::fromVariant(k.value("fi_forosh")).toWhole()) : qint64(0));
    state.handOver.insert(goodshandover::Unit, any ? k.integer("code_unit") : qint64(0));
}

QString takeGoodsSearch(AppState& state) {
    const QString t = state.handOver.value(goodshandover::SearchName).toString();
    state.handOver.remove(goodshandover::SearchName);
    return t;
}

}  // namespace clinic::warehouse
