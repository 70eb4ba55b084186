/*
 * Runs the cash-book window, where a filtered list feeds a grid and the entry boxes show the
 * grid's current row. Add and Edit place a working copy in m_pending, which unlocks the boxes and
 * locks the grid until a save, a cancel or a changed-row refusal drops it. m_lastFilter keeps the
 * filter of the last list read, so the list can be read again the same way after a save or such a
 * refusal. Row numbers come in two kinds, positions in rows() and positions in the grid as sorted,
 * and m_sort converts between them. The button commands run through guarded, which handles what
 * they throw.
 */
#include "accounts/cashbook_ui/TF_Hesab_Sandogh.h"
#include "core/text/TypedNumber.h"
#include "accounts/ledger_ui/FormParts.h"
#include "core/db/CodeNames.h"
#include "core/errors/ShowRefusals.h"
#include "accounts/cashbook/CashBookPrint.h"
#include "accounts/daily_cash_ui/DailyCashMenu.h"
#include "accounts/summaries_ui/WorkSummaryMenu.h"
#include "core/date/DateText.h"
#include "core/db/Stamp.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::accounts {

namespace {
// Both strings are stored as UTF-8 bytes and turned into QString by the constructor; field is the
// name the value has in a list row.
struct GridColumn {
    const char* field;
    const char* title;
};
// The order here is the order of the grid's columns. The constructor splits the table into two
// parallel lists, so a field and its title have to stay in one entry.
const GridColumn kColumns[] = {
    {"tarikh", "تاريخ"},         {"sharh", "شرح"},        {"bed", "پرداخت"},
    {"bes", "دريافت"},           {"Name_Babat", "بابت"},  {"Name_User", "كاربر"},
    {"name_shift", "شيفت"},      {"insert_time", "زمان ايجاد"}, {"edit_time", "زمان ويرايش"},
    {"id", "كد پيگيري"},
};

// The field name decides the format. bed and bes go through Money, and a name ending in _time,
// such as insert_time, becomes date-and-time text or stays empty when null. A new column with such
// an ending is therefore treated as a timestamp.
QString cellText(const Row& r, const QString& f) {
    if (f == "bed" || f == "bes") return Money::fromVariant(r.value(f)).toDisplayText();
    if (f.endsWith("_time")) return r.value(f).isNull() ? QString() : date::dateTimeText(dateTimeOf(r.value(f)));
    return r.text(f);
}

// The list shows each field as the cash book's screens do.
class CashListModel : public PagedListModel {
public:
    using PagedListModel::PagedListModel;
protected:
    // Goes from the column number back to the field name, so columns can be moved in kColumns
    // without touching the formatting.
    QVariant displayValue(const Row& r, int column) const override { return cellText(r, field(column)); }
};

// The object name is more than a label: boxCode finds its boxes by it.
QLineEdit* box(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Fills a combo box with names and keeps the code as item data, which chosen and choose work with.
// With anyFirst a blank entry of code 0 comes first, for the search boxes; the entry panel leaves
// it out, so a row must carry a real code to show a selection there.
QComboBox* choices(QWidget* parent, const char* name, Database& db, const QString& table, const QString& key,
                   const QString& nameColumn, bool anyFirst, const Conditions& where = {}) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    if (anyFirst) c->addItem(QString(), 0);
    for (const CodeName& r : codeNames(db, table, key, nameColumn, where)) c->addItem(r.name, r.code);
    return c;
}
// No selection and the blank entry both read as 0, so callers need not tell them apart.
qint64 chosen(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong(); }
// Selects by code, not by position. A positive code the list lacks, say 7 for a user who is no
// longer active, is appended as the entry "7" and selected, so reading the box back still gives 7
// and not some other entry's code.
void choose(QComboBox* c, qint64 code) {
    const int i = c->findData(code);
    if (i >= 0) c->setCurrentIndex(i);
    else if (code > 0) {
        c->addItem(QString::number(code), code);
        c->setCurrentIndex(c->count() - 1);
    } else {
        // No entry for "none" (a row of shift 0): show nothing, so a save keeps the 0 instead of
        // writing the list's first choice.
        c->setCurrentIndex(-1);
    }
}

// Auto-default is off because a QDialog would otherwise let Enter in a text box press a button,
// while Enter here walks through the entry boxes.
QPushButton* button(QWidget* parent, const char* name, const QString& hint) {
    auto* b = new QPushButton(hint, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

// The order of the steps matters: the entry panel, grid, search panel and popup are built first,
// because the opening list at the end already fills the entry boxes through showRows.
TF_Hesab_Sandogh::TF_Hesab_Sandogh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Hesab_Sandogh");
    setLayoutDirection(Qt::RightToLeft);
    // The title is read when the question is asked, so a prompt carries the caption of the latest
    // search.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    auto* lay = new QVBoxLayout(this);
    auto* entry = new QGroupBox(this);
    entry->setObjectName("Panel_Entry");
    buildEntry(new QGridLayout(entry));
    lay->addWidget(entry);

    QStringList titles, fields;
    for (const GridColumn& c : kColumns) {
        titles << QString::fromUtf8(c.title);
        fields << QString::fromLatin1(c.field);
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName("DBG_Q_Hesab_Sandogh");
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_list = new CashListModel(fields, titles, this);
    // The proxy ties the list's rows to the grid's sorted order; from here on grid rows are
    // translated through it before they index rows().
    m_sort = new clinic::ui::TitleSortProxy(m_list, m_grid);
    // A title click is ignored during an edit, as it would move the current row away from the one
    // being edited. showCurrent is called outright because selecting row 0 when it is already
    // current emits no change signal.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (pending()) return;
        m_sort->clicked(column);
        selectRow(0);
        showCurrent();
    });
    // A view gets a new selection model when its model is set, so this connection has to come
    // after the list and its proxy are in place. During an edit the boxes hold typed values, which
    // a refill from the list would overwrite.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!pending()) showCurrent();
    });
    lay->addWidget(m_grid, 1);
    lay->addWidget(buildSearch());
    buildPopup();
    // The popup is offered everywhere in the window: panels, grid, buttons and boxes.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { m_popup->popup(mapToGlobal(p)); });
    // findChildren sees just the widgets that exist at this moment, so the loop has to follow the
    // building of the panels, and a widget created later needs its own connection. The position in
    // the signal is relative to the widget that sent it, hence the mapping through w.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { m_popup->popup(w->mapToGlobal(p)); });
    }

    // Kept as the last filter from the start, so a save made before the first search re-reads this
    // same opening list.
    m_lastFilter = accounts::cashbook::openingFilter(m_state);
    const Rows opening = accounts::cashbook::list(m_db, m_lastFilter);
    setWindowTitle(accounts::cashbook::openingCaption(int(opening.size())));
    showRows(opening);
    setEditing(false);
    resize(1100, 650);
}

