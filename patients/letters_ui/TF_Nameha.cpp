/*
 * Runs a dialog that lists letters in a grid and shows one of them in boxes for reading, adding or
 * editing. Grid row r stands for m_letters[r], so code that changes or reorders the vector must
 * refill the grid through fillGrid. m_mode decides where the shown letter comes from and which
 * commands act: adding and editing work on the copy m_draft, which postDraft hands to the book
 * before it returns to Browse and reloads. A search and a sort leave their settings behind, and
 * later reloads apply them again.
 */
#include "patients/letters_ui/TF_Nameha.h"
#include "core/state/Paths.h"
#include "core/date/FaDate.h"
#include "core/display/BoxColours.h"
#include "core/display/DateBox.h"
#include "core/grid/ColumnLayout.h"
#include "core/display/ListGrid.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/letters/LetterList.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic::patients::letters {

namespace {
// The literals are read as UTF-8, so this source must stay in that encoding for the Persian text
// to come out right.
QString u(const char* s) { return QString::fromUtf8(s); }

// The grid's columns: the field each sorts by and its title.
const QStringList kFields{"id_nameh", "shoamreh_nameh", "tarikh", "mozoa_nameh", "sharh", "code_noa_name"};
QStringList titles() { return {u("كد"), u("شماره نامه"), u("تاريخ"), u("صاحب نامه"), u("شرح"), u("نوع")}; }
// Loading in the constructor and saving in Save_Grid_Layout must use the same name, or a saved
// layout would not be found again.
const QString kLayoutName = QStringLiteral("Nameha");

QLineEdit* box(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    display::paintBox(e, display::MoneyGreen);
    return e;
}
display::DateBox* dateBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    display::paintBox(e, display::MoneyGreen);
    return e;
}
}  // namespace

// The order matters: build makes the grid and boxes that the later calls use, and the user names
// must be there before reload, because showing a letter writes them into its stamps. The closing
// setMode makes the boxes read-only; m_mode is Browse from the start, but the widgets are not yet
// set to match.
TF_Nameha::TF_Nameha(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_book(*state.db, state) {
    setObjectName("TF_Nameha");
    setWindowTitle(u("نامه ها مكاتبات و اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    // The book puts its questions and messages through these callbacks. They hold this window's
    // pointer, which is sound because the book is a member and dies with the window.
    m_book.ask = [this](const QString& q) { return clinical::ask(this, q); };
    m_book.inform = [this](const QString& t) { clinical::tell(this, t); };
    chooseFile = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), u("All files (*)")); };
    chooseSavePath = [this](const QString& name) { return QFileDialog::getSaveFileName(this, QString(), paths::saveProposal(name)); };
    build();
    m_users = m_book.userNames();
    grid::loadColumnLayout(*m_grid->horizontalHeader(), kLayoutName);
    reload(0);
    setMode(Mode::Browse);
}

