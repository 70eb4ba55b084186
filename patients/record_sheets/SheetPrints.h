#pragma once
// The record sheet's print: the shown picture as Picture1 and the patient's sheets as the
// data set DB_Ghalam_Noori (without the stored bytes, with the patient's name).
#include "core/report/ReportData.h"

#include <QImage>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace recordsheets {

inline const QString SheetTemplate = QStringLiteral("patients/record_sheets/ghalam_noori.html");

// shown: the picture on the screen (null: an empty picture slot); currentId: the sheet whose
// fields the page's single values come from.
report::ReportData sheetReportData(Database& db, qint64 code_bimar, qint64 currentId, const QImage& shown);

}  // namespace recordsheets

}  // namespace clinic::patients
