#pragma once
// The doctors' rota window (caption "نوبت دهي پزشكان"): the calendar and the shifts on the
// left; the fixed template of the chosen week of the cycle and the day list of the chosen
// date and shift on the right. Administrators edit both and expand or delete the day
// lists from a first day of a week. Also a picker of the doctors on duty: Enter or a
// double-click in the day list writes Code_Pezeshk_Entekhabi and closes; Escape leaves it
// as it was (the window never resets it, so a caller that must know sets it to 0 first).
#include "staff/Rota.h"
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

class RotaGrid;

class TF_Nobat_Pezeshkan : public QDialog {
    Q_OBJECT
public:
    explicit TF_Nobat_Pezeshkan(AppState& state, QWidget* parent = nullptr);

    // The two commands of the date grid's pop-up menu, from the selected date.
    void repeatTemplate();   // N_Tekrar
    void deleteFromDate();   // N_Del

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLeftPanel(QWidget* panel);
    void buildTabs();
    void fillCalendar();
    void fillShifts();
    void locateWorkingDay();
    void moveDays(int by);
    void showSlot();
    void showTemplate();
    void showDayList();
    staff::rota::Slot currentSlot() const;
    const staff::rota::CalendarDay* currentDay() const;
    const staff::rota::Shift* currentShift() const;
    // The selected day when the commands may run from it; otherwise shows the refusal.
    const staff::rota::CalendarDay* commandDay() const;
    void postTemplateRow(int row);
    void postDayRow(int row);
    void deleteRow(RotaGrid* grid, int row);
    void pick();

    AppState& m_state;
    std::vector<staff::rota::CalendarDay> m_days;
    std::vector<staff::rota::Shift> m_shifts;
    QLineEdit* E_Search_Tarikh = nullptr;
    QPushButton* BB_First = nullptr;
    QPushButton* BB_Before = nullptr;
    QPushButton* BB_Next = nullptr;
    QPushButton* BB_Last = nullptr;
    QTableWidget* DBG_Shift = nullptr;
    QTableWidget* DBG_Tarikh = nullptr;
    QMenu* PopupMenu_Tarikh = nullptr;
    QTabWidget* PageControl = nullptr;
    QGroupBox* RadioGroup_Hafte = nullptr;
    QButtonGroup* m_weeks = nullptr;
    RotaGrid* DBG_Nobat_Pezeshkan_Tarif = nullptr;
    RotaGrid* DBG_Nobat_Pezeshkan = nullptr;
    bool m_filling = false;
};

}  // namespace clinic::staff
