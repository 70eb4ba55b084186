#pragma once
// The queue and received-message list: shows, searches and deletes queued messages, starts
// the list generators, queues a message to the numbers of a text file, marks received
// messages for forwarding, finds the patient who sent one and prints the received list.
// Modal; created, shown and freed by its caller.
#include "messaging/queue_list/ListGenerators.h"
#include "messaging/queue_list/QueueList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
namespace clinic::display { class DateBox; }
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::messaging {

namespace queuelist { class ListPagesModel; }

class TF_List_Auto_SMS : public QDialog {
    Q_OBJECT
public:
    TF_List_Auto_SMS(AppState& state, QWidget* parent = nullptr);

    // What the window asks of the desktop; tests replace them.
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;
    std::function<qint64()> pickPatient;          // the patient picker: the code chosen, 0 none
    std::function<qint64()> pickDoctor;
    std::function<void(qint64 code)> showPatient; // the patient registry on a patient
    std::function<QString()> chooseNumbersFile;   // empty: cancelled
    std::function<void()> openSmsWindow;
    std::function<void(const Rows& rows, const QString& onvan)> printReceived;
    // A generator or lookup routine by name (named hooks); found false when none is registered.
    std::function<QVariant(const QString& name, const QVariantList& args, bool* found)> runRoutine;

    QTabWidget* PageControl_List = nullptr;
    QTableView* DBGrid_Auto_SMS = nullptr;
    QTableView* DBGrid_Recive_SMS = nullptr;
    QPushButton* BB_Name_Ferestandeh = nullptr;
    QPushButton* BB_Print_Recive = nullptr;
    QTabWidget* PageControl_Bottom = nullptr;
    QLineEdit* E_Code_Pezeshk = nullptr;
    QLineEdit* E_Code_Bimar = nullptr;
    QLineEdit* E_Mobil = nullptr;
    QLineEdit* E_SMS_MSG = nullptr;
    display::DateBox* E_Tarikh_From = nullptr;
    display::DateBox* E_Tarikh_To = nullptr;
    QComboBox* DBLCB_Babat = nullptr;
    QCheckBox* ChB_Ersal_Shodeh = nullptr;
    QCheckBox* ChB_Ersal_Nashodeh = nullptr;
    QPushButton* BB_Search = nullptr;
    QPushButton* BB_Cancel_Search = nullptr;
    QPushButton* BB_Del = nullptr;
    QPushButton* BB_Del_All = nullptr;
    QPlainTextEdit* Memo_Matn_Koli_Sms = nullptr;
    QPlainTextEdit* Memo_File = nullptr;
    QPushButton* BitB_Send_Sms = nullptr;
    QPushButton* B_Make_List = nullptr;
    display::DateBox* E_Last_tarikh_From = nullptr;
    display::DateBox* E_Last_tarikh_To = nullptr;
    QLineEdit* E_mablagh = nullptr;
    QPushButton* BB_Bedehi = nullptr;
    QPushButton* BB_Darman_Not_Finished = nullptr;
    QPushButton* BB_Yadavari = nullptr;
    QPushButton* BB_Tavalod = nullptr;
    QPushButton* BB_Vaght_Emroz = nullptr;
    QPushButton* BB_Vaght_Farda = nullptr;

    messaging::queuelist::ListPagesModel* queueModel() const { return m_queue; }
    messaging::queuelist::ListPagesModel* receivedModel() const { return m_received; }

    void showToday();
    void search();
    void cancelSearch();
    void deleteCurrent();
    void deleteAll();
    void queueFromFile();
    void runGenerator(messaging::queuelist::Generator g);
    void senderName();
    void toggleApproval(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildReportTab();
    QWidget* buildBulkTab();
    QWidget* buildSpecialTab();
    void openReceived();
    void showList(const messaging::queuelist::ListQuery& q, bool today);
    void guarded(const std::function<void()>& command);
    AppState& m_state;
    Database& m_db;
    messaging::queuelist::ListPagesModel* m_queue = nullptr;
    messaging::queuelist::ListPagesModel* m_received = nullptr;
};

}  // namespace clinic::messaging
