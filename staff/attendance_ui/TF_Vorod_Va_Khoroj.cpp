/*
 * Builds the attendance dialog and drives its list and its one-row editor. A list is kept as a
 * function in m_reload; running it fills m_rows, the grid is painted from m_rows index by index,
 * and the boxes show the row under the cursor. Adding or editing puts a copy of a row in
 * m_pending, and that optional decides whether the row commands act, whether the cursor may refill
 * the boxes and whether a refusal may move the focus. Saving lays the boxes over that copy, hands
 * it to the store and reloads the list on the stored id. Calls that may be refused run through
 * errors::runShowingRefusals, which gets callbacks for the message, the reload and the focus.
 */
#include "staff/attendance_ui/TF_Vorod_Va_Khoroj.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/time/ClockTime.h"
#include "core/prompts/Prompts.h"
#include "staff/attendance_ui/AttendanceColumns.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/db/Stamp.h"
#include "core/display/FocusEntry.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/grid/TitleSort.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "staff/attendance/AttendanceRights.h"
#include "staff/attendance/AttendanceRows.h"
#include "staff/attendance/AttendanceSearch.h"
#include "staff/attendance/AttendanceWindowHooks.h"
#include "core/db/CodeNames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::staff {

using namespace staff::attendance;

namespace {

// Only insert_time and edit_time among the list's fields end in "_time" and are formatted as date
// and time; tarikh and saat are already text and pass through unchanged.
QString shown(const QString& field, const QVariant& v) {
    if (field.endsWith("_time")) return date::dateTimeText(dateTimeOf(v), true);
    return v.toString();
}

// Blank only when there is neither a user nor a valid time. One of the two is enough for a stamp,
// so user 7 gives "7", the name and the time, parted by two spaces.
QString stampText(qint64 user, const QString& name, const QDateTime& t) {
    if (user == 0 && !t.isValid()) return {};
    return QString::number(user) + "  " + name + "  " + date::dateTimeText(t, true);
}

QLineEdit* edit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

display::DateBox* dateEdit(const char* name, const QString& caption) {
    auto* e = new display::DateBox(caption, nullptr);
    e->setObjectName(name);
    e->setMaxLength(10);
    return e;
}

// A code typed into a box while a picker or a name list follows it: a text that is no code
// names no one.
qint64 typedCode(const QLineEdit* box) {
    try {
        return clinic::text::readCode(box->text(), {}, 0, {});
    } catch (const InputError&) {
        // Code 0 matches the blank first item of the staff list, so an unreadable text shows as an
        // empty name and no message appears while typing.
        return 0;
    }
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a search box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

void selectCode(QComboBox* box, qint64 code) {
    // findData gives -1 for a code the list does not hold, and index -1 leaves the box with no
    // selection instead of the previous row's name.
    const int i = box->findData(code);
    box->setCurrentIndex(i);
}

}  // namespace

TF_Vorod_Va_Khoroj::TF_Vorod_Va_Khoroj(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Vorod_Va_Khoroj");
    setWindowTitle(QStringLiteral(" ورود و خروج پرسنل"));
    setLayoutDirection(Qt::RightToLeft);
    // The three members can be replaced once the window exists. The staff list and the first day's
    // list load inside this constructor, so their refusals still go through the defaults set here.
    ask = [this](const QString& q) { return prompting::ask(this, q); };
    tell = [this](const QString& t) { prompting::tell(this, t); };
    // The filter comes as "description|pattern"; the dialog takes the description, which
    // names the pattern in brackets.
    chooseFile = [this](const QString& filter) {
        // "Text files (*.txt)|*.txt" is cut to "Text files (*.txt)". A cancelled dialog returns an
        // empty string, which the clock import takes as no file chosen.
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter.section('|', 0, 0));
    };

    auto* rowPanel = new QWidget;
    rowPanel->setObjectName("P_Row");
    buildRowPanel(rowPanel);
    auto* searchPanel = new QWidget;
    searchPanel->setObjectName("P_Search");
    buildSearchPanel(searchPanel);

