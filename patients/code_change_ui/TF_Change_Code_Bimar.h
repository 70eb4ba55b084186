#pragma once
// The small window that changes one patient's code ("تغییر کد"): the current code, the
// proposed new one (editable) and OK. A thin view over codechange::change.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

class TF_Change_Code_Bimar : public QDialog {
    Q_OBJECT
public:
    using Inform = std::function<void(const QString&)>;
    using Ask = std::function<bool(const QString&)>;
    // Messages and the question go through inform and ask (the registry's, so tests answer them).
    TF_Change_Code_Bimar(Database& db, AppState& state, Inform inform, Ask ask, QWidget* parent = nullptr);

    // BB_Ok and Enter in E_TO: runs the change; the window closes only when it was made.
    void ok();
    // The code the patient has now, once the change was made (0: none made).
    qint64 newCode() const { return m_newCode; }

    QLineEdit* E_From = nullptr;
    QLineEdit* E_TO = nullptr;
    QPushButton* BB_Ok = nullptr;
    QCheckBox* CB_Max = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    qint64 m_newCode = 0;
    Database& m_db;
    AppState& m_state;
    Inform m_inform;
    Ask m_ask;
};

namespace codechange {
// Shows the window for a patient modally; to_permanent ticks CB_Max (largest + 1 proposed).
// Returns the patient's new code, 0 when no change was made.
qint64 Show_Change_Code_Bimar(Database& db, AppState& state, qint64 code_bimar, const QString& name, bool to_permanent,
                            TF_Change_Code_Bimar::Inform inform, TF_Change_Code_Bimar::Ask ask, QWidget* parent);
// Lets a test drive the shown window (set E_TO, press OK) instead of a user; null: none.
void setWindowDriver(std::function<void(TF_Change_Code_Bimar&)> driver);
}  // namespace codechange

}  // namespace clinic::patients
