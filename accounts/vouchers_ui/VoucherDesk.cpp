#include "accounts/vouchers_ui/VoucherDesk.h"
#include "accounts/vouchers/WebVoucher.h"
#include "accounts/vouchers_ui/TF_Link_Hesabdari.h"
#include "core/module/Registry.h"

namespace clinic::accounts::vouchers {

void registerVoucherDesk() {
    registerWebVoucherTargets();
    // N_Link_Hesabdari and N_Link_Hesabdari_2 open it modally and maximised; no right is asked.
    modules::addWindow("TF_Link_Hesabdari", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Link_Hesabdari(state, parent);
    });
}

}  // namespace clinic::accounts::vouchers