    QStringList titles;
    for (const auto& c : listColumns) titles << QString::fromUtf8(c.title);
    DBG_In_Out = ui::listGrid("DBG_In_Out", titles, false);
    DBG_In_Out->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Titles and field names both come from listColumns, so grid column c, title c and sort field
    // c are the same column. A new column belongs in that table, not here.
    m_sort = std::make_unique<ui::TitleSort>(DBG_In_Out, listFields());
    // The click works on m_rows and the grid is painted again from it. Letting the table widget
    // sort its own items would break the rule that grid row i is m_rows[i], on which current()
    // rests.
    connect(DBG_In_Out->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_sort->clicked(c, m_rows);
        fillGrid();
    });
    // Moving through the grid while a row is open leaves the boxes alone; otherwise a click on
    // another line would replace what has been typed.
    connect(DBG_In_Out, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_pending) showCurrent();
    });
    // Stays hidden except while importClockFile stores the lines it has read. The dialog runs
    // right to left, the clock's lines left to right.
    M_Import = new QPlainTextEdit;
    M_Import->setObjectName("M_Import");
    M_Import->setReadOnly(true);
    M_Import->setLayoutDirection(Qt::LeftToRight);
    M_Import->hide();

    auto* middle = new QVBoxLayout;
    middle->addWidget(DBG_In_Out, 1);
    middle->addWidget(M_Import);
    auto* top = new QHBoxLayout;
    top->addWidget(rowPanel);   // right to left: the first widget sits on the right
    top->addLayout(middle, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(searchPanel);
    resize(1100, 640);

    buildMenu();
    DBG_In_Out->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so mapping it from the table
    // itself would shift the menu by the header's height.
    connect(DBG_In_Out, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(DBG_In_Out->viewport()->mapToGlobal(p)); });

    // The staff drop-down and the kinds.
    DBLCB_Name_Person->addItem(QString(), qint64(0));
    guarded([this] {
        for (const modules::StaffParty& p : staffList(*m_state.db)) DBLCB_Name_Person->addItem(p.name_moshtari, p.code_moshtari);
    });
    // Only the search box gets a blank kind, which hands 0 to the filter. The row's own box has
    // none, so a kind it does not list shows as no selection.
    DBLCB_Code_Noa_In_Out->addItem(QString(), 0);
    for (const CodeName& r : codeNames(*m_state.db, "Noa_In_Out", "code_noa_in_out", "name_noa_in_out")) {
        DBLCB_Noa_In_Out->addItem(r.name, int(r.code));
        DBLCB_Code_Noa_In_Out->addItem(r.name, int(r.code));
    }

    setEditable(false, false);
    // The day is copied into the reload function: later reloads keep asking for the day the window
    // opened with, even if the working date in the state changes meanwhile.
    const QString day = m_state.Program_Tarikh;
    showList([this, day] { return dayList(*m_state.db, day); });
}

// Defined here because the header only forward-declares TitleSort, and the unique_ptr needs the
// complete type to delete it.
TF_Vorod_Va_Khoroj::~TF_Vorod_Va_Khoroj() = default;

