#pragma once
// The plain-file copy of the coming work that the program leaves behind when it closes
// late enough: every booked slot and every visit line from the working date on, each in a
// workbook of its own under the program folder:
//   Export/Vaght_Dehi_Auto/<day stamp>/_Vaght_Dehi_<time stamp>.xlsx
//   Export/Morajeat_Auto/<day stamp>/_Moarajeat_<time stamp>.xlsx
// Nothing is ever deleted; a workbook that cannot be written is reported and the other
// one is still written.
#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::appointments {

struct DayExportOutcome {
    QString slotsFile;    // the written workbooks; empty when that one failed
    QString visitsFile;
};

// `message` shows (and waits on) a text: the statements when Program_Debug is on, and
// "Can not create xlsx file" for a workbook that failed.
DayExportOutcome Export_Auto_Vaght_Dehi_Morajeat(Database& db, const AppState& state, const QString& programPath,
                                                 const std::function<void(const QString&)>& message);

}  // namespace clinic::appointments
