#pragma once
// "انتخاب بخش": the departments in a read-only list; Enter or Escape closes it, and however
// it closes, Code_Bakhsh_Entekhabi (AppState::reception) receives the department under the
// cursor, 0 for an empty table.
#include <QDialog>

class QTableWidget;

namespace clinic {
struct AppState;
}

namespace clinic::reception::cashdesk {

class TF_Select_Bakhsh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Select_Bakhsh(AppState& state, QWidget* parent = nullptr);
    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    QTableWidget* DBGrid = nullptr;
};

// Shows the picker modally and hands back the chosen department.
qint64 pickDepartment(AppState& state, QWidget* parent);

}  // namespace clinic::reception::cashdesk
