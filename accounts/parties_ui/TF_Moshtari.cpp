/*
 * Runs the parties register: a search panel above a list page and a detail page, with the commands
 * on them. m_list holds the key of the party in view; landOn puts the cursor on him and rowMoved
 * fills the boxes. An add or edit keeps its working row in m_pending, and while that is set the
 * grid is locked and a new add, edit, delete or search returns at once; saving or cancelling
 * empties it. m_reading mutes the grid while rows are replaced, and guarded turns errors into
 * messages.
 */
#include "accounts/parties_ui/TF_Moshtari.h"
#include "core/text/TypedNumber.h"
#include "core/display/BoxColours.h"
#include "core/prompts/Prompts.h"
#include "core/settings/SettingsReaders.h"
#include "core/db/CodeNames.h"
#include "accounts/parties/PartyFiles.h"
#include "accounts/parties/PatientCodeLists.h"
#include "accounts/parties/PartyListPrint.h"
#include "accounts/parties/PickerSearch.h"
#include "accounts/parties_ui/PartyGrid.h"
#include "accounts/parties_ui/PartyList.h"
#include "core/db/RowVersion.h"
#include "core/display/FocusEntry.h"
#include "core/display/ShownListRow.h"
#include "core/errors/ErrorHandler.h"
#include "core/errors/InputError.h"
#include "core/grid/ColumnLayout.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/money/Money.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clinic::accounts {

namespace {


// One box of the detail page. The column name is the key both of its widget in m_boxes and of its
// value in a PartyRow, so filling, collecting and locking all walk the same table.
struct Field {
    // The kind picks the widget and the form of its value: a Flag is stored as 1 or 0, a Choice as
    // the code of its entry, and a Shown box is never collected.
    enum Kind { Text, Amount, Flag, Choice, Shown };
    const char* column;
    const char* objectName;
    const char* caption;
    Kind kind = Text;
    int maxLength = 50;
};

// The detail page: every column of the party the register keeps.
const std::vector<Field>& fields() {
    // The order here is the order on the page. A new Choice also needs its list in reloadChoices,
    // and buildDetail takes a Choice other than code_tabagheh for the job list.
    static const std::vector<Field> f{
        {"code_moshtari", "DBE_Code_Moshtari", "كد :", Field::Text, 18},
        {"name_moshtari", "DBE_Name_Moshtari", "نام :", Field::Text, 50},
        {"tel", "DBE_Tel", "تلفن :", Field::Text, 50},
        {"fax", "DBE_Fax", "فاكس :", Field::Text, 50},
        {"mobil", "DBE_Mobil", "موبايل :", Field::Text, 50},
        {"email", "DBE_Email", "ايميل :", Field::Text, 50},
        {"web", "DBE_Web", "وب :", Field::Text, 50},
        {"address1", "DBE_Address1", "آدرس 1 :", Field::Text, 200},
        {"code_posti1", "DBE_Code_Posti1", "كد پستي 1 :", Field::Text, 11},
        {"address2", "DBE_Address2", "آدرس 2 :", Field::Text, 200},
        {"code_posti2", "DBE_Code_Posti2", "كد پستي 2 :", Field::Text, 11},
        {"code_meli", "DBE_Code_Meli", "كد ملي :", Field::Text, 13},
        {"tarikh_tavalod", "DBE_Tarikh_Tavalod", "تاريخ تولد :", Field::Text, 10},
        {"daraje", "DBE_Daraje", "نوع (1 پرسنل، 2 لابراتوار) :", Field::Text, 3},
        {"code_tabagheh", "DBLCB_Code_Tabagheh", "طبقه", Field::Choice},
        {"code_job", "DBLCB_Code_Job", "شغل", Field::Choice},
        {"sharh", "DBE_Sharh", "شرح :", Field::Text, 200},
        {"code_tafzil", "DBE_Code_Tafzil", "كد تفضيلي :", Field::Text, 10},
        {"code_kol", "DBE_Code_Kol", "كد كل :", Field::Text, 10},
        {"code_goroh", "DBE_Code_Goroh", "كد گروه :", Field::Text, 10},
        {"code_moein", "DBE_Code_Moein", "كد معين :", Field::Text, 10},
        {"barcode", "DBE_Barcode", "كارت / باركد :", Field::Text, 50},
        {"foroshande_kala", "DBCB_Foroshande_Kala", "فروشنده كالا", Field::Flag},
        {"tahvil_girandeh_kala", "DBCB_Tahvil_Girandeh_Kala", "تحويل گيرنده كالا", Field::Flag},
        {"hoghogh_payeh", "DBE_Hoghogh_Payeh", "حقوق پايه :", Field::Amount, 30},
        {"ezafeh_kar_saati", "DBE_Ezafeh_Kar_Saati", "اضافه كار ساعتي :", Field::Amount, 30},
        {"kasre_kar_saati", "DBE_Kasre_Kar_Saati", "كسر كار ساعتي :", Field::Amount, 30},
        {"saat_vord", "DBE_Saat_Vord", "ساعت ورود :", Field::Text, 5},
        {"saat_khoroj", "DBE_Saat_Khoroj", "ساعت خروج :", Field::Text, 5},
        {"saat_vord_5", "DBE_Saat_Vord_5", "ورود پنجشنبه :", Field::Text, 5},
        {"saat_khoroj_5", "DBE_Saat_Khoroj_5", "خروج پنجشنبه :", Field::Text, 5},
        {"time_karkerd_rozaneh", "DBE_Time_Karkerd_Rozaneh", "كاركرد روزانه :", Field::Text, 5},
        {"shift_shab", "DBCB_Shift_Shab", "شيفت شب", Field::Flag},
        {"adam_namayesh_dar_tafkik_be_hesab", "DBCB_Adam_Namayesh", "عدم نمايش در تفكيك به حساب", Field::Flag},
        {"tarikh", "DBE_Tarikh", "تاريخ ثبت :", Field::Shown, 10},
    };
    return f;
}

QString u(const char* s) { return QString::fromUtf8(s); }

// Refills a combo box without losing its selection: the chosen code is read before clear and
// looked up again afterwards. If the code has gone from the list, findData gives -1 and the max
// puts the box on the blank first entry, whose code is 0.
void fillChoice(QComboBox* box, const accounts::parties::NamedCodes& rows) {
    const qint64 keep = box->currentData().toLongLong();
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), 0);
    for (const auto& [code, name] : rows) box->addItem(name, code);
    box->setCurrentIndex(std::max(0, box->findData(keep)));
}

