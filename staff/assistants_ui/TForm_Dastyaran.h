#pragma once
// The assistant picker (caption "لیست دستیاران"): reception creates it, shows it modally
// and frees it, then reads Code_Dastyar_Entekhabi. A double-click on the tick column ticks
// the assistant for this user and keeps the window open; elsewhere it picks.
#include "staff/AssistantPicker.h"
#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

class TForm_Dastyaran : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Dastyaran(AppState& state, QWidget* parent = nullptr);

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show(const std::vector<staff::assistants::Assistant>& list, qint64 keepCode = 0);
    void runSearch();
    void doubleClicked(int row, int column);
    const staff::assistants::Assistant* current() const;

    AppState& m_state;
    std::vector<staff::assistants::Assistant> m_rows;
    QLineEdit* E_Search;
    QTableWidget* DBG_Dastyaran;
    bool m_searched = false;   // the search box changed since opening: its list is shown
};

}  // namespace clinic::staff
