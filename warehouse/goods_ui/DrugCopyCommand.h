#pragma once
// The tariff window's "copy the drugs to the warehouse" command, which the warehouse answers
// (hooknames::CopyDrugsToGoods): its explanation, its question, the copy and the count sent.

namespace clinic::warehouse {

void registerDrugCopyCommand();

}  // namespace clinic::warehouse
