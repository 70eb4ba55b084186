#pragma once
// The record-sheet window's settings, columns of settingb's one row, edited on the window.
#include <QString>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace recordsheets {

struct SheetSettings {
    int penWidth = 3;             // Ghalam_Noori_pen_width
    bool outsideEditor = false;   // Ghalam_Noori_Active_Paint: drawn in the outside editor
    int templateNumber = 1;       // Ghalam_Noori_Temp_Number
    QString cameraRoot;           // mycam_path
    QString cameraProgram;        // mycam_program
    QString editorProgram;        // Ghalam_Noori_Paint_Program
    static SheetSettings read(Database& db);
};

// Writes one of the columns above (names only from this list; anything else throws).
void writeSheetSetting(Database& db, const QString& column, const QVariant& value);

}  // namespace recordsheets

}  // namespace clinic::patients
