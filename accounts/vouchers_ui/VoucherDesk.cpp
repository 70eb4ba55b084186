#include "accounts/vouchers_ui/VoucherDesk.h"
#include "accounts/vouchers/WebVoucher.h"

namespace clinic::vouchers {

void registerVoucherDesk() {
    registerWebVoucherTargets();
}

}  // namespace clinic::vouchers
