#pragma once
// Registers the Nosa and Peyvast vouchers (systems 3, 4, 5) and their workbook buttons with
// the accounting-link window.
namespace clinic::accounts::books {

void registerPackageTargets();

}  // namespace clinic::accounts::books
