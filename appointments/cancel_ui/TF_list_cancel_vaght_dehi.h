#pragma once
// The list of cancelled appointments (caption "لیست وقت های کنسل شده "), maximised and
// modal: the thousand newest cancellations, or those of a patient and / or doctor code.
#include "appointments/cancel/CancelledList.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace clinic::appointments {

class TF_list_cancel_vaght_dehi : public QDialog {
    Q_OBJECT
public:
    TF_list_cancel_vaght_dehi(AppState& state, QWidget* parent = nullptr);
    void search();   // the search button
    int rows() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fill(const std::vector<CancelledRow>& rows);

    AppState& m_state;
    QLineEdit* E_Code_Bimar = nullptr;
    QLineEdit* E_Code_Pezeshk = nullptr;
    QPushButton* BB_Search = nullptr;
    QTableWidget* DBGrid = nullptr;
};

}  // namespace clinic::appointments