void TF_Vorod_Va_Khoroj::buildRowPanel(QWidget* panel) {
    DBE_Id = edit("DBE_Id");
    DBE_Id->setReadOnly(true);
    DBE_Tarikh = dateEdit("DBE_Tarikh", QStringLiteral("تاريخ"));
    DBE_Saat = edit("DBE_Saat");
    // Five characters are just enough for "HH:MM".
    DBE_Saat->setMaxLength(5);
    DBLCB_Noa_In_Out = new QComboBox;
    DBLCB_Noa_In_Out->setObjectName("DBLCB_Noa_In_Out");
    DBLCB_Name_Person = new QComboBox;
    DBLCB_Name_Person->setObjectName("DBLCB_Name_Person");
    DBE_Code_Person = edit("DBE_Code_Person");
    display::takeDigitsOnly(DBE_Code_Person);
    DBE_sharh = edit("DBE_sharh");
    DBE_sharh->setMaxLength(50);
    BB_Select_Person = button("BB_Select_Person", QStringLiteral("كد:"));
    L_Insert = new QLabel;
    L_Insert->setObjectName("L_Insert");
    L_Edit = new QLabel;
    L_Edit->setObjectName("L_Edit");
    BB_In = button("BB_In", QStringLiteral("ورود"));
    BB_Out = button("BB_Out", QStringLiteral("خروج"));
    BB_Add_Bimar = button("BB_Add_Bimar", QStringLiteral("اضافه"));
    BB_Del = button("BB_Del", QStringLiteral("حذف"));
    BB_Edit = button("BB_Edit", QStringLiteral("ويرايش"));
    BB_Save = button("BB_Save", QStringLiteral("ذخيره"));
    BB_Cancel = button("BB_Cancel", QStringLiteral("لغو"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("كد"), DBE_Id);
    form->addRow(QStringLiteral("تاريخ"), DBE_Tarikh);
    form->addRow(QStringLiteral("ساعت"), DBE_Saat);
    form->addRow(QStringLiteral("نوع"), DBLCB_Noa_In_Out);
    form->addRow(QStringLiteral("نام پرسنل"), DBLCB_Name_Person);
    auto* code = new QHBoxLayout;
    code->addWidget(DBE_Code_Person);
    code->addWidget(BB_Select_Person);
    form->addRow(QStringLiteral("كد پرسنل"), code);
    form->addRow(QStringLiteral("شرح"), DBE_sharh);
    form->addRow(QStringLiteral("ايجاد"), L_Insert);
    form->addRow(QStringLiteral("ويرايش"), L_Edit);
    auto* inOut = new QHBoxLayout;
    inOut->addWidget(BB_In);
    inOut->addWidget(BB_Out);
    auto* grid = new QGridLayout;
    grid->addWidget(BB_Add_Bimar, 0, 0);
    grid->addWidget(BB_Del, 0, 1);
    grid->addWidget(BB_Edit, 0, 2);
    grid->addWidget(BB_Save, 1, 0);
    grid->addWidget(BB_Cancel, 1, 1);
    auto* v = new QVBoxLayout(panel);
    v->addLayout(form);
    v->addLayout(inOut);
    v->addLayout(grid);
    v->addStretch();
    panel->setFixedWidth(300);

    connect(BB_In, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::addEntry);
    connect(BB_Out, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::addExit);
    connect(BB_Add_Bimar, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::addRow);
    connect(BB_Del, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::deleteRow);
    connect(BB_Edit, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::editRow);
    connect(BB_Save, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::saveRow);
    connect(BB_Cancel, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::cancelRow);
    connect(BB_Select_Person, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::pickPerson);
    // activated and textEdited fire for the user's own action only. fillBoxes and selectCode
    // change the same boxes from code, and with the "changed" signals the name and code boxes
    // would keep answering each other.
    connect(DBLCB_Name_Person, &QComboBox::activated, this, &TF_Vorod_Va_Khoroj::personNameChosen);
    connect(DBE_Code_Person, &QLineEdit::textEdited, this, &TF_Vorod_Va_Khoroj::personCodeTyped);
    // These seven boxes are the Enter chain of eventFilter. A box added to the panel must join
    // both lists, or Enter in it will not move on.
    for (QWidget* w : std::initializer_list<QWidget*>{DBE_Id, DBE_Tarikh, DBE_Saat, DBLCB_Noa_In_Out, DBLCB_Name_Person,
                                                     DBE_Code_Person, DBE_sharh})
        w->installEventFilter(this);
}

void TF_Vorod_Va_Khoroj::buildSearchPanel(QWidget* panel) {
    E_Az_Tarikh = edit("E_Az_Tarikh");
    E_Ta_Tarikh = edit("E_Ta_Tarikh");
    E_Code_Person = edit("E_Code_Person");
    display::takeDigitsOnly(E_Code_Person);
    E_Sharh = edit("E_Sharh");
    for (QLineEdit* d : {E_Az_Tarikh, E_Ta_Tarikh}) {
        d->setMaxLength(10);
        // The filter is what puts the working date into an empty bound when the user enters the
        // box.
        d->installEventFilter(this);
    }
    BB_Select_Code_Person = button("BB_Select_Code_Person", QStringLiteral("كد پرسنلي :"));
    DBLCB_Code_Noa_In_Out = new QComboBox;
    DBLCB_Code_Noa_In_Out->setObjectName("DBLCB_Code_Noa_In_Out");
    BB_Report = button("BB_Report", QStringLiteral("جستجو"));
    BB_Print_Vaght = button("BB_Print_Vaght", QStringLiteral("چاپ"));
    BB_Print_Vaght->setToolTip(QStringLiteral("چاپ قبض وقت (Alt+P)"));
    BB_Print_Vaght->setShortcut(QKeySequence("Alt+P"));
    ChB_Mohasebe_Ezafeh_Kasr_Kar = new QCheckBox(QStringLiteral("محاسبه اضافه كار و كسر كار"));
    ChB_Mohasebe_Ezafeh_Kasr_Kar->setObjectName("ChB_Mohasebe_Ezafeh_Kasr_Kar");
    ChB_Mohasebe_Ezafeh_Kasr_Kar->setToolTip(QStringLiteral("محاسبه اضافه كار و كسر كار در كاركرد"));
    CB_Show_Edit_Records = new QCheckBox(QStringLiteral(" رکورد های ورود دستی و ویرایشی"));
    CB_Show_Edit_Records->setObjectName("CB_Show_Edit_Records");

    auto* h = new QHBoxLayout(panel);
    h->addWidget(new QLabel(QStringLiteral("تاريخ :")));
    h->addWidget(E_Az_Tarikh);
    h->addWidget(new QLabel(QStringLiteral("تا :")));
    h->addWidget(E_Ta_Tarikh);
    h->addWidget(BB_Select_Code_Person);
    h->addWidget(E_Code_Person);
    h->addWidget(new QLabel(QStringLiteral("نوع:")));
    h->addWidget(DBLCB_Code_Noa_In_Out);
    h->addWidget(new QLabel(QStringLiteral("شرح :")));
    h->addWidget(E_Sharh);
    h->addWidget(BB_Report);
    h->addWidget(BB_Print_Vaght);
    h->addWidget(ChB_Mohasebe_Ezafeh_Kasr_Kar);
    h->addWidget(CB_Show_Edit_Records);

    connect(BB_Report, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::searchRows);
    connect(BB_Print_Vaght, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::printList);
    connect(BB_Select_Code_Person, &QPushButton::clicked, this, &TF_Vorod_Va_Khoroj::pickSearchPerson);
    // The lambda drops the signal's bool. Connected directly, a tick would arrive as keepId 1 and
    // reload would look for the row with id 1.
    connect(CB_Show_Edit_Records, &QCheckBox::toggled, this, [this] { reload(); });
}

QAction* TF_Vorod_Va_Khoroj::command(const QString& objectName, const QString& caption, const QKeySequence& key,
                                     const std::function<void()>& run) {
    auto* a = new QAction(caption, this);
    a->setObjectName(objectName);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut of an action that sits only in a closed popup menu does not fire; adding the
        // action to the dialog as well makes the key work anywhere in the window.
        addAction(a);
    }
    connect(a, &QAction::triggered, this, run);
    m_menu->addAction(a);
    return a;
}

