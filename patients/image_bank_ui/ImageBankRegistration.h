#pragma once
namespace clinic::patients::imagebank {
// The image bank window under its class name.
void registerImageBank();
}  // namespace clinic::patients::imagebank
