#pragma once
// The plan's printouts: the plain list (TQR_tarhe_darman), the list with costs and the
// patient's consent (TQR_tarh_Darman_2), and the data the editable list templates read
// (DB_tarhe_darman: every column of the shown lines and the four names beside them).
#include "core/db/Row.h"
#include "core/report/ReportData.h"
#include "core/report/ReportRenderer.h"

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// What the layouts print above and below the lines.
struct PrintHeader {
    QString onvan;          // the centre's title
    QString address;        // the centre's address
    qint64 codeBimar = 0;
    QString nameBimar;
    static PrintHeader read(Database& db, qint64 codeBimar);
};

report::Rendered plainLayout(const PrintHeader& h, const Rows& lines);
report::Rendered costLayout(const PrintHeader& h, const Rows& lines);
QString consentText(const QString& nameBimar);

report::ReportData templateData(const PrintHeader& h, const Rows& lines);

// The list templates, by number 1 to 3, relative to the report folder.
QString listTemplate(int n, bool selectedLines);

}  // namespace plan

}  // namespace clinic::dental
