#pragma once
// The registry's fixed prints: the list buttons, the record prints and the summary by
// referrer.

namespace clinic::patients {
void registerListPrints();
}
