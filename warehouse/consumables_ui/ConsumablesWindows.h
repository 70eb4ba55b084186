#pragma once
// Registers the consumables store's windows (TForm_Vorod_Daro, TForm_Mojodi_Daro,
// TF_kardex_daro), the store picker TF_Select_Anbar, the two transfer operations and the
// document window's transfer commands.
namespace clinic::warehouse::consumables {
void registerConsumables();
}