TF_Hesab_Sandogh::~TF_Hesab_Sandogh() = default;

// Puts the captions and boxes side by side in row 0 and the buttons beneath them.
void TF_Hesab_Sandogh::buildEntry(QGridLayout* g) {
    QWidget* p = g->parentWidget();
    DBE_tarikh = box(p, "DBE_tarikh");
    DBE_tarikh->setLayoutDirection(Qt::LeftToRight);
    DBE_sharh = box(p, "DBE_sharh");
    DBE_sharh->setMaxLength(200);
    DBE_bed = box(p, "DBE_bed");
    DBE_bes = box(p, "DBE_bes");
    // Without a blank entry, a row whose code is 0 leaves this box unselected, and chosen then
    // reads the 0 back.
    DBLCB_Name_Babat = choices(p, "DBLCB_Name_Babat", m_db, "babat", "code_babat", "name_babat", false);
    DBLCB_name_shift_1 =
        choices(p, "DBLCB_name_shift_1", m_db, "shiftha", "code_shift", "name_shift", false);
    int col = 0;
    // Takes two columns per box, so the six boxes bring col to 12 and the button row below spans
    // those 12 columns.
    auto put = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, p), 0, col++);
        g->addWidget(w, 0, col++);
    };
    put(QStringLiteral("تاريخ"), DBE_tarikh);
    put(QStringLiteral("شرح"), DBE_sharh);
    put(QStringLiteral("پرداخت"), DBE_bed);
    put(QStringLiteral("دريافت"), DBE_bes);
    put(QStringLiteral("بابت"), DBLCB_Name_Babat);
    put(QStringLiteral("شيفت"), DBLCB_name_shift_1);
    // These boxes take part in the Enter walk of eventFilter. The shift box is left out because
    // Enter in the box before it saves.
    for (QWidget* w : {static_cast<QWidget*>(DBE_tarikh), static_cast<QWidget*>(DBE_sharh),
                       static_cast<QWidget*>(DBE_bed), static_cast<QWidget*>(DBE_bes),
                       static_cast<QWidget*>(DBLCB_Name_Babat)})
        w->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    // Wraps a member function in guarded, so an InputError thrown by collect during a save arrives
    // there instead of leaving the Qt slot. The member pointer is captured by value, since the
    // connection outlives this call.
    auto command = [&](const char* name, const QString& hint, void (TF_Hesab_Sandogh::*run)()) {
        auto* b = button(p, name, hint);
        connect(b, &QPushButton::clicked, this, [this, run] { guarded([&] { (this->*run)(); }); });
        buttons->addWidget(b);
    };
    command("BB_Add", QStringLiteral("اضافه"), &TF_Hesab_Sandogh::addRow);
    command("BB_Edit", QStringLiteral("ويرايش"), &TF_Hesab_Sandogh::editRow);
    command("BB_Save", QStringLiteral("ذخيره"), &TF_Hesab_Sandogh::saveRow);
    command("BB_Cancel", QStringLiteral("لغو تغييرات"), &TF_Hesab_Sandogh::cancelRow);
    command("BB_Del", QStringLiteral("حذف"), &TF_Hesab_Sandogh::deleteRow);
    command("BB_Print", QStringLiteral("چاپ ليست"), &TF_Hesab_Sandogh::printList);
    buttons->addStretch();
    g->addLayout(buttons, 1, 0, 1, col);
}

