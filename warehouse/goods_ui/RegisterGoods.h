#pragma once
// The goods register, the goods picker and the group, class and unit windows, reached by
// their names: "TF_Kala", "TF_goroh_kala", "TF_Vahed_Kala". Also the named routine
// "Mohasebe_Mojodi_Kala" (args: the parent widget): with the goods register as parent it
// recomputes the stock of the register's list in its store, otherwise of every goods item
// in the user's default store.
namespace clinic::warehouse {

void registerGoods();

}  // namespace clinic::warehouse