void TF_Nameha::build() {
    auto* root = new QVBoxLayout(this);

    // The five commands under their keys, in the menu and on the buttons.
    auto* menus = new QMenuBar(this);
    auto* buttons = new QHBoxLayout;
    struct Command {
        const char* menu;
        const char* button;
        const char* caption;
        Qt::Key key;
        void (TF_Nameha::*run)();
    };
    // One row yields both a menu action with its key and a button, and both run the same method,
    // so a new command needs only a row here. The methods check the mode themselves, as nothing
    // greys these out.
    const Command commands[] = {{"N1", "BB_Add", "اضافه", Qt::Key_F5, &TF_Nameha::Add_Nameh},
                                {"N2", "BB_Del", "حذف", Qt::Key_F6, &TF_Nameha::Delete_Nameh},
                                {"N3", "BB_Edit", "ويرايش", Qt::Key_F7, &TF_Nameha::Edit_Nameh},
                                {"N4", "BB_Save", "ذخيره", Qt::Key_F8, &TF_Nameha::Save_Nameh},
                                {"N5", "BB_Cancel", "لغو", Qt::Key_F9, &TF_Nameha::Cancel_Nameh}};
    for (const Command& c : commands) {
        auto* a = new QAction(u(c.caption), this);
        a->setObjectName(c.menu);
        a->setShortcut(QKeySequence(c.key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, c.run);
        menus->addAction(a);
        auto* b = new QPushButton(u(c.caption), this);
        b->setObjectName(c.button);
        // In a QDialog, Enter presses an auto-default button. Here Enter moves between the boxes,
        // so no push button may claim it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, c.run);
        buttons->addWidget(b);
    }
    root->setMenuBar(menus);

    // The letter's boxes.
    auto* form = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(u(text), this); };
    m_id = new QLabel(this);
    m_id->setObjectName("DBT_ID_Nameh");
    m_number = box("DBE_Shoamreh_Nameh", 50, this);
    m_date = dateBox("DBE_Tarikh", QStringLiteral("تاريخ"), this);
    m_party = box("DBE_Mozoa_Nameh", 50, this);
    m_description = box("DBE_Sharh", 255, this);
    form->addWidget(label("كد"), 0, 0);
    form->addWidget(m_id, 0, 1);
    form->addWidget(label("شماره نامه :"), 1, 0);
    form->addWidget(m_number, 1, 1);
    form->addWidget(label("تاريخ :"), 1, 2);
    form->addWidget(m_date, 1, 3);
    form->addWidget(label("صاحب نامه :"), 2, 0);
    form->addWidget(m_party, 2, 1, 1, 3);
    form->addWidget(label("شرح نامه :"), 3, 0);
    form->addWidget(m_description, 3, 1, 1, 3);
    m_kindGroup = new QGroupBox(u("   نوع نامه   "), this);
    m_kindGroup->setObjectName("DBRG_Noa_Nameh");
    auto* kinds = new QHBoxLayout(m_kindGroup);
    m_sent = new QRadioButton(kindName(Sent), m_kindGroup);
    m_sent->setObjectName("RB_Ersali");
    m_received = new QRadioButton(kindName(Received), m_kindGroup);
    m_received->setObjectName("RB_Daryafti");
    kinds->addWidget(m_sent);
    kinds->addWidget(m_received);
    form->addWidget(m_kindGroup, 0, 4, 2, 1);
    m_inserted = new QLabel(this);
    m_inserted->setObjectName("DBT_Insert");
    m_edited = new QLabel(this);
    m_edited->setObjectName("DBT_Edit");
    form->addWidget(label("ايجاد :"), 2, 4);
    form->addWidget(m_inserted, 2, 5);
    form->addWidget(label("ويرايش:"), 3, 4);
    form->addWidget(m_edited, 3, 5);
    root->addLayout(form);

    // The file's commands beside the letter's.
    auto* attach = new QPushButton(u(" انتخاب و ذخيره فايل "), this);
    attach->setObjectName("BB_Save_File");
    attach->setToolTip(u("ذخيره فايل در بانك اطلاعاتي"));
    connect(attach, &QPushButton::clicked, this, &TF_Nameha::Attach_File_Nameh);
    auto* show = new QPushButton(u("نمايش فايل"), this);
    show->setObjectName("BB_Namayesh_File");
    connect(show, &QPushButton::clicked, this, &TF_Nameha::Show_File_Nameh);
    auto* dropFile = new QPushButton(u("حذف فايل"), this);
    dropFile->setObjectName("BB_Delete_File");
    connect(dropFile, &QPushButton::clicked, this, &TF_Nameha::Delete_File_Nameh);
    for (QPushButton* b : {attach, show, dropFile}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    // The list, its navigator and its pop-up.
    m_grid = ui::listGrid("DBGrid_Nameha", titles(), false, this);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The hand shows over the titles only: they sort when clicked.
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    // The description takes the room the other columns leave.
    m_grid->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TF_Nameha::sortByTitle);
    // Outside Browse the boxes hold text not yet stored, and showing a row then would overwrite
    // it.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] {
        if (m_mode == Mode::Browse) showCurrent();
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Show_File_Nameh(); });
    auto* layoutAction = new QAction(u("ذخيره ترتيب نمايش فيلدها"), this);
    layoutAction->setObjectName("N_Save_DBGrid_Nameha");
    connect(layoutAction, &QAction::triggered, this, &TF_Nameha::Save_Grid_Layout);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(layoutAction);
    root->addWidget(m_grid, 1);

    auto* navigator = new QWidget(this);
    navigator->setObjectName("DBNavigator1");
    auto* nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    struct Step {
        const char* name;
        const char* glyph;
        int to;   // -2 first, -1 previous, 1 next, 2 last
    };
    // Right to left: the first letter is to the right, so the arrows point that way.
    for (const Step& s : {Step{"nbFirst", ">|", -2}, Step{"nbPrior", ">", -1}, Step{"nbNext", "<", 1},
                          Step{"nbLast", "|<", 2}}) {
        auto* b = new QToolButton(navigator);
        b->setObjectName(s.name);
        b->setText(QString::fromLatin1(s.glyph));
        // The lambda outlives the loop, so it takes its own copy of the number instead of a
        // reference to s.
        const int to = s.to;
        connect(b, &QToolButton::clicked, this, [this, to] { step(to); });
        nav->addWidget(b);
    }
    nav->addStretch();
    root->addWidget(navigator);

    // The bottom panel: the search boxes, the search and the printed list.
    auto* bottom = new QHBoxLayout;
    m_fromDate = dateBox("E_Az_Tarikh", QStringLiteral("از تاريخ"), this);
    m_toDate = dateBox("E_Ta_Tarikh", QStringLiteral("تا تاريخ"), this);
    m_findDescription = box("E_Sharh_Jostejo", 255, this);
    m_findParty = box("E_Mozoa_Jostejo", 50, this);
    bottom->addWidget(label("از تاريخ :"));
    bottom->addWidget(m_fromDate);
    bottom->addWidget(label("تا تاريخ :"));
    bottom->addWidget(m_toDate);
    bottom->addWidget(label("شرح نامه :"));
    bottom->addWidget(m_findDescription, 1);
    bottom->addWidget(label("صاحب نامه :"));
    bottom->addWidget(m_findParty, 1);
    auto* search = new QPushButton(u("جستجو"), this);
    search->setObjectName("BB_Search");
    search->setToolTip(u("جستجوي شرايط"));
    connect(search, &QPushButton::clicked, this, &TF_Nameha::Search_Nameha);
    auto* print = new QPushButton(u("چاپ"), this);
    print->setObjectName("BB_Print_List_Bimaran");
    print->setToolTip(u("چاپ ليست نامه ها"));
    connect(print, &QPushButton::clicked, this, &TF_Nameha::Print_List_Nameha);
    for (QPushButton* b : {search, print}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);

    // eventFilter relies on this list: a box left out would neither change colour with the focus
    // nor take part in the Enter handling.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_number, m_date, m_party, m_description, m_fromDate, m_toDate, m_findDescription, m_findParty})
        e->installEventFilter(this);
    resize(900, 620);
}

