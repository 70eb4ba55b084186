#pragma once
// The register's grid columns: code, name, mobile, telephone, fax, detail code, kind,
// e-mail, web, the two addresses, and occupation and class by name.
#include "accounts/parties_ui/PartyGrid.h"

namespace clinic {
struct AppState;
}

namespace clinic::accounts::parties::columns {

std::vector<PartyGridColumn> registerColumns(AppState& state);

}  // namespace clinic::accounts::parties::columns