void TF_Vorod_Va_Khoroj::buildMenu() {
    // The menu must exist before the first command() call, which appends to it.
    m_menu = new QMenu(this);
    m_menu->setObjectName("PopupMenu");
    command("N_Add", QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5), [this] { addRow(); });
    command("N_Add_In", QStringLiteral("اضافه - ورود"), QKeySequence("Alt+I"), [this] { addEntry(); });
    command("N_Add_Out", QStringLiteral("اضافه - خروج"), QKeySequence("Alt+O"), [this] { addExit(); });
    command("N_Del", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6), [this] { deleteRow(); });
    command("N_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F7), [this] { editRow(); });
    command("N_Save", QStringLiteral("ذخيره"), QKeySequence(Qt::Key_F8), [this] { saveRow(); });
    command("N_Cancel", QStringLiteral("لغو"), QKeySequence(Qt::Key_F9), [this] { cancelRow(); });
    command("N_Search", QStringLiteral("جستجو"), QKeySequence("Alt+Return"), [this] { searchRows(); });
    m_menu->addSeparator();
    command("N4", QStringLiteral("خروج به اگسل"), {}, [this] { exportList(); });
    command("N1", QStringLiteral("دريافت اطلاعات از دستگاه كارت ساعت"), {}, [this] { importClockFile(); });
    m_menu->addSeparator();
    const QString captions[] = {
        QStringLiteral("ليست حضور غياب روز"),
        QStringLiteral("ليست كاركرد دوره"),
        QStringLiteral("شيفت شب ايجاد خروج  23:59 "),
        QStringLiteral("شيفت شب ايجاد ورود   00:00"),
        QStringLiteral("شيفت شب اصلاح كليه تردد هاي ناقص زودتر از 6 صبح"),
        QStringLiteral("شيفت شب اصلاح كليه تردد هاي ناقص زودتر از 7 صبح"),
        QStringLiteral("شيفت شب اصلاح كليه تردد هاي ناقص زودتر از 8 صبح"),
        QStringLiteral("شيفت شب اصلاح كليه تردد هاي ناقص زودتر از 9 صبح"),
        QStringLiteral("شیفت شب اصلاح کلیه تردد های ناقص"),
        QStringLiteral("اصلاح تردد دوم ورود به خروج "),
    };
    // Captions are matched to hooks::commandNames by position alone. Both lists must keep the same
    // length and order: a name inserted in one only would run under another command's caption, and
    // a surplus name would read past the array.
    for (int i = 0; i < hooks::commandNames.size(); ++i) {
        const QString name = hooks::commandNames[i];
        command(name, captions[i], {}, [this, name] { runListCommand(name); });
    }
    m_menu->addSeparator();
    // close() on a visible QDialog ends in reject(), so Esc, this menu item and the close box
    // share the override that drops the pending row.
    command("N_Exit", QStringLiteral("خروج از فرم ورود و خروج"), QKeySequence(Qt::Key_Escape), [this] { close(); });
}

