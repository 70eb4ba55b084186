/*
 * Shows the report catalogue as a filterable list and starts the chosen report. Rows go from
 * searchReports into m_model, and m_filter sits between that model and the table, so row numbers
 * taken from the table are filter rows and not model rows. Buttons, double click and Enter all end
 * in run(), which joins the current row with the window's hand-over and passes the request to
 * runProcedureReport. The owner must set prepare before a run can do anything.
 */
#include "reception/procedure_reports_ui/ProcedureReportPage.h"
#include "core/grid/NumberCell.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::reception::procedurereports {

namespace {
// The order must match the header labels and the cells appended in reload(), because current()
// reads the cells back by these numbers.
enum Column { Id, Rw, Name, Sp, Fr, ColumnCount };
}

ProcedureReportPage::ProcedureReportPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("ProcedureReportPage");
    // A default that the owner may replace, since askExport is public; run() reads it afresh for
    // each request.
    askExport = [this] {
        return prompting::ask(this, msg::ExportQuestion);
    };
    auto* root = new QVBoxLayout(this);
    m_search = new QLineEdit(this);
    m_search->setObjectName("E_Search_DR");
    m_search->setPlaceholderText(QStringLiteral("جستجوی گزارش"));
    // The filter is installed on the box and the list alone, so eventFilter can tell Enter in one
    // from Enter in the other.
    m_search->installEventFilter(this);
    root->addWidget(m_search);

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({"ID", "RW", "Report_Name", "sp_name", "fr_name"});
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    // Typing matches the report name only, not sp_name or fr_name.
    m_filter->setFilterKeyColumn(Name);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list = new QTableView(this);
    m_list->setObjectName("DBG_SP_Daynamic_Report");
    m_list->setModel(m_filter);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    root->addWidget(m_list, 1);

    m_spName = new QLabel(this);
    m_spName->setObjectName("L_sp_name");
    m_frName = new QLabel(this);
    m_frName->setObjectName("L_fr_name");
    root->addWidget(m_spName);
    root->addWidget(m_frName);

    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const QString& caption, RunMode mode) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Inside a dialog an auto-default button would be pressed by Enter, which this page uses
        // to move to the list and run the report.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, mode] { run(mode); });
        buttons->addWidget(b);
    };
    add("B_Design_DR", QStringLiteral("Desgin"), RunMode::Design);
    add("B_Show_DR", QStringLiteral("Show"), RunMode::Show);
    add("B_Print_DR", QStringLiteral("Print"), RunMode::Print);
    m_export = new QCheckBox(QStringLiteral("Export Excel"), this);
    m_export->setObjectName("ChB_Export_Excel");
    buttons->addWidget(m_export);
    root->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &ProcedureReportPage::search);
    connect(m_list, &QTableView::doubleClicked, this, [this] { run(RunMode::Show); });
    // This must follow setModel, which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
    // Comes last because it fills the model and writes to both labels, so all the widgets must
    // exist by now.
    reload();
}

void ProcedureReportPage::reload() {
    // Removing the rows keeps the header labels, which clear() would drop as well.
    m_model->removeRows(0, m_model->rowCount());
    for (const CatalogueEntry& e : searchReports(*m_state.db)) {
        QList<QStandardItem*> row;
        row << new QStandardItem(QString::number(e.id)) << new QStandardItem(QString::number(e.rw))
            << new QStandardItem(e.report_name) << new QStandardItem(e.sp_name) << new QStandardItem(e.fr_name);
        m_model->appendRow(row);
    }
    // The first row is taken from the filter, so with a search text in the box it is the first
    // visible match.
    if (m_filter->rowCount() > 0) m_list->setCurrentIndex(m_filter->index(0, Name));
    // Called directly so that the labels are emptied when no row is left and no row change is
    // signalled.
    showCurrent();
}

void ProcedureReportPage::search(const QString& text) {
    // A fixed string is matched literally, so characters such as "(" or "*" in the box have no
    // pattern meaning.
    m_filter->setFilterFixedString(text.trimmed());
    // A row that is still current is kept. When an earlier text had emptied the list, the first
    // match becomes current again and Enter has something to run.
    if (m_filter->rowCount() > 0 && !m_list->currentIndex().isValid()) m_list->setCurrentIndex(m_filter->index(0, Name));
    showCurrent();
}

// The index belongs to m_filter, so the cells are read through it; using i.row() on m_model would
// pick another report once the list is filtered. A number cell that does not read as a whole
// number gives 0.
std::optional<CatalogueEntry> ProcedureReportPage::current() const {
    const QModelIndex i = m_list->currentIndex();
    if (!i.isValid()) return std::nullopt;
    auto cell = [&](int c) { return m_filter->index(i.row(), c).data().toString(); };
    // The codes as the list holds them (numbers read from the catalogue, never typed).
    auto number = [&](int c) { return grid::wholeCell(m_filter->index(i.row(), c)).value_or(0); };
    return CatalogueEntry{number(Id), number(Rw), cell(Name), cell(Sp), cell(Fr)};
}

void ProcedureReportPage::showCurrent() {
    const std::optional<CatalogueEntry> e = current();
    m_spName->setText(e ? e->sp_name : QString());
    m_frName->setText(e ? e->fr_name : QString());
}

void ProcedureReportPage::run(RunMode mode) {
    const std::optional<CatalogueEntry> e = current();
    // Checked before prepare() is called, so the user gets no message about the boxes when there
    // is no report to run.
    if (!e || !prepare) return;
    const std::optional<Prepared> p = prepare();
    if (!p) return;
    RunRequest r;
    r.report = *e;
    r.mode = mode;
    r.args = p->args;
    r.filter = p->filter;
    r.exportWorkbook = m_export->isChecked();
    r.confirmExport = askExport;
    // The result is dropped because runProcedureReport has already told the user about a refusal
    // or failure.
    runProcedureReport(*m_state.db, m_state, r);
}

bool ProcedureReportPage::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true ends
        // the event here, so neither the widget nor a surrounding dialog acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the box moves to the list, in the list runs the report; both only with rows.
            if (m_filter->rowCount() == 0) return o == m_list || o == m_search;
            if (o == m_search) {
                m_list->setFocus();
                return true;
            }
            if (o == m_list) {
                run(RunMode::Show);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::reception::procedurereports