qint64 chosen(const QComboBox* box) { return box ? box->currentData().toLongLong() : 0; }

}  // namespace

// Builds the pages before the search panel, whose boxes switch PageControl1 when they get the
// focus. The choices are filled before the first list is shown, because fillBoxes can select a
// class or job only once its entry exists.
TF_Moshtari::TF_Moshtari(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("TF_Moshtari");
    setWindowTitle(u("ليست مشتريان"));
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    choosePicture = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("JPEG (*.jpg *.jpeg)"));
    };

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    DBGrid1 = new PartyGrid("DBGrid1", accounts::parties::columns::registerColumns(state));
    auto* listPage = new QWidget;
    listPage->setObjectName("TS_List");
    (new QVBoxLayout(listPage))->addWidget(DBGrid1);
    auto* detailPage = new QWidget;
    detailPage->setObjectName("TS_Detail");
    buildDetail(detailPage);
    PageControl1->addTab(listPage, u("ليست"));
    PageControl1->addTab(detailPage, u("مشخصات"));

    // The pop-up menu of the grid and the detail page: the row commands, whose keys work
    // while the focus is in either, then the window's own commands.
    auto* PopupMenu_Moshtari = new QMenu(this);
    PopupMenu_Moshtari->setObjectName("PopupMenu_Moshtari");
    const QList<QWidget*> rowPlaces{DBGrid1, detailPage};
    const QList<QWidget*> window{this};
    addCommand(PopupMenu_Moshtari, rowPlaces, "N_Add", u("اضافه"), Qt::Key_F5, [this] { addParty(); });
    addCommand(PopupMenu_Moshtari, rowPlaces, "N_Del", u("حذف"), Qt::Key_F6, [this] { deleteParty(); });
    addCommand(PopupMenu_Moshtari, rowPlaces, "N_Edit", u("ويرايش"), Qt::Key_F7, [this] { editParty(); });
    addCommand(PopupMenu_Moshtari, rowPlaces, "N_Save", u("ذخيره"), Qt::Key_F8, [this] { saveParty(); });
    addCommand(PopupMenu_Moshtari, rowPlaces, "N_Cancel", u("انصراف"), Qt::Key_F9, [this] { cancelParty(); });
    PopupMenu_Moshtari->addSeparator();
    addCommand(PopupMenu_Moshtari, window, "N_Ersal_SMS", "SMS", QKeySequence(Qt::ALT | Qt::Key_S),
               [this] { sendTextMessage(); });
    addCommand(PopupMenu_Moshtari, window, "N_Print_List", u("چاپ ليست اشخاص"), QKeySequence(Qt::ALT | Qt::Key_P),
               [this] { printList(); });
    addCommand(PopupMenu_Moshtari, window, "N_Save_Grid", u("ذخيره ترتيب نمايش فيلدهاي ليست"), {},
               [this] { saveGridLayout(); });
    addCommand(PopupMenu_Moshtari, window, "N_Make_Mobile_List", u("ايجاد فايل متن شماره موبايل مشتريان"), {},
               [this] { makeMobileList(); });
    for (QWidget* w : rowPlaces) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [w, PopupMenu_Moshtari](const QPoint& p) { PopupMenu_Moshtari->popup(w->mapToGlobal(p)); });
    }

    // Enter or a double-click picks a party by closing the window: closeEvent hands the current
    // one back.
    connect(DBGrid1, &PartyGrid::activated, this, [this] { close(); });
    connect(DBGrid1, &PartyGrid::rowChanged, this, [this] {
        // While rows are being replaced the cursor passes over other rows; taking a key from it
        // then would overwrite the one the list is to land on.
        if (m_reading) return;
        if (const int r = DBGrid1->QTableWidget::currentRow(); r >= 0) m_list.setKey(DBGrid1->codeAt(r));
        rowMoved();
    });
    // The title sort keeps the party shown current wherever it puts him.
    connect(DBGrid1, &PartyGrid::sorted, this, [this] {
        m_list.setTitleSort(DBGrid1->sortedColumn(), !DBGrid1->sortedAscending());
        landOn(m_list.land(listRows()));
    });
    // rowMoved loads the picture only while the detail page is open, so turning to that page has
    // to load it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { if (detailShowing()) showPicture(); });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(buildSearch());
    lay->addWidget(PageControl1, 1);
    resize(1100, 720);

    reloadChoices();
    setEditable(false);
    state.Code_Moshtari_Entekhabi = 0;
    PageControl1->setCurrentIndex(0);
    showList(std::nullopt, Landing::First);
}