// Returns normally after a refusal too, so a caller that must know whether f ran to its end sets a
// flag as f's last step, as searchRows does. tell is copied at each call, which lets a replacement
// take effect at once.
void TF_Vorod_Va_Khoroj::guarded(const std::function<void()>& f) {
    errors::runShowingRefusals(f, {tell, [this] { reload(); }, [this](const InputError& e) { focusField(e.field()); }});
}

void TF_Vorod_Va_Khoroj::focusField(const QString& field) {
    // Refusals also come from the search and the list commands. With no row open the row boxes are
    // closed for input, so the focus stays where it is.
    if (!m_pending) return;
    const QHash<QString, QWidget*> boxes = {{"tarikh", DBE_Tarikh}, {"saat", DBE_Saat}, {"code_person", DBE_Code_Person},
                                            {"sharh", DBE_sharh}, {"code_noa_in_out", DBLCB_Noa_In_Out}};
    // A field name that is not in the table gives a null pointer and moves nothing.
    if (QWidget* w = boxes.value(field)) w->setFocus();
}

// --- the list ---

void TF_Vorod_Va_Khoroj::showList(std::function<Rows()> reloadRows) {
    // The function is stored, not its rows, so each later reload asks the database the same
    // question again.
    m_reload = std::move(reloadRows);
    reload();
}

// keepId is the id to select afterwards; 0 stands for the row the cursor is on now.
void TF_Vorod_Va_Khoroj::reload(qint64 keepId) {
    if (!m_reload) return;
    if (keepId == 0) {
        // The id has to be read before the query: current() points into m_rows, which the next
        // step replaces.
        if (const Row* r = current()) keepId = r->integer("id");
    }
    // If the query is refused the assignment never happens, and the previous rows are painted
    // again.
    guarded([this] { m_rows = m_reload(); });
    fillGrid();
    selectRowOfId(keepId);
    // fillGrid and selectRowOfId both block the grid's signals, so the boxes follow only through
    // this call.
    showCurrent();
}

