/*
 * Runs the letter list: an upper grid of letters, a lower grid with the visit lines of the current
 * one, and the commands on them. search() turns the typed choices into m_filter, and the list,
 * totals, numbering and prints work from that filter, not from the fields. m_letters and
 * m_versions hold what was last read; edits and deletes send the version back so that a change
 * made elsewhere is refused. m_shown remembers the current letter by code, which lets reload()
 * find it again after rows move. Grid refills run with signals blocked, since itemChanged saves to
 * the database.
 */
#include "insurance/referrals_ui/TF_List_Moarefiha.h"
#include "core/date/PartialDate.h"
#include "core/db/CodeNames.h"
#include "core/db/RowVersion.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "insurance/referrals/ReferralDates.h"
#include "insurance/referrals/ReferralPrints.h"
#include "insurance/referrals/ReferralTexts.h"
#include "core/display/ListGrid.h"
#include "core/display/ShownListRow.h"
#include "insurance/referrals_ui/ReferralWidgets.h"

#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::insurance::referrals {

namespace {

struct GridColumn {
    const char* field;
    const char* title;
    bool money = false;
};
// A column's place in this list is its index in the grid: titles, cell texts, columnOf and
// cellEdited all count on it. The field names also go to editLetter.
const QList<GridColumn> kLetterColumns = {
    {"radif", "رديف"}, {"code_bimar", "كد بيمار"}, {"name_bimar", "نام و نام خانوادگي "}, {"mablagh", "مبلغ", true},
    {"shsh", "كد"}, {"shomare_moarefi", "شماره معرفي"}, {"tarikh_moarefi", "تاريخ معرفي"},
    {"tarikh_etebar_moarefi", "تاريخ اعتبار"}, {"sharh", "شرح"}, {"darsad", "درصد"}};
const QList<GridColumn> kLineColumns = {
    {"code_darman", "كد درمان"}, {"name_darman", "نام درمان"}, {"tedad_darman", "تعداد"}, {"sharh_darman", "شرح"},
    {"r_azad", "هزينه آزاد", true}, {"r_bimar", "سهم بيمار", true}, {"r_bimeh", "سهم بيمه", true},
    {"r_yaraneh", "يارانه", true}, {"r_mokammel", "مكمل", true}};

QStringList titles(const QList<GridColumn>& cols) {
    QStringList t;
    for (const GridColumn& c : cols) t << QString::fromUtf8(c.title);
    return t;
}

QStringList rowTexts(const DataTable& t, int r, const QList<GridColumn>& cols) {
    QStringList out;
    for (const GridColumn& c : cols) out << plainText(t.value(r, c.field), c.money);
    return out;
}

}  // namespace

