#pragma once
// The goods register, the goods picker and the group, class and unit windows, reached by
// their names: "TF_Kala", "TF_goroh_kala", "TF_Vahed_Kala". Also the named routine
// "Mohasebe_Mojodi_Kala" (args: the store, 0 for the user's default store), which rewrites
// the stored stock of every goods item.
namespace clinic {
void registerGoods();
}
