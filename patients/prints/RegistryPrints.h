#pragma once
// The registry window's print menus: "Print" (the editable sheets), "لیست بدهکاران" (the
// debtor lists) and "لیست چاپی" (the fixed forms over the list).
namespace clinic::patients::prints {

void registerRegistryPrints();

}  // namespace clinic::patients::prints