// Builds the search panel and sets its starting choices; nothing is searched until the report
// button is pressed.
QWidget* TF_Hesab_Sandogh::buildSearch() {
    auto* group = new QGroupBox(QStringLiteral(" [ جستجو ] "), this);
    auto* g = new QGridLayout(group);
    // The three choices start from the settings row and live only here: never saved.
    const accounts::cashbook::Filter start = accounts::cashbook::settingsChoices(m_db);
    // Lists active users. If the settings name an inactive one, choose adds that code as a plain
    // number.
    DBLCB_name_user = choices(group, "DBLCB_name_user", m_db,
                              "users", "code_user", "name_user", true, Conditions().add("active<>0"));
    DBLCB_name_shift = choices(group, "DBLCB_name_shift", m_db, "shiftha", "code_shift", "name_shift", true);
    DBLCB_name_babat_search =
        choices(group, "DBLCB_name_babat_search", m_db, "babat", "code_babat", "name_babat", true);
    // A settings code of 0 selects the blank entry that anyFirst put at the top.
    choose(DBLCB_name_user, start.codeUser);
    choose(DBLCB_name_shift, start.codeShift);
    choose(DBLCB_name_babat_search, start.codeBabat);
    E_Sharh = box(group, "E_Sharh");
    E_Date_From = box(group, "E_Date_From");
    E_Date_To = box(group, "E_Date_To");
    // The filter fills an empty date box with the working date when it gains focus.
    for (QLineEdit* d : {E_Date_From, E_Date_To}) {
        d->setLayoutDirection(Qt::LeftToRight);
        d->installEventFilter(this);
    }
    E_Code_Bakhsh = box(group, "E_Code_Bakhsh");
    E_Code_Bimah = box(group, "E_Code_Bimah");
    E_Code_Tabagheh_Darman = box(group, "E_Code_Tabagheh_Darman");
    int row = 0, col = 0;
    // Four caption-and-box pairs fit a row before col returns to 0. The nine boxes fill rows 0 and
    // 1 and put the last one on row 2, so the button at row + 1 lands on row 3.
    auto put = [&](const QString& caption, QWidget* w) {
        g->addWidget(new QLabel(caption, group), row, col++);
        g->addWidget(w, row, col++);
        if (col >= 8) { col = 0; ++row; }
    };
    put(QStringLiteral("كاربر"), DBLCB_name_user);
    put(QStringLiteral("شيفت"), DBLCB_name_shift);
    put(QStringLiteral("بابت"), DBLCB_name_babat_search);
    put(QStringLiteral("شرح"), E_Sharh);
    put(QStringLiteral("از تاريخ"), E_Date_From);
    put(QStringLiteral("تا تاريخ"), E_Date_To);
    put(QStringLiteral("كد بخش"), E_Code_Bakhsh);
    put(QStringLiteral("كد بيمه"), E_Code_Bimah);
    put(QStringLiteral("كد طبقه درمان"), E_Code_Tabagheh_Darman);
    auto* report = button(group, "BB_Report", QStringLiteral("جستجو و گزارش مديريتي"));
    connect(report, &QPushButton::clicked, this, [this] { guarded([this] { searchRows(); }); });
    g->addWidget(report, row + 1, 0, 1, 2);
    return group;
}

