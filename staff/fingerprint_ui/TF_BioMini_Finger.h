#pragma once
// The fingerprint station (caption "تشخیص اثر انگشت"): a single-instance child of the main
// window. It starts the reader and loads the stored templates when it shows, enrols a
// finger for the patient in the person box and identifies a finger: a match opens that
// patient's record and, for a staff member, records an attendance entry. The log memo
// shows every step of the reader. Closing the window switches the reader off; the
// template store stays for the next opening.
#include "staff/fingerprint/FingerStation.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

namespace fingerprint {
class SlotListModel;
}

class TF_BioMini_Finger : public QWidget {
    Q_OBJECT
public:
    explicit TF_BioMini_Finger(AppState& state, QWidget* parent = nullptr);
    ~TF_BioMini_Finger() override;

    staff::fingerprint::FingerDevice& device() { return *m_device; }
    // Message boxes, replaceable by tests.
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    void initialise();
    void switchOff();
    void load();
    void enrol();
    void identify();
    void pickPatient();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void log(const QString& line);
    void showCount();
    void showImage();
    void showNewestImage(const staff::fingerprint::Enrolment* e);
    void selectSlot(qint64 sn);

    AppState& m_state;
    std::unique_ptr<staff::fingerprint::FingerDevice> m_device;
    std::unique_ptr<staff::fingerprint::FingerStation> m_station;
    staff::fingerprint::SlotListModel* m_model;
    bool m_started = false;
    bool m_on = false;

    QPushButton *btnInit, *btnUnInit, *LoadBtn, *btnEnrol, *btnIdentify, *btnClear, *BB_Select_Person;
    QLineEdit* E_Code_Person;
    QLineEdit* E_Finger_Simulator = nullptr;
    QTableView* DBG_fingers;
    QLabel *L_Bmp_Id, *L_Bmp_Code_Person, *L_Bmp_Insert_Time;
    QLabel* Image_Bimar;
    QPlainTextEdit* Memo_Log;
};

}  // namespace clinic::staff
