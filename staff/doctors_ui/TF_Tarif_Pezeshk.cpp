#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"
#include "core/display/DigitBox.h"
#include "core/display/SelectGridRow.h"
#include "core/display/StatusLine.h"
#include "core/grid/TitleSort.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/db/Database.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::staff {

using ui::selectGridRow;

namespace {
enum Col { C_Code, C_Name, C_Tick, C_Priority, C_Radif, C_New };
}  // namespace

TF_Tarif_Pezeshk::TF_Tarif_Pezeshk(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Tarif_Pezeshk");
    setWindowTitle(QString::fromUtf8("تعريف پزشكان"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QString::fromUtf8("نام :")));
    E_Name_Pezeshk = new QLineEdit;
    E_Name_Pezeshk->setObjectName("E_Name_Pezeshk");
    E_Name_Pezeshk->setMaxLength(30);
    top->addWidget(E_Name_Pezeshk);
    top->addWidget(new QLabel(QString::fromUtf8("كد  :")));
    MaskE_Code_Pezeshk = new QLineEdit;
    MaskE_Code_Pezeshk->setObjectName("MaskE_Code_Pezeshk");
    display::takeDigitsOnly(MaskE_Code_Pezeshk, 9);
    top->addWidget(MaskE_Code_Pezeshk);
    BitBtn1 = new QPushButton("select all");
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("un select all");
    BitBtn2->setObjectName("BitBtn2");
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);

    DBG_Pezeshkan = new QTableWidget(0, 6);
    DBG_Pezeshkan->setObjectName("DBG_Pezeshkan");
    DBG_Pezeshkan->setHorizontalHeaderLabels({QString::fromUtf8(" نظام پزشكي"), QString::fromUtf8("نام"),
                                              QString::fromUtf8("انتخاب"), QString::fromUtf8("اولویت"),
                                              QString::fromUtf8("رديف"), QString::fromUtf8("ت بيمار")});
    DBG_Pezeshkan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Pezeshkan->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Pezeshkan->setSelectionMode(QAbstractItemView::SingleSelection);
    // No column sort until the user clicks a title: the lists keep their own order.
    DBG_Pezeshkan->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBG_Pezeshkan->setSortingEnabled(true);
    DBG_Pezeshkan->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // The sorted column shows by its bold title, not the toolkit's arrow.
    DBG_Pezeshkan->horizontalHeader()->setSortIndicatorShown(false);
    DBG_Pezeshkan->horizontalHeader()->setHighlightSections(false);
    connect(DBG_Pezeshkan->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder) {
        if (column == m_sortedColumn) return;
        ui::markSortedTitle(DBG_Pezeshkan, m_sortedColumn, column);
        m_sortedColumn = column;
    });
    // Each title wide enough for its text and the sort arrow; the name takes the rest.
    DBG_Pezeshkan->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBG_Pezeshkan->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBG_Pezeshkan->installEventFilter(this);
    E_Name_Pezeshk->installEventFilter(this);
    MaskE_Code_Pezeshk->installEventFilter(this);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(DBG_Pezeshkan);
    resize(720, 480);

    connect(E_Name_Pezeshk, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (staff::doctors::nameStartsSearch(t)) runSearch();
    });
    connect(MaskE_Code_Pezeshk, &QLineEdit::textChanged, this, [this] { runSearch(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        staff::doctors::selectAll(*m_state.db, m_state, true);
        show(shownList());
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        staff::doctors::selectAll(*m_state.db, m_state, false);
        show(shownList());
    });
    // A double click on a tick or priority mark flips it; anywhere else on a doctor it picks
    // him, as Enter does (the picker is a list to choose from wherever a desk opens it).
    connect(DBG_Pezeshkan, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        toggleCurrent(col);
        if (col != C_Tick && col != C_Priority && current()) accept();
    });

    m_state.Code_Pezeshk_Entekhabi = 0;
    m_state.Taghir_Pezeshkan = false;
    show(staff::doctors::openingList(*m_state.db, m_state));
}

void TF_Tarif_Pezeshk::show(const std::vector<staff::doctors::Doctor>& list) {
    const int keepCode = current() ? int(current()->code_pezeshk) : 0;
    m_rows = list;
    DBG_Pezeshkan->setSortingEnabled(false);
    DBG_Pezeshkan->setRowCount(int(m_rows.size()));
    int select = 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const auto& d = m_rows[size_t(i)];
        auto set = [&](int col, const QVariant& v) {
            auto* it = new QTableWidgetItem;
            it->setData(Qt::DisplayRole, v);
            it->setData(Qt::UserRole, d.code_pezeshk);
            DBG_Pezeshkan->setItem(i, col, it);
        };
        set(C_Code, d.code_pezeshk);
        set(C_Name, d.name_pezeshk);
        set(C_Tick, d.selectp ? "*" : "");
        set(C_Priority, d.selected ? "+" : "");
        set(C_Radif, d.radif);
        set(C_New, d.tedad_bimar_jadid);
        if (d.code_pezeshk == keepCode) select = i;
    }
    DBG_Pezeshkan->setSortingEnabled(true);
    // Turning sorting on shows the toolkit's arrow again; the bold title is the mark.
    DBG_Pezeshkan->horizontalHeader()->setSortIndicatorShown(false);
    if (!m_rows.empty()) selectGridRow(DBG_Pezeshkan, select);
}