// One QAction serves both the menu and the key. With WidgetWithChildrenShortcut the key works
// while the focus is in one of the places or in a child of it, so a command placed on the window
// itself works from all its boxes. An empty key leaves a menu entry without a shortcut.
void TF_Moshtari::addCommand(QMenu* menu, const QList<QWidget*>& places, const char* name, const QString& caption,
                             const QKeySequence& key, const std::function<void()>& f) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, f);
    menu->addAction(a);
    for (QWidget* w : places) w->addAction(a);
}

// Makes one widget per entry of fields and files it in m_boxes under its column for later
// look-ups. A flag carries its caption itself, a choice gets a button as its caption, and the
// others get a label.
void TF_Moshtari::buildDetail(QWidget* page) {
    auto* grid = new QGridLayout;
    int i = 0;
    for (const Field& f : fields()) {
        QWidget* w = nullptr;
        QWidget* caption = nullptr;
        switch (f.kind) {
        case Field::Flag: w = new QCheckBox(u(f.caption)); break;
        case Field::Choice: {
            w = new QComboBox;
            // The class and occupation buttons open their lists (administrators only).
            auto* b = new QPushButton(QString::fromUtf8(f.caption) + ":");
            const bool tabagheh = QString::fromLatin1(f.column) == "code_tabagheh";
            b->setObjectName(tabagheh ? "BB_Tabagheh" : "BB_Job");
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, tabagheh] { openCodeList(tabagheh ? "TF_Tabagheh" : "TF_job"); });
            caption = b;
            break;
        }
        default: {
            auto* e = new QLineEdit;
            e->setMaxLength(f.maxLength);
            w = e;
        }
        }
        w->setObjectName(f.objectName);
        w->installEventFilter(this);
        m_boxes.insert(QString::fromLatin1(f.column), w);
        if (!caption && f.kind != Field::Flag) caption = new QLabel(u(f.caption));
        // Two fields share a row, each with a caption column and a box column: i = 5 gives row 2
        // and col 2, so the caption stands in column 2 and the box in column 3.
        const int row = i / 2, col = (i % 2) * 2;
        if (caption) grid->addWidget(caption, row, col);
        grid->addWidget(w, row, col + 1);
        ++i;
    }
    L_User = new QLabel;
    L_User->setObjectName("L_User");
    // i now equals the number of fields, 35. The last one sits in row 34 / 2 = 17, and 35 / 2 + 1
    // = 18 is the next free row.
    grid->addWidget(new QLabel(u("كاربر :")), i / 2 + 1, 0);
    grid->addWidget(L_User, i / 2 + 1, 1);

    // Add, delete, edit, save, cancel, and the two text-message buttons.
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, const std::function<void()>& f) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        buttons->addWidget(b);
    };
    button("SB_Add", u("اضافه (F5)"), [this] { addParty(); });
    button("SB_Del", u("حذف (F6)"), [this] { deleteParty(); });
    button("SB_Edit", u("ويرايش (F7)"), [this] { editParty(); });
    button("SB_Save", u("ذخيره (F8)"), [this] { saveParty(); });
    button("SB_Cancel", u("انصراف (F9)"), [this] { cancelParty(); });
    button("BB_SMS_Mobil", "SMS", [this] { sendTextMessage(); });
    button("BB_SMS", "SMS", [this] { sendTextMessage(); });

    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setFixedSize(180, 220);
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    // The box hides while a party is being added; it keeps its place, so the boxes beside it
    // do not move under the user's pointer between adding and browsing.
    QSizePolicy keepPlace = Image1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    Image1->setSizePolicy(keepPlace);
    auto* pictureMenu = new QMenu(this);
    pictureMenu->setObjectName("PopupMenu_Picture");
    auto* addPic = pictureMenu->addAction(u("اضافه تصوير"));
    addPic->setObjectName("N_Add_Picture");
    connect(addPic, &QAction::triggered, this, [this] { addPicture(); });
    auto* delPic = pictureMenu->addAction(u("حذف تصوير"));
    delPic->setObjectName("N_Del_Picture");
    connect(delPic, &QAction::triggered, this, [this] { deletePicture(); });
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this, pictureMenu](const QPoint& p) { pictureMenu->popup(Image1->mapToGlobal(p)); });

    auto* side = new QVBoxLayout;
    side->addWidget(Image1);
    side->addStretch();
    // The boxes scroll on a screen too short for all of them; the command buttons stay in
    // sight under them.
    auto* boxes = new QWidget;
    auto* body = new QHBoxLayout(boxes);
    body->addLayout(grid, 1);
    body->addLayout(side);
    auto* scroll = new QScrollArea;
    scroll->setObjectName("SB_Boxes");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(boxes);
    auto* lay = new QVBoxLayout(page);
    lay->addWidget(scroll, 1);
    lay->addLayout(buttons);
}