// While adding this is the draft; while editing it is still the row as listed, not m_draft. The
// result is null when no row is current. The pointer leads into m_draft or m_letters, so it must
// not be kept across a reload or a sort; callers copy what they need first.
const Letter* TF_Nameha::current() const {
    if (m_mode == Mode::Adding) return &m_draft;
    const int r = m_grid->currentRow();
    if (r < 0 || r >= int(m_letters.size())) return nullptr;
    return &m_letters[size_t(r)];
}

// Gives 0 when no letter is shown. While adding, the id is the one the draft carries.
qint64 TF_Nameha::storedId() const {
    const Letter* l = current();
    return l ? l->id : 0;
}

// An id that is not in the list leaves the selection as it was. Otherwise moving the current cell
// fires currentCellChanged, which fills the boxes in Browse.
void TF_Nameha::selectLetter(qint64 id) {
    for (size_t i = 0; i < m_letters.size(); ++i)
        if (m_letters[i].id == id) {
            m_grid->setCurrentCell(int(i), 0);
            return;
        }
}

// Rebuilds the rows from m_letters and makes the letter with id keep current. With ids 7, 9 and
// 12, a keep of 9 selects row 1; an id that is not listed selects row 0, and an empty list gives
// row -1.
void TF_Nameha::fillGrid(qint64 keep) {
    // Without the block, changes of the current cell during the refill would show letters from a
    // half-filled grid. It also silences the final setCurrentCell, hence the explicit showCurrent
    // after unblocking.
    QSignalBlocker block(m_grid);
    m_grid->setRowCount(int(m_letters.size()));
    for (int r = 0; r < int(m_letters.size()); ++r) {
        const Letter& l = m_letters[size_t(r)];
        const QStringList cells{QString::number(l.id), l.number, l.date, l.party, l.description, kindName(l.kind)};
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    int row = m_letters.empty() ? -1 : 0;
    for (size_t i = 0; i < m_letters.size(); ++i)
        if (m_letters[i].id == keep) row = int(i);
    m_grid->setCurrentCell(row, 0);
    block.unblock();
    showCurrent();
}

// Reads the list again from the book, by the last search if there was one, and passes keep on to
// fillGrid. A keep of 0 means no letter has to stay in view.
void TF_Nameha::reload(qint64 keep) {
    m_letters = m_searched ? m_book.search(m_search) : m_book.latest();
    // A letter stored now stays in view even when the list in force would not hold it.
    if (keep != 0 && std::none_of(m_letters.begin(), m_letters.end(), [&](const Letter& l) { return l.id == keep; }))
        if (auto l = m_book.letter(keep)) m_letters.insert(m_letters.begin(), *l);
    // Sorting comes after the insertion above, so the kept letter takes its sorted place; with no
    // sort chosen it stays at the top.
    if (!m_sortOrder.isEmpty()) sortLetters(m_letters, m_sortOrder);
    fillGrid(keep);
}

// A letter without a valid time gets no stamp at all. An unknown user id yields an empty name,
// leaving just the spaces and the date.
QString TF_Nameha::stamp(qint64 user, const QDateTime& at) const {
    if (!at.isValid()) return {};
    return m_users.value(user) + QStringLiteral("  ") + TFaDate(at).ToString();
}

// Fills the boxes from current(), so the mode must be set before this is called. With no letter an
// empty one stands in, which clears the texts, and an id of 0 is shown as blank.
void TF_Nameha::showCurrent() {
    const Letter* l = current();
    const Letter empty;
    if (!l) l = &empty;
    m_id->setText(l->id ? QString::number(l->id) : QString());
    m_number->setText(l->number);
    m_date->setText(l->date);
    m_party->setText(l->party);
    m_description->setText(l->description);
    // Qt refuses to clear the checked button of an auto-exclusive pair. On a change from Sent to
    // Received this line therefore has no effect, and it is the check on the next line that clears
    // the button.
    m_sent->setChecked(l->kind == Sent);
    m_received->setChecked(l->kind == Received);
    if (l->kind != Sent && l->kind != Received) {
        m_sent->setAutoExclusive(false);
        m_sent->setChecked(false);
        m_sent->setAutoExclusive(true);
    }
    m_inserted->setText(stamp(l->userInsert, l->inserted));
    m_edited->setText(stamp(l->userEdit, l->edited));
}

// Switches what can be typed in but does not touch the boxes' contents; callers refresh those. The
// grid is disabled while writing so that the user cannot move to another row under an unfinished
// letter.
void TF_Nameha::setMode(Mode m) {
    m_mode = m;
    const bool writing = m != Mode::Browse;
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_number, m_date, m_party, m_description}) e->setReadOnly(!writing);
    m_kindGroup->setEnabled(writing);
    m_grid->setEnabled(!writing);
}