const staff::doctors::Doctor* TF_Tarif_Pezeshk::current() const {
    if (m_rows.empty()) return nullptr;
    const QModelIndexList sel = DBG_Pezeshkan->selectionModel()->selectedRows();
    const int row = !sel.isEmpty() ? sel.front().row() : std::max(0, DBG_Pezeshkan->currentRow());
    const QTableWidgetItem* it = DBG_Pezeshkan->item(row, C_Code);
    if (!it) return &m_rows.front();
    const qint64 code = it->data(Qt::UserRole).toLongLong();
    for (const auto& d : m_rows)
        if (d.code_pezeshk == code) return &d;
    return &m_rows.front();
}

std::vector<staff::doctors::Doctor> TF_Tarif_Pezeshk::shownList() const {
    // The list last shown, by what it was read with: the boxes may hold text typed since that
    // started no search (a name of two letters, a name box emptied).
    if (!m_searched) return staff::doctors::openingList(*m_state.db, m_state);
    return staff::doctors::search(*m_state.db, m_state, m_searched->name, m_searched->code);
}

void TF_Tarif_Pezeshk::runSearch() {
    m_searched = Searched{E_Name_Pezeshk->text(), MaskE_Code_Pezeshk->text()};
    show(staff::doctors::search(*m_state.db, m_state, m_searched->name, m_searched->code));
}

void TF_Tarif_Pezeshk::toggleCurrent(int column) {
    const staff::doctors::Doctor* d = current();
    if (!d) return;
    if (column == C_Priority) staff::doctors::toggle(*m_state.db, m_state, d->code_pezeshk, staff::doctors::Flag::Priority);
    else if (column == C_Tick) staff::doctors::toggle(*m_state.db, m_state, d->code_pezeshk, staff::doctors::Flag::Tick);
    else m_state.Taghir_Pezeshkan = true;  // the row is posted unchanged
    const qint64 code = d->code_pezeshk;
    // Re-read the shown rows so that the ticks show their stored state.
    show(shownList());
    for (int r = 0; r < DBG_Pezeshkan->rowCount(); ++r)
        if (DBG_Pezeshkan->item(r, C_Code)->data(Qt::UserRole).toLongLong() == code) selectGridRow(DBG_Pezeshkan, r);
}

void TF_Tarif_Pezeshk::codeEnter() {
    if (!m_rows.empty()) { DBG_Pezeshkan->setFocus(); return; }
    const auto check = staff::doctors::checkQuickAdd(m_state, E_Name_Pezeshk->text(), MaskE_Code_Pezeshk->text());
    if (!check.ok) { prompting::tell(this, check.message, {.title = windowTitle()}); return; }
    if (!prompting::ask(this, check.message, {.title = windowTitle()})) return;
    try {
        staff::doctors::quickAdd(*m_state.db, m_state, E_Name_Pezeshk->text(), MaskE_Code_Pezeshk->text());
    } catch (const DbError& e) {
        clinic::prompting::warn(this, e.message(), {.title = windowTitle()});
        return;
    }
    runSearch();
    DBG_Pezeshkan->setFocus();
}

bool TF_Tarif_Pezeshk::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == E_Name_Pezeshk) {
            if (!E_Name_Pezeshk->text().trimmed().isEmpty() && !m_rows.empty()) DBG_Pezeshkan->setFocus();
            else MaskE_Code_Pezeshk->setFocus();
            return true;
        }
        if (enter && o == MaskE_Code_Pezeshk) { codeEnter(); return true; }
        // An empty list has nothing to hand back: Enter leaves the window open.
        if (enter && o == DBG_Pezeshkan) {
            if (!m_rows.empty()) accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Tarif_Pezeshk::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;  // Enter never closes by default
    QDialog::keyPressEvent(e);
}

void TF_Tarif_Pezeshk::done(int r) {
    if (!m_closing) {
        m_closing = true;
        // Whatever closes the window, the row under the cursor is handed back.
        // A change to the doctors reopens the shared doctor lookup, which the status line tells.
        if (staff::doctors::closePicker(*m_state.db, m_state, current()))
            display::tableReread(m_state, QStringLiteral("pezeshkan"), lookups::activeDoctorCount(*m_state.db));
    }
    QDialog::done(r);
}

qint64 pickDoctor(AppState& state, QWidget* parent) {
    TF_Tarif_Pezeshk w(state, parent);
    w.exec();
    return state.Code_Pezeshk_Entekhabi;
}

}  // namespace clinic::staff
