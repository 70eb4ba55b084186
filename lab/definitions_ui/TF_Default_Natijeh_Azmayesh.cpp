/*
 * Shows the ready-made results of one item in a one-column table whose row number is also the
 * index into m_rows. load fills both from the database, edited saves each changed cell at once,
 * and done leaves the pick in the shared lab state for the caller. While load runs, m_filling
 * keeps edited from taking the filled cells for typing.
 */
#include "lab/definitions_ui/TF_Default_Natijeh_Azmayesh.h"
#include "core/state/AppState.h"
#include "lab/prompts_ui/Prompts.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::definitions;

TF_Default_Natijeh_Azmayesh::TF_Default_Natijeh_Azmayesh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Default_Natijeh_Azmayesh");
    setWindowTitle(QStringLiteral("    پيش فرض نتيجه آزمايش"));
    // The item is read once, here; a later change of Child_Radif_Entekhabi does not reach a dialog
    // that is already built.
    m_radif = state.lab.Child_Radif_Entekhabi;
    DBG_Default = new QTableWidget(this);
    DBG_Default->setObjectName("DBG_Default");
    DBG_Default->setColumnCount(1);
    DBG_Default->setHorizontalHeaderLabels({"Default Result"});
    DBG_Default->horizontalHeader()->setStretchLastSection(true);
    DBG_Default->verticalHeader()->hide();
    DBG_Default->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Default->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    DBG_Default->installEventFilter(this);
    auto* main = new QVBoxLayout(this);
    main->addWidget(DBG_Default);
    connect(DBG_Default, &QTableWidget::itemChanged, this, &TF_Default_Natijeh_Azmayesh::edited);
    load();
    resize(360, 420);
}

void TF_Default_Natijeh_Azmayesh::load() {
    m_filling = true;
    m_rows = defaultResults(m_db, m_radif);
    DBG_Default->setRowCount(0);
    DBG_Default->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) DBG_Default->setItem(i, 0, new QTableWidgetItem(m_rows[i].text));
    if (!m_rows.empty()) DBG_Default->setCurrentCell(0, 0);
    m_filling = false;
}

// The blank row is stored before anything is typed, so that load gives it a place in m_rows and
// edited has an entry to put the text into.
void TF_Default_Natijeh_Azmayesh::appendRow() {
    DefaultResult d{0, m_radif, QString()};
    saveDefaultResult(m_db, d);
    load();
    DBG_Default->setCurrentCell(DBG_Default->rowCount() - 1, 0);
    DBG_Default->editItem(DBG_Default->currentItem());
}

void TF_Default_Natijeh_Azmayesh::edited(QTableWidgetItem* item) {
    if (m_filling || !item || item->row() >= int(m_rows.size())) return;
    DefaultResult& d = m_rows[item->row()];
    d.text = item->text();
    lab::prompts::written(this, [&] { saveDefaultResult(m_db, d); }, [this] { load(); });
}

// accept and reject both end here, so the pick is set on each way out. Committing the open editor
// fires itemChanged, and edited then updates m_rows; this must come before pickedDefault, which
// would otherwise see the old text.
void TF_Default_Natijeh_Azmayesh::done(int r) {
    // A cell still being typed is kept: closing must not lose what the user wrote.
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != DBG_Default && DBG_Default->isAncestorOf(editor))
        emit DBG_Default->itemDelegate()->commitData(editor);
    m_state.lab.Natijeh_Pishfarz_Entekhabi =
        pickedDefault(m_rows, DBG_Default->currentRow(), r == QDialog::Accepted ? PickerClose::Enter : PickerClose::Escape);
    QDialog::done(r);
}

bool TF_Default_Natijeh_Azmayesh::eventFilter(QObject* o, QEvent* e) {
    if (o == DBG_Default && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Insert) { appendRow(); return true; }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            const int i = DBG_Default->currentRow();
            if (i >= 0 && i < int(m_rows.size()) && lab::prompts::askDeleteRow(this)) {
                // The callback is empty because load follows on the next line whether or not the
                // delete went through.
                lab::prompts::written(this, [&] { deleteDefaultResult(m_db, m_rows[i]); }, [] {});
                load();
            }
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) { accept(); return true; }
        if (k->key() == Qt::Key_Escape) { reject(); return true; }
    }
    return QDialog::eventFilter(o, e);
}

// Covers Enter while the focus is outside the table; eventFilter takes it first when the table has
// it.
void TF_Default_Natijeh_Azmayesh::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) { accept(); return; }
    QDialog::keyPressEvent(e);
}

}  // namespace clinic::lab
