#pragma once
// Workbook export: a list's rows into an .xlsx file (libxlsxwriter) that spreadsheet
// programs open. One sheet; the first row holds the field names, each further row one record.
// Money and the values the database gives as numbers are number cells (a spreadsheet sums
// them: 12345.5, never the text "12345.5"); texts, dates and codes kept as text are text cells
// with the value's plain text, so a code keeps its leading zeros; NULL is an empty cell.
#include "core/export/DataTable.h"

#include <QString>

namespace clinic {

// Writes the table to fileName (its folder must exist) under the wait window; false on any
// failure (folder missing, file locked, disk full), with no message.
bool Export_Query_To_Xlsx(const DataTable& table, const QString& fileName);

// The same rows for importing programs that want text: sheet "List of Data", the header row
// of field names and every cell (header, values, empty cells) in the text number format "@".
// An existing file of the name is replaced; false when the file cannot be written.
bool Export_Query_To_Excel_Ole(const DataTable& table, const QString& fileName);

// Writes dayFolder/<namePrefix><stamp>.xlsx (the folder created when missing, an existing
// file never overwritten), with no message; returns the written file, empty on failure.
QString Export_Query_To_Xlsx_Dated(const DataTable& table, const QString& dayFolder, const QString& namePrefix);

// Writes baseDir + folder/subfolder/<date stamp>/<namePrefix><stamp>.xlsx (folders created,
// an existing file never overwritten), then opens the dated folder; on failure shows
// "Can not create xlsx file". Returns the written file, empty on failure.
QString Export_Query_To_Xlsx_Open(const DataTable& table, const QString& baseDir, const QString& folder,
                                  const QString& subfolder, const QString& namePrefix);

// Stamps of the workstation clock (clinic::Clock), zero-padded so that names sort by time
// and two moments never give one name: "20210305_090702" and "20210305".
QString Stamp_Tarikh_Saat_Miladi();
QString Stamp_Tarikh_Miladi();

// The message shown when a workbook could not be written.
inline const char* const xlsxFailedMessage = "Can not create xlsx file";

}  // namespace clinic