// The actions read the search boxes when they are triggered, not when the menu is built, so they
// work with what the boxes hold at that time.
void TF_Hesab_Sandogh::buildPopup() {
    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu_Hesab_Sandogh");
    // The cash-desk work summaries over the search boxes: the chosen user and shift, the two dates.
    using accounts::summaries::Member;
    // Makes one action per summary kind. The kind is captured by value because the action fires
    // long after this call has returned, and the same four values are passed for whichever kind
    // was picked.
    auto summary = [&](const char* name, const QString& caption, Member member) {
        auto* a = m_popup->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, member] {
            guarded([&] {
                accounts::summaries::SearchBoxes boxes;
                boxes.user = chosen(DBLCB_name_user);
                boxes.shift = chosen(DBLCB_name_shift);
                boxes.dateFrom = accounts::ui::dayIn(E_Date_From);
                boxes.dateTo = accounts::ui::dayIn(E_Date_To);
                accounts::summaries::runWorkSummary(m_state, member, boxes);
            });
        });
    };
    summary("N_List_Koli_Karkerd_Karbar", QStringLiteral("ليست كلي كاركرد تاريخ خاص  جهت كاربر  و  شيفت خاص"),
            Member::UserShiftDate);
    summary("N_List_Koli_Karkerd_Roze", QStringLiteral("ليست كلي كاركرد امروز همه كاربران و همه شيفتها"),
            Member::WorkingDate);
    summary("N_List_Dar_Mahdodeh_Tarikh", QStringLiteral("ليست كلي كاركرد در محدوده تاريخ همه كاربران همه شيفتها"),
            Member::DateRange);
    // The first callback gathers the input on request and the second passes messages on to tell.
    // The day comes from the from-date box alone, and the three code boxes go through boxCode,
    // which throws on text that is not a whole number.
    accounts::dailycash::addDailyCashMenu(m_popup, m_state, [this] {
        accounts::dailycash::Input in;
        in.codeUser = chosen(DBLCB_name_user);
        in.codeShift = chosen(DBLCB_name_shift);
        in.tarikh = accounts::ui::dayIn(E_Date_From);
        in.codeBakhsh = boxCode("E_Code_Bakhsh");
        in.codeBimeh = boxCode("E_Code_Bimah");
        in.codeTabaghehDarman = boxCode("E_Code_Tabagheh_Darman");
        in.debug = m_state.Program_Debug;
        return in;
    }, [this](const QString& t) { tell(t); });
    auto* n1 = m_popup->addAction(QStringLiteral("گزارش صندوق"));
    n1->setObjectName("N1");
}