void TF_Vorod_Va_Khoroj::fillGrid() {
    // Changing the row count can move the current cell, and showCurrent would then run on a
    // half-filled grid.
    const QSignalBlocker block(DBG_In_Out);
    const QStringList fields = listFields();
    const bool paint = CB_Show_Edit_Records->isChecked();
    // Grid and m_rows must have equal length and order after this method, since a grid row number
    // is used directly as an index into m_rows.
    DBG_In_Out->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Row& r = m_rows[size_t(i)];
        // Typed, edited, fingerprint and night-shift rows: everything the clock did not write.
        const bool handMade = paint && !r.flag("auto_add");
        for (int c = 0; c < fields.size(); ++c) {
            // Each paint makes new items and the table deletes the ones they replace, so yellow
            // from an earlier paint is gone once the check box is cleared.
            auto* item = new QTableWidgetItem(shown(fields[c], r.value(fields[c])));
            if (handMade) item->setBackground(QColor(Qt::yellow));
            DBG_In_Out->setItem(i, c, item);
        }
    }
}

// An id that is not in the list falls back to the first row: with ids 12, 15 and 18, id 15 selects
// index 1, while 99 or 0 selects index 0. An empty list is left alone. The boxes do not follow by
// themselves; the caller runs showCurrent.
void TF_Vorod_Va_Khoroj::selectRowOfId(qint64 id) {
    if (m_rows.empty()) return;
    int at = 0;
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].integer("id") == id) at = i;
    const QSignalBlocker block(DBG_In_Out);
    ui::selectGridRow(DBG_In_Out, at);
}

// The pointer leads into m_rows and is good only until the rows are replaced or reordered. It is
// null when the grid has no current row, or one beyond m_rows.
const Row* TF_Vorod_Va_Khoroj::current() const {
    const int i = DBG_In_Out->currentRow();
    if (i < 0 || i >= int(m_rows.size())) return nullptr;
    return &m_rows[size_t(i)];
}

void TF_Vorod_Va_Khoroj::showCurrent() {
    if (const Row* row = current()) {
        const AttendanceRow r = rowOf(*row);
        fillBoxes(r);
        // The user names are read from the list row beside the converted one; the codes and times
        // come from the converted row.
        L_Insert->setText(stampText(r.codeUserInsert, row->text("name_user_insert"), r.insertTime));
        L_Edit->setText(stampText(r.codeUserEdit, row->text("name_user_edit"), r.editTime));
        return;
    }
    // A default row empties the boxes, as after a search that finds nothing.
    fillBoxes(AttendanceRow());
    L_Insert->clear();
    L_Edit->clear();
}

// Used for listed, new and empty rows alike. Id 0 and person 0 are shown as blank, so a new row
// does not display a false code.
void TF_Vorod_Va_Khoroj::fillBoxes(const AttendanceRow& r) {
    DBE_Id->setText(r.id ? QString::number(r.id) : QString());
    DBE_Tarikh->setText(r.tarikh);
    DBE_Saat->setText(r.saat);
    selectCode(DBLCB_Noa_In_Out, r.codeNoaInOut);
    selectCode(DBLCB_Name_Person, r.codePerson);
    DBE_Code_Person->setText(r.codePerson ? QString::number(r.codePerson) : QString());
    DBE_sharh->setText(r.sharh);
}

// Overwrites only what the boxes hold; the id and the other fields of r stay as they were when the
// row was opened. An unreadable person code throws InputError for "code_person", which focusField
// turns into that box.
void TF_Vorod_Va_Khoroj::collect(AttendanceRow& r) const {
    // Read as the boxes will hold them when left: a save by F8 with the focus still in one
    // stores the same day and minute (the date box was checked first). A text that is no
    // time goes on to be refused.
    r.tarikh = DBE_Tarikh->date();
    const QString time = clocktime::fromTyped(DBE_Saat->text());
    r.saat = time.isEmpty() ? DBE_Saat->text().trimmed() : time;
    r.codeNoaInOut = DBLCB_Noa_In_Out->currentData().toInt();
    r.codePerson = clinic::text::readCode(DBE_Code_Person->text(), QStringLiteral("كد پرسنل"), 0, "code_person");
    r.sharh = DBE_sharh->text();
}

