/*
 * Declares a dialog whose actions are plain public methods and whose widgets are public pointers,
 * so code outside the class can drive it and read its state. Questions, messages and the patient
 * choice go through three replaceable functions. Calendar rows and reminder rows are held in two
 * separate members, next to a single Reminder value and the flags for searching and editing.
 */
#pragma once
// Reminders and follow-ups: the day chosen in the calendar, a search, and the record of the
// current reminder. Modal; for every user.
#include "core/db/Row.h"
#include "messaging/reminders/ReminderStore.h"

#include <QDialog>
#include <functional>

// Forward declarations are enough because the header holds only pointers and references to these
// types; code that uses their members must include the full headers.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
class Database;
namespace display {
class DateBox;
}
}  // namespace clinic

namespace clinic::messaging {

class TF_Reminder : public QDialog {
    Q_OBJECT
public:
    TF_Reminder(AppState& state, QWidget* parent = nullptr);
    ~TF_Reminder() override;

    // Questions and messages, replaceable by tests.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;
    std::function<qint64()> pickPerson;   // the patient picker: a code, 0 for none

    void stepCalendar(int rows);         // the month and week buttons
    void locateDate(const QString& date);
    void search();
    void add();
    void edit();
    void save();
    void cancel();
    void remove();
    void markDone();
    bool editing() const { return m_editing; }
    const Rows& reminders() const { return m_rows; }
    QString calendarDate() const;

    QTableWidget* DBG_Tarikh = nullptr;
    QLineEdit* E_Search_Tarikh = nullptr;
    QTableWidget* DBG_Reminder = nullptr;
    display::DateBox* E_Tarikh_From = nullptr;
    display::DateBox* E_Tarikh_To = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QCheckBox* ChB_Done = nullptr;
    QCheckBox* ChB_Not_Done = nullptr;
    QLineEdit* E_Code_Person = nullptr;
    QPushButton* BB_Person_Search = nullptr;
    QPushButton* BB_Search = nullptr;
    display::DateBox* DBE_tarikh = nullptr;
    QLineEdit* DBE_saat = nullptr;
    QLineEdit* DBE_meghdar = nullptr;
    QComboBox* DBLCB_result = nullptr;
    QLineEdit* DBE_sharh = nullptr;
    QLineEdit* DBE_Code_Person = nullptr;
    QLabel* DBT_name_person = nullptr;
    QPushButton* BB_Person = nullptr;
    QLineEdit* DBE_next_call = nullptr;
    QCheckBox* DBCB_done = nullptr;
    QPushButton* BB_Done = nullptr;
    QPushButton* BB_Add = nullptr;
    QPushButton* BB_Del = nullptr;
    QPushButton* BB_Edit = nullptr;
    QPushButton* BB_Save = nullptr;
    QPushButton* BB_Cancel = nullptr;
    QMenu* PopupMenu = nullptr;

    // QDialog's accept and reject both end in done, so this override sees either way of closing.
    void done(int result) override;

protected:
    // Qt calls this only for objects on which the dialog was installed as an event filter;
    // returning true stops the event there.
    bool eventFilter(QObject* o, QEvent* e) override;
    // QDialog itself answers Escape and Enter in this handler, so keys reach this override before
    // that default handling.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void buildPopup();
    void calendarMoved();
    void showList(Rows rows, bool withDates);
    void reload();
    void showRecord();
    void setEditing(bool on);
    const Row* current() const;
    qint64 currentId() const;
    void personForSearch();
    void personForRecord();
    void enterIn(QObject* box);

    // Both are references, so the state and the database must outlive the dialog.
    AppState& m_state;
    Database& m_db;
    Rows m_calendar;
    Rows m_rows;
    bool m_searched = false;
    bool m_editing = false;
    messaging::reminders::Reminder m_record;
};

}  // namespace clinic::messaging
