#pragma once
// The accounting link: targets 1 and 2 and the window TF_Link_Hesabdari.
namespace clinic::accounts::vouchers {
void registerVoucherDesk();
}
