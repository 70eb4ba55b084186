#pragma once
namespace clinic::warehouse {
// The device loans window (TF_Foto_Terapi) and the document window's list tab, prints and
// layout commands.
void registerDoclist();
}
namespace clinic::warehouse {

 using warehouse::registerDoclist; 

}  // namespace clinic::warehouse
