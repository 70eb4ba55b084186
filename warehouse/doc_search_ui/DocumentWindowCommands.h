#pragma once
// What the list and print desk adds to the document window: the list tab, the print
// buttons and menus, and the commands that save the two grids' column layouts.
namespace clinic::warehouse {
class TF_Anbar;

// The document window extension (registered by registerDoclist).
void extendDocumentWindow(TF_Anbar& window);

}  // namespace clinic::warehouse
