#pragma once
// The cancellation reason dialog (caption "ثبت علت کنسلی وقت"): a reason from
// vaght_dehi_cancel_ellat, first the centre's usual one, and a note. It has no close box;
// OK needs a reason and a note of more than five characters. Closed any other way it hands
// back the reason shown without a note, so the fallback reason row is written.
#include "appointments/cancel/SlotCancel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

class TF_cancel_vaght_dehi : public QDialog {
    Q_OBJECT
public:
    TF_cancel_vaght_dehi(AppState& state, QWidget* parent = nullptr);
    // Shows the dialog modally and returns its answer.
    static std::optional<CancelReason> ask(AppState& state, QWidget* parent);

    CancelReason answer() const;
    void pressOk();   // BB_OK

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    bool m_accepted = false;
    QComboBox* DBLCB_name_ellat = nullptr;
    QLineEdit* E_sharh = nullptr;
    QPushButton* BB_OK = nullptr;
};

}  // namespace clinic::appointments
