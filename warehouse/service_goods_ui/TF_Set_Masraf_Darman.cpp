/*
 * Shows and edits the goods that one service consumes, either the general list or one doctor's
 * own. The constructor fixes the service, builds the window, loads the doctors and fills the grid
 * through reload(), which reads the rows into m_rows so that a grid row number is also an index
 * there. Adding, replacing, deleting and editing goods go through run(), which executes the
 * command against m_list, shows a refusal and then reloads. m_filling separates the grid's own
 * filling from a user's edit.
 */
#include "warehouse/service_goods_ui/TF_Set_Masraf_Darman.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/db/CodeNames.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Trace.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic::warehouse::servicegoods {

namespace {
// Clears only the editable flag, so a read-only cell can still be selected and its row can still
// be the current one that Ctrl+Delete acts on.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
}  // namespace

namespace {
// A code as it is being typed into a box: 0 (none) while it is no whole number; Persian and
// Arabic-Indic digits are digits.
qint64 typedCode(const QString& t) {
    try {
        return clinic::text::readCode(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
}  // namespace

// The service code is copied here, so a later selection elsewhere in the shared state does not
// change which service this window edits. state.db must already be set, as m_list is built from
// it.
TF_Set_Masraf_Darman::TF_Set_Masraf_Darman(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_list(*state.db, state), m_service(state.Code_Darman_Entekhabi) {
    setObjectName(QStringLiteral("TF_Set_Masraf_Darman"));
    const QString caption = state.warehouse.Masraf_Darman_Caption;
    setWindowTitle(caption.isEmpty() ? texts::Caption : caption);
    setLayoutDirection(Qt::RightToLeft);
    // The title is read when the question is asked, not when the function is stored, so the prompt
    // carries the window's current caption.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    pickGoods = [this]() -> std::optional<PickedGoods> {
        // Cleared first: a picker closed without a choice must not hand back an old one.
        m_state.warehouse.Code_Kala_Entekhabi = 0;
        // A window that reports false and one that leaves no positive code both count as no
        // choice, and the caller then changes nothing. Price and unit are taken from the same
        // shared state as the code.
        if (!modules::openNamedWindow("TF_Kala", m_state, this)) return std::nullopt;
        const qint64 code = m_state.warehouse.Code_Kala_Entekhabi;
        if (code <= 0) return std::nullopt;
        return PickedGoods{code, m_state.warehouse.Fi_Forosh_Kala_Entekhabi, m_state.warehouse.Code_Unit_Kala_Entekhabi};
    };

    E_Code_Pezeshk = new QLineEdit(this);
    E_Code_Pezeshk->setObjectName(QStringLiteral("E_Code_Pezeshk"));
    E_Code_Pezeshk->setMaximumWidth(80);
    DBLCB_Name_Pezeshk = new QComboBox(this);
    DBLCB_Name_Pezeshk->setObjectName(QStringLiteral("DBLCB_Name_Pezeshk"));
    DBLCB_Name_Pezeshk->setMinimumWidth(220);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("پزشك :"), this));
    top->addWidget(E_Code_Pezeshk);
    top->addWidget(DBLCB_Name_Pezeshk);
    top->addStretch();

    DBG_Set_Masraf_Darman = new QTableWidget(0, 7, this);
    DBG_Set_Masraf_Darman->setObjectName(QStringLiteral("DBG_Set_Masraf_Darman"));
    DBG_Set_Masraf_Darman->setHorizontalHeaderLabels(
        {QStringLiteral("رديف"), QStringLiteral("كد كالا"), QStringLiteral("نام كالا"), QStringLiteral("تعداد"),
         QStringLiteral("واحد"), QStringLiteral("في"), QStringLiteral("قيمت")});
    DBG_Set_Masraf_Darman->verticalHeader()->setVisible(false);
    DBG_Set_Masraf_Darman->horizontalHeader()->setSectionResizeMode(CNameKala, QHeaderView::Stretch);
    DBG_Set_Masraf_Darman->setSelectionMode(QAbstractItemView::SingleSelection);
    // The dialog sees the grid's key presses before the grid does, which is what lets
    // eventFilter() claim Ctrl+Delete.
    DBG_Set_Masraf_Darman->installEventFilter(this);
    connect(DBG_Set_Masraf_Darman, &QTableWidget::cellChanged, this, &TF_Set_Masraf_Darman::cellEdited);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBG_Set_Masraf_Darman);
    resize(800, 450);

