#pragma once
// The bulk-text dialog: the body of a message for many patients, a fixed prefix and the kind
// of name prefix. "تاييد" keeps the three values (BulkText) and closes; any other way out
// leaves the last values as they were. Created, shown modally and freed by its caller.
#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::messaging {

class TF_Matne_Koli_Sms : public QDialog {
    Q_OBJECT
public:
    TF_Matne_Koli_Sms(AppState& state, QWidget* parent = nullptr);

    QPlainTextEdit* Memo_Matne_Koli = nullptr;
    QLineEdit* Edit_Pishvande_Sabet = nullptr;
    QButtonGroup* RadioGroup_SMS = nullptr;
    QPushButton* BB_Taeid = nullptr;

private:
    void confirm();
    AppState& m_state;
};

// Shows the dialog modally; true when the user confirmed. Tests replace the dialog with
// a routine of their own (null: the dialog again).
bool askBulkText(AppState& state, QWidget* parent);
void setBulkTextAsker(std::function<bool(AppState&)> asker);

}  // namespace clinic::messaging