// Builds the search panel and records its boxes twice: m_search maps a part name to its line edit,
// and m_searchOrder keeps the order in which Enter walks them. The part names must match those
// searchBoxes asks for, since it uses the found pointer without a check.
QWidget* TF_Moshtari::buildSearch() {
    auto* area = new QGroupBox(u("[ جستجو ]"));
    area->setObjectName("GB_Search");
    auto* grid = new QGridLayout(area);
    int i = 0;
    auto place = [&](const QString& caption, QWidget* w) {
        // Four pairs of caption and box share a row: the sixth box has i = 5, so it takes row 1,
        // columns 2 and 3.
        grid->addWidget(new QLabel(caption), i / 4, (i % 4) * 2);
        grid->addWidget(w, i / 4, (i % 4) * 2 + 1);
        w->installEventFilter(this);
        m_searchOrder << w;
        ++i;
    };
    auto text = [&](const char* part, const char* name, const char* caption, int maxLength = 50) {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        m_search.insert(part, e);
        place(u(caption), e);
    };
    text("name", "E_S_Name", "نام :");
    text("tel", "E_S_Tel", "تلفن :");
    text("fax", "E_S_Fax", "فاكس :");
    text("mobil", "E_S_Mobil", "موبايل :");
    text("email", "E_S_Email", "ايميل :");
    text("web", "E_S_Web", "وب :");
    text("address1", "E_S_Address1", "آدرس 1 :");
    text("address2", "E_S_Address2", "آدرس 2 :");
    text("code_meli", "E_S_Code_Meli", "كد ملي :");
    text("sharh", "E_S_Sharh", "شرح :");
    text("daraje", "E_S_Daraje", "نوع :", 3);
    DBLCB_Tabagheh = new QComboBox;
    DBLCB_Tabagheh->setObjectName("DBLCB_S_Tabagheh");
    place(u("طبقه :"), DBLCB_Tabagheh);
    text("birth_from", "E_S_Tavalod_Az", "تولد از :", 10);
    text("birth_to", "E_S_Tavalod_Ta", "تا :", 10);
    text("tarikh_from", "E_S_Tarikh_Az", "ثبت از :", 10);
    text("tarikh_to", "E_S_Tarikh_Ta", "تا :", 10);
    text("code", "E_S_Code", "كد :", 18);
    DBLCB_Job = new QComboBox;
    DBLCB_Job->setObjectName("DBLCB_S_Job");
    place(u("شغل :"), DBLCB_Job);

    auto* buttons = new QHBoxLayout;
    BB_Search = new QPushButton(u("جستجو"));
    BB_Search->setObjectName("BB_Search");
    auto* BB_All = new QPushButton(u("نمايش همه موارد"));
    BB_All->setObjectName("BB_All");
    auto* BB_Print = new QPushButton(u("چاپ ليست اشخاص"));
    BB_Print->setObjectName("BB_Print_List");
    for (QPushButton* b : {BB_Search, BB_All, BB_Print}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    m_searchOrder << BB_Search;
    connect(BB_Search, &QPushButton::clicked, this, [this] {
        if (runSearch() && !DBGrid1->rows().empty()) DBGrid1->setFocus();
    });
    connect(BB_All, &QPushButton::clicked, this, [this] { showAll(); });
    connect(BB_Print, &QPushButton::clicked, this, [this] { printList(); });
    grid->addLayout(buttons, i / 4 + 1, 0, 1, 8);
    return area;
}

// Each list is read once and fills both the search box and the detail box. What was selected is
// kept where it still exists, so this can run during an edit.
void TF_Moshtari::reloadChoices() {
    const auto classes = accounts::parties::patientClasses(m_state);
    const auto jobs = accounts::parties::patientJobs(m_state);
    fillChoice(DBLCB_Tabagheh, classes);
    fillChoice(DBLCB_Job, jobs);
    fillChoice(qobject_cast<QComboBox*>(box("code_tabagheh")), classes);
    fillChoice(qobject_cast<QComboBox*>(box("code_job")), jobs);
}

void TF_Moshtari::openCodeList(const QString& window) {
    if (!m_state.Program_admin) return;
    modules::openNamedWindow(window, m_state, this);
    reloadChoices();
}

bool TF_Moshtari::detailShowing() const { return PageControl1->currentIndex() == 1; }

// Runs a command and turns what it throws into a message. An InputError leaves m_pending alone, so
// the user can correct the box and save again. A StaleRowError ends the edit and reads the list
// anew. A DbError goes to the ErrorHandler, or is told here when there is none.
void TF_Moshtari::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const StaleRowError& e) {
        tell(e.message());
        // The party as it is now, in the list the user was working in.
        std::optional<qint64> code;
        // Taken before the reset, which drops the row. With no edit open, as in a delete, the code
        // stays empty and reshow relies on the key the list already has.
        if (m_pending) code = m_pending->value("code_moshtari").toLongLong();
        m_pending.reset();
        setEditable(false);
        reshow(code);
    } catch (const InputError& e) {
        tell(e.message());
    } catch (const DbError& e) {
        if (ErrorHandler* h = ErrorHandler::instance()) h->handle(e);
        else tell(e.message());
    }
}

