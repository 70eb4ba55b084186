#pragma once
// "تسویه مراجعات": a patient's unsettled, settled and all visit lines; "تسویه " settles the
// current unsettled line with a linked cash payment line. Opens maximised on
// Code_Bimar_Entekhabi when it is set.
#include "reception/settlement/Settlement.h"
#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::reception::settlement {

class TF_Tasvieh_Morajeat : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tasvieh_Morajeat(AppState& state, QWidget* parent = nullptr);

    void loadPatient(qint64 code_bimar);   // Load_Tasvieh_Bimar
    void settleCurrent();                   // the button and the double click
    qint64 patient() const { return m_patient; }

    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fill(QTableWidget* grid, const std::vector<SettlementLine>& lines, bool full);

    AppState& m_state;
    qint64 m_patient = 0;
    std::vector<SettlementLine> m_unsettled;
    QLineEdit* E_Code_Bimar = nullptr;
    QTableWidget* DBG_Unsettled = nullptr;
    QTableWidget* DBG_Settled = nullptr;
    QTableWidget* DBG_All = nullptr;
};

}  // namespace clinic::reception::settlement
