/*
 * Shows the users in a list beside the rights and restrictions of the selected one, and turns the
 * window's commands into calls on the rules editor. Control follows m_mode: browsing loads the
 * current row into m_record, editing and inserting enable the detail boxes, and posting reads the
 * boxes into a copy of m_record, saves it and goes back to browsing. Filling the list is silent,
 * so reload() and searchChanged() call currentChanged() themselves afterwards. Work on the
 * database passes through runGuarded(), which turns refusals and database errors into messages and
 * tells the caller whether to go on.
 */
#include "core/users_ui/TF_Users.h"
#include "core/text/TypedNumber.h"
#include "core/display/FittingColumns.h"
#include "core/auth_ui/TF_Change_Password.h"
#include "core/auth/RightHints.h"
#include "core/auth/UserColumns.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/prompts/Prompts.h"
#include "core/text/NumberInput.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic {

namespace {
// The order must match the header labels set in the constructor; fillList() and the double-click
// handler address cells by these numbers.
enum ListColumn { ColCode = 0, ColName = 1, ColActive = 2 };

// The two check boxes that stay hidden until a double-click on the list's name column.
const QStringList& hiddenRights() {
    // Written in lower case because the constructor compares lower-cased column names with them
    // and listDoubleClicked() uses them directly as keys of checkBoxes.
    static const QStringList h = {QStringLiteral("ab_show_tarikh_paziresh"), QStringLiteral("ab_edit_fastreport")};
    return h;
}

// One number or text box of the restrictions grid. The texts are UTF-8 literals, so they are read
// with fromUtf8(); the column is plain Latin and serves as key of restrictionBoxes, as part of the
// object name and as the column of the record.
struct RestrictionBox {
    const char* column;
    const char* label;
    const char* hint;
};
// The order here is the order on screen, two boxes to a grid row. Whether a box holds a number or
// a code list is not said here: users::kindOf() decides it from the column when the box is shown
// and read.
const RestrictionBox kRestrictionBoxes[] = {
    {"restricted_code_pezeshk", "كد پزشك :", "شماره  نظام پزشكي محدود به پزشك"},
    {"restricted_code_user", "كد كاربر :", "شماره  كد كاربري محدود به كاربر"},
    {"restricted_code_bakhsh", "كد بخش :", "كد بخش محدود به كد بخش"},
    {"saghf_darsad_takhfif", "تخفیف", "سقف درصد تخفیف توسط کاربر"},
    {"restricted_code_bakhshha", "بخشها :", "محدودیت به چندین بخش  11,12"},
    {"restricted_code_anbarha", "انبارها :", "محدودیت به چندین انبار  1,12"},
    {"code_shobeh", "شعبه :", "کد شعبه"},
};
}  // namespace

