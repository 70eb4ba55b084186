#pragma once
// The multi-select lists of insurers (TF_Bimeha, caption "انتخاب بيمه ها") and departments
// (TF_bakhshha, caption "بخش ها"): a double-click turns this user's tick of a row over,
// Enter or Esc in the grid closes the list. On closing the choice is read from the ticks and
// the fewer-than-two message is shown; the department list also hands back the row under the
// cursor as a plain department pick.
#include "reception/pickers/TickLists.h"

#include <QDialog>
#include <functional>

class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace pickers {

class TF_Multi_Select : public QDialog {
    Q_OBJECT
public:
    TF_Multi_Select(AppState& state, Member member, QWidget* parent = nullptr);

    const Choice& choice() const { return m_choice; }
    QString currentCode() const { return m_currentCode; }

    std::function<void(const QString&)> tell;
    // Opened to pick one row (the current row is the pick): the ticks' closing message,
    // which is about a choice of several, is not said.
    bool singlePick = false;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refill(const QString& keepCode);
    void doubleClicked(int row);
    void tickAll(bool on);

    AppState& m_state;
    Member m_member;
    std::vector<TickRow> m_rows;
    QTableWidget* m_grid;
    Choice m_choice;
    QString m_currentCode;
};

}  // namespace pickers

}  // namespace clinic::reception