// A missing box, an empty one and one holding just spaces give 0. For other text the result is the
// whole number it spells, or an InputError that names the box, so a caller has to be ready for the
// throw.
qint64 TF_Hesab_Sandogh::boxCode(const char* objectName) const {
    const auto* e = findChild<QLineEdit*>(QLatin1String(objectName));
    const QString t = e ? e->text().trimmed() : QString();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qint64 v = clinic::text::wholeNumber(t, &ok);
    // These boxes hold numeric codes; anything else would have been pasted into the query.
    if (!ok) throw InputError(QStringLiteral(" كد صحيح نيست "), QLatin1String(objectName));
    return v;
}

// Reads the boxes as they stand and changes nothing. The three code boxes at the end of the panel
// are not part of the filter; they serve the daily cash menu.
accounts::cashbook::Filter TF_Hesab_Sandogh::searchFilter() const {
    accounts::cashbook::Filter f;
    f.codeUser = chosen(DBLCB_name_user);
    f.codeShift = chosen(DBLCB_name_shift);
    f.codeBabat = chosen(DBLCB_name_babat_search);
    f.sharh = E_Sharh->text().trimmed();
    f.fromDate = accounts::ui::dayIn(E_Date_From);
    f.toDate = accounts::ui::dayIn(E_Date_To);
    return f;
}

// Replaces the list and clamps the wanted grid row to what is left: with four rows remaining, a
// request for row 4 selects row 3. An empty list selects nothing, and showCurrent then clears the
// boxes. That call is also needed when the selection change emits no signal.
void TF_Hesab_Sandogh::showRows(Rows rows, int shown) {
    m_list->resetRows(std::move(rows));
    if (m_sort->rowCount() > 0) selectRow(qBound(0, shown, m_sort->rowCount() - 1));
    showCurrent();
}

// Takes a position in the grid as sorted; a position in rows() has to go through m_sort->viewRow
// first.
void TF_Hesab_Sandogh::selectRow(int index) { m_grid->setCurrentIndex(m_sort->index(index, 0)); }

// Translates the grid's current row into an index of rows(). The range check turns a position
// outside the held rows into -1, so callers have one value to test before they index.
int TF_Hesab_Sandogh::currentListed() const {
    const int i = m_grid->currentIndex().isValid() ? m_sort->listRow(m_grid->currentIndex().row()) : -1;
    return i >= 0 && i < int(rows().size()) ? i : -1;
}

// Walks the grid from top to bottom and copies the list row behind each position, leaving the
// order of rows() itself untouched.
Rows TF_Hesab_Sandogh::shownRows() const {
    Rows shown;
    shown.reserve(rows().size());
    for (int r = 0; r < m_sort->rowCount(); ++r) shown.push_back(rows()[size_t(m_sort->listRow(r))]);
    return shown;
}

// With no current row an empty CashRow is shown, which clears the texts and leaves the choices
// unselected.
void TF_Hesab_Sandogh::showCurrent() {
    const int i = currentListed();
    fillBoxes(i >= 0 ? accounts::cashbook::rowOf(rows()[size_t(i)]) : accounts::cashbook::CashRow{});
}

// An empty row shows blank amounts when nothing is being edited, but a new row, which has no id
// yet either, shows its amounts. That difference rests on pending(), so m_pending must be set or
// dropped before this runs.
void TF_Hesab_Sandogh::fillBoxes(const accounts::cashbook::CashRow& row) {
    DBE_tarikh->setText(row.tarikh);
    DBE_sharh->setText(row.sharh);
    DBE_bed->setText(row.id || pending() ? row.bed.toDisplayText() : QString());
    DBE_bes->setText(row.id || pending() ? row.bes.toDisplayText() : QString());
    choose(DBLCB_Name_Babat, row.codeBabat);
    choose(DBLCB_name_shift_1, row.codeShift);
}