    loadDoctors();
    // The doctor filter: leaving the code box or choosing a name reopens the list.
    connect(E_Code_Pezeshk, &QLineEdit::editingFinished, this, [this] {
        // An empty or unreadable box gives code 0, which is the data of the blank first entry. An
        // unknown code gives -1 from findData, which max turns into that same entry 0. Setting the
        // index from code does not emit activated, so the list is reloaded once only.
        const int i = DBLCB_Name_Pezeshk->findData(typedCode(E_Code_Pezeshk->text()));
        DBLCB_Name_Pezeshk->setCurrentIndex(std::max(i, 0));
        reload();
    });
    connect(DBLCB_Name_Pezeshk, &QComboBox::activated, this, [this] {
        const qint64 code = DBLCB_Name_Pezeshk->currentData().toLongLong();
        // The box must be set before reload(), because doctor() reads the box and not the combo.
        // The blank entry, code 0, empties it, which means the general list.
        E_Code_Pezeshk->setText(code > 0 ? QString::number(code) : QString());
        reload();
    });

    Add_Debug_Log(m_state, "Anbar_Itm_Set_Masraf_Darman code_darman=" + QString::number(m_service));
    reload();
    if (!m_list.canEdit()) {
        DBG_Set_Masraf_Darman->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Told once the window is up, as the list was already shown.
        QMetaObject::invokeMethod(this, [this] { tell(texts::NoPermission); }, Qt::QueuedConnection);
    }
}

// Negative codes are folded into 0, so a caller only has to tell a real doctor from the general
// list.
qint64 TF_Set_Masraf_Darman::doctor() const {
    const qint64 code = typedCode(E_Code_Pezeshk->text());
    return code > 0 ? code : 0;
}

void TF_Set_Masraf_Darman::loadDoctors() {
    Database& db = *m_state.db;
    DBLCB_Name_Pezeshk->clear();
    // The blank entry must stay first: the code box handler falls back to index 0 for a code it
    // cannot find.
    DBLCB_Name_Pezeshk->addItem(QString(), 0);
    const bool onlyActive = settingFlag(db, "setting", "show_only_Active_Pezeshk");
    // The column is looked up before it is used for sorting, so a table without it is ordered by
    // name alone instead of failing the query.
    const bool hasSelected = db.columns("pezeshkan").contains("selected");
    Conditions where;
    if (onlyActive) where.add("active <> 0");
    for (const CodeName& r : codeNames(db, "pezeshkan", "code_pezeshk", "name_pezeshk", where,
                                       hasSelected ? "selected DESC, name_pezeshk" : "name_pezeshk"))
        DBLCB_Name_Pezeshk->addItem(r.name, r.code);
}

