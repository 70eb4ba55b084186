/*
 * Edits the standard services kept for an inpatient type, in a grid that mirrors the stored rows.
 * Choosing a type, pressing Enter in the type box or clicking the report button runs loadList,
 * which fills the grid and notes the type in m_loaded. Adds, deletes and typed changes are handed
 * to the standard-service calls with the database, the state and the prompts, and loadList then
 * reads the rows back instead of patching the grid. m_filling keeps the fill's own cell changes
 * apart from the user's.
 */
#include "insurance/inpatient_ui/TF_Tanzimat_Bastari.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "insurance/inpatient/InpatientTexts.h"
#include "insurance/inpatient/StandardServices.h"
#include "insurance/inpatient_ui/WindowParts.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::insurance {

using namespace insurance::inpatient;
using namespace insurance::inpatient::ui;

namespace {
// Position, then the four names (read-only), then the five unit amounts.
enum Column { CRadif, CDarman, CBimeh, CBakhsh, CTabagheh, CAzad, CBimar, CBimehShare, CMabeh, CPezeshk };
const QStringList kCaptions = {"رديف", "درمان", "بيمه", "بخش", "طبقه", "هزينه آزاد", "سهم بيمار", "سهم بيمه",
                               "مابه التفاوت", "سهم پزشك"};
// Same order as the columns CDarman to CTabagheh: loadList puts kNames[i] in column CDarman + i,
// so kNames[2], the name_bakhsh field, lands in CBakhsh. Reorder both together.
const char* const kNames[] = {"name_darman", "name_bimeh", "name_bakhsh", "name_tabagheh_darman"};

bool isEnter(QEvent* e) {
    // The type test must come first, because the cast to QKeyEvent is valid only for a key event.
    // Both the main Return key and the keypad's Enter count.
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

TF_Tanzimat_Bastari::TF_Tanzimat_Bastari(AppState& state, QWidget* parent, Openers openers)
    : QDialog(parent), m_state(state), m_db(*state.db), m_open(std::move(openers)) {
    if (!m_open.pickService) m_open.pickService = [](AppState& s, QWidget* p) { reception::picker::TF_Select_Darman::pick(s, p); };
    m_open.prompts = boxPrompts(this, m_open.prompts);
    setObjectName("TF_Tanzimat_Bastari");
    setWindowTitle(QStringLiteral("تنظيمات بستري"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("نوع بستري"), this));
    DBLCB_Noa_Bastari = combo("DBLCB_Noa_Bastari", this);
    fillCombo(DBLCB_Noa_Bastari, inpatientTypes(m_db));
    chooseCode(DBLCB_Noa_Bastari, storedType(m_db));   // this window's own copy of the choice
    bar->addWidget(DBLCB_Noa_Bastari);
    BB_Report = button("BB_Report", QStringLiteral("گزارش"), {}, this);
    BB_Add = button("BB_Add", QStringLiteral("اضافه"), {}, this);
    BB_Delete = button("BB_Delete", QStringLiteral("حذف"), {}, this);
    for (QPushButton* b : {BB_Report, BB_Add, BB_Delete}) bar->addWidget(b);
    v->addLayout(bar);
    DBG_Darmanhay_Bastari = grid("DBG_Darmanhay_Bastari", kCaptions, this);
    v->addWidget(DBG_Darmanhay_Bastari);

    // activated comes from the user's choice and not from setCurrentIndex, so selecting an entry
    // in code does not load a list.
    connect(DBLCB_Noa_Bastari, QOverload<int>::of(&QComboBox::activated), this, [this] { loadList(); });
    DBLCB_Noa_Bastari->installEventFilter(this);
    DBG_Darmanhay_Bastari->installEventFilter(this);
    connect(BB_Report, &QPushButton::clicked, this, &TF_Tanzimat_Bastari::loadList);
    connect(BB_Add, &QPushButton::clicked, this, &TF_Tanzimat_Bastari::addRow);
    connect(BB_Delete, &QPushButton::clicked, this, &TF_Tanzimat_Bastari::deleteRow);
    connect(DBG_Darmanhay_Bastari, &QTableWidget::itemChanged, this, &TF_Tanzimat_Bastari::rowEdited);
    // The stored type's list is there from the start; no type, no message until one is asked for.
    if (type() > 0) loadList();
}

bool TF_Tanzimat_Bastari::eventFilter(QObject* o, QEvent* e) {
    if (o == DBLCB_Noa_Bastari && isEnter(e)) {
        loadList();
        return true;
    }
    if (o == DBG_Darmanhay_Bastari && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        deleteRow();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

qint64 TF_Tanzimat_Bastari::type() const { return chosenCode(DBLCB_Noa_Bastari); }

void TF_Tanzimat_Bastari::loadList() {
    // A refused type returns before anything is touched: the grid and m_loaded go on describing
    // the list loaded before.
    if (const QString r = typeRefusal(type()); !r.isEmpty()) {
        m_open.prompts.tell(r);
        return;
    }
    m_loaded = type();
    const Rows rows = standardServices(m_db, m_loaded);
    // setItem emits itemChanged, so without this flag each cell put in would reach rowEdited,
    // which would write a half-filled row and load the list again.
    m_filling = true;
    DBG_Darmanhay_Bastari->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& t = rows[r];
        auto* radif = cell(t.value("radif"), true);
        // The position cell also carries the row's id. deleteRow and rowEdited take it from here,
        // since the typed position may change and does not identify the row.
        radif->setData(Qt::UserRole, t.integer("id"));
        DBG_Darmanhay_Bastari->setItem(r, CRadif, radif);
        for (int i = 0; i < 4; ++i) DBG_Darmanhay_Bastari->setItem(r, CDarman + i, cell(t.value(kNames[i])));
        for (int i = 0; i < 5; ++i) DBG_Darmanhay_Bastari->setItem(r, CAzad + i, moneyCell(t.value(unitColumns()[i]), true));
    }
    m_filling = false;
}

void TF_Tanzimat_Bastari::addRow() {
    // A row joins the list that is open; without one the type box's type is loaded first.
    if (m_loaded <= 0) {
        loadList();
        // Still 0 means that loadList refused the type and has already told why.
        if (m_loaded <= 0) return;
    }
    // The picker is passed as a callback, so the service call decides when it opens. A result of 0
    // or less leaves the grid as it was; otherwise the list is read again and the last row becomes
    // current.
    if (addStandardService(m_db, m_state, m_loaded, [this] { m_open.pickService(m_state, this); }, m_open.prompts) > 0) {
        loadList();
        DBG_Darmanhay_Bastari->setCurrentCell(DBG_Darmanhay_Bastari->rowCount() - 1, CRadif);
    }
    DBG_Darmanhay_Bastari->setFocus();
}

void TF_Tanzimat_Bastari::deleteRow() {
    const int r = DBG_Darmanhay_Bastari->currentRow();
    // currentRow is -1 when the grid has no current cell, for example when the list is empty.
    if (r < 0) return;
    if (deleteStandardService(m_db, m_state, DBG_Darmanhay_Bastari->item(r, CRadif)->data(Qt::UserRole).toLongLong(),
                              m_open.prompts))
        loadList();
}

// Runs for a change to any cell, but reads the whole row back: position and five amounts go to the
// update together, whichever of them was typed.
void TF_Tanzimat_Bastari::rowEdited(QTableWidgetItem* item) {
    if (m_filling) return;
    const int r = item->row();
    const auto caption = [&](int column) {
        const QTableWidgetItem* h = DBG_Darmanhay_Bastari->horizontalHeaderItem(column);
        return h ? h->text() : QString();
    };
    try {
        const std::optional<qint64> radif = clinic::text::readCode(DBG_Darmanhay_Bastari->item(r, CRadif)->text(), caption(CRadif));
        // A position is required. When readCode yields no value, this throws under the column's
        // caption and takes the same path as unreadable text, so nothing is updated.
        if (!radif) throw InputError(clinic::text::notANumberText(caption(CRadif)));
        Money amounts[5];
        for (int i = 0; i < 5; ++i)
            amounts[i] = clinic::text::readMoney(DBG_Darmanhay_Bastari->item(r, CAzad + i)->text(), caption(CAzad + i), Money(), {});
        updateStandardService(m_db, m_state, DBG_Darmanhay_Bastari->item(r, CRadif)->data(Qt::UserRole).toLongLong(), *radif,
                              {amounts[0], amounts[1], amounts[2], amounts[3], amounts[4]}, m_open.prompts);
    } catch (const InputError& e) {
        m_open.prompts.tell(e.message());
    }
    // Loaded after a refusal too, so that the stored values replace the rejected text. The fill
    // replaces the row's items, which deletes the old ones, so item must not be used after this
    // call.
    loadList();
}

}  // namespace clinic::insurance
