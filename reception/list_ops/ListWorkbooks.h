#pragma once
// N109 "اکسل  کامل  Excel" and Excel1 "اکسل ساده Excel": the listed visits as a workbook in
// the day's folder Export/Morajeat_Manual/<yyyyMMdd>, named _Morajeat_<stamp>.xlsx.
#include "core/export/DataTable.h"
#include "reception/admission/DeskMenu.h"

namespace clinic::reception::listops {

// Every stored column and lookup name of the listed rows, as the window holds them.
DataTable fullVisitTable(Database& db, const Conditions& filter, const QString& order);
// The short list with Persian column titles (visit, date, patient, service, insurer, doctor,
// count, amounts, tooth marks, description).
DataTable simpleVisitTable(Database& db, const Conditions& filter, const QString& order);

// The wait message, then the workbook of the listed rows; its folder opened, or
// "Can not create xlsx file". Returns the written file, empty on failure.
QString Export_Morajeat_Full(admission::DeskView& v);
QString Export_Morajeat_Simple(admission::DeskView& v);

}  // namespace clinic::reception::listops
