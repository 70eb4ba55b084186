#pragma once
// The general report launcher (TReport_F, "گزارشات"): the operations the user may run, a
// search over their descriptions, the shared filter record's boxes and the output choice.
// Single instance (flag Open_Report_F), a child of the main window.
#include "core/export/DataTable.h"
#include "core/report_launcher/ReportLaunch.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace clinic {
struct AppState;
}

namespace clinic::reportlauncher {

class DataTableModel;

inline const QString kOpenFlag = QStringLiteral("Open_Report_F");
inline const QString kRight = QStringLiteral("ab_veiw_R_O_with_user_permission");
inline const QString kRefusal = QStringLiteral("No Permission    ab_veiw_R_O_with_user_permission ");
inline const QString kNoOperations = QStringLiteral(" No Record  _2225_users_permission_select_report_operation ");

enum class Output { Form, Print, Excel, Chart, Design };

class TReport_F : public QWidget {
public:
    explicit TReport_F(AppState& state, QWidget* parent = nullptr);
    ~TReport_F() override;

    // Show_Report_F: refuses without the right, brings an open launcher to the front.
    static void Show_Report_F(AppState& state, QWidget* mainWindow);

    // The run of the OK button, a double-click or Enter on the list, and every output click.
    void runSelected();
    void setOutput(Output o);
    void setSearch(const QString& text);
    int listedOperations() const;
    void selectOperation(int row);

    // The questions and the modal windows, replaceable by tests.
    std::function<bool(const QString&)> ask;
    std::function<void(QDialog&)> showModal;

    const DataTable& lastResult() const { return m_result; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    QWidget* buildFilterPanel();
    void loadOperations();
    void loadFilterBoxes();
    void postFilter();
    Chosen current() const;
    void currentChanged();
    void pickSeveral(int which);
    void deliver(Output o, const Chosen& op);

    AppState& m_state;
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_search = nullptr;
    QTableView* m_list = nullptr;
    DataTableModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QButtonGroup* m_output = nullptr;
    QLabel* m_cPermission = nullptr;
    QLabel* m_nPermission = nullptr;
    QLabel* m_reportOperation = nullptr;
    QListWidget* m_grants = nullptr;
    QHash<QString, QLineEdit*> m_texts;     // filter fields typed as text or number
    QHash<QString, QComboBox*> m_lookups;   // filter codes chosen by name
    DataTable m_result;
    bool m_loadingGrants = false;
};

}  // namespace clinic::reportlauncher
