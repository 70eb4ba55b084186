/*
 * Runs the image bank window: a search panel, a list of rows, the current picture, and a panel of
 * fields. Each list is stored with a function that fetches it again, so saving, deleting, linking
 * or importing can refresh whatever the user was looking at. A mode separates browsing, where the
 * panel follows the current row, from adding and editing, where it shows a draft and the list is
 * locked. Database work goes through the bank, prints through the print helper, and camera imports
 * run in the background and report back through a signal.
 */
#include "patients/image_bank_ui/TF_Bimaran_Image.h"
#include "patients/image_bank/ImageBankTexts.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/date/PartialDate.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/camera/BackgroundImport.h"
#include "patients/camera/CameraProgram.h"
#include "patients/camera/StoredPicture.h"
#include "patients/clinical_ui/Prompts.h"
#include "core/lookup/LookupCombo.h"
#include "patients/registry_ui/PatientWindows.h"
#include "records/lookup/RecordLookups.h"

#include "core/state/Paths.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace clinic::patients::imagebank {

namespace {

const QString PictureFilter = QStringLiteral("JPEG Image File (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)");

QLineEdit* lineEdit(QWidget* parent, const QString& name, int width = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width) e->setMaximumWidth(width);
    return e;
}

QLineEdit* digitBox(QWidget* parent, const QString& name, int width) {
    QLineEdit* e = lineEdit(parent, name, width);
    display::takeDigitsOnly(e);
    return e;
}

display::DateBox* dateBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    e->setMaximumWidth(100);
    return e;
}

