#pragma once
// The settings window's page "Search Field And Value": Enter in E_Field_Value looks for the
// typed value in every table, Enter in E_Field_Name for columns by name; each result shows in
// its grid and may go to a workbook. The value search shows its progress and can be cancelled.
#include "core/db/Database.h"
#include "core/table_search/TableSearch.h"

#include <QWidget>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace clinic {
struct AppState;
namespace reportlauncher { class DataTableModel; }
}

namespace clinic::tablesearch {

class SearchAllTablesTab : public QWidget {
    Q_OBJECT
public:
    SearchAllTablesTab(AppState& state, Database& db, QWidget* parent = nullptr);

    // Enter in either box (also called by tests).
    void searchValue();
    void searchName();
    // The value search's cancel button.
    void cancel() { m_cancelled = true; }

    QLineEdit* E_Field_Value = nullptr;
    QLineEdit* E_Field_Name = nullptr;
    QTableView* DBG_DS_sp_search_all_tables_field_value = nullptr;
    QTableView* DBG_DS_sp_search_all_tables_field_name = nullptr;
    QProgressBar* PB_Search = nullptr;
    QPushButton* BB_Cancel_Search = nullptr;

    const DataTable& valueRows() const;
    const DataTable& nameRows() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show(QTableView* grid, reportlauncher::DataTableModel* model, DataTable rows, const QList<int>& widths);
    void offerExport(const DataTable& rows, const QString& name);

    AppState& m_state;
    Database& m_db;
    reportlauncher::DataTableModel* m_valueModel = nullptr;
    reportlauncher::DataTableModel* m_nameModel = nullptr;
    bool m_cancelled = false;
    bool m_running = false;
};

// Texts of the page.
inline const QString kNotFound = QStringLiteral("Not Found Record For ");
inline const QString kExportQuestion = QStringLiteral(" Export To Excel ?");

}  // namespace clinic::tablesearch
