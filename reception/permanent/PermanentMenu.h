#pragma once
// The admission window's items of the permanent marking and the shift lists.
namespace clinic::permanent {

void registerPermanent();

}  // namespace clinic::permanent