// Seconds typed into a timer box: a whole number up to a day, else none (the caller tells).
std::optional<qint64> typedSeconds(const QString& typed) {
    try {
        // The upper limit of one day also protects the timers, which take milliseconds as an int:
        // 86400 seconds become 86,400,000, well within range. Blank, negative and larger values
        // end in nullopt like text that is no number.
        const std::optional<qint64> v = clinic::text::readInteger(typed, {});
        if (v && *v >= 0 && *v <= 86400) return v;
    } catch (const InputError&) {
    }
    return std::nullopt;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

QTableWidgetItem* cell(const QString& text) {
    auto* i = new QTableWidgetItem(text);
    // The editable flag is left out, so a double click on the tick column reaches
    // gridDoubleClicked without opening a cell editor.
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

}  // namespace

// One set of replacements shared by all windows of this class. A hook that is not set leaves the
// normal dialog or window in use.
TF_Bimaran_Image::Hooks& TF_Bimaran_Image::hooks() {
    static Hooks h;
    return h;
}

TF_Bimaran_Image::TF_Bimaran_Image(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db), m_bank(*state.db, state), m_prints(*state.db, state) {
    setObjectName("TF_Bimaran_Image");
    setWindowTitle(texts::Caption);
    setLayoutDirection(Qt::RightToLeft);
    // The order matters: buildMenu attaches the context menu to the widgets that build has
    // created, and setMode enables or disables those same widgets. The first list comes last,
    // because showing it needs the grid, the picture and Browse mode.
    build();
    buildMenu();
    setMode(Mode::Browse);
    // Admission hands its visit over; every other caller the patient (0 or less: none).
    if (!takeHandOver()) {
        const qint64 code = m_state.Code_Bimar_Entekhabi;
        if (code > 0) E_Code_Bimar->setText(QString::number(code));
        // The list and its reload function use the same code, copied into the lambda, so a later
        // change of the shared selection does not change what this list refreshes to.
        setList(m_bank.opening(code), [this, code] { return m_bank.opening(code); });
    }
}

// No posted events are delivered from here: the window is being deleted by one of them, and
// its frame's own deletion, posted beside it, would delete it a second time. A running import
// tells nothing to a window that is going; the import object, a child, waits for its worker
// when it is deleted with the window.
TF_Bimaran_Image::~TF_Bimaran_Image() {
    if (m_import) disconnect(m_import, nullptr, this, nullptr);
}

void TF_Bimaran_Image::build() {
    auto* root = new QVBoxLayout(this);

    // The search panel.
    auto* search = new QWidget(this);
    search->setObjectName("Panel_Search");
    auto* s = new QHBoxLayout(search);
    auto* pickS = button(search, "BB_Select_Code_Bimar_S", QStringLiteral("بيمار:"));
    E_Code_Bimar = digitBox(search, "E_Code_Bimar", 90);
    E_Code_Bimeh = digitBox(search, "E_Code_Bimeh", 60);
    E_Code_Bakhsh = digitBox(search, "E_Code_Bakhsh", 60);
    E_Code_Pezeshk = digitBox(search, "E_Code_Pezeshk", 60);
    E_Sharh = lineEdit(search, "E_Sharh");
    E_Tarikh_From = dateBox(search, "E_Tarikh_From", QStringLiteral("از تاريخ"));
    E_Tarikh_To = dateBox(search, "E_Tarikh_To", QStringLiteral("تا"));
    // Only the first bound is filled, so a search with the boxes untouched asks for that single
    // working day.
    E_Tarikh_From->setText(m_state.Program_Tarikh);
    auto* searchButton = button(search, "BB_Report", QStringLiteral("جستجو"), QStringLiteral("جستجو و گزارش مديريتي"));
    s->addWidget(pickS);
    s->addWidget(E_Code_Bimar);
    s->addWidget(caption(search, QStringLiteral("بيمه")));
    s->addWidget(E_Code_Bimeh);
    s->addWidget(caption(search, QStringLiteral("بخش")));
    s->addWidget(E_Code_Bakhsh);
    s->addWidget(caption(search, QStringLiteral("پزشك")));
    s->addWidget(E_Code_Pezeshk);
    s->addWidget(caption(search, QStringLiteral("شرح")));
    s->addWidget(E_Sharh);
    s->addWidget(caption(search, QStringLiteral("از تاريخ")));
    s->addWidget(E_Tarikh_From);
    s->addWidget(caption(search, QStringLiteral("تا")));
    s->addWidget(E_Tarikh_To);
    s->addWidget(searchButton);
    root->addWidget(search);
    connect(pickS, &QPushButton::clicked, this, &TF_Bimaran_Image::pickSearchPatient);
    connect(searchButton, &QPushButton::clicked, this, &TF_Bimaran_Image::Jostejo_Tasavir);
    // Enter in an empty patient box does nothing; a search without a patient is started from the
    // button or the menu.
    connect(E_Code_Bimar, &QLineEdit::returnPressed, this, [this] {
        if (!E_Code_Bimar->text().trimmed().isEmpty()) Jostejo_Tasavir();
    });

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // The list.
    DBG_Bimaran_Image = new QTableWidget(0, 4, this);
    DBG_Bimaran_Image->setObjectName("DBG_Bimaran_Image");
    DBG_Bimaran_Image->setHorizontalHeaderLabels({QStringLiteral("كد"), QStringLiteral("S"), QStringLiteral("كد بيمار"),
                                                  QStringLiteral("تاريخ")});
    DBG_Bimaran_Image->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Bimaran_Image->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Bimaran_Image->verticalHeader()->hide();
    DBG_Bimaran_Image->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // As wide as its four columns: the date must not hide behind a scroll bar.
    DBG_Bimaran_Image->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    DBG_Bimaran_Image->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBG_Bimaran_Image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    body->addWidget(DBG_Bimaran_Image);
    // Moving between columns of one row also fires this signal; the row test avoids reading the
    // same picture from the database again.
    connect(DBG_Bimaran_Image, &QTableWidget::currentCellChanged, this, [this](int row, int, int prev, int) {
        if (row != prev) Show_Image_Bimar();
    });
    connect(DBG_Bimaran_Image, &QTableWidget::cellDoubleClicked, this, &TF_Bimaran_Image::gridDoubleClicked);

    // The picture, and the visits of the visit link over it.
    m_middle = new QStackedWidget(this);
    m_middle->setObjectName("Panel_Middle");
    ScrollBox1 = new QScrollArea(m_middle);
    ScrollBox1->setObjectName("ScrollBox1");
    Image_Bimar = new QLabel(ScrollBox1);
    Image_Bimar->setObjectName("Image_Bimar");
    Image_Bimar->setAlignment(Qt::AlignCenter);
    Image_Bimar->installEventFilter(this);
    ScrollBox1->setWidget(Image_Bimar);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // The stretched picture follows the box's size.
    ScrollBox1->viewport()->installEventFilter(this);
    DBG_Morajeat = new QTableWidget(0, 4, m_middle);
    DBG_Morajeat->setObjectName("DBG_Morajeat");
    DBG_Morajeat->setHorizontalHeaderLabels({QStringLiteral("کد"), QStringLiteral("تاریخ"), QStringLiteral("درمان"),
                                             QStringLiteral("کد درمان")});
    DBG_Morajeat->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Morajeat->verticalHeader()->hide();
    DBG_Morajeat->installEventFilter(this);
    // A double click only goes back to the picture. The link itself is made by Enter, which
    // eventFilter passes to visitChosen.
    connect(DBG_Morajeat, &QTableWidget::cellDoubleClicked, this, [this] { m_middle->setCurrentWidget(ScrollBox1); });
    // The picture page is added first, and a QStackedWidget shows its first page until told
    // otherwise.
    m_middle->addWidget(ScrollBox1);
    m_middle->addWidget(DBG_Morajeat);
    body->addWidget(m_middle, 1);

    // The right panel: the current row.
    Panel_Right = new QWidget(this);
    Panel_Right->setObjectName("Panel_Right");
    auto* g = new QGridLayout(Panel_Right);
    auto* pick = button(Panel_Right, "BB_Select_Code_Bimar", QStringLiteral("بيمار:"));
    DBE_code_bimar = digitBox(Panel_Right, "DBE_code_bimar", 100);
    L_Name_Bimar = new QLabel(Panel_Right);
    L_Name_Bimar->setObjectName("L_Name_Bimar");
    DBE_tarikh = dateBox(Panel_Right, "DBE_tarikh", QStringLiteral("تاريخ"));
    DBE_tarikh->installEventFilter(this);
    const bool onlyActive = settingFlag(m_db, "setting", "show_only_Active_Pezeshk");
    DBLCB_Pezeshk = new clinic::LookupCombo(m_db, "pezeshkan", "code_pezeshk", "name_pezeshk",
                                    onlyActive ? Conditions().add("active<>0") : Conditions(), Panel_Right);
    DBLCB_Pezeshk->setObjectName("DBLCB_Pezeshk");
    DBLCB_Bimeh = new clinic::LookupCombo(m_db, "bimeha", "code_bimeh", "name_bimeh", {}, Panel_Right);
    DBLCB_Bimeh->setObjectName("DBLCB_Bimeh");
    DBLCB_Bakhsh = new clinic::LookupCombo(m_db, "bakhshha", "code_bakhsh", "name_bakhsh", {}, Panel_Right);
    DBLCB_Bakhsh->setObjectName("DBLCB_Bakhsh");
    auto* visit = button(Panel_Right, "BB_Add_Code_Morajeh", QStringLiteral("درمان"), QStringLiteral("انتخاب درمان و پذیرش"));
    DBT_code_morajeh = new QLabel(Panel_Right);
    DBT_code_morajeh->setObjectName("DBT_code_morajeh");
    DBT_code_morajeh->setToolTip(QStringLiteral("مشاهده درمان مربوطه"));
    DBT_code_morajeh->setCursor(Qt::PointingHandCursor);
    DBT_code_morajeh->installEventFilter(this);
    L_Insert = new QLabel(Panel_Right);
    L_Insert->setObjectName("L_Insert");
    L_Edit = new QLabel(Panel_Right);
    L_Edit->setObjectName("L_Edit");
    // r is the grid row being filled; the r++ in a row's last widget moves on to the next, so a
    // new field can be put in between without renumbering.
    int r = 0;
    g->addWidget(pick, r, 0);
    g->addWidget(DBE_code_bimar, r++, 1);
    g->addWidget(L_Name_Bimar, r++, 0, 1, 2);
    g->addWidget(caption(Panel_Right, QStringLiteral("تاريخ")), r, 0);
    g->addWidget(DBE_tarikh, r++, 1);
    g->addWidget(caption(Panel_Right, QStringLiteral("پزشك")), r, 0);
    g->addWidget(DBLCB_Pezeshk, r++, 1);
    g->addWidget(caption(Panel_Right, QStringLiteral("بيمه")), r, 0);
    g->addWidget(DBLCB_Bimeh, r++, 1);
    g->addWidget(caption(Panel_Right, QStringLiteral("بخش")), r, 0);
    g->addWidget(DBLCB_Bakhsh, r++, 1);
    g->addWidget(visit, r, 0);
    g->addWidget(DBT_code_morajeh, r++, 1);
    g->addWidget(L_Insert, r++, 0, 1, 2);
    g->addWidget(L_Edit, r++, 0, 1, 2);
    // The empty row after the last field takes all spare height and keeps the fields together at
    // the top.
    g->setRowStretch(r, 1);
    body->addWidget(Panel_Right);
    connect(pick, &QPushButton::clicked, this, &TF_Bimaran_Image::pickEditPatient);
    connect(visit, &QPushButton::clicked, this, &TF_Bimaran_Image::chooseVisit);
    // Enter moves on: patient, date, doctor, insurer, department, note; Enter in the note saves.
    for (QWidget* w : std::initializer_list<QWidget*>{DBE_code_bimar, DBLCB_Pezeshk, DBLCB_Bimeh, DBLCB_Bakhsh})
        w->installEventFilter(this);

    // The bottom panel: the note, the buttons and the switches.
    auto* bottom = new QWidget(this);
    bottom->setObjectName("Panel_Bottom");
    auto* b = new QGridLayout(bottom);
    DBE_sharh = lineEdit(bottom, "DBE_sharh");
    // A longer note cannot be typed: input stops at 200 characters.
    DBE_sharh->setMaxLength(200);
    connect(DBE_sharh, &QLineEdit::returnPressed, this, &TF_Bimaran_Image::saveRecord);
    b->addWidget(caption(bottom, QStringLiteral("شرح")), 0, 0);
    b->addWidget(DBE_sharh, 0, 1, 1, 9);
    // Each entry gives the object name, caption, hint and click handler. The names are also used
    // to find buttons again, so a renamed entry needs its findChild call changed too. A null
    // handler means that the loop connects nothing.
    const std::tuple<const char*, QString, QString, void (TF_Bimaran_Image::*)()> buttons[] = {
        {"BB_Add", QStringLiteral("اضافه"), QString(), &TF_Bimaran_Image::Add_Record_Bimaran_Image},
        {"BB_Del", QStringLiteral("حذف"), QString(), &TF_Bimaran_Image::deleteRecord},
        {"BB_Edit", QStringLiteral("ويرايش"), QString(), &TF_Bimaran_Image::editRecord},
        {"BB_Save", QStringLiteral("ذخيره"), QString(), &TF_Bimaran_Image::saveRecord},
        {"BB_Cancel", QStringLiteral("لغو"), QString(), &TF_Bimaran_Image::cancelRecord},
        {"BB_Print_image", QStringLiteral("چاپ"), QStringLiteral("چاپ تصوير (Alt+P)"), nullptr},
        {"BB_Print_All_Image", QStringLiteral("چاپ همه"), QStringLiteral("چاپ همه تصاوير"), &TF_Bimaran_Image::printAll},
        {"BB_Add_From_Sensor", QStringLiteral("سنسور"), QStringLiteral("دریافت مستقیم ار سنسور"), nullptr},
        {"BB_Mycam", QStringLiteral("..."), QStringLiteral("MyCam Pictures"), &TF_Bimaran_Image::startCamera},
        {"BB_tansfer_from_mycam", QStringLiteral("Trans"), QStringLiteral("Transfer from mycam"), nullptr},
        {"Auto_All", QStringLiteral("Auto_All"), QString(), nullptr},
    };
    int col = 0;
    for (const auto& [name, text, hint, run] : buttons) {
        auto* btn = button(bottom, name, text, hint);
        b->addWidget(btn, 1, col++);
        if (run) connect(btn, &QPushButton::clicked, this, run);
    }
    // printFixed needs to know the layout, which the table's plain member pointers cannot carry,
    // so this button gets a lambda. The lookup works only after the loop has created the buttons.
    connect(findChild<QPushButton*>("BB_Print_image"), &QPushButton::clicked, this,
            [this] { printFixed(FixedLayoutKind::A4); });
    ChB_Strech_Image = new QCheckBox(QStringLiteral("كشيدن تصوير"), bottom);
    ChB_Strech_Image->setObjectName("ChB_Strech_Image");
    ChB_Strech_Image->setChecked(true);
    connect(ChB_Strech_Image, &QCheckBox::toggled, this, &TF_Bimaran_Image::fitPicture);
    ChB_Slid_Show = new QCheckBox(QStringLiteral("اسلايد شو"), bottom);
    ChB_Slid_Show->setObjectName("ChB_Slid_Show");
    E_Time_Slide_show = digitBox(bottom, "E_Time_Slide_show", 40);
    E_Time_Slide_show->setText("3");
    Timer_Slide_Show = new QTimer(this);
    Timer_Slide_Show->setObjectName("Timer_Slide_Show");
    connect(Timer_Slide_Show, &QTimer::timeout, this, &TF_Bimaran_Image::slideStep);
    connect(ChB_Slid_Show, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            Timer_Slide_Show->stop();
            return;
        }
        const std::optional<qint64> seconds = typedSeconds(E_Time_Slide_show->text());
        // Zero seconds is refused here, since a timer with no interval would race through the
        // pictures. The other timer box takes 0 as the sign to stop.
        if (!seconds || *seconds <= 0) {
            clinical::tell(this, texts::SlideSeconds);
            // Clearing the box runs this same handler again with on = false, which stops the
            // timer; the box and the timer therefore agree after a refusal.
            ChB_Slid_Show->setChecked(false);
            return;
        }
        // The interval is read when the box is ticked. "3" gives 3000 ms, and a number typed
        // during the show counts from the next time the box is ticked.
        Timer_Slide_Show->start(int(*seconds) * 1000);
    });
    ChB_Not_Show_Right_Panel = new QCheckBox(QStringLiteral("عدم نمايش پانل"), bottom);
    ChB_Not_Show_Right_Panel->setObjectName("ChB_Not_Show_Right_Panel");
    connect(ChB_Not_Show_Right_Panel, &QCheckBox::toggled, this, [this](bool on) { Panel_Right->setVisible(!on); });
    E_timer_Auto_transfer = digitBox(bottom, "E_timer_Auto_transfer", 50);
    E_timer_Auto_transfer->setToolTip(QStringLiteral("انتقال خودکار (ثانیه)"));
    Timer_Auto_Tarnsfer_mycam = new QTimer(this);
    Timer_Auto_Tarnsfer_mycam->setObjectName("Timer_Auto_Tarnsfer_mycam");
    b->addWidget(ChB_Strech_Image, 2, 0, 1, 2);
    b->addWidget(ChB_Slid_Show, 2, 2);
    b->addWidget(E_Time_Slide_show, 2, 3);
    b->addWidget(ChB_Not_Show_Right_Panel, 2, 4, 1, 2);
    b->addWidget(E_timer_Auto_transfer, 2, 6);
    root->addWidget(bottom);

    // A single import object serves the patient, day, month and timed imports, and all of them end
    // in importDone.
    m_import = new camera::BackgroundImport(this);
    connect(m_import, &camera::BackgroundImport::finished, this, &TF_Bimaran_Image::importDone);
    connect(findChild<QPushButton*>("BB_tansfer_from_mycam"), &QPushButton::clicked, this, &TF_Bimaran_Image::importPatient);
    connect(findChild<QPushButton*>("Auto_All"), &QPushButton::clicked, this, &TF_Bimaran_Image::importDay);
    connect(E_timer_Auto_transfer, &QLineEdit::editingFinished, this, &TF_Bimaran_Image::autoImportSecondsEntered);
    // A tick imports quietly: a missing root folder is not told every few seconds.
    connect(Timer_Auto_Tarnsfer_mycam, &QTimer::timeout, this, [this] {
        // The context is taken here, on the window's thread, and copied into the job. The job then
        // works from that copy and the database it is handed, without touching m_state or m_db.
        const camera::ImportContext ctx = camera::ImportContext::of(m_state);
        startImport([ctx](Database& db) { return camera::importDay(db, ctx, camera::cameraRoot(db), ctx.tarikh); }, false);
    });
}