// Only these five fields are replaced, so the id, users and times already in the letter survive.
// The number alone is trimmed here, and with neither button checked the kind becomes Sent.
void TF_Nameha::readBoxes(Letter& l) const {
    l.number = m_number->text().trimmed();
    l.date = m_date->date();
    l.party = m_party->text();
    l.description = m_description->text();
    l.kind = m_received->isChecked() ? Received : Sent;
}

// An empty answer from beginAdd leaves the window browsing. The mode changes before showCurrent
// because current() returns the draft only while adding; the other way round, the boxes would show
// the selected row.
void TF_Nameha::Add_Nameh() {
    if (m_mode != Mode::Browse) return;
    auto l = m_book.beginAdd();
    if (!l) return;
    m_draft = *l;
    setMode(Mode::Adding);
    showCurrent();
    m_number->setFocus();
}

void TF_Nameha::Edit_Nameh() {
    if (m_mode != Mode::Browse || !current()) return;
    // beginEdit gets a copy, so a refusal leaves the listed letter as it was.
    Letter l = *current();
    if (!m_book.beginEdit(l)) return;
    m_draft = l;
    setMode(Mode::Editing);
    // The boxes already show this letter; only the edit stamp is redrawn, from the copy that went
    // through beginEdit.
    m_edited->setText(stamp(l.userEdit, l.edited));
    m_party->setFocus();
}

