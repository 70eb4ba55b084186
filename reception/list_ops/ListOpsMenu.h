#pragma once
// Registers the admission window's list and line operations in its "عملیات خاص" menu.
namespace clinic::list_ops {
void registerListOps();
}