QAction* TF_Bimaran_Image::item(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                                std::function<void()> run) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        // A shortcut on a menu action alone would not work while the menu is closed, so the action
        // is added to the window as well. The context limits the key to focus inside this window,
        // so that a second window with the same keys does not clash.
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    // An empty function leaves the item in the menu with nothing behind it.
    if (run) connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

void TF_Bimaran_Image::buildMenu() {
    PopupMenu_Bimaran_Image = new QMenu(this);
    PopupMenu_Bimaran_Image->setObjectName("PopupMenu_Bimaran_Image");
    QMenu* m = PopupMenu_Bimaran_Image;
    item(m, "N_add", QStringLiteral("اضافه"), Qt::Key_F5, [this] { Add_Record_Bimaran_Image(); });
    item(m, "N_Del", QStringLiteral("حذف"), Qt::Key_F6, [this] { deleteRecord(); });
    item(m, "N_Edit", QStringLiteral("ويرايش"), Qt::Key_F7, [this] { editRecord(); });
    item(m, "N_Save", QStringLiteral("ذخيره"), Qt::Key_F8, [this] { saveRecord(); });
    item(m, "N_Cancel", QStringLiteral("لغو"), Qt::Key_F9, [this] { cancelRecord(); });
    item(m, "N_Search", QStringLiteral("جستجو"), QKeySequence(Qt::ALT | Qt::Key_Return), [this] { Jostejo_Tasavir(); });
    // Alt with the keypad's Enter as well.
    auto* altEnter = new QAction(this);
    altEnter->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Enter));
    altEnter->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(altEnter, &QAction::triggered, this, &TF_Bimaran_Image::Jostejo_Tasavir);
    addAction(altEnter);
    m->addSeparator();
    item(m, "ImageExport1", QStringLiteral("Image Export"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { exportPicture(); });
    QMenu* other = m->addMenu(QStringLiteral("دریافت اطلاعات از بانک های دیگر"));
    other->setObjectName("N_Other_Banks");
    item(other, "EsayDent41", QStringLiteral("EsayDent4"), {}, [this] {
        modules::openNamedWindow(QString::fromLatin1(DentalImagingWindow), m_state, this);
        // The other window may have changed the pictures, so the list is read again and the same
        // row is looked for.
        reload(currentId());
    });
    // Links to other imaging programs that are not offered.
    item(other, "EzDenti1", QStringLiteral("EzDenti"), {}, {});
    item(other, "DrSuni1", QStringLiteral("Dr Suni"), {}, {});
    item(other, "Sopro1", QStringLiteral("Sopro"), {}, {});
    m->addSeparator();
    item(m, "N_Print", QStringLiteral("چاپ تصوير A4"), QKeySequence(Qt::ALT | Qt::Key_P),
         [this] { printFixed(FixedLayoutKind::A4); });
    item(m, "N_Print_Tasvir_in_Small_size", QStringLiteral("چاپ تصوير در اندازه كوچك A5"), {},
         [this] { printFixed(FixedLayoutKind::A5); });
    item(m, "N_Print_A5_2_Image", QStringLiteral("چاپ تصوير دار اندازه بسيار كوچك A5/2"), {},
         [this] { printFixed(FixedLayoutKind::Small); });
    QMenu* print = m->addMenu(QStringLiteral("Print"));
    print->setObjectName("N_Print_Templates");
    // The strings are object names, apart from designCaption, which is the text shown. Code that
    // finds these actions by name depends on the exact spelling.
    struct Entry {
        int slotCount;
        const char *show, *design, *designCaption, *target;
        QKeySequence key;
    };
    const Entry entries[] = {
        {8, "Show4", "Design3", "Design", "arget3", {}},
        {6, "Show1", "Desgin1", "Desgin", "Target1", {}},
        {4, "Show2", "Design1", "Design", "arget1", {}},
        {2, "Show3", "Design2", "Design", "arget2", {}},
        {1, "Show5", "Design4", "Design", "arget4", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    for (const Entry& e : entries) {
        QMenu* sub = print->addMenu(QString::number(e.slotCount));
        sub->setObjectName(QStringLiteral("N_Print_%1").arg(e.slotCount));
        // The number is copied because the lambdas outlive entries, which is gone once this method
        // returns.
        const int n = e.slotCount;
        item(sub, e.show, QStringLiteral("Show"), e.key, [this, n] { runTemplate(n, TemplateCommand::Show); });
        item(sub, e.design, QString::fromLatin1(e.designCaption), {}, [this, n] { runTemplate(n, TemplateCommand::Design); });
        item(sub, e.target, QStringLiteral("Target"), {}, [this, n] { runTemplate(n, TemplateCommand::Target); });
    }
    m->addSeparator();
    item(m, "mycam1", QStringLiteral("دریافت تصاویر یک ماه گذشته از مای کم"), {}, [this] { importMonth(); });

    // The menu on every control of the window.
    const auto attach = [this](QWidget* w) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) {
            PopupMenu_Bimaran_Image->popup(w->mapToGlobal(p));
        });
    };
    attach(this);
    // findChildren takes in nested widgets too, but only those that exist now; a control created
    // later has to be attached separately. Menus are skipped so that a right click on the menu
    // does not open it again.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w)) attach(w);
}

