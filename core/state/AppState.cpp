#include "core/state/AppState.h"

namespace clinic {

bool AppState::right(const QString& column) const {
    if (column.compare("admin", Qt::CaseInsensitive) == 0) return Program_admin;
    return rights.value(column.toLower()).toLongLong() != 0;
}

qint64 AppState::restriction(const QString& column) const { return rights.value(column.toLower()).toLongLong(); }

QString AppState::restrictionText(const QString& column) const { return rights.value(column.toLower()).toString(); }

void AppState::clearLogin() {
    Program_Login = false;
    Program_Code_User = 0;
    Program_Name_User.clear();
    Program_admin = false;
    Program_Password_Hash.clear();
    Program_code_shobeh = 0;
    rights.clear();
}

void AppState::resetHandBacks() {
    Code_Bimar_Entekhabi = 0;
    Name_Bimar_Entekhabi.clear();
    Code_Pezeshk_Entekhabi = 0;
    Name_Pezeshk_Entekhabi.clear();
    Code_Darman_Entekhabi = 0;
    Radif_Pezeshk_Entekhabi = 0;
    Code_Dastyar_Entekhabi = 0;
    Code_Moshtari_Entekhabi = 0;
    Name_Pezeshkan_Entekhabi.clear();
    Sh_Kargozini_Jostejo.clear(); Sh_Bimeh_Jostejo.clear(); Kart_Jostejo.clear();
    Select_Darman_Ba_Pezeshk = true;
    headings = {};
    warehouse = {};
    lab = {};
    insurance = {};
    service = {};
    accounts = {};
    messaging = {};
    patients = {};
    reception = {};
    openWindows.clear();
}

}  // namespace clinic
