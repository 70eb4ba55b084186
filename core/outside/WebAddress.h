#pragma once
// Opening a web address in the desktop's browser. A workstation may have no browser, or no
// desktop to ask for one: the user is then told that the address did not open, and nothing
// else happens.
#include <QString>

namespace clinic::outside {

// " نشاني اينترنتي براي اين كار تعيين نشده است ".
QString noAddressText();

// Opens the address (a bare host or path is read as the user would type it); false, after
// telling the user, when there is no address or nothing opened it.
bool openAddress(const QString& address);

// The maker's support download addresses of this installation (empty when not set).
QString supportArchiveAddress();
QString supportProgramAddress();

}  // namespace clinic::outside