// state.db must be set before the window is built, since the editor keeps a reference to the
// database, and both must outlive the dialog. The last two calls fill the window, so the widgets,
// the two maps and the message functions have to exist by then.
TF_Users::TF_Users(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_editor(*state.db, state) {
    setObjectName(QStringLiteral("TF_Users"));
    setWindowTitle(QStringLiteral("تعریف و تنظیمات کاربران"));
    resize(1100, 700);

    // The three dialogs are reached through replaceable functions, so a caller can answer them
    // without a window. They are assigned before the first reload(), because runGuarded() reports
    // a failed query through tell.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    askNewPassword = [this](QString* pw) { return TF_Change_Password::ask(m_state, this, pw); };

    // Left: search and list.
    E_Search = new QLineEdit(this);
    E_Search->setObjectName(QStringLiteral("E_Search"));
    DBG_Users = new QTableWidget(0, 3, this);
    DBG_Users->setObjectName(QStringLiteral("DBG_Users"));
    DBG_Users->setHorizontalHeaderLabels({QStringLiteral("كد"), QStringLiteral("نام كاربر"), QStringLiteral("فعال")});
    DBG_Users->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Users->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Users->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Users->verticalHeader()->hide();
    // Code and active take their text's width, the name the rest: no title is cut.
    DBG_Users->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBG_Users->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    DBG_Users->setContextMenuPolicy(Qt::CustomContextMenu);

    BB_Password = new QPushButton(QStringLiteral("Password"), this);
    BB_Password->setObjectName(QStringLiteral("BB_Password"));
    // Return in the name box already starts passwordCommand(). As an auto-default button of a
    // dialog this one could be pressed by the same key and start the command a second time.
    BB_Password->setAutoDefault(false);
    // Navigator: first, prior, next, last, insert, edit, post, cancel (no delete).
    auto* nav = new QHBoxLayout;
    const QList<QPair<QString, std::function<void()>>> navButtons = {
        {QStringLiteral("|<"), [this] { first(); }},       {QStringLiteral("<"), [this] { prior(); }},
        {QStringLiteral(">"), [this] { next(); }},         {QStringLiteral(">|"), [this] { last(); }},
        {QStringLiteral("+"), [this] { insertRow(); }},    {QStringLiteral("^"), [this] { editRow(); }},
        {QStringLiteral("✓"), [this] { postRow(); }},      {QStringLiteral("X"), [this] { cancelRow(); }},
    };
    for (const auto& b : navButtons) {
        auto* tb = new QToolButton(this);
        tb->setText(b.first);
        connect(tb, &QToolButton::clicked, this, b.second);
        nav->addWidget(tb);
    }
    nav->addStretch();
    // Beside the navigator, not on the edit panel: a password is given to the row in view
    // without editing it first.
    nav->addWidget(BB_Password);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(E_Search);
    leftLayout->addWidget(DBG_Users);

    // Right: code, name, password, active, the rights and the restrictions.
    m_details = new QWidget(this);
    auto* detailLayout = new QVBoxLayout(m_details);
    auto* head = new QGridLayout;
    DBE_Code_User = new QLineEdit(m_details);
    DBE_Code_User->setObjectName(QStringLiteral("DBE_Code_User"));
    DBE_Code_User->setReadOnly(true);   // codes come from the allocator when the row is saved
    DBE_Name_User = new QLineEdit(m_details);
    DBE_Name_User->setObjectName(QStringLiteral("DBE_Name_User"));
    ChB_Active = new QCheckBox(QStringLiteral("فعال"), m_details);
    head->addWidget(new QLabel(QStringLiteral("كد :"), m_details), 0, 0);
    head->addWidget(DBE_Code_User, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("نام كاربر :"), m_details), 0, 2);
    head->addWidget(DBE_Name_User, 0, 3);
    head->addWidget(ChB_Active, 0, 4);
    detailLayout->addLayout(head);

    auto* rightsArea = new QScrollArea(m_details);
    QList<QWidget*> rights;
    for (const QString& c : users::editorFlagColumns()) {
        auto* box = new QCheckBox(users::caption(c), rightsArea);
        box->setObjectName(QStringLiteral("ChB_") + c);
        // The hint says what a right does where its caption alone does not; the others show
        // the right's column, for the administrator who reads rights in the database.
        const QString hint = users::hint(c);
        box->setToolTip(hint.isEmpty() ? c : hint);
        // Keys are lower case, as in the record's values, so showRecord() and readRecord() can
        // pass a key straight to flag() and setFlag(). The hidden boxes are in the map too: their
        // rights are loaded and saved like the others even while nobody sees them.
        checkBoxes.insert(c.toLower(), box);
        if (hiddenRights().contains(c.toLower())) box->hide();
        else rights << box;
    }
    display::fitInColumns(rightsArea, rights);
    detailLayout->addWidget(rightsArea, 1);

    auto* restrictions = new QGridLayout;
    int r = 0;
    for (const RestrictionBox& b : kRestrictionBoxes) {
        auto* e = new QLineEdit(m_details);
        const QString col = QString::fromLatin1(b.column);
        e->setObjectName(QStringLiteral("DBE_") + col);
        e->setPlaceholderText(QString::fromUtf8(b.hint));
        // While the details are disabled (browsing) the style draws the hint darker than the
        // disabled values, so "11,12" read as the user's restriction; keep it as faint as they are.
        QPalette pal = e->palette();
        pal.setColor(QPalette::Disabled, QPalette::PlaceholderText, pal.color(QPalette::Disabled, QPalette::Text));
        e->setPalette(pal);
        e->setToolTip(QString::fromUtf8(b.hint));
        // The label without its colon, kept on the widget for readRecord(), which names the box by
        // it when the number is refused.
        e->setProperty("caption", QString::fromUtf8(b.label).remove(':').trimmed());
        restrictionBoxes.insert(col, e);
        // Each box takes a label cell and an edit cell. The fourth one, r = 3, goes to row 3 / 2 =
        // 1, with its label in column (3 % 2) * 2 = 2 and its edit in column 3; the seventh, r =
        // 6, starts row 3 alone.
        restrictions->addWidget(new QLabel(QString::fromUtf8(b.label), m_details), r / 2, (r % 2) * 2);
        restrictions->addWidget(e, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    detailLayout->addLayout(restrictions);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_details);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nav);
    layout->addWidget(splitter, 1);

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("فعال کردن  بعضی از حقوق"), this, &TF_Users::presetCommand);
    PopupMenu->addAction(QStringLiteral("غير فعال كردن كليه حقوق"), this, &TF_Users::revokeAllCommand);
    PopupMenu->addAction(QStringLiteral("فعال كردن كليه حقوق"), this, &TF_Users::grantAllCommand);
    PopupMenu->addAction(QStringLiteral("حذف كاربر"), this, &TF_Users::deleteCommand);
    // A table reports the menu position in the coordinates of its viewport, not of the whole
    // widget. Mapping from the table itself would shift the menu by the height of the header.
    connect(DBG_Users, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->exec(DBG_Users->viewport()->mapToGlobal(p)); });
    connect(DBG_Users, &QTableWidget::currentCellChanged, this, &TF_Users::currentChanged);
    connect(DBG_Users, &QTableWidget::cellDoubleClicked, this, &TF_Users::listDoubleClicked);
    connect(E_Search, &QLineEdit::textChanged, this, &TF_Users::searchChanged);
    connect(BB_Password, &QPushButton::clicked, this, &TF_Users::passwordCommand);
    connect(DBE_Name_User, &QLineEdit::returnPressed, this, &TF_Users::passwordCommand);
    connect(DBE_Code_User, &QLineEdit::returnPressed, this, [this] { DBE_Name_User->setFocus(); });

    // Browse mode comes first, since currentChanged() loads a record only in that mode. Code 0
    // asks for no particular user, so the first row becomes current.
    setMode(Mode::Browse);
    reload(0);
}