void TF_Moshtari::fillBoxes(const accounts::parties::PartyRow& row) {
    for (const Field& f : fields()) {
        QWidget* w = box(QString::fromLatin1(f.column));
        const QVariant v = row.value(QString::fromLatin1(f.column));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(f.kind == Field::Amount ? Money::fromVariant(v).toDisplayText() : v.toString());
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setChecked(v.toLongLong() != 0);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setCurrentIndex(std::max(0, c->findData(v.toLongLong())));
        }
    }
    const qint64 user = row.value("code_user").toLongLong();
    L_User->setText(user > 0 ? codeName(*m_state.db, "users", "code_user", "name_user", user)
                             : QString());
}

// Writes the boxes over what the row already holds, so columns without a box, such as code_user,
// and the Shown ones keep the values they came with. Throws when the party code or the kind is not
// a whole number.
void TF_Moshtari::collect(accounts::parties::PartyRow& row) const {
    for (const Field& f : fields()) {
        if (f.kind == Field::Shown) continue;
        const QString column = QString::fromLatin1(f.column);
        QWidget* w = box(column);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString t = e->text();
            if (f.kind == Field::Amount) row.insert(column, Money::parse(t).toVariant());
            else if (column == "code_moshtari" || column == "daraje") {
                bool ok = true;
                // A blank box counts as 0. Other text that is no whole number is refused with the
                // caption in the message and the column passed along.
                const qint64 n = t.trimmed().isEmpty() ? 0 : clinic::text::wholeNumber(t, &ok);
                if (!ok) throw InputError(u(" عدد وارد نماييد : ") + u(f.caption), column);
                row.insert(column, n);
            } else row.insert(column, t);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            row.insert(column, c->isChecked() ? 1 : 0);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            row.insert(column, chosen(c));
        }
    }
}

// Opens or locks the boxes. It reads m_pending to decide on the code box, so m_pending has to be
// set before a call with true: a new party's code can be typed, a stored party's cannot.
void TF_Moshtari::setEditable(bool on) {
    for (const Field& f : fields()) {
        QWidget* w = box(QString::fromLatin1(f.column));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The code of a stored party stays: the ledger and the warehouse refer to it.
            const bool codeOfStored =
                QString::fromLatin1(f.column) == "code_moshtari" && m_pending && accounts::parties::storedCode(*m_pending) > 0;
            e->setReadOnly(!on || f.kind == Field::Shown || codeOfStored);
        } else if (w) {
            w->setEnabled(on);
        }
    }
    DBGrid1->setEnabled(!on);
}

// Puts another list in the grid and lands on its first or last party. Rows already fetched come in
// through read and are not queried again. The clause is kept in m_listed, so later readings repeat
// the same search; without one the whole table is read.
void TF_Moshtari::showList(std::optional<accounts::registers::Clause> where, Landing at, std::optional<Rows> read,
                           const QString& countCaption) {
    m_listed = std::move(where);
    m_list.show({}, m_listed ? QStringLiteral("name_moshtari, code_moshtari") : QStringLiteral("code_moshtari"));
    {
        // setRows moves the cursor to the first row and emits rowChanged. Muted here, so the form
        // is filled once, by landOn below.
        const QScopedValueRollback hold(m_reading, true);
        DBGrid1->setRows(read ? std::move(*read) : readListed());
    }
    const int rows = int(DBGrid1->rows().size());
    if (!countCaption.isEmpty()) setWindowTitle(countCaption + QString::number(rows));
    // An empty list gives no key either way, since codeAt(0) and codeAt(-1) both lie outside the
    // rows. With 5 rows, Last asks for row 4.
    m_list.setKey(DBGrid1->codeAt(at == Landing::First ? 0 : rows - 1));
    landOn(m_list.land(listRows()));
}