// Date and time have their own switch: (true, false) is a new row for a user who is not admin,
// (true, true) an edit, (false, false) the closed panel. The buttons stay enabled, so each row
// command tests m_pending itself.
void TF_Vorod_Va_Khoroj::setEditable(bool rowOpen, bool dateAndTime) {
    DBE_Tarikh->setReadOnly(!dateAndTime);
    DBE_Saat->setReadOnly(!dateAndTime);
    DBLCB_Noa_In_Out->setEnabled(rowOpen);
    DBLCB_Name_Person->setEnabled(rowOpen);
    DBE_Code_Person->setReadOnly(!rowOpen);
    DBE_sharh->setReadOnly(!rowOpen);
}

// --- the row commands ---

void TF_Vorod_Va_Khoroj::startRow(const AttendanceRow& r, bool dateAndTime, QWidget* focus) {
    // The copy keeps the fields that no box shows until the save, and marks the row as open before
    // the boxes are filled.
    m_pending = r;
    fillBoxes(r);
    setEditable(true, dateAndTime);
    focus->setFocus();
}

void TF_Vorod_Va_Khoroj::addRow() {
    if (m_pending) return;
    if (!may(m_state, Action::Add)) return tell(refusalText(Action::Add));
    if (!ask(QStringLiteral(" آيا مورد جديد اضافه شود ؟ "))) return;
    const AttendanceRow r = newRow(m_state, m_kind);
    // Only an admin may change the date and time of a new row; for others the values from newRow
    // stand. editRow opens both to whoever holds the edit right.
    startRow(r, m_state.Program_admin, DBLCB_Name_Person);
    // A new row has no list row to take the user's name from, so the name comes from the state.
    L_Insert->setText(stampText(r.codeUserInsert, m_state.Program_Name_User, r.insertTime));
    L_Edit->clear();
}

void TF_Vorod_Va_Khoroj::addEntry() {
    // The kind outlasts this add: a later plain add and the clock import use it too. It changes
    // even if a row is already open, but that row keeps its own kind.
    m_kind = Entry;
    addRow();
}

void TF_Vorod_Va_Khoroj::addExit() {
    m_kind = Exit;
    addRow();
}

void TF_Vorod_Va_Khoroj::editRow() {
    if (m_pending) return;
    if (!may(m_state, Action::Edit)) return tell(refusalText(Action::Edit));
    const Row* row = current();
    if (!row) return;
    if (!ask(QStringLiteral(" آيا مورد ويرايش شود ؟ "))) return;
    // A converted copy, so a reload or sort of m_rows cannot pull the row away while it is being
    // edited.
    const AttendanceRow r = rowOf(*row);
    startRow(r, true, DBE_Tarikh);
}

void TF_Vorod_Va_Khoroj::deleteRow() {
    if (m_pending) return;
    if (!may(m_state, Action::Delete)) return tell(refusalText(Action::Delete));
    const Row* row = current();
    if (!row) return;
    if (!ask(QStringLiteral(" آيا مورد حذف شود ؟ "))) return;
    // The version is the one the list was loaded with, so the store is told which state of the row
    // the user saw.
    const qint64 id = row->integer("id"), version = row->integer("row_version");
    // Inside the class the bare name deleteRow finds the member, hence the full qualification;
    // saveRow needs it for the same reason.
    guarded([&] { staff::attendance::deleteRow(*m_state.db, m_state, id, version); });
    // After a deletion the old id is no longer found and the first row is selected; after a
    // refusal the same row is selected again.
    reload();
}

void TF_Vorod_Va_Khoroj::saveRow() {
    if (!m_pending) return;
    // The date is checked before anything is read, because collect takes the date box's value
    // without a test of its own.
    if (!display::datesAcceptable({DBE_Tarikh}, tell)) return;
    qint64 saved = 0;
    // Together with saved this tells three endings apart: an id means stored, stale means the row
    // is given up and the list read again, and neither means refused.
    bool stale = false;
    // guarded is not used here because its second callback reloads at once, while the row is still
    // pending. This one only sets a flag, and the reload waits until the row is closed.
    errors::runShowingRefusals(
        [&] {
            // The boxes are read into a copy, so a refused save leaves m_pending as it was for the
            // next try.
            AttendanceRow r = *m_pending;
            collect(r);
            saved = staff::attendance::saveRow(*m_state.db, m_state, r);
        },
        {tell, [&] { stale = true; }, [this](const InputError& e) { focusField(e.field()); }});
    if (saved == 0 && !stale) return;   // refused: the row stays open for a correction
    m_pending.reset();
    setEditable(false, false);
    if (saved) tell(QStringLiteral(". مورد ذخيره شد "));
    // A stored id, say 37, moves the cursor to that row if the list holds it. After a stale row
    // saved is 0, and the cursor keeps its present row.
    reload(saved);
}

