#include "core/maintenance_ui/TDynamics_Operation_F.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/maintenance/DynamicsOperation.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::maintenance {

TDynamics_Operation_F::TDynamics_Operation_F(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_search(new QLineEdit(this)), m_list(new QTableView(this)),
      m_model(new QStandardItemModel(this)), m_proxy(new QSortFilterProxyModel(this)) {
    setObjectName("TDynamics_Operation_F");
    setWindowTitle(QStringLiteral("Dynamics Operation"));
    setLayoutDirection(Qt::RightToLeft);
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    Add_Debug_Log(m_state, QString::fromLatin1(kListSql));
    m_model->setHorizontalHeaderLabels({"id", "operation_name", "sp_name"});
    for (const Row& r : activeOperations(*m_state.db)) {
        QList<QStandardItem*> items{new QStandardItem(r.text("id")), new QStandardItem(r.text("operation_name")),
                                    new QStandardItem(r.text("sp_name"))};
        for (QStandardItem* i : items) i->setEditable(false);
        m_model->appendRow(items);
    }
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterKeyColumn(1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list->setObjectName("DBGrid1");
    m_list->setModel(m_proxy);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnWidth(0, 30);
    m_list->setColumnWidth(1, 500);
    m_list->setColumnWidth(2, 400);
    m_list->installEventFilter(this);
    connect(m_list, &QTableView::doubleClicked, this, [this] { run(); });
    if (m_proxy->rowCount() > 0) selectRow(0);

    m_search->setObjectName("Search");
    m_search->setPlaceholderText("Search");
    connect(m_search, &QLineEdit::textChanged, this, &TDynamics_Operation_F::setSearch);
    auto* runButton = new QPushButton(QStringLiteral("Run"), this);
    runButton->setAutoDefault(false);
    connect(runButton, &QPushButton::clicked, this, &TDynamics_Operation_F::run);

    auto* top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(runButton);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_list, 1);
    resize(1000, 500);
    m_list->setFocus();
}

void TDynamics_Operation_F::setSearch(const QString& text) {
    if (m_search->text() != text) m_search->setText(text);
    m_proxy->setFilterFixedString(text.trimmed());
}

int TDynamics_Operation_F::listed() const { return m_proxy->rowCount(); }

void TDynamics_Operation_F::selectRow(int row) {
    if (row >= 0 && row < m_proxy->rowCount()) m_list->setCurrentIndex(m_proxy->index(row, 1));
}

void TDynamics_Operation_F::run() {
    const QModelIndex current = m_list->currentIndex();
    if (m_proxy->rowCount() == 0 || !current.isValid()) return;
    const QString spName = m_proxy->index(current.row(), 2).data().toString().trimmed();
    if (spName.isEmpty()) return;
    const JobAnswer a = Run_Dynamics_Operation(*m_state.db, m_state, spName);
    if (a.ran) tell(a.text());
}

bool TDynamics_Operation_F::eventFilter(QObject* o, QEvent* e) {
    if (o == m_list && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::maintenance
