#pragma once
// The day queue of all doctors (caption "نمايش كلي وقتها"): for one calendar date, a row per
// doctor who still has open turns, with the names of the first fifteen in time order.
// Steps through the calendar by day, week and month; holidays are not skipped.
#include "appointments/queue/DayQueue.h"
#include "staff/Rota.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::appointments {

class TF_Vaght_Namayesh_Koli : public QDialog {
    Q_OBJECT
public:
    // Opens on the calendar row of `tarikh` (found by the start of its text); the first row
    // when the calendar does not hold it.
    TF_Vaght_Namayesh_Koli(AppState& state, const QString& tarikh, QWidget* parent = nullptr);

    // Moves the calendar by rows and shows that date's queue.
    void moveDays(int by);
    QString currentDate() const;
    const std::vector<appointments::queue::DoctorTurns>& rows() const { return m_rows; }

private:
    void Fill_Vaght_Namayesh();
    void showDoctor();

    AppState& m_state;
    std::vector<staff::rota::CalendarDay> m_days;
    int m_day = -1;
    std::vector<appointments::queue::DoctorTurns> m_rows;
    QLabel* L_name_week = nullptr;
    QLabel* L_tarikh = nullptr;
    QLabel* L_name_pezeshk = nullptr;
    QLineEdit* DBE_tarikh = nullptr;
    QTableWidget* DBG_vaght_namayesh = nullptr;
    QMenu* PopupMenu = nullptr;
};

}  // namespace clinic::appointments
