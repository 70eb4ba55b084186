#pragma once
// The doctor's examination desk: the day's waiting and seen patients, the visit rows of
// the patient in the header and the doctor's notes on them. A single-instance child of the
// main window.
#include "patients/checkup/CheckupDesk.h"
#include "patients/clinical_ui/ClinicalWindows.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace checkup {

// What the desk reaches outside itself; tests replace them.
struct CheckupDeskHooks {
    std::function<qint64(AppState&, QWidget*)> pickPatient;               // the modal patient picker
    std::function<void(AppState&, QWidget*, qint64)> showPatientRecord;   // the registry on one patient
    std::function<bool(const clinical::ClinicalWindow&, AppState&, QWidget*, qint64)> openClinical;
    std::function<bool(Database&, const AppState&, qint64, QString*)> startCamera;
    std::function<void(AppState&, QWidget*, const QString& windowClass)> openList;   // modal pick list
};
CheckupDeskHooks& checkupDeskHooks();
// Puts the program's own hooks back.
void resetCheckupDeskHooks();

class TF_checkup : public QWidget {
    Q_OBJECT
public:
    TF_checkup(AppState& state, QWidget* parent = nullptr);
    ~TF_checkup() override;

    // The desk's operations.
    void Refresh_Morajeat_Checkup(const QString& date);
    void Show_Bimar_Checkup(qint64 code);
    void Set_Font_Size_Checkup(int size);

    qint64 shownPatient() const { return m_shown; }
    bool editing() const { return m_editing; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void fillLookups();
    void pick();
    void chooseFromDayList(QTableWidget* grid);
    void edit();
    void save();
    void showCurrentVisit();
    void setEditing(bool on);
    void showHeader();
    void refreshDay();
    void openWithRight(const clinical::ClinicalWindow& w, const char* right);
    void openLightPen();
    void startCamera();
    void openList(const QString& windowClass);
    void fontSizeLeft();
    const VisitRow* currentVisit() const;

    AppState& m_state;
    Database& m_db;
    qint64 m_shown = 0;
    std::optional<PatientHeader> m_patient;
    std::vector<VisitRow> m_visits;
    bool m_editing = false;

    QLineEdit* E_Code_Bimar = nullptr;
    QLabel *m_name = nullptr, *m_insurer = nullptr, *m_marital = nullptr, *m_tavalod = nullptr,
           *m_tarikhTahol = nullptr, *m_sen = nullptr, *L_Tedad_Moyaneh_Bimar = nullptr, *m_visitDate = nullptr;
    QLabel *L_Tedad_Bimaran_Emroz = nullptr, *L_BImaran_Visit_shodeh = nullptr, *L_Bimaran_Entezar = nullptr;
    QTableWidget *m_visitGrid = nullptr, *m_waitingGrid = nullptr, *m_seenGrid = nullptr;
    QComboBox *DBLCB_name_hadese = nullptr, *DBLCB_name_natije_morajeh = nullptr;
    QLineEdit* DBE_sharh_darman = nullptr;
    QPlainTextEdit *DBMemo_tozihat = nullptr, *DBM_tozihat_checkup = nullptr;
    QCheckBox* DBCB_not_finished = nullptr;
    QSpinBox* DBE_checkup_font_size = nullptr;
    QPushButton *BB_Save = nullptr;
    QMenu* m_popup = nullptr;
};

}  // namespace checkup

}  // namespace clinic::patients
