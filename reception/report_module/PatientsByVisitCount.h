#pragma once
// Patients by their number of visits for one service or one department in a date range,
// optionally only those whose count lies in a range, written to a workbook under
// Export/Tedad_Morajeat_Bimaran/<date stamp>/ in the program folder, which then opens.
#include "core/export/DataTable.h"

#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::reception::reportmodule {

enum class CountedBy { Service, Department };

namespace msg {
QString serviceHint();       // " جهت گزارش صحیح  \n\r یک خدمت انتخاب شود با محدوده تعداد و محدوده تاریخ "
QString departmentHint();
QString serviceMissing();    // "  کد درمان  و یا محدود تعدا درمان مشخص نیست "
QString departmentMissing(); // ".  کد بخش یا محدوده تعداد مشخص نیست  "
QString noRecord();          // " No Record  Found For Query"
QString pleaseWait();        // "  جهت تهیه فایل اگسل لطفا منتظر بمانید  "
}  // namespace msg
// What the report is asked for, as the callers pass it (texts, checked as whole numbers).
struct VisitCountAsk {
    QString code;
    QString lowest, highest;   // both above 0: only patients with lowest..highest visits
    QString from, to;          // "yyyy/mm/dd"
};

// One row per patient of the service (or department) in the dates: code_bimar, tedad,
// Name_Bimar, Tel, Mobil, fewest visits first. The count range is applied by the query.
DataTable patientsByVisitCount(Database& db, CountedBy by, qint64 code, const QString& from, const QString& to,
                               qint64 lowest = 0, qint64 highest = 0);

// The workbook of one service (Sarjame_Darman_Bimaran) or department (Sarjame_Bakhsh_Bimaran),
// with its messages; returns the written file, empty when none was written.
QString Sarjame_Darman_Bimaran(Database& db, const AppState& state, const VisitCountAsk& ask);
QString Sarjame_Bakhsh_Bimaran(Database& db, const AppState& state, const VisitCountAsk& ask);

// The two items of the admission window's "سرجمع  FR" (N130, N135), over the last search.
void registerReportModule();

}  // namespace clinic::reception::reportmodule
