#pragma once
// The caller-identification window: today's calls matched to patients, popping up when a
// new call arrives; opens the caller's record or starts a new patient with his number;
// searches the calls and shows the outside call log. A single-instance child window.
#include "core/db/Row.h"
#include "messaging/caller_id/CallerFeed.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QFormLayout;

namespace clinic {
struct AppState;
class Database;
namespace display {
class DateBox;
}
}  // namespace clinic

namespace clinic::messaging {

class TF_CallerID : public QWidget {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    TF_CallerID(AppState& state, QWidget* parent = nullptr);
    ~TF_CallerID() override;

    // One tick of the polling timer (tests call it directly).
    void tick();
    // The activation button.
    void toggleActive();
    bool active() const { return m_timer.isActive() || m_activeBetweenTicks; }
    void search();
    void showCallLog();
    // Double-click on a call, its name or its number: the caller's record.
    void openCaller();
    // Enter on a call without a patient: a new patient with the caller's number.
    void registerCaller();

    // Message boxes and the patient registry, replaceable by tests.
    std::function<void(const QString&)> tell;
    std::function<void(qint64 code)> openRegistry;   // Code_Bimar_Entekhabi on return

    QLabel* DBT_name_bimar = nullptr;
    QLabel* DBT_number = nullptr;
    QPushButton* BB_Active = nullptr;
    display::DateBox* E_Tarikh_From = nullptr;
    display::DateBox* E_Tarikh_To = nullptr;
    QLineEdit* E_Code_Bimar = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLineEdit* E_Number = nullptr;
    QPushButton* BB_Search = nullptr;
    QLineEdit* DBE_mode_callerid = nullptr;
    QTabWidget* PageControl = nullptr;
    QTableWidget* DBG_CallerID = nullptr;
    QTableWidget* DBG_Call_Log = nullptr;
    QLineEdit* DBE_table_name_call_log = nullptr;
    QPushButton* BB_Open_Call_Log = nullptr;
    QMenu* PopupMenu = nullptr;

    const Rows& calls() const { return m_calls; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The first showing reads the mode and starts the desktop feed's polling.
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void start();
    void showCalls(Rows rows);
    void showDetails();
    const Row* current() const;
    void pickPatient();
    void exportCalls(bool log);
    void changeFont();
    void saveMode();

    AppState& m_state;
    Database& m_db;
    int m_mode = 0;
    std::unique_ptr<messaging::callerid::CallerFeed> m_feed;
    QTimer m_timer;
    bool m_activeBetweenTicks = false;
    bool m_heartbeat = false;
    int m_counter = 0;
    bool m_modeEdited = false;
    bool m_started = false;
    Rows m_calls;
    Rows m_log;
    QFormLayout* m_details = nullptr;
};

}  // namespace clinic::messaging
