#pragma once
namespace clinic::warehouse {
// The stock card and the warehouse reports: their windows by name and the report
// operations of the procedure registry. Called once from the warehouse module.
void registerKardex();
}  // namespace clinic::warehouse
