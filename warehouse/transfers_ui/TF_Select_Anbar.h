#pragma once
// The store picker: the active stores by code. Double-click, Enter or Esc closes it; on
// closing, whatever closed it, the store under the cursor is handed back in
// AppState::warehouse.Code_Anbar_Entekhabi (left as the caller set it when the list is empty).
#include <QDialog>
#include <vector>

class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace transfers {

class TF_Select_Anbar : public QDialog {
    Q_OBJECT
public:
    TF_Select_Anbar(AppState& state, QWidget* parent = nullptr);
    QTableWidget* grid() const { return m_grid; }

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    QTableWidget* m_grid;
    std::vector<qint64> m_codes;
};

}  // namespace transfers

}  // namespace clinic::warehouse