// Reads the same list again, with its search and title sort, and puts the cursor on the row m_list
// answers with. reloadRows itself leaves no row current, so landOn has to follow.
void TF_Moshtari::reshow(std::optional<qint64> written) {
    // A party written outside the list (or a new one refused): the list stays on the party
    // the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [this] {
        const QScopedValueRollback hold(m_reading, true);
        DBGrid1->reloadRows(readListed());
    });
    landOn(row);
}

Rows TF_Moshtari::readListed() const {
    return m_listed ? accounts::parties::search(*m_state.db, *m_listed) : accounts::parties::everyParty(*m_state.db);
}

// The functions ask the grid when they are called, not when they are made, so after a reload they
// answer from the new rows.
ShownList::Rows TF_Moshtari::listRows() const {
    return {[this](qint64 code) { return DBGrid1->rowOf(code); }, [this](int row) { return DBGrid1->codeAt(row); }};
}

// The signal of the moving cursor is muted and rowMoved is called outright, so the form is filled
// once even when the cursor already stood on that row.
void TF_Moshtari::landOn(int row) {
    {
        const QScopedValueRollback hold(m_reading, true);
        ui::showListRow(DBGrid1, row);
    }
    // The landed party shows in the form; with none the form is empty.
    rowMoved();
}

// Finds the party by the key in m_list, not by the grid's cursor, so the answer stays right when
// rows change places. The pointer leads into the grid's own rows and must not be kept across a new
// reading or a sort.
const Row* TF_Moshtari::currentParty() const {
    const std::optional<qint64> key = m_list.key();
    const int r = key ? DBGrid1->rowOf(*key) : -1;
    return r >= 0 ? &DBGrid1->rows()[size_t(r)] : nullptr;
}

// An open add or edit owns the boxes, so nothing is filled over what the user has typed. That is
// why saving and cancelling reset m_pending before they get here.
void TF_Moshtari::rowMoved() {
    if (m_pending) return;
    const Row* r = currentParty();
    if (!r) {
        fillBoxes({});
        return;
    }
    fillBoxes(accounts::parties::editedParty(m_state, *r));
    if (r->integer("code_moshtari") > 0) {
        setWindowTitle(accounts::parties::rowCaption(int(DBGrid1->rows().size()), *r));
        if (detailShowing()) showPicture();
    }
}

void TF_Moshtari::showPicture() {
    // A party being added has no picture yet: the box stays hidden until it is stored.
    if (m_pending && accounts::parties::storedCode(*m_pending) <= 0) return;
    const Row* r = currentParty();
    const qint64 code = m_pending ? m_pending->value("code_moshtari").toLongLong() : r ? r->integer("code_moshtari") : 0;
    const QString file = accounts::parties::pictureToShow(m_state, code);
    // With neither the party's picture nor the default one the box is emptied: left as it
    // was, it would show the previous party's face beside this party's name.
    if (file.isEmpty()) Image1->clear();
    else Image1->setPixmap(QPixmap(file));
    Image1->setVisible(true);
}

void TF_Moshtari::addParty() {
    guarded([&] {
        if (m_pending) return;
        accounts::parties::requireRight(m_state, accounts::parties::Action::Add);
        if (!ask(accounts::parties::texts::AddQuestion)) return;
        PageControl1->setCurrentIndex(1);
        // Has to come before m_pending is set, since rowMoved does nothing afterwards. It also
        // decides which party is shown again if the add is cancelled: the last of the whole list.
        showList(std::nullopt, Landing::Last);
        m_pending = accounts::parties::newParty(*m_state.db, m_state);
        fillBoxes(*m_pending);
        setEditable(true);
        Image1->setVisible(false);
        box("code_moshtari")->setFocus();
    });
}

void TF_Moshtari::editParty() {
    guarded([&] {
        if (m_pending) return;
        accounts::parties::requireRight(m_state, accounts::parties::Action::Edit);
        const Row* r = currentParty();
        if (!r) return;
        if (!ask(accounts::parties::texts::EditQuestion) || !ask(accounts::parties::texts::NotInTransactionsQuestion)) return;
        // The row as it is now, so the edit is written over the version it shows.
        const Rows now = accounts::parties::oneParty(*m_state.db, r->integer("code_moshtari"));
        // No row means the party has gone since the list was read; guarded tells the user and
        // reads the list again.
        if (now.empty()) throw StaleRowError(rowversion::staleMessage());
        PageControl1->setCurrentIndex(1);
        m_pending = accounts::parties::editedParty(m_state, now.front());
        fillBoxes(*m_pending);
        setEditable(true);
        box("tel")->setFocus();
    });
}

