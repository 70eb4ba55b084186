#pragma once
// Registers the Nosa and Peyvast vouchers (systems 3, 4, 5) and their workbook buttons with
// the accounting-link window.
namespace clinic::books {

void registerPackageTargets();

}  // namespace clinic::books