// ---- the list ------------------------------------------------------------------------

void TF_Bimaran_Image::setList(const ImageList& rows, std::function<ImageList()> reload) {
    // Row i of the grid is m_rows[i]; currentId, ticks and prints rely on this, so the two are
    // replaced together here.
    m_rows = rows;
    // An empty function keeps the previous source. reload and the extra row after a save use this
    // to change the rows while a later refresh still asks the same question.
    if (reload) m_reload = std::move(reload);
    // Filling the grid and choosing its first cell would fire currentCellChanged halfway through.
    // Signals are held back and the picture is shown once at the end, which also covers a new list
    // whose current row is 0 just as before, where no signal would come.
    QSignalBlocker block(DBG_Bimaran_Image);
    DBG_Bimaran_Image->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const ListRow& r = rows[i];
        DBG_Bimaran_Image->setItem(i, 0, cell(QString::number(r.id)));
        DBG_Bimaran_Image->setItem(i, 1, cell(r.ticked ? QStringLiteral("*") : QString()));
        DBG_Bimaran_Image->setItem(i, 2, cell(QString::number(r.code_bimar)));
        DBG_Bimaran_Image->setItem(i, 3, cell(r.tarikh));
    }
    setWindowTitle(texts::listCaption(int(rows.size())));
    if (!rows.isEmpty()) DBG_Bimaran_Image->setCurrentCell(0, 0);
    block.unblock();
    Show_Image_Bimar();
}

void TF_Bimaran_Image::reload(qint64 keepId) {
    if (!m_reload) return;
    setList(m_reload(), {});
    // setList has already chosen the first row, and that choice stands when keepId is no longer
    // listed. When the id is found further down, moving there fires the signal that shows its
    // picture.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == keepId) setCurrentRow(i);
}

