/*
 * Reads the window's settings from settingb in one query, keeping the struct's defaults for what
 * is missing, and writes them back one column at a time after checking the column name against a
 * fixed list.
 */
#include "patients/record_sheets/SheetSettings.h"
#include "core/db/Database.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::patients::recordsheets {

SheetSettings SheetSettings::read(Database& db) {
    SheetSettings s;
    const Row r = db.first(
        "SELECT Ghalam_Noori_pen_width, Ghalam_Noori_Active_Paint, Ghalam_Noori_Temp_Number, mycam_path, "
        "mycam_program, Ghalam_Noori_Paint_Program FROM settingb");
    if (r.isEmpty()) return s;
    // A null column keeps the default, here a width of 3.
    if (!r.value("Ghalam_Noori_pen_width").isNull()) s.penWidth = r.integer("Ghalam_Noori_pen_width");
    s.outsideEditor = r.flag("Ghalam_Noori_Active_Paint");
    if (!r.value("Ghalam_Noori_Temp_Number").isNull()) s.templateNumber = r.integer("Ghalam_Noori_Temp_Number");
    s.cameraRoot = r.text("mycam_path").trimmed();
    s.cameraProgram = r.text("mycam_program").trimmed();
    s.editorProgram = r.text("Ghalam_Noori_Paint_Program").trimmed();
    // A stored width below 1 is raised, so 0 and -4 both give 1.
    if (s.penWidth < 1) s.penWidth = 1;
    return s;
}

void writeSheetSetting(Database& db, const QString& column, const QVariant& value) {
    static const QStringList allowed{"Ghalam_Noori_pen_width", "Ghalam_Noori_Active_Paint", "Ghalam_Noori_Temp_Number",
                                     "mycam_path", "mycam_program", "Ghalam_Noori_Paint_Program"};
    // Checked before setSetting is called, so a name outside the list changes nothing.
    if (!allowed.contains(column)) throw DbError("not a record-sheet setting: " + column);
    setSetting(db, QStringLiteral("settingb"), column, value);
}

}  // namespace clinic::patients::recordsheets
