#pragma once
// What the sheets give the rest of the program: the quick totals among the named operations
// and the per-patient sheet window that admission opens by name.
namespace clinic::insurance::sheets {
void registerSheets();
}