// Overwrites the fields that have a box and leaves the others, such as id and version, as the
// caller passed them. A bad amount throws an InputError naming its field, the payment being
// checked before the receipt, so the row may be half filled at that point.
void TF_Hesab_Sandogh::collect(accounts::cashbook::CashRow& row) const {
    row.tarikh = accounts::ui::dayIn(DBE_tarikh);
    row.sharh = DBE_sharh->text();
    auto amount = [](QLineEdit* e, const char* field) {
        const QString t = e->text().trimmed();   // commas group thousands only: "1,5" is refused
        Money m;
        // An empty box is accepted as a default Money, so the user need not type a zero on the
        // side that is not used.
        if (t.isEmpty()) return Money();
        if (!Money::tryParse(t, m)) throw InputError(QStringLiteral(" مبلغ صحيح نيست "), QLatin1String(field));
        return m;
    };
    row.bed = amount(DBE_bed, "bed");
    row.bes = amount(DBE_bes, "bes");
    row.codeBabat = chosen(DBLCB_Name_Babat);
    row.codeShift = chosen(DBLCB_name_shift_1);
}

// Typing has no effect until Add or Edit put the row into insert or edit state.
void TF_Hesab_Sandogh::setEditing(bool on) {
    // Text boxes become read-only instead of disabled, so their text can still be selected and
    // copied; combo boxes have no such state and are disabled.
    for (QLineEdit* e : {DBE_tarikh, DBE_sharh, DBE_bed, DBE_bes}) e->setReadOnly(!on);
    DBLCB_Name_Babat->setEnabled(on);
    DBLCB_name_shift_1->setEnabled(on);
    // The grid is locked during an edit so that a click cannot move the current row.
    m_grid->setEnabled(!on);
}

void TF_Hesab_Sandogh::addRow() {
    if (!accounts::cashbook::mayInsert(m_state)) {
        tell(accounts::cashbook::noRightText());
        return;
    }
    if (!ask(QStringLiteral("  آيا مورد جديد اضاافه شود ؟ "))) return;
    // Set before fillBoxes, which would otherwise leave the amounts of a row without an id blank.
    // Nothing is stored until saveRow.
    m_pending = accounts::cashbook::newRow(m_state);
    fillBoxes(*m_pending);
    setEditing(true);
    DBE_tarikh->setFocus();
}

// Does nothing, without a message, when the right is missing, another row is pending or no row is
// current.
void TF_Hesab_Sandogh::editRow() {
    const int i = currentListed();
    if (!accounts::cashbook::mayEdit(m_state) || pending() || i < 0) return;
    if (!ask(QStringLiteral("  آيا مورد ويرايش شود ؟ "))) return;
    // The row is read afresh from the database, so the edit starts from the stored values and
    // version and not from what the list held.
    m_pending = accounts::cashbook::readRow(m_db, rows()[size_t(i)].integer("id"));
    if (m_pending->id == 0) {   // deleted at another workstation since the list was read
        m_pending.reset();
        searchRows();
        return;
    }
    fillBoxes(*m_pending);
    setEditing(true);
    DBE_tarikh->setFocus();
}

// Stores the pending row, ends the edit and then shows the row in a freshly read list.
void TF_Hesab_Sandogh::saveRow() {
    if (!pending()) return;
    if (!(accounts::cashbook::mayInsert(m_state) || accounts::cashbook::mayEdit(m_state))) return;
    if (!ask(QStringLiteral("  آيا مورد ذخيره شود ؟ "))) return;
    // The boxes are collected into a copy. If an amount is refused, m_pending and the typed text
    // remain and the user can correct it and save again.
    accounts::cashbook::CashRow row = *m_pending;
    collect(row);
    const qint64 id = accounts::cashbook::saveRow(m_db, m_state, row);
    // Reached once the store has succeeded. It has to come before showRows, because row changes
    // are ignored while a row is pending.
    m_pending.reset();
    setEditing(false);
    // The list re-read under its filter; a row saved outside it stays in view until the next search.
    Rows listed = accounts::cashbook::list(m_db, m_lastFilter);
    int current = -1;
    for (size_t k = 0; k < listed.size(); ++k)
        if (listed[k].integer("id") == id) current = int(k);
    if (current < 0) {
        listed.push_back(accounts::cashbook::listRow(m_db, id));
        current = int(listed.size()) - 1;
    }
    showRows(std::move(listed));
    // current is an index into the list as read, and a sorted grid may show that row elsewhere, so
    // it is translated first. The selection change then fills the boxes.
    selectRow(m_sort->viewRow(current));
}