// The code is read back from the list's text. 0 stands for "no user" (no current row, no cell, or
// text that is not a whole number), and the callers test for it.
qint64 TF_Users::currentCode() const {
    const int row = DBG_Users->currentRow();
    if (row < 0 || !DBG_Users->item(row, ColCode)) return 0;
    return clinic::text::wholeNumber(DBG_Users->item(row, ColCode)->text()).value_or(0);
}

// Signals are blocked so that changing rows does not load a record for each intermediate current
// cell; the caller must run currentChanged() once afterwards. The user with selectCode becomes
// current, otherwise the first row, and -1 clears the current cell of an empty list. With codes 5,
// 3, 9, a selectCode of 9 gives row 2 and one of 4 gives row 0.
void TF_Users::fillList(const std::vector<users::UserListRow>& rows, qint64 selectCode) {
    QSignalBlocker block(DBG_Users);
    DBG_Users->setRowCount(int(rows.size()));
    int select = rows.empty() ? -1 : 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        DBG_Users->setItem(i, ColCode, new QTableWidgetItem(QString::number(rows[size_t(i)].code_user)));
        DBG_Users->setItem(i, ColName, new QTableWidgetItem(rows[size_t(i)].name_user));
        DBG_Users->setItem(i, ColActive, new QTableWidgetItem(rows[size_t(i)].active ? QStringLiteral("+") : QString()));
        if (rows[size_t(i)].code_user == selectCode) select = i;
    }
    DBG_Users->setCurrentCell(select, ColCode);   // current and selected with its row
}

