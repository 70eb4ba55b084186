/*
 * Offers two search boxes with a result grid each and runs the searches on the window's own
 * thread. Enter is caught by eventFilter(), which starts searchValue() or searchName(); their rows
 * pass through show() into the grid's model, and offerExport() is given them from that model.
 * While a value search runs it lets window events through, so m_running blocks a second value
 * search and m_cancelled carries the cancel click to the next pause between tables.
 */
#include "core/table_search_ui/SearchAllTablesTab.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report_launcher_ui/LauncherWidgets.h"
#include "core/settings_ui/Prompts.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace clinic::tablesearch {

// The state and the database are kept as references and must outlive the page. Widgets and models
// have the page as their Qt parent, which deletes them with it.
SearchAllTablesTab::SearchAllTablesTab(AppState& state, Database& db, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(db) {
    auto* layout = new QGridLayout(this);
    E_Field_Value = new QLineEdit(this);
    E_Field_Value->setObjectName("E_Field_Value");
    E_Field_Name = new QLineEdit(this);
    E_Field_Name->setObjectName("E_Field_Name");
    PB_Search = new QProgressBar(this);
    PB_Search->setObjectName("PB_Search");
    PB_Search->setValue(0);
    BB_Cancel_Search = new QPushButton(QStringLiteral("Cancel"), this);
    BB_Cancel_Search->setObjectName("BB_Cancel_Search");
    // The button is enabled only while a value search runs.
    BB_Cancel_Search->setEnabled(false);
    connect(BB_Cancel_Search, &QPushButton::clicked, this, &SearchAllTablesTab::cancel);

    m_valueModel = new reportlauncher::DataTableModel(this);
    m_nameModel = new reportlauncher::DataTableModel(this);
    DBG_DS_sp_search_all_tables_field_value = new QTableView(this);
    DBG_DS_sp_search_all_tables_field_value->setObjectName("DBG_DS_sp_search_all_tables_field_value");
    DBG_DS_sp_search_all_tables_field_value->setModel(m_valueModel);
    DBG_DS_sp_search_all_tables_field_name = new QTableView(this);
    DBG_DS_sp_search_all_tables_field_name->setObjectName("DBG_DS_sp_search_all_tables_field_name");
    DBG_DS_sp_search_all_tables_field_name->setModel(m_nameModel);
    for (QTableView* g : {DBG_DS_sp_search_all_tables_field_value, DBG_DS_sp_search_all_tables_field_name}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    layout->addWidget(new QLabel(QStringLiteral("مقدار"), this), 0, 0);
    layout->addWidget(E_Field_Value, 0, 1);
    layout->addWidget(PB_Search, 0, 2);
    layout->addWidget(BB_Cancel_Search, 0, 3);
    layout->addWidget(DBG_DS_sp_search_all_tables_field_value, 1, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("نام ستون"), this), 2, 0);
    layout->addWidget(E_Field_Name, 2, 1);
    layout->addWidget(DBG_DS_sp_search_all_tables_field_name, 3, 0, 1, 4);
    // The page sees the boxes' key presses before the boxes do, which is how Enter reaches
    // eventFilter().
    E_Field_Value->installEventFilter(this);
    E_Field_Name->installEventFilter(this);
}

// The reference points at the model's current table, so its rows are those of the latest search
// shown.
const DataTable& SearchAllTablesTab::valueRows() const { return m_valueModel->table(); }
const DataTable& SearchAllTablesTab::nameRows() const { return m_nameModel->table(); }

bool SearchAllTablesTab::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main keyboard's key, Key_Enter the number pad's.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* box = qobject_cast<QLineEdit*>(o);
            if (box && !box->text().trimmed().isEmpty()) {
                if (box == E_Field_Value) searchValue();
                else if (box == E_Field_Name) searchName();
                // Reporting the key as handled keeps it from the box and from a surrounding
                // dialog, where Enter could press the default button. With a blank box the key
                // takes its normal course.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void SearchAllTablesTab::searchValue() {
    const QString text = E_Field_Value->text().trimmed();
    // The running check matters because processEvents() below can deliver another Enter in the
    // middle of a search; a nested search would reset the shared flags and the progress bar of the
    // outer one.
    if (text.isEmpty() || m_running) return;
    Add_Debug_Log(m_state, QStringLiteral("sp_search_all_tables_field_value;1 @SearchStr"));
    m_running = true;
    // Cleared before each search, since cancel() may have been called while none was running and
    // would stop this one after its first table.
    m_cancelled = false;
    BB_Cancel_Search->setEnabled(true);
    PB_Search->setValue(0);
    ValueSearchResult result;
    try {
        // The search runs here, table by table; events are let through between tables so
        // that the bar moves and the cancel button can be pressed.
        result = tablesearch::searchValue(m_db, text, [this](int done, int total) {
            // The number of tables is known only once the search has read the catalogue, so the
            // bar's range is set here. In a database without tables this is not called and the bar
            // stays at 0.
            PB_Search->setMaximum(total);
            PB_Search->setValue(done);
            QApplication::processEvents();
            // Read after the events were processed, so a click delivered just now already stops
            // the search before the next table.
            return !m_cancelled;
        });
    } catch (...) {
        // If the flag stayed set after a database error, every later value search would return at
        // once. The error itself goes on to the caller.
        m_running = false;
        BB_Cancel_Search->setEnabled(false);
        throw;
    }
    m_running = false;
    BB_Cancel_Search->setEnabled(false);
    // The grid keeps its earlier rows in this case and no export is offered. A search cancelled
    // before its first match ends here too; matches found before a cancellation are shown below
    // like those of a full search.
    if (result.matches.empty()) {
        settingswindow::tell(this, kNotFound + text);
        return;
    }
    show(DBG_DS_sp_search_all_tables_field_value, m_valueModel, valueTable(result.matches), {200, 500});
    offerExport(valueRows(), QStringLiteral("Search_Field_Value"));
}

void SearchAllTablesTab::searchName() {
    const QString name = E_Field_Name->text().trimmed();
    if (name.isEmpty()) return;
    Add_Debug_Log(m_state, QStringLiteral("sp_search_all_tables_field_name;1 @field_name, @field_type, @table_name"));
    const QString type, table;   // the page offers no type or table: both stay empty
    const std::vector<NameMatch> found = tablesearch::searchName(m_db, name, type, table);
    // Unlike the value search this goes on after the message, so an empty result clears the old
    // rows from the grid. With type and table empty, trimming removes the five separating spaces
    // and "price" is shown as just "price".
    if (found.empty()) settingswindow::tell(this, kNotFound + (name + "  " + type + "   " + table).trimmed());
    show(DBG_DS_sp_search_all_tables_field_name, m_nameModel, nameTable(found), {150, 400, 100});
    offerExport(nameRows(), QStringLiteral("Search_Field_name"));
}

void SearchAllTablesTab::show(QTableView* grid, reportlauncher::DataTableModel* model, DataTable rows,
                              const QList<int>& widths) {
    // The rows go in before the widths, because the loop is bounded by the column count of the new
    // table.
    model->setTable(std::move(rows));
    for (int i = 0; i < widths.size() && i < model->columnCount(); ++i) grid->setColumnWidth(i, widths[i]);
}

void SearchAllTablesTab::offerExport(const DataTable& rows, const QString& name) {
    // Declining ends here with nothing written; the rows stay in the grid.
    if (!settingswindow::ask(this, kExportQuestion)) return;
    // The program's export folder (Paths: Export/), one sub-folder per search kind.
    Export_Query_To_Xlsx_Open(rows, paths::programPath(), QStringLiteral("Export"), name, name);
}

}  // namespace clinic::tablesearch