void TF_Vorod_Va_Khoroj::cancelRow() {
    if (!m_pending) return;
    m_pending.reset();
    setEditable(false, false);
    // The typed values are replaced by the row under the cursor, which may have moved while the
    // boxes were open.
    showCurrent();
    tell(QStringLiteral("  تغييرات لغو شد "));
}

void TF_Vorod_Va_Khoroj::pickPerson() {
    // The picker opens on the party handed to it and leaves the choice there; handing it the
    // row's own person keeps an earlier pick of another window out of this row.
    m_state.Code_Moshtari_Entekhabi = m_pending ? typedCode(DBE_Code_Person) : 0;
    modules::openNamedWindow("TF_Moshtari_Kholase", m_state, this);
    if (m_state.Code_Moshtari_Entekhabi >= 1 && m_pending) {
        DBE_Code_Person->setText(QString::number(m_state.Code_Moshtari_Entekhabi));
        // setText does not emit textEdited, so personCodeTyped will not run and the name has to be
        // set here. A party outside the staff list leaves the name empty while the code stands.
        selectCode(DBLCB_Name_Person, m_state.Code_Moshtari_Entekhabi);
        DBE_Code_Person->setFocus();
    }
}

void TF_Vorod_Va_Khoroj::pickSearchPerson() {
    m_state.Code_Moshtari_Entekhabi = typedCode(E_Code_Person);
    modules::openNamedWindow("TF_Moshtari_Kholase", m_state, this);
    // With no choice in the state the search box keeps its text.
    if (m_state.Code_Moshtari_Entekhabi > 0) E_Code_Person->setText(QString::number(m_state.Code_Moshtari_Entekhabi));
}

void TF_Vorod_Va_Khoroj::personNameChosen() {
    if (!m_pending) return;
    const qint64 code = DBLCB_Name_Person->currentData().toLongLong();
    // The code box is the one collect reads, so a chosen name counts only once it is copied here.
    // The blank name has code 0 and empties the box.
    DBE_Code_Person->setText(code ? QString::number(code) : QString());
}

void TF_Vorod_Va_Khoroj::personCodeTyped() {
    // Runs at each keystroke: on the way to 123 the name follows 1, then 12, and is empty wherever
    // no one on the list has that code.
    selectCode(DBLCB_Name_Person, typedCode(DBE_Code_Person));
}

bool TF_Vorod_Va_Khoroj::eventFilter(QObject* o, QEvent* e) {
    if ((o == E_Az_Tarikh || o == E_Ta_Tarikh) && display::userEntered(e)) {
        auto* box = static_cast<QLineEdit*>(o);
        // Only an empty bound is filled, and the event still goes on to the box.
        if (box->text().trimmed().isEmpty()) box->setText(m_state.Program_Tarikh);
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QList<QWidget*> chain = {DBE_Id, DBE_Tarikh, DBE_Saat, DBLCB_Noa_In_Out, DBLCB_Name_Person,
                                           DBE_Code_Person, DBE_sharh};
            // The two search dates are filtered as well but are not in the chain; they give -1 and
            // their Enter goes on to the base class.
            const int at = chain.indexOf(static_cast<QWidget*>(o));
            if (at == chain.size() - 1) {
                // Enter in the remark, the last box, saves. saveRow does nothing when no row is
                // open.
                saveRow();
                return true;
            }
            if (at >= 0) {
                // From the time box, index 2, Enter goes to index 3, the kind. Returning true
                // keeps the key from the box and the dialog.
                chain[at + 1]->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_Vorod_Va_Khoroj::reject() {
    // Esc and the close box drop a pending row the same way Cancel does, without a question.
    m_pending.reset();
    QDialog::reject();
}

}  // namespace clinic::staff