// Takes the boxes into the draft and stores it, through save when askFirst is set and through
// store otherwise. A date that is not accepted, or a false from save, returns early with the mode
// unchanged, so the typed text stays open for correction. Browse must be set before reload: in
// Adding, current() would still return the draft and the boxes would not follow the grid.
void TF_Nameha::postDraft(bool askFirst) {
    if (m_mode == Mode::Browse) return;
    if (!display::datesAcceptable({m_date}, [this](const QString& m) { clinical::tell(this, m); })) return;
    readBoxes(m_draft);
    try {
        if (askFirst) {
            if (!m_book.save(m_draft)) return;
        } else {
            m_book.store(m_draft);
        }
    } catch (const StaleRowError& e) {
        // Another workstation changed or deleted the letter: the list is read again.
        clinical::tell(this, e.message());
        setMode(Mode::Browse);
        reload(m_draft.id);
        return;
    }
    setMode(Mode::Browse);
    reload(m_draft.id);
}

void TF_Nameha::Save_Nameh() { postDraft(true); }

// Nothing has to be undone, as typing changed only the boxes. Back in Browse, current() is the
// grid's row again and showCurrent writes its values over the typed ones. The old draft stays in
// m_draft until the next add or edit replaces it.
void TF_Nameha::Cancel_Nameh() {
    if (m_mode == Mode::Browse) return;
    setMode(Mode::Browse);
    showCurrent();
}

void TF_Nameha::Delete_Nameh() {
    if (m_mode != Mode::Browse || !current()) return;
    // The id is copied because current() points into m_letters, which reload replaces.
    const qint64 id = current()->id;
    try {
        // A false from remove leaves the list and the selection alone. After a deletion, reload(0)
        // goes to the first row.
        if (m_book.remove(id)) reload(0);
    } catch (const StaleRowError& e) {
        clinical::tell(this, e.message());
        reload(0);
    }
}

// The file chooser is handed over uncalled, so it is up to the book whether and when the dialog
// opens. The file commands do not check the mode; while editing they act on the letter of the
// current row.
void TF_Nameha::Attach_File_Nameh() { m_book.attach(storedId(), chooseFile); }

void TF_Nameha::Show_File_Nameh() { m_book.show(storedId(), chooseSavePath); }

void TF_Nameha::Delete_File_Nameh() { m_book.removeFile(storedId()); }

