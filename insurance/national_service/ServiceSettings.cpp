/*
 * Stores the service settings in a single database row and reads them back. One list pairs column
 * names with struct members, and creating, reading and saving all loop over it, so a new text
 * setting needs a member and one entry there. The password stays outside the list because it
 * passes through secrets on the way in and out. createSettingsTable has to run before the other
 * two.
 */
#include "insurance/national_service/ServiceSettings.h"

#include "core/connection/Ramz_Text.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <QStringList>

namespace clinic::insurance::nationalservice {

const std::vector<SettingsColumn>& settingsColumns() {
    // The names are joined into SQL text as they stand, so each must be a plain column identifier.
    static const std::vector<SettingsColumn> columns = {
        {"link_auth_token_fetch", &ServiceSettings::link_auth_token_fetch},
        {"terminalId", &ServiceSettings::terminalId},
        {"userName", &ServiceSettings::userName},
        {"clientIPAddress", &ServiceSettings::clientIPAddress},
        {"clientAgentInfo", &ServiceSettings::clientAgentInfo},
        {"center_id_1", &ServiceSettings::center_id_1},
        {"center_id_2", &ServiceSettings::center_id_2},
        {"link_session_cparty_open", &ServiceSettings::link_session_cparty_open},
        {"citizen_id_1", &ServiceSettings::citizen_id_1},
        {"citizen_id_2", &ServiceSettings::citizen_id_2},
        {"link_session_citizen_open", &ServiceSettings::link_session_citizen_open},
        {"link_session_fetch_userinfo", &ServiceSettings::link_session_fetch_userinfo},
        {"link_service_citizen_fetch", &ServiceSettings::link_service_citizen_fetch},
        {"link_service_samad_electronic_generate", &ServiceSettings::link_service_samad_electronic_generate},
        {"link_service_prescription_save", &ServiceSettings::link_service_prescription_save},
    };
    return columns;
}

void createSettingsTable(Database& db) {
    QStringList columns = {"id INTEGER PRIMARY KEY"};
    for (const SettingsColumn& c : settingsColumns()) columns << QString::fromLatin1(c.name) + " TEXT";
    columns << "password TEXT";
    schema::ensureTable(db, SettingsTable, columns);
    // Inserts row 1 only when it is absent, so repeated runs keep saved values. saveSettings
    // relies on this row, as its UPDATE would otherwise change nothing.
    if (db.first("SELECT id FROM bimeh_salamat_iranian_set WHERE id = ?", {1}).isEmpty())
        db.exec("INSERT INTO bimeh_salamat_iranian_set (id) VALUES (?)", {1});
}

SettingsRead readSettings(Database& db) {
    SettingsRead out;
    const Row row = db.first("SELECT * FROM bimeh_salamat_iranian_set WHERE id = ? LIMIT 1", {1});
    // Without the row the caller gets blank settings and no problem text.
    if (row.isEmpty()) return out;
    for (const SettingsColumn& c : settingsColumns()) out.settings.*c.field = row.text(QString::fromLatin1(c.name)).trimmed();
    try {
        // Runs after the plain columns are filled, so a password that cannot be recovered leaves
        // them usable and its own field empty. Unlike them, it is not trimmed.
        out.settings.password = secrets::unprotect(row.text("password"));
    } catch (const SecretError& e) {
        out.problem = e.message();
    }
    return out;
}

// Ignores s.password; a password is written only through newPassword.
void saveSettings(Database& db, const ServiceSettings& s, const QString* newPassword) {
    QStringList sets;
    QVariantList values;
    for (const SettingsColumn& c : settingsColumns()) {
        sets << QString::fromLatin1(c.name) + " = ?";
        values << s.*c.field;
    }
    if (newPassword) {
        sets << "password = ?";
        values << secrets::protect(*newPassword);
    }
    // Must come last: values bind by position and the id belongs to the final "?". With 15 listed
    // columns it is the 16th value, or the 17th when a password is set.
    values << 1;
    db.exec("UPDATE bimeh_salamat_iranian_set SET " + sets.join(", ") + " WHERE id = ?", values);
}

}  // namespace clinic::insurance::nationalservice