// The search text stays in force, so a user just saved under a name that does not match it is
// missing from the list and the first match is shown instead.
void TF_Users::reload(qint64 selectCode) {
    runGuarded([&] { fillList(m_editor.search(E_Search->text()), selectCode); });
    currentChanged();
}

// currentCode() is evaluated before fillList() touches the table, so the user in view stays
// selected for as long as the narrowed list still contains them.
void TF_Users::searchChanged(const QString& text) {
    runGuarded([&] { fillList(m_editor.search(text), currentCode()); });
    currentChanged();
}

// Outside Browse the boxes hold unsaved input, and loading a record would overwrite it. With no
// current user the details are cleared to an empty record, whose code 0 makes the edit, bulk and
// delete commands do nothing.
void TF_Users::currentChanged() {
    if (m_mode != Mode::Browse) return;
    const qint64 code = currentCode();
    if (code == 0) {
        m_record = users::UserRecord();
        showRecord(m_record);
        return;
    }
    runGuarded([&] { m_record = m_editor.load(code); });
    showRecord(m_record);
}

// A zero code leaves its box empty, while an integer restriction is always written as a number: a
// missing or zero value shows as "0". Only text columns, such as a list "11,12", are shown as they
// are.
void TF_Users::showRecord(const users::UserRecord& rec) {
    DBE_Code_User->setText(rec.code_user ? QString::number(rec.code_user) : QString());
    DBE_Name_User->setText(rec.name_user);
    ChB_Active->setChecked(rec.active);
    for (auto it = checkBoxes.begin(); it != checkBoxes.end(); ++it) it.value()->setChecked(rec.flag(it.key()));
    for (auto it = restrictionBoxes.begin(); it != restrictionBoxes.end(); ++it) {
        const bool isText = users::kindOf(it.key()) == users::ColumnKind::Text;
        it.value()->setText(isText ? rec.text(it.key()) : QString::number(rec.integer(it.key())));
    }
}

// Fills the boxes' values into the caller's record. The code and row_version are left alone, as
// the save needs them as they were read. On false the record may be half filled, so it has to be
// thrown away; postRow() passes a copy for that reason.
bool TF_Users::readRecord(users::UserRecord* rec) {
    rec->name_user = DBE_Name_User->text().trimmed();
    rec->active = ChB_Active->isChecked();
    for (auto it = checkBoxes.begin(); it != checkBoxes.end(); ++it) rec->setFlag(it.key(), it.value()->isChecked());
    for (auto it = restrictionBoxes.begin(); it != restrictionBoxes.end(); ++it) {
        const QString t = it.value()->text().trimmed();
        if (users::kindOf(it.key()) == users::ColumnKind::Text) {
            rec->set(it.key(), t);
            continue;
        }
        // The one number reader: Persian digits read, letters are refused with the box's name.
        try {
            rec->set(it.key(), text::readInteger(t, it.value()->property("caption").toString(), 0, it.key()));
        } catch (const InputError& e) {
            // The refusal is handled here and not in runGuarded(), which does not catch
            // InputError, because only here is it known which box should get the focus.
            tell(e.message());
            it.value()->setFocus();
            return false;
        }
    }
    return true;
}