void TF_Moshtari::deleteParty() {
    guarded([&] {
        if (m_pending) return;
        accounts::parties::requireRight(m_state, accounts::parties::Action::Delete);
        const Row* r = currentParty();
        if (!r) return;
        if (!ask(accounts::parties::texts::DeleteQuestion) || !ask(accounts::parties::texts::NotInTransactionsQuestion)) return;
        // This is the version the list was read with, not a fresh one, and it goes to remove with
        // the code. A row without that column sends none.
        std::optional<qint64> version;
        if (r->has(rowversion::Column)) version = r->integer(rowversion::Column);
        const auto outcome = accounts::parties::remove(*m_state.db, m_state, r->integer("code_moshtari"), version);
        if (outcome == accounts::parties::DeleteOutcome::InUse) {
            tell(lookups::kRefusedInUse);
            return;
        }
        // The list stays, on the row that took the party's place.
        reshow();
    });
}

// Returns true only once the row is stored and shown. The boxes are collected into a copy, so when
// a value is refused m_pending and the open boxes stay as they were and the user can go on.
bool TF_Moshtari::saveParty() {
    if (!m_pending) return false;
    bool saved = false;
    guarded([&] {
        accounts::parties::PartyRow row = *m_pending;
        collect(row);
        const qint64 code = accounts::parties::store(*m_state.db, m_state, row);
        // Ended before reshow, because rowMoved and showPicture act differently while a row is
        // pending. The list then lands on the code that store returned.
        m_pending.reset();
        setEditable(false);
        reshow(code);
        Image1->setVisible(true);
        showPicture();
        saved = true;
    });
    return saved;
}

// Nothing is written while the boxes are open, so dropping m_pending undoes the edit; rowMoved
// fills the boxes again from the listed row.
void TF_Moshtari::cancelParty() {
    if (!m_pending) return;
    m_pending.reset();
    setEditable(false);
    Image1->setVisible(true);
    rowMoved();
}

accounts::parties::RegisterSearch TF_Moshtari::searchBoxes() const {
    auto t = [this](const char* part) { return m_search.value(part)->text(); };
    accounts::parties::RegisterSearch s;
    s.name = t("name");
    s.tel = t("tel");
    s.fax = t("fax");
    s.mobil = t("mobil");
    s.email = t("email");
    s.web = t("web");
    s.address1 = t("address1");
    s.address2 = t("address2");
    s.codeMeli = t("code_meli");
    s.sharh = t("sharh");
    s.daraje = t("daraje");
    s.birthFrom = t("birth_from");
    s.birthTo = t("birth_to");
    s.tarikhFrom = t("tarikh_from");
    s.tarikhTo = t("tarikh_to");
    s.code = t("code");
    s.codeJob = chosen(DBLCB_Job);
    s.codeTabagheh = chosen(DBLCB_Tabagheh);
    return s;
}

// Returns true when a new list is in place, even an empty one. The clause and the query run before
// the grid is touched, so a refused box or a failed query leaves the old list standing.
bool TF_Moshtari::runSearch() {
    if (m_pending) return false;
    bool done = false;
    guarded([&] {
        const accounts::registers::Clause where = accounts::parties::registerClause(searchBoxes());
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Rows rows;
        try {
            rows = accounts::parties::search(*m_state.db, where);
        } catch (...) {
            // Override cursors stack, so the wait cursor has to come off on this path too before
            // the error goes on to guarded.
            QGuiApplication::restoreOverrideCursor();
            throw;
        }
        QGuiApplication::restoreOverrideCursor();
        PageControl1->setCurrentIndex(0);
        showList(where, Landing::First, std::move(rows));
        // Set after showList, because landing on a party puts his own caption in the title and
        // would replace the count.
        setWindowTitle(accounts::parties::texts::FoundCaption + QString::number(DBGrid1->rows().size()));
        done = true;
    });
    return done;
}

void TF_Moshtari::showAll() {
    if (m_pending) return;
    for (QLineEdit* e : std::as_const(m_search)) e->clear();
    DBLCB_Tabagheh->setCurrentIndex(0);
    DBLCB_Job->setCurrentIndex(0);
    if (!ask(accounts::parties::texts::ShowAllQuestion)) return;
    // The count of all, then the landing on the last row names that row.
    showList(std::nullopt, Landing::Last, std::nullopt, accounts::parties::texts::AllCaption);
    DBGrid1->setFocus();
}

void TF_Moshtari::makeMobileList() {
    if (!m_state.Program_admin) {
        tell(accounts::parties::texts::NoRight);
        return;
    }
    if (!ask(accounts::parties::texts::MobileListQuestion)) return;
    PageControl1->setCurrentIndex(0);
    // The rows handed over are those in the grid, in their present order, so an earlier search
    // narrows the list.
    tell(accounts::parties::writeMobileList(*m_state.db, m_state, DBGrid1->rows()).message);
}

void TF_Moshtari::saveGridLayout() {
    tell(grid::saveColumnLayout(m_state, *DBGrid1->horizontalHeader(), "Moshtari").message);
}

