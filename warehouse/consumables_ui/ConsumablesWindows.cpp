/*
 * Makes the store's windows reachable by name, both as windows to create and as hooks that run
 * them modally. One template serves each window, with an optional right check shared by both
 * routes, and the transfer operations and menu are registered last.
 */
#include "warehouse/consumables_ui/ConsumablesWindows.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "warehouse/consumables/ConsumablesCard.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/consumables_ui/TF_kardex_daro.h"
#include "warehouse/consumables_ui/TForm_Mojodi_Daro.h"
#include "warehouse/consumables_ui/TForm_Vorod_Daro.h"
#include "warehouse/transfers/Transfers.h"
#include "warehouse/transfers_ui/TF_Select_Anbar.h"
#include "warehouse/transfers_ui/TransferMenu.h"


namespace clinic::warehouse::consumables {

namespace {
// A window the menu opens and other windows open by name, modally.
template <typename W>
void registerModal(const QString& name, bool (*allowed)(const AppState&) = nullptr) {
    // Captures only the function pointer, by value, so the copies kept by the registry stay valid
    // after registerModal returns.
    const auto create = [allowed](AppState& state, QWidget* parent) -> W* {
        // Without a check function the window opens for everyone; a refusal is told to the user
        // and yields null.
        if (allowed && !allowed(state)) {
            prompting::tell(parent, texts::NoRight);
            return nullptr;
        }
        return new W(state, parent);
    };
    modules::addWindow(name, create);
    modules::setHook(name, [create](AppState& state, const QVariantList& args) {
        if (W* w = create(state, modules::hookParent(args))) {
            w->exec();
            // exec returns once the window is closed. Deleting it here keeps closed windows from
            // gathering under their parent.
            delete w;
        }
        // The hook gives an empty value whether the window ran or was refused, so callers cannot
        // tell the two apart.
        return QVariant();
    });
}
}  // namespace

void registerConsumables() {
    registerModal<TForm_Vorod_Daro>("TForm_Vorod_Daro");
    registerModal<TForm_Mojodi_Daro>("TForm_Mojodi_Daro");
    // Its menu entry asks no right; the card reads the store's stock, so it needs the view right.
    registerModal<TF_kardex_daro>("TF_kardex_daro", &mayViewCard);
    registerModal<warehouse::transfers::TF_Select_Anbar>("TF_Select_Anbar");
    warehouse::transfers::registerTransferOperations();
    warehouse::transfers::addTransferMenu();
}

}  // namespace clinic::warehouse::consumables
