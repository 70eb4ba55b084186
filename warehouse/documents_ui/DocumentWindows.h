#pragma once
namespace clinic::warehouse {
// Registers TF_Anbar by name (the main menu's document entries open it with the kind and
// direction) and the two routines the ledger windows call to open the document behind a
// ledger row.
void registerDocumentWindows();
}  // namespace clinic::warehouse
