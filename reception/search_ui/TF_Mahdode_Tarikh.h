#pragma once
// "محدوده تاريخ": the date range and service type of a patient's statements. Starts with
// the first date empty and the second on the working date; Enter walks first date, second
// date, "ok"; Esc closes without an answer.
#include "reception/visit/VisitListQuery.h"
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::reception::search {

class TF_Mahdode_Tarikh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mahdode_Tarikh(AppState& state, QWidget* parent = nullptr);

    // What "ok" accepted (empty before).
    const Conditions& conditions() const { return m_conditions; }
    void ok();

    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Conditions m_conditions;
    QLineEdit* E_Date_From = nullptr;
    QLineEdit* E_Date_To = nullptr;
    QLineEdit* E_code_noa_khedmat = nullptr;
    QPushButton* B_Ok = nullptr;
};

}  // namespace clinic::reception::search