void TF_Moshtari::printList() {
    guarded([&] {
        const QString onvan = settingText(*m_state.db, "setting", "onvan");
        report::showReport(accounts::parties::ListTemplate, accounts::parties::listPrintData(DBGrid1->rows(), onvan));
    });
}

// Takes the number from the listed row, not from the box, so a mobile typed in an open edit is not
// used until it is saved. The number goes both into the shared messaging state and into the
// arguments; with no party it is empty.
void TF_Moshtari::sendTextMessage() {
    if (!m_state.right("ab_send_sms")) {
        tell(accounts::parties::texts::NoRight);
        return;
    }
    const Row* r = currentParty();
    const QString mobile = r ? r->text("Mobil") : QString();
    m_state.messaging.Ersal_SMS_Mobile = mobile;
    m_state.messaging.Ersal_SMS_MSG = QString();
    if (modules::hasHook("TF_MainTSMS")) modules::callHook("TF_MainTSMS", m_state, {mobile, QString()});
    else modules::openNamedWindow("TF_MainTSMS", m_state, this, {mobile, QString()});
}

void TF_Moshtari::addPicture() {
    const Row* r = currentParty();
    // An open add or edit counts as code 0, so a picture is refused until that has been saved or
    // cancelled.
    const qint64 code = m_pending ? 0 : r ? r->integer("code_moshtari") : 0;
    if (code <= 0) {
        tell(accounts::parties::texts::NoPartyForPicture);
        return;
    }
    if (!ask(accounts::parties::texts::AddPictureQuestion)) return;
    const QString file = choosePicture();
    if (file.isEmpty()) return;
    guarded([&] {
        accounts::parties::addPicture(m_state, code, file);
        showPicture();
    });
}

void TF_Moshtari::deletePicture() {
    const Row* r = currentParty();
    if (!r || m_pending) return;
    if (!accounts::parties::deletePicture(m_state, r->integer("code_moshtari"))) return;
    tell(accounts::parties::texts::PictureDeleted);
    Image1->clear();
    // Shown again after the deletion, because the default picture may take the place of the
    // deleted one.
    showPicture();
}

// Enter in an empty search box moves the focus to the next one in m_searchOrder; in a filled one
// it runs the search. The widget must be a combo box or a line edit, because its text is read
// through an unchecked cast; eventFilter keeps the buttons out.
void TF_Moshtari::searchEnter(QWidget* w) {
    const int at = int(m_searchOrder.indexOf(w));
    auto next = [&] {
        if (at >= 0 && at + 1 < m_searchOrder.size()) m_searchOrder[at + 1]->setFocus();
    };
    const bool filled = qobject_cast<QComboBox*>(w) ? chosen(qobject_cast<QComboBox*>(w)) > 0
                                                     : !qobject_cast<QLineEdit*>(w)->text().trimmed().isEmpty();
    if (!filled) {
        next();
        return;
    }
    // Only a line edit passes the focus on to the found rows; a combo box keeps it.
    if (runSearch() && !DBGrid1->rows().empty() && qobject_cast<QLineEdit*>(w)) DBGrid1->setFocus();
}

// Watches two sets of boxes. The search boxes bring up the list page and change colour on focus,
// and answer Enter. The box of code_tafzil gets its text worked out when the user enters it during
// an add or edit.
bool TF_Moshtari::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && m_searchOrder.contains(w)) {
        if (e->type() == QEvent::FocusIn) {
            PageControl1->setCurrentIndex(0);
            if (!qobject_cast<QPushButton*>(w)) display::colourBox(w, Qt::white);
        } else if (e->type() == QEvent::FocusOut) {
            display::colourBox(w, QColor());
        } else if (e->type() == QEvent::KeyPress && !qobject_cast<QPushButton*>(w)) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                searchEnter(w);
                return true;
            }
        }
    } else if (w && w == box("code_tafzil") && m_pending && display::userEntered(e)) {
        auto* t = qobject_cast<QLineEdit*>(w);
        bool ok = false;
        const qint64 code = clinic::text::wholeNumber(qobject_cast<QLineEdit*>(box("code_moshtari"))->text(), &ok);
        // Works from the text now in the box and the party code as typed, or 0 when that is not a
        // whole number.
        t->setText(accounts::parties::tafzilOnEntry(t->text(), ok ? code : 0));
    }
    return QWidget::eventFilter(o, e);
}

void TF_Moshtari::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The name has to match the one saveGridLayout saves under, or the saved layout is not found.
    grid::loadColumnLayout(*DBGrid1->horizontalHeader(), "Moshtari");
}

// However the window closes, the party in view is handed back once: m_closing keeps a second close
// event from writing to the state again. With no party in view, handBackRow hands back an empty
// choice.
void TF_Moshtari::closeEvent(QCloseEvent* e) {
    if (!m_closing) {
        m_closing = true;
        accounts::parties::handBackRow(m_state, currentParty());
    }
    QWidget::closeEvent(e);
}

}  // namespace clinic::accounts