TF_List_Moarefiha::TF_List_Moarefiha(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_List_Moarefiha");
    setWindowTitle(msg::ListCaption);
    setLayoutDirection(Qt::RightToLeft);
    useMessageBoxes(this, ask, tell);

    DBE_Az_Tarikh = entryField(this, "DBE_Az_Tarikh", 10);
    DBE_Ta_Tarikh = entryField(this, "DBE_Ta_Tarikh", 10);
    // These dates only prefill the fields; the list read at the end of the constructor uses
    // m_filter as it was built.
    const QString today = typedForm(m_state.Program_Tarikh.left(10));
    DBE_Az_Tarikh->setText(today);
    DBE_Ta_Tarikh->setText(today);
    E_Header = entryField(this, "E_Header", 250);
    // The insurer choice lives in the window only (a settings copy never saved).
    DBLCB_code_mokammel = new QComboBox(this);
    DBLCB_code_mokammel->setObjectName("DBLCB_code_mokammel");
    DBLCB_code_mokammel->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "mokammelha", "code_mokammel", "name_mokammel"))
        DBLCB_code_mokammel->addItem(r.name, r.code);
    BB_Search = new QPushButton(QStringLiteral("جستجو"), this);
    BB_Search->setObjectName("BB_Search");
    BB_Print = new QPushButton(QStringLiteral("چاپ"), this);
    BB_Print->setObjectName("BB_Print");
    CB_Sarjame_Moarefiha = new QCheckBox(msg::TotalsBox, this);
    CB_Sarjame_Moarefiha->setObjectName("CB_Sarjame_Moarefiha");
    connect(BB_Search, &QPushButton::clicked, this, [this] { search(); });
    connect(BB_Print, &QPushButton::clicked, this, [this] { printSimple(); });
    connect(CB_Sarjame_Moarefiha, &QCheckBox::toggled, this, [this](bool on) {
        if (on) computeTotals();
    });

    DBGrid_Moarefiha = ui::listGrid("DBGrid_Moarefiha", titles(kLetterColumns), false, this);
    // Typing and double-click are enabled by the same right that eventFilter tests for Enter.
    if (mayEdit(m_state))
        DBGrid_Moarefiha->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    DBGrid_Moarefiha->installEventFilter(this);
    DBGrid_Moarefiha->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto action = [this](const char* name, const QString& text, const QKeySequence& key, auto run) {
        auto* a = new QAction(text, DBGrid_Moarefiha);
        a->setObjectName(name);
        a->setShortcut(key);
        // The shortcut works while the grid or a child of it, such as an open cell editor, has the
        // focus, not from the date fields.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, run);
        DBGrid_Moarefiha->addAction(a);
        return a;
    };
    N_Del = action("N_Del", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6), [this] { deleteCurrent(); });
    N_Print_Sadeh = action("N_Print_Sadeh", QStringLiteral("چاپ ساده معرفي ها"), {}, [this] { printSimple(); });
    N_Print_Kamel = action("N_Print_Kamel", QStringLiteral("چاپ كامل معرفي ها"), {}, [this] { printFull(); });
    N_Radif_Otomatic = action("N_Radif_Otomatic", QStringLiteral("ايجاد شماره رديف اتوماتيك"), {},
                              [this] { numberAutomatically(); });
    connect(DBGrid_Moarefiha, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cellEdited(i); });
    // Fires when the user moves to another cell; landOn blocks signals and does these two steps
    // itself.
    connect(DBGrid_Moarefiha, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_shown.setKey(letterRows().keyAt(row));
        showLines();
    });
    DBGrid_Morajeat = ui::listGrid("DBGrid_Morajeat", titles(kLineColumns), false, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("از تاريخ"), this));
    top->addWidget(DBE_Az_Tarikh);
    top->addWidget(new QLabel(QStringLiteral("تا"), this));
    top->addWidget(DBE_Ta_Tarikh);
    top->addWidget(DBLCB_code_mokammel);
    top->addWidget(BB_Search);
    top->addWidget(CB_Sarjame_Moarefiha);
    top->addWidget(E_Header);
    top->addWidget(BB_Print);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid_Moarefiha, 3);
    layout->addWidget(DBGrid_Morajeat, 2);
    // Comes last because it fills both grids, and the lines grid has to exist by then.
    listAnew();
}