void TF_Set_Masraf_Darman::reload() {
    // Rows and grid are replaced together; chooseGoods(), deleteRow() and cellEdited() all use the
    // grid row as an index into m_rows.
    m_rows = m_list.rows(m_service, doctor());
    const bool editable = m_list.canEdit();
    QTableWidget* g = DBG_Set_Masraf_Darman;
    // Each setItem below emits cellChanged. Without this flag cellEdited() would take the filling
    // for user input and queue writes and further reloads.
    m_filling = true;
    g->clearContents();
    // An editable list ends in the new row, as a data grid appends one.
    g->setRowCount(int(m_rows.size()) + (editable ? 1 : 0));
    for (int i = 0; i < g->rowCount(); ++i) {
        // With 3 stored rows an editable grid has 4, and i = 3 is the new one: it gets blank,
        // locked cells and only its ellipsis button can fill it.
        const bool isNew = i >= int(m_rows.size());
        const ServiceGoodsRow s = isNew ? ServiceGoodsRow{} : m_rows[size_t(i)];
        g->setItem(i, CRadif, cell(isNew ? QString() : QString::number(s.radif), false));
        g->setItem(i, CCodeKala, cell(isNew ? QString() : QString::number(s.codeKala), false));
        // The item's text stays empty because the label in the cell widget shows the name; text in
        // both would be drawn twice.
        g->setItem(i, CNameKala, cell(QString(), false));
        g->setItem(i, CQout, cell(isNew ? QString() : s.qout.toPlainText(), editable && !isNew));
        g->setItem(i, CUnit, cell(s.nameUnit, false));
        g->setItem(i, CFi, cell(isNew ? QString() : s.fi.toPlainText(), editable && !isNew));
        g->setItem(i, CJam, cell(isNew ? QString() : s.jam.toDisplayText(), false));
        auto* box = new QWidget(g);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(2, 0, 2, 0);
        row->addWidget(new QLabel(s.nameKala, box), 1);
        if (editable) {
            auto* more = new QToolButton(box);
            more->setObjectName(QStringLiteral("B_Kala_Ellipsis"));
            more->setText(QStringLiteral("..."));
            // The row number is captured by value. It stays right because every reload() builds
            // new buttons along with the new rows.
            connect(more, &QToolButton::clicked, this, [this, i] { chooseGoods(i); });
            row->addWidget(more);
        }
        g->setCellWidget(i, CNameKala, box);
    }
    m_filling = false;
}

// The reload follows a refused command as well, so a typed value that was not accepted is replaced
// by the stored one.
void TF_Set_Masraf_Darman::run(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {tell, {}, {}});
    reload();
}

void TF_Set_Masraf_Darman::chooseGoods(int row) {
    // The permission is checked here too, since this method is public and can be called without
    // the button, which exists only in an editable grid.
    if (!m_list.canEdit() || row < 0) return;
    const std::optional<PickedGoods> picked = pickGoods();
    if (!picked) return;
    run([&] {
        // An index inside m_rows replaces the goods of that line. The index just past the end, 3
        // when there are 3 lines, adds a line for the doctor now in the filter.
        if (row < int(m_rows.size())) m_list.setGoods(m_rows[size_t(row)], *picked);
        else m_list.addGoods(m_service, doctor(), *picked);
    });
}

void TF_Set_Masraf_Darman::deleteRow(int row) {
    // The new row lies past the end of m_rows, so deleting on it does nothing, as does a grid
    // without a current row (-1).
    if (row < 0 || row >= int(m_rows.size())) return;
    if (!m_list.canEdit()) {
        tell(texts::NoPermission);
        return;
    }
    if (!ask(texts::DeleteQuestion)) return;
    run([&] { m_list.remove(m_rows[size_t(row)]); });
}

void TF_Set_Masraf_Darman::cellEdited(int row, int column) {
    if (m_filling || row < 0 || row >= int(m_rows.size())) return;
    const QString typed = DBG_Set_Masraf_Darman->item(row, column)->text();
    // The row as shown: a change over another workstation's later one is refused.
    const ServiceGoodsRow read = m_rows[size_t(row)];
    // Re-filling the grid from inside its own change signal would pull the item away.
    QMetaObject::invokeMethod(this, [this, read, column, typed] {
        run([&] {
            if (column == CQout) m_list.setQuantity(read, typed);
            else if (column == CFi) m_list.setPrice(read, typed);
        });
    }, Qt::QueuedConnection);
}

bool TF_Set_Masraf_Darman::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBG_Set_Masraf_Darman && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The bitwise test binds tighter than &&, so this reads as Delete with Ctrl held, whatever
        // other modifiers are down. Returning true keeps the key from the grid.
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) {
            deleteRow(DBG_Set_Masraf_Darman->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::warehouse::servicegoods
