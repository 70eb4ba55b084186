#pragma once
// The work-list commands of the attendance window: the daily presence list, the period
// work list (which opens the pay sheet), the midnight rows and the night-shift repairs.
// The attendance window calls each by its menu item's object name (modules::callHook) with
// the window and a map of what it shows:
//   {window (QObject*), {"from", "to", "code_person", "row_tarikh", "row_code_person",
//                        "mohasebe_ezafeh_kasr_kar"}}
// N_List_Hozor_Va_Ghiab_Roz, N_List_Karkerd, N241, N001, N2, N71, N61, N62, N3,
// N_Eslah_Vorod_Khoroj. A command answers true when it added or changed rows, so the
// window reads its list again.
#include <QString>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

bool showDailyPresence(AppState& state, QWidget* parent, const QString& tarikh, bool withOvertime);
bool showPeriodWorkList(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson,
                        bool withOvertime);
bool addMidnightRow(AppState& state, QWidget* parent, const QString& tarikh, const QString& saat, qint64 codePerson,
                    int kind);
// hour 0: the single-movement repair; -1: second movements to exits; otherwise the repair
// of the rows before that hour.
bool runRepair(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson, int hour);

void registerWorkLists();

}  // namespace clinic::staff
