#pragma once
// Registers the admission window's list and line operations in its "عملیات خاص" menu.
namespace clinic::reception::listops {
void registerListOps();
}
