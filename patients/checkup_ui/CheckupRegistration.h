#pragma once
namespace clinic::patients::checkup {
// Registers the examination desk and its two pick lists as windows of the program.
void registerCheckupDesk();
}  // namespace clinic::patients::checkup
