#include "core/schema/CoreTables.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsFields.h"

namespace clinic::coreschema {

// creates tables: setting settinga settingb
void settingsWindowColumns(Database& db) {
    for (const QString& table : settingswindow::editedTables()) {
        QStringList cols;
        for (const settingswindow::SettingField& f : settingswindow::settingFields())
            if (f.table == table) cols << f.ddl();
        if (table == "setting") cols << "Last_Edit_Time {STAMP}";
        schema::ensureTable(db, table, cols);   // the table itself comes with the settings step
        schema::ensureSingleRow(db, table);
    }
}

}  // namespace clinic::coreschema
