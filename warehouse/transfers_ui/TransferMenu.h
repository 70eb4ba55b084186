#pragma once
// Adds the two transfer commands to every document window's command menu.
namespace clinic::warehouse::transfers {
void addTransferMenu();
}