void TF_Nameha::Search_Nameha() {
    if (m_mode != Mode::Browse) return;
    // The dates are checked before m_search is touched, so a refused date leaves the earlier
    // search in force.
    if (!display::datesAcceptable({m_fromDate, m_toDate}, [this](const QString& m) { clinical::tell(this, m); })) return;
    m_search = {m_fromDate->date(), m_toDate->date(), m_findDescription->text(), m_findParty->text()};
    // Nothing in this window sets this back to false. From the first search on, reloads after
    // saving or deleting repeat m_search instead of asking for the latest letters, even if the
    // search boxes were empty.
    m_searched = true;
    reload(0);
}

// Prints the vector behind the grid, so the paper follows the current search and sort order,
// including a letter that reload added to keep it in view.
void TF_Nameha::Print_List_Nameha() { previewLetterList(m_letters); }

void TF_Nameha::Save_Grid_Layout() {
    clinical::tell(this, grid::saveColumnLayout(m_state, *m_grid->horizontalHeader(), kLayoutName).message);
}

// The header reports the logical column, which does not change when the user drags columns about,
// so it can index kFields directly. The new order is worked out from the previous one and the
// clicked field, and stays in m_sortOrder for later reloads.
void TF_Nameha::sortByTitle(int column) {
    if (m_mode != Mode::Browse || column < 0 || column >= kFields.size()) return;
    // The id is taken before sorting because the row number will mean another letter afterwards.
    const qint64 keep = storedId();
    auto bold = [this](int section, bool on) {
        // m_boldSection is -1 until the first click, so there may be no earlier title to reset.
        QTableWidgetItem* item = section >= 0 ? m_grid->horizontalHeaderItem(section) : nullptr;
        if (!item) return;
        QFont f = m_grid->horizontalHeader()->font();
        f.setBold(on);
        item->setFont(f);
    };
    bold(m_boldSection, false);
    bold(column, true);
    m_boldSection = column;
    m_sortOrder = nextSortOrder(m_sortOrder, kFields[column]);
    sortLetters(m_letters, m_sortOrder);
    fillGrid(keep);
}

void TF_Nameha::step(int to) {
    if (m_mode != Mode::Browse || m_letters.empty()) return;
    const int last = int(m_letters.size()) - 1;
    int r = m_grid->currentRow();
    // Clamping keeps the arrows inside the list: with 10 letters, next on row 9 gives 10 and is
    // held at 9, and previous on row 0 stays at 0. With no current row (-1), next lands on row 0.
    r = to == -2 ? 0 : to == 2 ? last : std::clamp(r + to, 0, last);
    m_grid->setCurrentCell(r, 0);
}

// Colours a box as the focus comes and goes, letting those events pass on, and turns Enter into a
// walk from number to date, party and description. A handled Enter returns true, so neither the
// box nor the dialog sees it.
bool TF_Nameha::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e) return QDialog::eventFilter(watched, event);
    // The box being typed in is white; the others keep the window's money green.
    if (event->type() == QEvent::FocusIn) display::paintBox(e, Qt::white);
    if (event->type() == QEvent::FocusOut) display::paintBox(e, display::MoneyGreen);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (e == m_number) m_date->setFocus();
            else if (e == m_date) m_party->setFocus();
            else if (e == m_party) m_description->setFocus();
            else if (e == m_description) {
                // Enter in the description stores the letter without a question.
                postDraft(false);
                // Runs whatever postDraft did: after storing, after a refusal, and in Browse,
                // where postDraft returns at once.
                m_number->setFocus();
            } else {
                // The search boxes come here and keep their own handling of Enter; it does not
                // start the search.
                return false;
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The factory makes a new window on each call, and a parent, when given, owns it by Qt's usual
// rule.
void registerLetters() {
    modules::addWindow(QStringLiteral("TF_Nameha"),
                       [](AppState& s, QWidget* parent) -> QWidget* { return new TF_Nameha(s, parent); });
}

}  // namespace clinic::patients::letters