qint64 TF_Bimaran_Image::currentId() const {
    const int r = currentRow();
    // Gives 0 when there is no current row; callers treat 0 as "no picture", as a draft does for a
    // new row.
    return r >= 0 && r < m_rows.size() ? m_rows[r].id : 0;
}

int TF_Bimaran_Image::currentRow() const { return DBG_Bimaran_Image->currentRow(); }

void TF_Bimaran_Image::setCurrentRow(int row) { DBG_Bimaran_Image->setCurrentCell(row, 0); }

// ---- the picture and the panel -------------------------------------------------------

void TF_Bimaran_Image::Show_Image_Bimar() {
    // During an add or edit the picture and panel belong to the draft; showing the current row
    // would wipe what the user has typed or chosen.
    if (m_mode != Mode::Browse) return;
    const qint64 id = currentId();
    showPanel();
    showPicture(id ? m_bank.picture(id) : QImage());
}

void TF_Bimaran_Image::showPicture(const QImage& img) {
    m_image = img;
    Image_Bimar->setVisible(!img.isNull());
    // Bytes that hold no JPEG picture show nothing rather than the previous picture.
    fitPicture();
}

void TF_Bimaran_Image::fitPicture() {
    if (m_image.isNull()) {
        Image_Bimar->clear();
        return;
    }
    if (ChB_Strech_Image->isChecked()) {
        // Ten pixels are left free each way so that the picture does not bring up scroll bars: a
        // 640x480 view gives 630x470. expandedTo keeps the size at 1x1 or more when the view is
        // smaller than that margin.
        const QSize box = ScrollBox1->viewport()->size() - QSize(10, 10);
        Image_Bimar->setPixmap(QPixmap::fromImage(m_image.scaled(box.expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
    } else {
        Image_Bimar->setPixmap(QPixmap::fromImage(m_image));
    }
    // The scroll area does not resize its widget, so the label must take the pixmap's size itself,
    // or a picture at natural size would be cut off and could not be scrolled.
    Image_Bimar->adjustSize();
}

void TF_Bimaran_Image::showPanel() {
    const auto stamp = [](const QString& who, const QVariant& when) {
        return who + QStringLiteral("  ") + report::displayText(when);
    };
    // While adding or editing, the fields come from m_draft, so the draft must be set before this
    // call. The insert and edit stamps are left as they were.
    if (m_mode != Mode::Browse) {
        DBE_code_bimar->setText(m_draft.code_bimar ? QString::number(m_draft.code_bimar) : QString());
        L_Name_Bimar->setText(m_draft.code_bimar ? records::Name_Kamel_Bimar_With_Code(m_db, m_draft.code_bimar) : QString());
        DBE_tarikh->setText(m_draft.tarikh);
        DBLCB_Pezeshk->setCode(m_draft.code_pezeshk);
        DBLCB_Bimeh->setCode(m_draft.code_bimeh);
        DBLCB_Bakhsh->setCode(m_draft.code_bakhsh);
        DBE_sharh->setText(m_draft.sharh);
        DBT_code_morajeh->setText(m_draft.code_morajeh.isNull() ? QString() : m_draft.code_morajeh.toString());
        return;
    }
    // For no row, or a row that is gone, the record is empty: the text boxes become blank and the
    // lookups get code 0.
    const QVariantMap r = m_bank.record(currentId());
    DBE_code_bimar->setText(r.isEmpty() ? QString() : r.value("code_bimar").toString());
    L_Name_Bimar->setText(r.value("name_bimar").toString());
    DBE_tarikh->setText(r.value("tarikh").toString());
    DBLCB_Pezeshk->setCode(r.value("code_pezeshk").toLongLong());
    DBLCB_Bimeh->setCode(r.value("code_bimeh").toLongLong());
    DBLCB_Bakhsh->setCode(r.value("code_bakhsh").toLongLong());
    DBE_sharh->setText(r.value("sharh").toString());
    DBT_code_morajeh->setText(r.value("code_morajeh").isNull() ? QString() : r.value("code_morajeh").toString());
    L_Insert->setText(r.isEmpty() ? QString() : stamp(r.value("name_user_insert").toString(), r.value("insert_time")));
    L_Edit->setText(r.value("edit_time").isNull() ? QString()
                                                  : stamp(r.value("name_user_edit").toString(), r.value("edit_time")));
}

void TF_Bimaran_Image::setMode(Mode m) {
    // The mode is set before the widgets change, because disabling a focused box can send a
    // FocusOut, and eventFilter decides by m_mode whether to check the date.
    m_mode = m;
    const bool editing = m != Mode::Browse;
    for (QWidget* w : std::initializer_list<QWidget*>{DBE_code_bimar, DBE_tarikh, DBLCB_Pezeshk, DBLCB_Bimeh,
                                                      DBLCB_Bakhsh, DBE_sharh, findChild<QPushButton*>("BB_Select_Code_Bimar")})
        w->setEnabled(editing);
    // The list is locked while a draft is open, so that the user cannot click over to another row
    // in the middle of an edit.
    DBG_Bimaran_Image->setEnabled(!editing);
}

// ---- add, edit, save, cancel, delete ---------------------------------------------------

bool TF_Bimaran_Image::chooseFile(QByteArray* jpeg) {
    const QString path = hooks().openPictureFile
                             ? hooks().openPictureFile(this)
                             : QFileDialog::getOpenFileName(this, QString(), QString(), PictureFilter);
    // False stands for a cancelled dialog as well as for an unreadable file. In both cases *jpeg
    // is untouched, so the caller can simply stop.
    if (path.isEmpty()) return false;
    QString message;
    const std::optional<QByteArray> bytes = ImageBank::storedFromFile(path, &message);
    if (!bytes) {
        clinical::tell(this, message);
        return false;
    }
    *jpeg = *bytes;
    return true;
}

void TF_Bimaran_Image::Add_Record_Bimaran_Image() {
    if (m_mode != Mode::Browse) return;
    Draft d;
    // The right is checked before the file dialog opens, so a user without it is not asked to
    // choose a picture for nothing.
    if (const Result r = m_bank.beginAdd(&d); !r.ok) {
        clinical::tell(this, r.message);
        return;
    }
    QByteArray jpeg;
    // Up to here only the local draft exists. Leaving now keeps the window in Browse with the
    // current row as it was.
    if (!chooseFile(&jpeg)) return;
    d.picture = jpeg;
    m_draft = d;
    // The draft is in place before the mode changes and the panel is drawn, since showPanel reads
    // m_draft in this mode. If the patient picker is then cancelled, the window stays in Insert
    // and the code can still be typed.
    setMode(Mode::Insert);
    showPanel();
    showPicture(pictures::storedImage(jpeg));
    pickEditPatient();
}

void TF_Bimaran_Image::editRecord() {
    if (m_mode != Mode::Browse || !currentId()) return;
    Draft d;
    if (const Result r = m_bank.beginEdit(currentId(), &d); !r.ok) {
        clinical::tell(this, r.message);
        return;
    }
    m_draft = d;
    setMode(Mode::Edit);
    showPanel();
    // Saying no, or cancelling the file dialog, still leaves the row in Edit. The draft then gets
    // no picture from here, and the other fields can be changed on their own.
    if (clinical::ask(this, texts::ReplaceQuestion)) {
        QByteArray jpeg;
        if (chooseFile(&jpeg)) {
            m_draft.picture = jpeg;
            showPicture(pictures::storedImage(jpeg));
        }
    }
}

void TF_Bimaran_Image::saveRecord() {
    if (m_mode == Mode::Browse) return;
    // Each check returns with the mode and the boxes unchanged, so the user can correct the entry
    // and save again.
    if (!display::datesAcceptable({DBE_tarikh}, [this](const QString& m) { clinical::tell(this, m); })) return;
    try {
        m_draft.code_bimar = clinic::text::readCode(DBE_code_bimar->text(), QStringLiteral("بيمار"), 0, "code_bimar");
    } catch (const InputError& e) {
        clinical::tell(this, e.message());
        DBE_code_bimar->setFocus();
        return;
    }
    // The bank's own rule is on the text as typed (a short day is refused, a later one too);
    // it reads the day in whichever digits and stores it as "yyyy/mm/dd".
    m_draft.tarikh = date::partial(DBE_tarikh->text());
    // The boxes are copied into the draft only on saving; until then the typed values live in the
    // widgets.
    m_draft.code_pezeshk = DBLCB_Pezeshk->code();
    m_draft.code_bimeh = DBLCB_Bimeh->code();
    m_draft.code_bakhsh = DBLCB_Bakhsh->code();
    m_draft.sharh = DBE_sharh->text();
    qint64 id = 0;
    try {
        if (const Result r = m_bank.save(m_draft, &id); !r.ok) {
            clinical::tell(this, r.message);
            return;
        }
    } catch (const StaleRowError& e) {
        clinical::tell(this, e.message());
        // Another workstation changed the row first. The draft cannot be saved over that change,
        // so editing ends and the row is read afresh; the user has to make the change again on the
        // new values.
        setMode(Mode::Browse);
        reload(m_draft.id);
        return;
    }
    // Browse must come before the reload: in any other mode Show_Image_Bimar returns at once and
    // the saved row would not be shown.
    setMode(Mode::Browse);
    // A new picture that the list's filter would leave out still shows as the current row.
    reload(id);
    // A different current id means the refreshed list does not hold the saved row. It is put in
    // front, where setList makes it current, and the empty function keeps the search as the
    // source, so the next reload drops the extra row again.
    if (currentId() != id) {
        ImageList rows = m_rows;
        rows.prepend({id, m_draft.code_bimar, m_draft.tarikh, false});
        setList(rows, {});
    }
    clinical::tell(this, texts::Saved);
}

void TF_Bimaran_Image::cancelRecord() {
    if (m_mode == Mode::Browse) return;
    m_draft = {};
    // The return to Browse comes first, as Show_Image_Bimar does nothing while a draft is open. It
    // then puts the stored values and picture back in place of the dropped ones.
    setMode(Mode::Browse);
    Show_Image_Bimar();
    clinical::tell(this, texts::Cancelled);
}

void TF_Bimaran_Image::deleteRecord() {
    if (m_mode != Mode::Browse || !currentId()) return;
    // Asked ahead of the question, so that a user without the right does not confirm a deletion
    // that would then be refused.
    if (!m_state.right("ab_del_image")) {
        clinical::tell(this, texts::NoRight);
        return;
    }
    if (!clinical::ask(this, texts::DeleteQuestion)) return;
    // The position is kept because reload(0) finds no id to return to and ends on the first row.
    const int row = currentRow();
    if (const Result r = m_bank.remove(currentId()); !r.ok) {
        clinical::tell(this, r.message);
        return;
    }
    reload(0);
    // The row that moved up into the gap becomes current. After deleting the last of 5 rows, index
    // 4 is limited to 3, the new last row.
    if (!m_rows.isEmpty()) setCurrentRow(std::min<int>(row, int(m_rows.size()) - 1));
}

// ---- patients and searches -------------------------------------------------------------

namespace {
qint64 pick(AppState& state, QWidget* parent) {
    // The shared selection is cleared first, so that an earlier patient is not mistaken for the
    // result of this picker. Both callers stop on 0.
    state.Code_Bimar_Entekhabi = 0;
    const auto& h = TF_Bimaran_Image::hooks().pickPatient;
    return h ? h(state, parent) : pickPatient(state, parent);
}
}  // namespace

void TF_Bimaran_Image::pickEditPatient() {
    if (m_mode == Mode::Browse) return;
    const qint64 code = pick(m_state, this);
    // The mode is tested again after the picker: events handled while it was open may have ended
    // the edit, and the code must not land in a panel that is back to showing a stored row.
    if (code == 0 || m_mode == Mode::Browse) return;
    DBE_code_bimar->setText(QString::number(code));
    L_Name_Bimar->setText(records::Name_Kamel_Bimar_With_Code(m_db, code));
    // The draft takes the code along with the box, so a redraw of the panel from the draft keeps
    // the new patient.
    m_draft.code_bimar = code;
    DBE_code_bimar->setFocus();
}

void TF_Bimaran_Image::pickSearchPatient() {
    const qint64 code = pick(m_state, this);
    if (code <= 0) return;
    E_Code_Bimar->setText(QString::number(code));
    E_Code_Bimar->setFocus();
    // Lists by patient alone, whatever the other search boxes hold; those count again at the next
    // search.
    setList(m_bank.ofPatient(code), [this, code] { return m_bank.ofPatient(code); });
}

SearchBoxes TF_Bimaran_Image::boxes() const {
    // The values must follow the field order of SearchBoxes, as they are matched by position and
    // all are strings, so a swap would still compile. The dates come from date() and not from the
    // text as typed.
    return {E_Code_Bimeh->text(), E_Code_Bakhsh->text(), E_Code_Pezeshk->text(), E_Sharh->text(),
            E_Code_Bimar->text(), E_Tarikh_From->date(), E_Tarikh_To->date()};
}

void TF_Bimaran_Image::Jostejo_Tasavir() {
    // A bound still being typed is read as the box will hold it, never as typed.
    if (!display::datesAcceptable({E_Tarikh_From, E_Tarikh_To}, [this](const QString& m) { clinical::tell(this, m); }))
        return;
    // The boxes are read once, so the rows shown and the filter kept for reloading come from the
    // same input.
    const SearchBoxes b = boxes();
    const Listing l = m_bank.searchList(b);
    if (!l.result.ok) {
        clinical::tell(this, l.result.message);
        return;
    }
    for (const QString& n : l.notes) clinical::tell(this, n);
    // nullopt is not expected here, because searchList has just accepted the same boxes. The
    // filter is copied into the lambda: typing in the boxes later does not alter a reload, and a
    // reload shows no notes.
    const Filter f = *buildFilter(b);
    setList(l.rows, [this, f] { return m_bank.search(f); });
}

bool TF_Bimaran_Image::takeHandOver() {
    PatientsHandOver& h = m_state.patients;
    if (!h.Image_Code_Morajeh) return false;
    // exchange empties the hand-over as it is read, so the same visit is not opened again each
    // time the window is activated. During an edit, event() does not call this, and the visit
    // waits for an activation in Browse.
    const qint64 visit = *std::exchange(h.Image_Code_Morajeh, std::nullopt);
    // Without a patient in the hand-over, the shared selection is used.
    const qint64 code = std::exchange(h.Image_Code_Bimar, std::nullopt).value_or(m_state.Code_Bimar_Entekhabi);
    E_Code_Bimar->setText(QString::number(code));
    // The bounds are cleared so that a later search for this patient is not held to the working
    // date set at the start.
    E_Tarikh_From->clear();
    E_Tarikh_To->clear();
    setList(m_bank.ofVisit(visit, code), [this, visit, code] { return m_bank.ofVisit(visit, code); });
    return true;
}

bool TF_Bimaran_Image::event(QEvent* e) {
    // Admission brings the open window forward with its visit handed over.
    if (e->type() == QEvent::WindowActivate && m_mode == Mode::Browse) takeHandOver();
    return QWidget::event(e);
}

// ---- ticks, visits, slide show, export -------------------------------------------------

void TF_Bimaran_Image::gridDoubleClicked(int row, int column) {
    // Column 1 holds the tick; a double click on another column changes nothing.
    if (m_mode != Mode::Browse || row < 0 || row >= m_rows.size() || column != 1) return;
    // The new state comes from the bank and goes into both the row and its cell, which avoids a
    // reload and keeps the user's place in the list.
    m_rows[row].ticked = m_bank.toggleTick(m_rows[row].id);
    DBG_Bimaran_Image->item(row, 1)->setText(m_rows[row].ticked ? QStringLiteral("*") : QString());
}

void TF_Bimaran_Image::chooseVisit() {
    const qint64 id = currentId();
    if (!id || m_mode != Mode::Browse) return;
    if (const QString no = m_bank.visitLinkRefusal(id); !no.isEmpty()) {
        clinical::tell(this, no);
        return;
    }
    // The picture is remembered because the list stays enabled while the visits are shown; the
    // link must go to this picture even if another row has been chosen meanwhile.
    m_visitPicture = id;
    // The patient comes from the picture's own row, not from the search box, which may hold
    // someone else.
    m_visits = m_bank.visitsOf(m_bank.record(id).value("code_bimar").toLongLong());
    DBG_Morajeat->setRowCount(int(m_visits.size()));
    for (int i = 0; i < m_visits.size(); ++i) {
        const VisitChoice& v = m_visits[i];
        DBG_Morajeat->setItem(i, 0, cell(QString::number(v.code_morajeh)));
        DBG_Morajeat->setItem(i, 1, cell(v.tarikh));
        DBG_Morajeat->setItem(i, 2, cell(v.name_darman));
        DBG_Morajeat->setItem(i, 3, cell(QString::number(v.code_darman)));
    }
    if (!m_visits.isEmpty()) DBG_Morajeat->setCurrentCell(0, 0);
    m_middle->setCurrentWidget(DBG_Morajeat);
    DBG_Morajeat->setFocus();
}

void TF_Bimaran_Image::visitChosen(int visitRow) {
    // The picture page comes back first, so a refusal or an empty choice does not leave the user
    // on the visits.
    m_middle->setCurrentWidget(ScrollBox1);
    // With no visits the table's current row is -1, and Enter there ends here without a link.
    if (visitRow < 0 || visitRow >= m_visits.size() || !m_visitPicture) return;
    if (const Result r = m_bank.linkVisit(m_visitPicture, m_visits[visitRow].code_morajeh); !r.ok) {
        clinical::tell(this, r.message);
        return;
    }
    reload(m_visitPicture);
}

void TF_Bimaran_Image::showLinkedVisit() {
    const QVariant visit = m_bank.record(currentId()).value("code_morajeh");
    // Also covers an empty list: id 0 gives an empty record, whose visit is null.
    if (visit.isNull()) return;
    if (hooks().showVisit) hooks().showVisit(m_state, this, visit.toLongLong());
    else modules::openNamedWindow(QString::fromLatin1(AdmissionVisitWindow), m_state, this, {visit.toLongLong()});
}

void TF_Bimaran_Image::slideStep() {
    if (m_rows.isEmpty()) return;
    const int next = currentRow() + 1;
    // After the last row the show starts again: with 5 rows, row 4 is followed by 0. With no
    // current row, -1 + 1 also gives the first.
    setCurrentRow(next < m_rows.size() ? next : 0);
}

void TF_Bimaran_Image::exportPicture() {
    const QByteArray stored = m_bank.storedBytes(currentId());
    const int at = JpegStartsInBlob(stored);
    // Without JPEG data there is nothing to write, so no file dialog opens.
    if (at < 0) return;
    QString path = hooks().savePictureFile ? hooks().savePictureFile(this)
                                           : QFileDialog::getSaveFileName(this, QString(), paths::exportFolder(), PictureFilter);
    if (path.isEmpty()) return;
    // The bytes are JPEG whatever name was typed, so "a.png" becomes "a.png.jpg".
    if (!path.endsWith(".jpg", Qt::CaseInsensitive) && !path.endsWith(".jpeg", Qt::CaseInsensitive)) path += ".jpg";
    QFile f(path);
    // Writes from the JPEG start, without encoding the picture again. A short write counts as an
    // error too: 1000 stored bytes with the picture starting at 20 must give 980 written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(stored.mid(at)) != stored.size() - at)
        clinical::tell(this, f.errorString() + QStringLiteral(" : ") + path);
    f.close();
    paths::giveUsualMode(path);
}

// ---- prints ------------------------------------------------------------------------------

void TF_Bimaran_Image::runTemplate(int slotCount, TemplateCommand command) {
    const ImageBankPrints::TemplateRun run = m_prints.runTemplate(slotCount, command, currentId(), boxes(), m_rows);
    if (run.relisted) {
        // The ticked rows become the window's list, so later reloads must ask for ticked pictures
        // under the same boxes and not repeat the earlier search.
        const Filter f = buildFilter(boxes()).value_or(Filter{});
        setList(*run.relisted, [this, f] { return m_bank.ticked(f); });
    }
}

void TF_Bimaran_Image::printFixed(FixedLayoutKind kind) {
    if (!currentId()) return;
    report::host().preview(m_prints.fixedLayout(kind, currentId(), ChB_Strech_Image->isChecked()));
}

void TF_Bimaran_Image::printAll() {
    // An empty list would give a page with no pictures, so nothing is previewed.
    if (m_rows.isEmpty()) return;
    report::host().preview(m_prints.allPictures(m_rows));
}

// ---- the camera program ------------------------------------------------------------------

void TF_Bimaran_Image::startCamera() {
    // The program starts only for a patient code other than 0; anything else starts nothing.
    qint64 code = 0;
    try {
        // The patient is the one in the search box, not that of the current picture. Text that is
        // no code ends quietly, like 0.
        code = clinic::text::readCode(E_Code_Bimar->text(), {}, 0, {});
    } catch (const InputError&) {
        return;
    }
    if (code == 0) return;
    QString message;
    if (!camera::startCameraProgram(m_db, m_state, code, &message) && !message.isEmpty()) clinical::tell(this, message);
}

void TF_Bimaran_Image::startImport(std::function<camera::ImportOutcome(Database&)> job, bool tell) {
    // Set before the start, because importDone reads it when the job ends to decide whether
    // refusals and notices are told.
    m_tellImport = tell;
    // The job is given the connection parameters rather than m_db, which stays with the window's
    // own thread.
    m_import->start(m_db.params(), std::move(job));
}

void TF_Bimaran_Image::importDone(const camera::ImportOutcome& outcome, const QString& error) {
    // The trace is logged for quiet imports as well. Errors are told in either case, while
    // refusals and notices depend on the flag.
    for (const QString& line : outcome.trace) Add_Debug_Log(m_state, line);
    if (m_tellImport && !outcome.refusal.isEmpty()) clinical::tell(this, outcome.refusal);
    if (m_tellImport && !outcome.notice.isEmpty()) clinical::tell(this, outcome.notice);
    if (!error.isEmpty()) clinical::tell(this, error);
    // A reload redraws the list and moves the current row, so it is left out while a draft is
    // open. In Browse the current picture is kept if it is still listed.
    if (outcome.imported && m_mode == Mode::Browse) reload(currentId());
}

void TF_Bimaran_Image::waitForImport() {
    if (!m_import) return;
    m_import->wait();
    // The worker's result may still be waiting as a posted event once wait returns; delivering it
    // here means importDone has run before the caller goes on.
    QCoreApplication::sendPostedEvents();
}

void TF_Bimaran_Image::importPatient() {
    const QString root = camera::cameraRoot(m_db);
    if (root.isEmpty()) {
        clinical::tell(this, camera::NoRootMessage);
        return;
    }
    const qint64 rowPatient = m_bank.record(currentId()).value("code_bimar").toLongLong();
    // The current picture's patient comes first; the shared selection serves when the list is
    // empty or the row has no patient.
    const qint64 code = rowPatient ? rowPatient : m_state.Code_Bimar_Entekhabi;
    if (!code) {
        clinical::tell(this, texts::NoCameraPatient);
        return;
    }
    const camera::ImportContext ctx = camera::ImportContext::of(m_state);
    startImport([ctx, root, code](Database& db) {
        return camera::importPatient(db, ctx, root, code, camera::Target::ImageBank);
    }, true);
}

void TF_Bimaran_Image::importDay() {
    const camera::ImportContext ctx = camera::ImportContext::of(m_state);
    // The camera folder is looked up inside the job, through the job's own database; importPatient
    // reads it beforehand so that it can refuse at once.
    startImport([ctx](Database& db) { return camera::importDay(db, ctx, camera::cameraRoot(db), ctx.tarikh); }, true);
}

void TF_Bimaran_Image::importMonth() {
    const camera::ImportContext ctx = camera::ImportContext::of(m_state);
    startImport([ctx](Database& db) { return camera::importMonth(db, ctx, camera::cameraRoot(db), ctx.tarikh); }, true);
}

void TF_Bimaran_Image::autoImportSecondsEntered() {
    const std::optional<qint64> seconds = typedSeconds(E_timer_Auto_transfer->text());
    // Blank or unusable text leaves the timer as it is. To stop the timed import the user has to
    // enter 0, while 60 restarts it at 60,000 ms.
    if (!seconds) return;
    if (*seconds == 0) Timer_Auto_Tarnsfer_mycam->stop();
    else Timer_Auto_Tarnsfer_mycam->start(int(*seconds) * 1000);
}

// ---- keys and clicks ---------------------------------------------------------------------

bool TF_Bimaran_Image::eventFilter(QObject* o, QEvent* e) {
    if (o == ScrollBox1->viewport() && e->type() == QEvent::Resize && ChB_Strech_Image->isChecked()) {
        fitPicture();
        // False lets the viewport handle its resize as well; swallowing the event would upset the
        // scroll area's own layout.
        return false;
    }
    if (o == Image_Bimar && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {   // the right button is the menu's
        // Inside an MDI area the frame around the window is what can be maximized; a window
        // standing alone is toggled itself.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        frame->isMaximized() ? frame->showNormal() : frame->showMaximized();
        return true;
    }
    if (o == DBT_code_morajeh && e->type() == QEvent::MouseButtonPress) {
        showLinkedVisit();
        return true;
    }
    if (o == DBE_tarikh && e->type() == QEvent::FocusOut && m_mode != Mode::Browse) {
        // The check is on the text as typed (a short day such as "1402/5/9" is refused, a full
        // one after the working date too), in whichever digits; what is stored is the box's date().
        const QString bad = dateCheck(date::partial(DBE_tarikh->text()), m_state.Program_Tarikh);
        if (!bad.isEmpty()) {
            clinical::tell(this, bad);
            // Focus is still moving while FocusOut is handled, so setting it here directly could
            // be undone. The zero timer waits until the move is over, and with the box as its
            // context it does not fire once the box is gone.
            QTimer::singleShot(0, DBE_tarikh, [w = DBE_tarikh] { w->setFocus(); });
            return true;   // the refused text stays as typed: the box does not write it out
        }
        // An accepted date goes on to the box, which does its own work on losing focus.
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (o == DBG_Morajeat) {
            if (enter) {
                // Returning true keeps the table from handling Enter itself after the choice is
                // made.
                visitChosen(DBG_Morajeat->currentRow());
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_middle->setCurrentWidget(ScrollBox1);
                return true;
            }
        }
        // Enter with Alt is the search shortcut and must not move the focus.
        if (enter && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier)) {
            const QList<QWidget*> chain = {DBE_code_bimar, DBE_tarikh, DBLCB_Pezeshk, DBLCB_Bimeh, DBLCB_Bakhsh, DBE_sharh};
            const int at = chain.indexOf(qobject_cast<QWidget*>(o));
            // Moves to the next box in the chain: from the date at index 1 to the doctor at 2. The
            // note is last and has no next one; its Enter is connected to saveRecord.
            if (at >= 0 && at + 1 < chain.size()) {
                chain[at + 1]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::patients::imagebank
