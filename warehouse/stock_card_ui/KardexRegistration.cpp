/*
 * Makes the stock card and report windows reachable by name in two ways, as a window to open and
 * as a hook that runs it to its end. Both ways check the same right when called, not when
 * registered.
 */
#include "warehouse/stock_card_ui/KardexRegistration.h"
#include "core/auth/NoRight.h"
#include "warehouse/reports/WarehouseReportProcedures.h"
#include "warehouse/reports_ui/TF_Gozareshat_Anbar.h"
#include "warehouse/stock_card_ui/TF_Kardex_Kala.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

namespace clinic::warehouse {

namespace {
// Both windows need the warehouse view right, however they are reached (the main menu,
// the goods register, the document window).
template <typename W>
void registerGuarded(const QString& name) {
    // A refused user sees the message and the caller receives null instead of a window.
    modules::addWindow(name, [](AppState& state, QWidget* parent) -> QWidget* {
        if (!state.right("AB_View_Anbar")) {
            report::host().message(clinic::noRightText());
            return nullptr;
        }
        return new W(state, parent);
    });
    // The window lives on the stack and exec returns once it is closed. The result is empty after
    // a refusal too, so it does not tell the two apart.
    modules::setHook(name, [](AppState& state, const QVariantList& args) {
        if (!state.right("AB_View_Anbar")) {
            report::host().message(clinic::noRightText());
            return QVariant();
        }
        W w(state, modules::hookParent(args));
        w.exec();
        return QVariant();
    });
}
}  // namespace

void registerKardex() {
    registerWarehouseReportProcedures();
    registerGuarded<TF_Kardex_Kala>("TF_Kardex_Kala");
    registerGuarded<TF_Gozareshat_Anbar>("TF_Gozareshat_Anbar");
}

}  // namespace clinic::warehouse
