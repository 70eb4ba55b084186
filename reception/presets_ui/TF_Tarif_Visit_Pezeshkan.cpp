#include "reception/presets_ui/TF_Tarif_Visit_Pezeshkan.h"
#include "core/prompts/Prompts.h"
#include "reception/presets_ui/PresetGrid.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"

#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::reception::presets {

namespace {
enum Column { ColRadif, ColBimeh, ColBakhsh, ColDarman };
const QString RadifCaption = QStringLiteral("رديف پزشك");
}  // namespace

void TF_Tarif_Visit_Pezeshkan::open(AppState& state, QWidget* parent) {
    TF_Tarif_Visit_Pezeshkan w(state, parent);
    w.exec();
}

TF_Tarif_Visit_Pezeshkan::TF_Tarif_Visit_Pezeshkan(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarif_Visit_Pezeshkan");
    setWindowTitle(QStringLiteral("تعريف ويزيت پزشكان با توجه به شماره رديف  پزشك"));
    setLayoutDirection(Qt::RightToLeft);
    pick = [](AppState& s, QWidget* p) { reception::picker::TF_Select_Darman::pick(s, p); };
    tell = [this](const QString& text) { prompting::tell(this, text, {.title = windowTitle()}); };
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };

    m_grid = presetGrid("DBG_Visite_Pezeshkan", {RadifCaption, QStringLiteral("كد بيمه"), QStringLiteral("كد بخش"),
                                                 QStringLiteral("كد درمان")},
                        this);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::itemChanged, this, &TF_Tarif_Visit_Pezeshkan::cellEdited);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { pickForCurrentRow(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    resize(520, 420);
    load();
}

void TF_Tarif_Visit_Pezeshkan::load(qint64 currentId) {
    m_loading = true;
    m_rows = visitServices(m_db);
    m_grid->setRowCount(int(m_rows.size()));
    int current = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const VisitService& v = m_rows[size_t(i)];
        setGridCell(m_grid, i, ColRadif, v.radif_pezeshk, true);
        setGridCell(m_grid, i, ColBimeh, v.code_bimeh, false);
        setGridCell(m_grid, i, ColBakhsh, v.code_bakhsh, false);
        setGridCell(m_grid, i, ColDarman, v.code_darman, false);
        if (v.id == currentId) current = i;
    }
    if (current >= 0) m_grid->setCurrentCell(current, ColRadif);
    m_loading = false;
}

void TF_Tarif_Visit_Pezeshkan::addRow() {
    if (!m_rows.empty() && m_rows.back().id == 0) {   // one row being added at a time
        m_grid->setCurrentCell(int(m_rows.size()) - 1, ColRadif);
        return;
    }
    m_loading = true;
    m_rows.push_back(VisitService{});
    const int r = int(m_rows.size()) - 1;
    m_grid->setRowCount(r + 1);
    setGridCell(m_grid, r, ColRadif, QString(), true);
    for (int c : {ColBimeh, ColBakhsh, ColDarman}) setGridCell(m_grid, r, c, QString(), false);
    m_grid->setCurrentCell(r, ColRadif);
    m_loading = false;
}

void TF_Tarif_Visit_Pezeshkan::store(VisitService row, bool reloadLater) {
    qint64 current = row.id;
    try {
        current = saveVisitService(m_db, row);
    } catch (const InputError& e) {
        tell(e.message());
    } catch (const StaleRowError& e) {
        tell(e.message());   // changed elsewhere since listed: the grid shows it as it is now
    }
    if (!reloadLater) {
        load(current);
        return;
    }
    // From a cell's edit: the grid is refilled once the editor is done with its item.
    QMetaObject::invokeMethod(this, [this, current] { load(current); }, Qt::QueuedConnection);
}

void TF_Tarif_Visit_Pezeshkan::cellEdited(QTableWidgetItem* item) {
    if (m_loading || item->column() != ColRadif || item->row() >= int(m_rows.size())) return;
    VisitService row = m_rows[size_t(item->row())];
    try {
        row.radif_pezeshk = text::readInteger(item->text(), RadifCaption, 0, "radif_pezeshk");
    } catch (const InputError& e) {
        tell(e.message());
        if (row.id == 0) return;   // the new row stays for the number to be typed again
        QMetaObject::invokeMethod(this, [this, id = row.id] { load(id); }, Qt::QueuedConnection);
        return;
    }
    store(row, true);
}

void TF_Tarif_Visit_Pezeshkan::pickForCurrentRow() {
    pick(m_state, this);
    const int r = m_grid->currentRow();
    VisitService row = (r >= 0 && r < int(m_rows.size())) ? m_rows[size_t(r)] : VisitService{};
    // A row number typed but not yet stored goes with the pick.
    if (row.id == 0 && r >= 0) {
        if (auto* cell = m_grid->item(r, ColRadif)) {
            // In any digits; a number that is none is refused before the pick is stored.
            try {
                row.radif_pezeshk = text::readInteger(cell->text(), RadifCaption, 0, "radif_pezeshk");
            } catch (const InputError& e) {
                tell(e.message());
                return;
            }
        }
    }
    takePickedService(m_state, row);
    store(row);
}

void TF_Tarif_Visit_Pezeshkan::deleteCurrentRow() {
    const int r = m_grid->currentRow();
    if (r < 0 || r >= int(m_rows.size())) return;
    if (m_rows[size_t(r)].id == 0) {
        load();
        return;
    }
    if (!ask(QStringLiteral("آيا اين رديف حذف شود؟"))) return;
    try {
        deleteVisitService(m_db, m_rows[size_t(r)]);
    } catch (const StaleRowError& e) {
        tell(e.message());
    }
    load();
}

bool TF_Tarif_Visit_Pezeshkan::eventFilter(QObject* o, QEvent* e) {
    // A key the cell editor left unhandled (its Enter, ending the edit) comes up to the grid
    // too: only keys pressed on the grid itself are the grid's commands.
    if (o == m_grid && e->type() == QEvent::KeyPress && m_grid->hasFocus()) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int r = m_grid->currentRow();
        const bool stored = r >= 0 && r < int(m_rows.size()) && m_rows[size_t(r)].id != 0;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            pickForCurrentRow();
            return true;
        }
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && r == m_grid->rowCount() - 1)) {
            addRow();
            return true;
        }
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
            deleteCurrentRow();
            return true;
        }
        if (k->key() == Qt::Key_Escape && r >= 0 && !stored) {   // drops the row being added
            load();
            return true;
        }
        // A stored row is changed by F2 or through the picker, never by typing over it.
        if (stored && !k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::reception::presets