// The list and the search are locked during editing, so the current row cannot move away from the
// record in the boxes. The navigator buttons stay enabled; their commands check the mode
// themselves.
void TF_Users::setMode(Mode m) {
    m_mode = m;
    const bool editing = m != Mode::Browse;
    m_details->setEnabled(editing);
    DBG_Users->setEnabled(!editing);
    E_Search->setEnabled(!editing);
}

// Returns true only when the work ran to its end. Exceptions other than the three caught here go
// on to the caller.
bool TF_Users::runGuarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const users::UserRuleError& e) {
        tell(e.message());
    } catch (const StaleRowError&) {
        // The row on screen is out of date, so the input is given up and the user is read again.
        // The mode must change before reload(), since currentChanged() would otherwise keep the
        // old record.
        tell(ErrorHandler::staleRowText());
        setMode(Mode::Browse);
        reload(m_record.code_user);
    } catch (const DbError& e) {
        tell(e.message());
    }
    return false;
}

void TF_Users::first() { if (m_mode == Mode::Browse && DBG_Users->rowCount()) DBG_Users->setCurrentCell(0, ColCode); }
void TF_Users::last() { if (m_mode == Mode::Browse && DBG_Users->rowCount()) DBG_Users->setCurrentCell(DBG_Users->rowCount() - 1, ColCode); }
// The test also covers an empty list, where the current row is -1.
void TF_Users::prior() {
    if (m_mode == Mode::Browse && DBG_Users->currentRow() > 0) DBG_Users->setCurrentCell(DBG_Users->currentRow() - 1, ColCode);
}
// With no current row the index is -1, so the first step goes to row 0; in an empty list 0 < 0
// fails and nothing moves.
void TF_Users::next() {
    if (m_mode == Mode::Browse && DBG_Users->currentRow() + 1 < DBG_Users->rowCount())
        DBG_Users->setCurrentCell(DBG_Users->currentRow() + 1, ColCode);
}

// The defaults are put in the boxes while the list still stands on its old row, which cancelRow()
// later returns to. The focus is set after the mode, because a box inside the disabled panel
// cannot take it.
void TF_Users::insertRow() {
    if (m_mode != Mode::Browse) return;
    if (!runGuarded([&] { m_record = m_editor.newUser(); })) return;
    showRecord(m_record);
    setMode(Mode::Insert);
    DBE_Name_User->setFocus();
}

// The column "admin" must stay among users::editorFlagColumns(): for a missing key value() gives a
// null pointer, and setFocus() is called on it unchecked.
void TF_Users::editRow() {
    if (m_mode != Mode::Browse || m_record.code_user == 0) return;
    setMode(Mode::Edit);
    checkBoxes.value(QStringLiteral("admin"))->setFocus();
}

// True means that nothing is left unsaved, so browsing counts as success; passwordCommand() relies
// on this. The input goes into a copy, and after a refusal by the rules m_record is still the row
// as read and the window stays in editing for a correction.
bool TF_Users::postRow() {
    if (m_mode == Mode::Browse) return true;
    users::UserRecord rec = m_record;
    if (!readRecord(&rec)) return false;
    const bool isNew = m_mode == Mode::Insert;
    users::UserRecord saved;
    if (!runGuarded([&] { saved = m_editor.save(rec, isNew); })) return false;
    m_record = saved;
    // Browse has to be set before reload(), or the saved row would not be loaded again.
    setMode(Mode::Browse);
    reload(saved.code_user);
    return true;
}

// A cancelled insert has no row of its own, so its code is dropped and the list's current row,
// unchanged while the list was locked, is shown again. A cancelled edit returns to the user that
// was being edited.
void TF_Users::cancelRow() {
    const qint64 code = m_mode == Mode::Insert ? 0 : m_record.code_user;
    setMode(Mode::Browse);
    reload(code ? code : currentCode());
}