// Drops the working copy first and refills the boxes after it, so they return to the values of the
// list row; an Add that is cancelled on an empty list leaves them blank.
void TF_Hesab_Sandogh::cancelRow() {
    if (!pending()) return;
    m_pending.reset();
    setEditing(false);
    showCurrent();
}

// Works on the listed row: its id and version are those the list was read with, not a fresh read.
void TF_Hesab_Sandogh::deleteRow() {
    const int i = currentListed();
    if (pending() || i < 0) return;
    if (!accounts::cashbook::mayDelete(m_state)) {
        tell(accounts::cashbook::noRightText());
        return;
    }
    if (!ask(QStringLiteral(" آيا مورد حذف شود ؟"))) return;
    accounts::cashbook::deleteRow(m_db, m_state, rows()[size_t(i)].integer("id"), accounts::cashbook::rowOf(rows()[size_t(i)]).version);
    // The row shown next in the list's order (sorted or not) becomes current.
    const int shown = m_grid->currentIndex().row();
    // The deleted row is taken out of a copy of the held rows, without another query. i counts in
    // rows() while shown counts in the grid, so the two must not be swapped.
    Rows left = rows();
    left.erase(left.begin() + i);
    showRows(std::move(left), shown);
}

// Prints the rows in the grid's order, so a title click before printing changes the printed order
// too.
void TF_Hesab_Sandogh::printList() {
    report::showReport(QString::fromLatin1(accounts::cashbook::ListTemplate),
                       accounts::cashbook::listPrintData(shownRows(), accounts::cashbook::centreName(m_db)));
}

void TF_Hesab_Sandogh::searchRows() {
    if (!accounts::cashbook::maySearch(m_state)) return;
    const accounts::cashbook::Filter f = searchFilter();
    // Logged before the query runs, so a search that fails still leaves its filter in the trace.
    Add_Debug_Log(m_state, QStringLiteral("hesab_sandogh search: ") + accounts::cashbook::describe(f));
    Rows rows = accounts::cashbook::list(m_db, f);
    // Replaced after the query has succeeded; a failing search leaves the earlier filter in force
    // for later re-reads.
    m_lastFilter = f;
    setWindowTitle(accounts::cashbook::searchCaption(int(rows.size())));
    showRows(std::move(rows));
}

// Serves two purposes: it offers the working date in an empty date box, and it moves Enter through
// the entry boxes, with a save at the end. The focus event is passed on, since the box still has
// to handle it.
bool TF_Hesab_Sandogh::eventFilter(QObject* o, QEvent* e) {
    if ((o == E_Date_From || o == E_Date_To) && e->type() == QEvent::FocusIn) {
        auto* d = static_cast<QLineEdit*>(o);
        if (d->text().trimmed().isEmpty()) d->setText(m_state.Program_Tarikh);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    if (o == DBE_tarikh) DBE_sharh->setFocus();
    else if (o == DBE_sharh) DBE_bed->setFocus();
    else if (o == DBE_bed) DBE_bes->setFocus();
    else if (o == DBE_bes) DBLCB_Name_Babat->setFocus();
    else if (o == DBLCB_Name_Babat) guarded([this] { saveRow(); });
    else return false;
    // Swallows the handled Enter so that neither the box nor the dialog acts on it as well.
    return true;
}

// Runs a command and routes its refusals to tell.
void TF_Hesab_Sandogh::guarded(const std::function<void()>& f) {
    // A row another workstation changed is shown as stored rather than typed over.
    errors::runShowingRefusals(f, {[this](const QString& m) { tell(m); },
                                   [this] {
                                       // The edit is dropped before the list is shown, so the
                                       // boxes take the stored values in place of the typed ones.
                                       m_pending.reset();
                                       setEditing(false);
                                       showRows(accounts::cashbook::list(m_db, m_lastFilter));
                                   },
                                   {}});
}

}  // namespace clinic::accounts
