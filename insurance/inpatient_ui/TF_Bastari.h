#pragma once
// "بستري": the inpatient episodes. The newest episodes in a list, the current one with its
// particulars, doctors, bed and payers, and the services of the stay as visit lines added
// through the service picker or from an inpatient type's standard list, with the bill.
// Modal; thin over insurance/inpatient.
#include "insurance/inpatient/Episodes.h"
#include "core/report/ReportRenderer.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace clinic::insurance {

class TF_Bastari : public QDialog {
    Q_OBJECT
public:
    // The windows and boxes this desk opens; each defaults to the real one, tests put stand-ins.
    struct Openers {
        std::function<qint64(AppState&, QWidget*)> pickPatient;   // Code_Bimar_Entekhabi, 0: none
        std::function<qint64(AppState&, QWidget*)> pickDoctor;    // Code_Pezeshk_Entekhabi, 0: none
        std::function<void(AppState&, QWidget*)> pickService;     // the service picker's hand-backs
        std::function<void(const report::Rendered&)> preview;     // the print preview
        insurance::inpatient::Prompts prompts;                               // Yes/No and message boxes
    };
    explicit TF_Bastari(AppState& state, QWidget* parent = nullptr, Openers openers = {});

    enum class Mode { Browse, Insert, Edit };
    Mode mode() const { return m_mode; }
    const insurance::inpatient::Episode& current() const { return m_ep; }

    // The commands.
    void addEpisode();
    bool saveEpisode();
    void editEpisode();
    void deleteEpisode();
    void addService();
    void addAllServices();
    void removeAllServices();
    void printBill();
    void pickPatientButton();
    // 0 consulting, 1 referring, 2 treating doctor.
    void pickDoctorButton(int which);
    void showListRow(int row);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void relist();
    void showEpisode();
    void readEpisode();
    void loadLines();
    void setMode(Mode m);
    void lineEdited(QTableWidgetItem* item);
    void showNames();

    AppState& m_state;
    Database& m_db;
    Openers m_open;
    Mode m_mode = Mode::Browse;
    insurance::inpatient::Episode m_ep;
    insurance::inpatient::ShownLines m_lines;   // the episode's lines as the grid shows them
    Rows m_list;
    bool m_filling = false;
    QHash<QObject*, QWidget*> m_next;   // Enter moves from a box to the next

public:
    // Controls, by the names the desk has always used.
    QLineEdit *DBE_Code_Bastari, *DBE_Code_Bimar, *DBE_Name_Bimar, *DBE_Tarikh, *DBE_Sh_Parvandeh,
        *DBE_Name_Pezeshk_Moshaver, *DBE_Name_Pezeshk_Moaref, *DBE_Name_Pezeshk_Moalej, *DBE_Code_Bakhsh_Bastari,
        *DBE_Code_Otagh, *DBE_Code_Takht, *DBE_Tarikh_Tarkhis, *DBE_Saat_Tarkhis, *DBE_Tedad_Roz, *DBE_Insert_Time,
        *DBE_Name_User_Insert, *DBE_Edit_Time, *DBE_Name_User_Edit;
    QComboBox *DBLCB_Bimeh, *DBLCB_Yaraneh, *DBLCB_Mokammel, *DBLCB_Noa_Bastari;
    QPushButton *BB_Bimar, *BB_Pezeshk_Moshaver, *BB_Pezeshk_Moaref, *BB_Pezeshk_Moalej;
    QPushButton *BB_Add, *BB_Delete, *BB_Edit, *BB_Save, *BB_Print;
    QPushButton *BB_Add_Darman, *BB_Add_All, *BB_Edit_Darman, *BB_Save_Darman, *BB_Del_Sorathesab, *BB_Remove_All;
    QTableWidget *DBG_Darmanha, *DBG_Bastari;
};

}  // namespace clinic::insurance
