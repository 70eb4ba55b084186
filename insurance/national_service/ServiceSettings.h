#pragma once
// The national health-insurance service's settings: one row (id 1) of
// bimeh_salamat_iranian_set, all text. The password of the token request is kept encrypted
// with the installation key, as the other service passwords; it is recovered only here,
// when the row is read, and never written to a trace.
#include <QString>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::insurance::nationalservice {

struct ServiceSettings {
    QString link_auth_token_fetch;
    QString terminalId;
    QString userName;
    QString password;               // plain, in memory only
    QString clientIPAddress;
    QString clientAgentInfo;
    QString center_id_1;
    QString center_id_2;
    QString link_session_cparty_open;
    QString citizen_id_1;           // the test window's national code
    QString citizen_id_2;           // the test window's mobile number
    QString link_session_citizen_open;
    QString link_session_fetch_userinfo;
    QString link_service_citizen_fetch;
    QString link_service_samad_electronic_generate;
    QString link_service_prescription_save;
};

// Every text column but the password, with its member, in the table's order.
struct SettingsColumn {
    const char* name;
    QString ServiceSettings::*field;
};
const std::vector<SettingsColumn>& settingsColumns();

inline constexpr const char* SettingsTable = "bimeh_salamat_iranian_set";

// Creates the table and its row.
void createSettingsTable(Database& db);

struct SettingsRead {
    ServiceSettings settings;
    QString problem;   // set when the stored password cannot be recovered on this workstation
};
SettingsRead readSettings(Database& db);

// Writes every column but the password; `newPassword` replaces the stored one when set
// (an empty text then clears it), else the stored password stays.
void saveSettings(Database& db, const ServiceSettings& s, const QString* newPassword);

}  // namespace clinic::insurance::nationalservice
