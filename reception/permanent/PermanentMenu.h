#pragma once
// The admission window's items of the permanent marking and the shift lists.
namespace clinic::reception::permanent {

void registerPermanent();

}  // namespace clinic::reception::permanent
