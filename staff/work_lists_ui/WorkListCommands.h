#pragma once
// The work-list commands of the attendance window: the daily presence list, the period
// work list (which opens the pay sheet), the midnight rows and the night-shift repairs.
// The attendance window adds them to its pop-up menu with addWorkListCommands; other code
// reaches each one by its routine's name (modules::callHook) with the parent widget first:
//   "List_Hozor_Ghiab_Roz"             {parent, tarikh, withOvertime}
//   "List_Karkerd_Dore"                {parent, from, to, code_person, withOvertime}
//   "Sabt_Tardod_Dasti"                {parent, tarikh, saat, code_person, kind}
//   "Eslah_Tardod_Ghabl_Az_Saat"       {parent, from, to, code_person, hour}
//   "Eslah_Tardod_Naghes_shift_shabe_" {parent, from, to, code_person}
//   "Eslah_Tardod_Dovom"               {parent, from, to, code_person}
// Each answers true when it ran to the end (rows written, list shown).
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace clinic {

struct AppState;

// What the attendance window offers the commands when one is chosen: its search boxes, the
// over/short check box and the list's current row.
struct AttendanceView {
    QString from, to;
    qint64 codePerson = 0;
    bool withOvertime = false;
    QString rowTarikh;
    qint64 rowPerson = 0;
};

bool showDailyPresence(AppState& state, QWidget* parent, const QString& tarikh, bool withOvertime);
bool showPeriodWorkList(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson,
                        bool withOvertime);
bool addMidnightRow(AppState& state, QWidget* parent, const QString& tarikh, const QString& saat, qint64 codePerson,
                    int kind);
// hour 0: the single-movement repair; -1: second movements to exits; otherwise the repair
// of the rows before that hour.
bool runRepair(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson, int hour);

// Adds the menu items (object names and captions as the window names them). view() is read
// when a command runs; afterRows() re-reads the window's list after rows were added or changed.
void addWorkListCommands(QMenu* menu, AppState& state, QWidget* window, std::function<AttendanceView()> view,
                         std::function<void()> afterRows);

void registerWorkLists();

}  // namespace clinic