// Pending input is posted first, because a password needs a stored user. The code is therefore
// taken from m_record after the save, when it is that of the saved row.
void TF_Users::passwordCommand() {
    if (m_mode != Mode::Browse && !postRow()) return;
    const qint64 code = m_record.code_user;
    if (code == 0) return;
    QString pw;
    if (!askNewPassword(&pw)) return;
    if (!runGuarded([&] { m_editor.setPassword(code, pw); })) return;
    tell(users::passwordAcceptedText());
    reload(code);
    DBG_Users->setFocus();
}

// A double-click in the active column changes the user at once, without edit or post. One in the
// name column uncovers the hidden rights, which then stay visible until the dialog is closed.
void TF_Users::listDoubleClicked(int row, int column) {
    if (m_mode != Mode::Browse || row < 0) return;
    if (column == ColActive) {
        const qint64 code = clinic::text::wholeNumber(DBG_Users->item(row, ColCode)->text()).value_or(0);
        if (runGuarded([&] { m_editor.toggleActive(code); })) reload(code);
    } else if (column == ColName) {
        for (const QString& c : hiddenRights()) checkBoxes.value(c)->show();
    }
}

// Changes a copy and saves it at once, as an update, without entering Edit mode. m_record is
// assigned only if save() returns, so a refused command leaves the shown record as it was. The
// version in the copy is the one the window read, which lets the save notice a change made
// elsewhere.
void TF_Users::bulk(const QString& question, void (*apply)(users::UserRecord&)) {
    if (m_mode != Mode::Browse || m_record.code_user == 0) return;
    if (!ask(question)) return;
    users::UserRecord rec = m_record;
    apply(rec);
    if (runGuarded([&] { m_record = m_editor.save(rec, false); })) reload(m_record.code_user);
}

void TF_Users::presetCommand() {
    bulk(QStringLiteral("   فعال کردن بعضی از حقوق   ") + m_record.name_user + QStringLiteral("   فعال گردد؟  "),
         &users::UsersEditor::presetOn);
}

void TF_Users::revokeAllCommand() {
    bulk(QStringLiteral("   آيا كليه حقوق جهت كاربر    ") + m_record.name_user +
             QStringLiteral("     غير فعال گردد؟    "),
         &users::UsersEditor::allOff);
}

void TF_Users::grantAllCommand() {
    bulk(QStringLiteral("   آيا كليه حقوق جهت كاربر   ") + m_record.name_user + QStringLiteral("   فعال گردد؟  "),
         &users::UsersEditor::allOn);
}

// The version read with the record goes along, so a user changed elsewhere since then is refused
// and shown afresh by runGuarded(). After a deletion there is no row to return to, hence
// reload(0).
void TF_Users::deleteCommand() {
    if (m_mode != Mode::Browse || DBG_Users->rowCount() == 0 || m_record.code_user == 0) return;
    tell(QStringLiteral(" !!!  جهت حذف با مديريت هماهنگي شود !!!! "));
    if (!ask(QStringLiteral(" آيا مورد حذف شود ؟ "))) return;
    const qint64 code = m_record.code_user;
    const qint64 version = m_record.row_version;
    if (runGuarded([&] { m_editor.deleteUser(code, version); })) reload(0);
}

namespace users {

// The dialog is built anew on each opening and lives only for its modal exec(), so it starts in
// Browse with a fresh list and with the two extra rights hidden again.
void registerUsersEditor() {
    MenuEntry e;
    e.menu = QString::fromLatin1(menus::Settings);
    e.objectName = QStringLiteral("N_Tarif_karbaran");
    e.caption = QStringLiteral("تعريف كاربران");
    e.shortcut = QKeySequence(QStringLiteral("Alt+U"));
    e.right = QStringLiteral("admin");
    e.order = 30;
    e.silentRefusal = true;   // a non-administrator sees nothing happen
    e.open = [](AppState& state, QWidget* mainWindow) {
        TF_Users dlg(state, mainWindow);
        dlg.exec();
    };
    modules::addMenuEntry(std::move(e));
}

}  // namespace users
}  // namespace clinic
