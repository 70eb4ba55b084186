#pragma once
// The window of maintenance jobs (TDynamics_Operation_F, "Dynamics Operation"): the active
// rows of Dynamics_Operation, a search over their names, and Run with the job's answer.
#include <QDialog>
#include <functional>

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace clinic {
struct AppState;
}

namespace clinic::maintenance {

inline const QString kRight = QStringLiteral("ab_run_Dynamics_Operation");
inline const QString kRefusal = QStringLiteral("No permission ab_run_Dynamics_Operation   ");

class TDynamics_Operation_F : public QDialog {
public:
    explicit TDynamics_Operation_F(AppState& state, QWidget* parent = nullptr);
    void setSearch(const QString& text);
    int listed() const;
    void selectRow(int row);
    void run();
    // Shows the job's answer; tests replace it.
    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AppState& m_state;
    QLineEdit* m_search;
    QTableView* m_list;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_proxy;
};

}  // namespace clinic::maintenance