// Case is ignored: "MABLAGH" gives 3, as "mablagh" does.
int TF_List_Moarefiha::columnOf(const QString& field) {
    for (int c = 0; c < kLetterColumns.size(); ++c)
        if (field.compare(QLatin1String(kLetterColumns[c].field), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

// A row outside the list becomes -1, which leaves no letter current.
void TF_List_Moarefiha::setCurrentRow(int row) { landOn(row >= 0 && row < m_letters.rowCount() ? row : -1); }

// 0 means that no letter is current; deleteCurrent stops on it.
qint64 TF_List_Moarefiha::currentCode() const { return m_shown.key().value_or(0); }

void TF_List_Moarefiha::listAnew() {
    // A new list starts on its first letter.
    m_shown.clearKey();
    m_letters = listLetters(m_db, m_filter);
    fillLetters();
    landOn(m_letters.rowCount() > 0 ? 0 : -1);
}

// The lambda refills table and grid; m_shown.reload answers with the row to land on, which may
// differ from the old one after a delete or renumbering.
void TF_List_Moarefiha::reload() {
    landOn(m_shown.reload(letterRows(), [this] {
        m_letters = listLetters(m_db, m_filter);
        fillLetters();
    }));
}

void TF_List_Moarefiha::fillLetters() {
    QList<bool> editable;
    for (const GridColumn& c : kLetterColumns) editable << editableColumns().contains(QLatin1String(c.field));
    // Without the block, setItem would fire itemChanged for each cell and cellEdited would write
    // the list back to the database.
    const QSignalBlocker quiet(DBGrid_Moarefiha);
    DBGrid_Moarefiha->setRowCount(m_letters.rowCount());
    // Versions are rebuilt along with the rows, so a version is as old as the text shown beside
    // it; a newer one would let an edit overwrite an unseen change.
    m_versions.clear();
    for (int r = 0; r < m_letters.rowCount(); ++r) {
        m_versions.insert(m_letters.value(r, "code_moarefi").toLongLong(), m_letters.value(r, "row_version").toLongLong());
        setCells(DBGrid_Moarefiha, r, rowTexts(m_letters, r, kLetterColumns), editable);
    }
}

void TF_List_Moarefiha::landOn(int row) {
    {
        const QSignalBlocker quiet(DBGrid_Moarefiha);
        ui::showListRow(DBGrid_Moarefiha, row);
    }
    // The landed letter's lines; with no row none, and F6 deletes nothing.
    m_shown.setKey(letterRows().keyAt(row));
    showLines();
}

// Lets m_shown translate between rows and codes without knowing the table. The lambdas read
// m_letters when called, so they see the list after a refill as well.
ShownList::Rows TF_List_Moarefiha::letterRows() {
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        if (row < 0 || row >= m_letters.rowCount()) return std::nullopt;
        return m_letters.value(row, "code_moarefi").toLongLong();
    };
    return {[this, keyAt](qint64 code) {
                for (int r = 0; r < m_letters.rowCount(); ++r)
                    if (keyAt(r) == code) return r;
                return -1;
            },
            keyAt};
}

void TF_List_Moarefiha::showLines() {
    // The code comes from m_shown, so its key must be set first; deleteCurrent relies on m_lines
    // belonging to that letter.
    m_lines = letterLines(m_db, currentCode());
    DBGrid_Morajeat->setRowCount(m_lines.rowCount());
    for (int r = 0; r < m_lines.rowCount(); ++r) setCells(DBGrid_Morajeat, r, rowTexts(m_lines, r, kLineColumns));
}

// Saves one changed cell. Rows of the grid and of m_letters match by index, so item->row() finds
// the letter; the write carries the version as listed.
void TF_List_Moarefiha::cellEdited(QTableWidgetItem* item) {
    const qint64 code = m_letters.value(item->row(), "code_moarefi").toLongLong();
    const GridColumn& column = kLetterColumns[item->column()];
    const Outcome o = editLetter(m_db, m_state, code, m_versions.value(code), column.field, item->text());
    if (!o.ok()) tell(o.message);
    // Outcome has no separate flag for a stale row, so the text itself is compared.
    if (o.message == rowversion::staleMessage()) {
        // Changed or deleted at another workstation since it was listed: listed again as stored.
        QTimer::singleShot(0, this, [this, code] {
            // Runs from the event loop, because the refill deletes the item whose signal is still
            // being handled. The code is set again first, as the user may have moved to another
            // row meanwhile.
            m_shown.setKey(code);
            reload();
        });
        return;
    }
    // A second edit of the same row must carry the version the first one left: listed at 4 and
    // saved as 5, the next edit sends 5.
    if (o.ok()) m_versions.insert(code, o.version);
    // The cell shows what is stored (the edited value, or the old one after a refusal); the
    // row keeps its place until the next search.
    const QSignalBlocker quiet(DBGrid_Moarefiha);
    // Set with signals blocked, or this correction would be taken for another edit.
    item->setText(plainText(letter(m_db, code).value(column.field), column.money));
}

void TF_List_Moarefiha::search() {
    const SearchOutcome o =
        searchFilter(m_state, date::partial(DBE_Az_Tarikh->text()), date::partial(DBE_Ta_Tarikh->text()),
                     DBLCB_code_mokammel->currentData().toLongLong());
    // A refused search keeps the old filter, list and caption.
    if (!o.ok()) {
        tell(o.message);
        return;
    }
    m_filter = o.filter;
    listAnew();
    setWindowTitle(listCaption(m_letters.rowCount(), m_filter));
    m_state.insurance.Tarikh_Az_Gozaresh = m_filter.from;
    m_state.insurance.Tarikh_Ta_Gozaresh = m_filter.to;
}

// Totals the letters of the applied filter, then reads them again so that the stored amounts and
// versions are shown. The box serves as button and progress text, and unticks itself when done.
void TF_List_Moarefiha::computeTotals() {
    CB_Sarjame_Moarefiha->setText(msg::Calculating);
    const Outcome o = insurance::referrals::computeTotals(m_db, m_state, m_filter);
    if (!o.ok()) tell(o.message);
    reload();
    CB_Sarjame_Moarefiha->setText(msg::TotalsBox);
    const QSignalBlocker quiet(CB_Sarjame_Moarefiha);
    CB_Sarjame_Moarefiha->setChecked(false);
}

// Works on the applied filter after a Yes. The reload also runs after a refusal, so the grid shows
// what is stored.
void TF_List_Moarefiha::numberAutomatically() {
    if (!ask(msg::NumberingQuestion)) return;
    CB_Sarjame_Moarefiha->setText(msg::Saving);
    const Outcome o = numberLetters(m_db, m_state, m_filter);
    if (!o.ok()) tell(o.message);
    reload();
    CB_Sarjame_Moarefiha->setText(msg::TotalsBox);
}

void TF_List_Moarefiha::deleteCurrent() {
    const qint64 code = currentCode();
    // Says nothing without the right or a letter; deleteLetter tests the right once more.
    if (!mayDelete(m_state) || code <= 0) return;
    if (!ask(msg::ListDeleteQuestion)) return;
    // The letter as listed, with the lines listed under it: another workstation's change
    // since refuses the delete.
    std::set<qint64> lines;
    for (int r = 0; r < m_lines.rowCount(); ++r) lines.insert(m_lines.value(r, "code_morajeh").toLongLong());
    const Outcome o = deleteLetter(m_db, m_state, code, m_versions.value(code), lines);
    if (!o.ok()) tell(o.message);
    // Gone, the letter leaves its place to its neighbour; refused, it stays current.
    reload();
}

void TF_List_Moarefiha::printSimple() {
    // The heading takes the insurer of the applied filter, and the list is read anew by that
    // filter, so a print can hold changes the grid does not show yet.
    const PrintHeading h = printHeading(m_db, m_state, m_filter.mokammel, E_Header->text());
    report::host().preview(renderSimpleList(m_db, m_filter, h));
}

void TF_List_Moarefiha::printFull() {
    const PrintHeading h = printHeading(m_db, m_state, m_filter.mokammel, E_Header->text());
    report::host().preview(renderFullList(m_db, m_filter, h));
}

bool TF_List_Moarefiha::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the grid starts editing the letter; while editing, the cell's editor has the
    // keys and its Enter posts the letter.
    if (watched == DBGrid_Moarefiha && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mayEdit(m_state)) {
            DBGrid_Moarefiha->edit(DBGrid_Moarefiha->currentIndex());
            // Taken here, or the dialog would get the key and could press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::insurance::referrals
