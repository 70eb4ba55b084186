#pragma once
// The slot generation window (caption "تنظيمات پيش فرض پزشكان"): for one doctor, weekday and
// department over a range of dates it lays out free slots hour by hour at a fixed step, or
// in one call of the database's generation procedure; it deletes slots, numbers the turns
// of the dates made and keeps the booking alarm text of the doctor and weekday. Thin over
// appointments/generation. The doctor, weekday and department chosen here live only in
// the window: the settings row is read once and never written back.
#include "appointments/generation/SlotGeneration.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::appointments {

class TF_Tanzimat_Vaght_Dehi : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tanzimat_Vaght_Dehi(AppState& state, QWidget* parent = nullptr);

    struct Choice {
        qint64 code_pezeshk = 0;
        int code_week = -1;
        qint64 code_bakhsh = 0;
    };
    const Choice& choice() const { return m_choice; }
    void setChoice(const Choice& c);

    // The commands behind the buttons (public for the window's tests).
    void Search_Vaght_Tanzimat();               // BB_Search_Vaght
    void createHourly();                        // BB_Create_Time
    void createQuick();                         // BB_Create_Time_Sp
    void deleteCurrent();                       // BB_Del
    void deleteAllListed();                     // BB_Del_All
    void deleteByConditions();                  // BB_Del_All_Time
    void editAlarm();                           // the alarm navigator
    void postAlarm();
    void cancelAlarm();
    void deleteAlarm();

    const std::vector<appointments::generation::Day>& listedDates() const { return m_dates; }
    const std::vector<appointments::Slot>& listedSlots() const { return m_slots; }

    // Asks the user (yes/no) and tells him; tests replace them.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void loadLookups();
    void showChoice();
    void Show_Vaght_Tarikh();
    void showDates();
    void showSlots();
    void showAlarm();
    bool checkHourBox(QLineEdit* box);
    void enterNext(QObject* from);
    void doctorCodeEntered();
    template <typename Fn> bool guarded(Fn fn);
    appointments::SlotPatient patientOf(const appointments::Slot& s);
    QString from() const;
    QString to() const;

    AppState& m_state;
    Choice m_choice;
    bool m_generating = false;   // the window's Tag: the date list does not reload the slots
    std::vector<appointments::generation::Day> m_dates;
    std::vector<appointments::Slot> m_slots;
    QHash<qint64, QString> m_doctorNames;
    QHash<int, QString> m_weekNames;
    qint64 m_alarmDoctor = 0;
    int m_alarmWeek = -1;

    QLineEdit* E_Tarikh_From = nullptr;
    QLineEdit* E_Tarikh_To = nullptr;
    QLineEdit* ME_Saat_From = nullptr;
    QLineEdit* ME_Saat_To = nullptr;
    QButtonGroup* RadioGroup_Time_Type = nullptr;
    QCheckBox* ChB_NobatDehi = nullptr;
    QLineEdit* E_Stime = nullptr;
    QLineEdit* E_Etime = nullptr;
    QLineEdit* E_amount = nullptr;
    QLineEdit* E_time_count = nullptr;
    QLineEdit* DBE_code_pezeshk = nullptr;
    QComboBox* DBLCB_name_pezeshk = nullptr;
    QComboBox* DBLCB_name_week = nullptr;
    QLineEdit* DBE_code_bakhsh = nullptr;
    QComboBox* DBLCB_name_bakhsh = nullptr;
    QPushButton* BB_Search_Vaght = nullptr;
    QPushButton* BB_Create_Time = nullptr;
    QPushButton* BB_Create_Time_Sp = nullptr;
    QPushButton* BB_Del = nullptr;
    QPushButton* BB_Del_All = nullptr;
    QPushButton* BB_Del_All_Time = nullptr;
    QTableWidget* DBG_Q_tarikh = nullptr;
    QTableWidget* DBG_Vaght_Dehi = nullptr;
    QPlainTextEdit* DBM_alarm_text = nullptr;
    QWidget* DBN_vaght_dehi_alarm = nullptr;
};

}  // namespace clinic::appointments
