/*
 * Offers the pending consumption dates in a modal window when the goods register's hook asks for
 * it, and registers that window, the window of goods per service and the hook itself.
 */
#include "warehouse/auto_issue_ui/AutoIssueWindows.h"
#include "core/module/ModalWindows.h"
#include "core/state/AppState.h"
#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "warehouse/auto_issue/PendingConsumption.h"
#include "warehouse/auto_issue_ui/TF_List_tarikh_hay_sanad_nakhordeh.h"
#include "warehouse/service_goods_ui/TF_Set_Masraf_Darman.h"

namespace clinic::warehouse::autoissue {

void offerPendingIssue(AppState& state, QWidget* parent) {
    if (!state.db || !shouldOfferIssue(*state.db, state)) return;
    TF_List_tarikh_hay_sanad_nakhordeh w(state, parent);
    // Capturing state by reference holds because exec() below blocks until the window closes, and
    // the callback belongs to that window.
    w.refreshStock = [&state, parent](qint64 id) {
        bool found = false;
        modules::callHook(RecomputeStockHook, state, {QVariant::fromValue<QObject*>(parent)}, &found);
        // When no module has set the recompute hook, only the goods of the document just issued
        // are recounted, in that document's store.
        if (!found) refreshStockOfDocumentGoods(*state.db, id);
    };
    w.exec();
}

void registerAutoIssue() {
    modules::registerModalWindow<TF_List_tarikh_hay_sanad_nakhordeh>("TF_List_tarikh_hay_sanad_nakhordeh");
    modules::registerModalWindow<servicegoods::TF_Set_Masraf_Darman>("TF_Set_Masraf_Darman");
    modules::setHook(PendingCheckHook, [](AppState& state, const QVariantList& args) {
        offerPendingIssue(state, modules::hookParent(args));
        return QVariant();
    });
}

}  // namespace clinic::warehouse::autoissue
