#pragma once
// The insurance period window: a patient's ceiling periods, the insurer's payments against
// them, his totals per insurer, his family's use of the period that covers the day and the
// remaining ceiling. Opened modally for one look at one patient; the opener sets
// Code_Bimar_Entekhabi, Code_Bimeh_Entekhabi and insurance.Tarikh_Bimeh_Sarjam.
#include "core/db/Database.h"
#include "insurance/ceilings/CeilingOperations.h"
#include "insurance/ceilings/CeilingPeriods.h"

#include <QDialog>
#include <functional>

class QCheckBox;
namespace clinic::display { class DateBox; }
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::insurance {

namespace ceilings {

class TF_Bimeh_Sarjam_Period : public QDialog {
    Q_OBJECT
public:
    TF_Bimeh_Sarjam_Period(AppState& state, QWidget* parent = nullptr);

    // Yes / No questions; tests answer them.
    std::function<bool(const QString&)> ask;

    // The buttons' actions (also reached by F5..F9).
    void addPeriod();
    void deletePeriod();
    void editPeriod();
    void savePeriod();
    void cancelPeriod();
    void addPayment();
    void showRemaining();
    void exportFamily();

    enum class Mode { Browse, Adding, Editing };
    Mode mode() const { return m_mode; }
    qint64 currentPeriod() const;
    qint64 currentVersion() const;   // the current period's row_version as shown

private:
    void buildTotalsPage();
    void buildEntryPage();
    void loadPeriods(qint64 keep = 0);
    void loadTotals();
    void loadFamily();
    void refreshPatientPanels();
    void loadPayments();
    void showCurrent();
    void setEditing(bool on);
    void paymentEdited(int row, int column);
    void deletePayment();
    void insurerTyped();
    void patientTyped();

    AppState& m_state;
    Database& m_db;
    qint64 m_patient = 0, m_insurer = 0;
    QString m_day;
    Rows m_periods;
    ShownPayments m_payments;   // the current period's payments as shown
    int m_row = -1;
    Mode m_mode = Mode::Browse;
    FamilyList m_family;
    bool m_filling = false;

    QTabWidget* PageControl1 = nullptr;
    QTableWidget* DBGrid_Sarjam = nullptr;
    QTableWidget* DBGrid_Khanevadeh = nullptr;
    QTableWidget* DBGrid_Period = nullptr;
    QTableWidget* DBGrid_Period_Sabt = nullptr;
    QTableWidget* DBGrid_Pardakhti = nullptr;
    QLabel* Label_unid = nullptr;
    QLabel* Label_message = nullptr;
    QLabel* Label_sum_r_bimeh = nullptr;
    QPushButton* BB_Mandeh = nullptr;
    QLineEdit* DBE_code_bimeh = nullptr;
    QLineEdit* DBE_name_bimeh = nullptr;
    QLineEdit* DBE_code_bimar = nullptr;
    QLineEdit* DBE_name_bimar = nullptr;
    display::DateBox* DBE_tarikh_shoro = nullptr;
    display::DateBox* DBE_tarikh_payan = nullptr;
    QLineEdit* DBE_saghf_bimeh = nullptr;
    QCheckBox* DBCB_saghf_khanevadeh = nullptr;
};

}  // namespace ceilings

}  // namespace clinic::insurance
