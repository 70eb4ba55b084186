/*
 * Runs the window in which a patient's sheets are listed, shown, drawn, described, printed and
 * deleted. Choosing a patient sets m_code and calls load, which fills m_sheets and the grid and
 * goes to the first row; moveTo changes m_row, and showCurrent brings up that sheet. Adding and
 * editing go through m_editor: started prepares the window, and save or cancel ends the pending
 * sheet. While one is pending, moveTo does nothing. m_row is an index into m_sheets, so code that
 * reloads the list has to find its row again.
 */
#include "patients/record_sheets_ui/TF_Ghalam_Noori.h"
#include "core/display/DigitSpinBox.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "patients/documents/DocumentShelf.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "patients/camera/BackgroundImport.h"
#include "patients/camera/CameraImport.h"
#include "patients/camera/CameraProgram.h"
#include "patients/camera/StoredPicture.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/documents/DocxFiles.h"
#include "patients/record_sheets_ui/PenCanvas.h"
#include "patients/record_sheets/SheetFiles.h"
#include "patients/record_sheets/SheetPrints.h"
#include "patients/registry_ui/PatientWindows.h"
#include "records/lookup/RecordLookups.h"

#include "core/state/Paths.h"
#include "core/log/Trace.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace clinic::patients::recordsheets {

namespace {
// One set of replacements for the patient and file dialogs, shared by the windows of this class
// and built on first use. An unset hook leaves the real dialog in charge.
TF_Ghalam_Noori::Hooks& hooks() {
    static TF_Ghalam_Noori::Hooks h;
    return h;
}
using clinical::ask;
using clinical::tell;

QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
}  // namespace

// Replaces the whole set, so a hook left empty in h goes back to the real dialog.
void TF_Ghalam_Noori::setHooks(Hooks h) { hooks() = std::move(h); }

namespace {
// A whole number as it is being typed into a box: none while it is no whole number; Persian
// and Arabic-Indic digits are digits.
std::optional<qint64> typedWhole(const QString& t) {
    // Each caller picks its own fallback for an empty result: the slide show takes 3 seconds, the
    // camera actions take code 0, and codeEntered does nothing.
    try {
        return clinic::text::readCode(t, {});
    } catch (const InputError&) {
        return std::nullopt;
    }
}
}  // namespace

// The order of the steps matters. state.db is dereferenced before the body runs, so it must be set
// by then. build comes before buildMenu, which hangs the context menu on the scroll area and the
// grid made there, and applyButtons needs the buttons of the one and the actions of the other. A
// patient already chosen in the state is opened straight away.
TF_Ghalam_Noori::TF_Ghalam_Noori(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_db(*state.db), m_editor(*state.db, state) {
    setObjectName(QStringLiteral("F_Ghalam_Noori"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("پرونده ديجيتال"));
    m_slide = new QTimer(this);
    m_slide->setObjectName(QStringLiteral("Timer_Slide_Show"));
    build();
    buildMenu();
    connect(m_slide, &QTimer::timeout, this, &TF_Ghalam_Noori::slideTick);
    // A fresh window has nothing pending, the same button state as after a cancel.
    applyButtons(buttonsAfter(After::Cancel));
    m_code = m_state.Code_Bimar_Entekhabi;
    if (m_code != 0) {
        load(m_code);
        // Comes after load, because the caption counts m_sheets.
        setCaption();
        m_name->setText(m_state.Name_Bimar_Entekhabi);
        m_codeBox->setText(QString::number(m_code));
    }
}

TF_Ghalam_Noori::~TF_Ghalam_Noori() = default;

// Lays out the top panel, the list of sheets and a stack whose page 0 is the canvas and page 1 the
// PDF notice. showCurrent, started, print and exportImage use these page numbers, so the order in
// which the pages are added must stay.
void TF_Ghalam_Noori::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);

    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("Panel_Top"));
    auto* top = new QVBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    auto* pick = new QPushButton(QStringLiteral("بيمار :"), m_top);
    pick->setObjectName(QStringLiteral("BB_Select_Bimar"));
    connect(pick, &QPushButton::clicked, this, &TF_Ghalam_Noori::selectPatient);
    m_name = new QLabel(m_top);
    m_name->setObjectName(QStringLiteral("L_Name_Bimar"));
    m_codeBox = new QLineEdit(m_top);
    m_codeBox->setObjectName(QStringLiteral("Edit_Code_Bimar"));
    m_codeBox->setMaximumWidth(90);
    connect(m_codeBox, &QLineEdit::returnPressed, this, &TF_Ghalam_Noori::codeEntered);
    row1->addWidget(pick);
    row1->addWidget(m_codeBox);
    row1->addWidget(m_name, 1);

    m_add = button(m_top, "BB_Add", QStringLiteral("اضافه"), QStringLiteral("اضافه از روي پرونده پيش فرض (F5)  "));
    m_edit = button(m_top, "BB_Edit", QStringLiteral("ويرايش"), QStringLiteral("ويرايش (F7)"));
    m_save = button(m_top, "BB_Save", QStringLiteral("ذخيره"), QStringLiteral("ذخيره (F8)"));
    m_cancel = button(m_top, "BB_Cancel", QStringLiteral("لغو"), QStringLiteral("لغو تغييرات (F9)"));
    m_del = button(m_top, "BB_Del", QStringLiteral("حذف"), QStringLiteral("حذف (F6)"));
    m_addFile = button(m_top, "BB_Add_2", QStringLiteral("فايل"), QStringLiteral("اضافه از فايل اماده"));
    m_print = button(m_top, "BB_Print_image", QStringLiteral("چاپ"), QStringLiteral("چاپ تصوير (Alt+P)"));
    m_print->setShortcut(QKeySequence(QStringLiteral("Alt+P")));
    auto* mycam = button(m_top, "BB_Mycam", QStringLiteral("..."), QStringLiteral("MyCam Pictures"));
    auto* trans = button(m_top, "BB_tansfer_from_mycam", QStringLiteral("Trans"), QStringLiteral("Transfer from mycam"));
    // Min/Max sits outside the top panel: maximised, the panel is hidden and Min/Max brings it back.
    auto* minMax = button(this, "BitBtn1", QStringLiteral("Min/Max"));
    connect(m_add, &QToolButton::clicked, this, &TF_Ghalam_Noori::add);
    connect(m_edit, &QToolButton::clicked, this, &TF_Ghalam_Noori::edit);
    connect(m_save, &QToolButton::clicked, this, &TF_Ghalam_Noori::save);
    connect(m_cancel, &QToolButton::clicked, this, &TF_Ghalam_Noori::cancel);
    connect(m_del, &QToolButton::clicked, this, &TF_Ghalam_Noori::deleteCurrent);
    connect(m_addFile, &QToolButton::clicked, this, &TF_Ghalam_Noori::addFromFile);
    connect(m_print, &QToolButton::clicked, this, [this] { print(0); });
    connect(mycam, &QToolButton::clicked, this, &TF_Ghalam_Noori::startCamera);
    connect(trans, &QToolButton::clicked, this, &TF_Ghalam_Noori::transferFromCamera);
    connect(minMax, &QToolButton::clicked, this, &TF_Ghalam_Noori::toggleMinMax);

    auto* nav = new QToolBar(m_top);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    // Steps -1 and 1 are relative, while -2 and 2 are marks for the first and the last row. With 5
    // sheets, 2 leads to row 4, and 1 from row 4 asks for row 5, which moveTo ignores.
    const struct { const char* name; const char* text; int step; } moves[] = {
        {"NB_First", "|<", -2}, {"NB_Prior", "<", -1}, {"NB_Next", ">", 1}, {"NB_Last", ">|", 2}};
    for (const auto& m : moves) {
        QAction* a = nav->addAction(QString::fromLatin1(m.text));
        a->setObjectName(QString::fromLatin1(m.name));
        const int step = m.step;
        connect(a, &QAction::triggered, this, [this, step] {
            // Worked out at the click, since the list changes while the window is open. An empty
            // list gives -1, which moveTo turns away.
            const int last = int(m_sheets.size()) - 1;
            moveTo(step == -2 ? 0 : step == 2 ? last : m_row + step);
        });
    }

    auto* row2 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_save),
                       static_cast<QWidget*>(m_cancel), static_cast<QWidget*>(m_del), static_cast<QWidget*>(m_addFile),
                       static_cast<QWidget*>(m_print), static_cast<QWidget*>(nav), static_cast<QWidget*>(mycam),
                       static_cast<QWidget*>(trans)})
        row2->addWidget(w);

    m_slideBox = new QCheckBox(QStringLiteral("اسلايد شو"), m_top);
    m_slideBox->setObjectName(QStringLiteral("ChB_Slid_Show"));
    m_slideSeconds = new QLineEdit(QStringLiteral("3"), m_top);
    m_slideSeconds->setObjectName(QStringLiteral("E_Time_Slide_show"));
    m_slideSeconds->setToolTip(QStringLiteral("ثانيه اسلايد شو"));
    m_slideSeconds->setMaximumWidth(40);
    m_stretch = new QCheckBox(QStringLiteral("كشيدن تصوير"), m_top);
    m_stretch->setObjectName(QStringLiteral("ChB_Strech_Image"));
    m_hidePanel = new QCheckBox(QStringLiteral("عدم نمايش پانل"), m_top);
    m_hidePanel->setObjectName(QStringLiteral("ChB_Not_Show_Right_Panel"));
    connect(m_slideBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_slide->stop();
            return;
        }
        // The seconds are read when the box is ticked, so a later change takes effect only after
        // ticking it again. Text that is no whole number, a value below 1 or one above 86400 falls
        // back to 3: "5" gives 5000 ms, "0" gives 3000 ms. The upper limit also keeps the product,
        // at most 86,400,000, within an int.
        const std::optional<qint64> seconds = typedWhole(m_slideSeconds->text());
        m_slide->setInterval(int(seconds && *seconds > 0 && *seconds <= 86400 ? *seconds : 3) * 1000);
        m_slide->start();
    });
    connect(m_stretch, &QCheckBox::toggled, this, [this](bool on) {
        // Both calls are needed: the canvas drops its fixed size, and the scroll area may then fit
        // it to the view. Switched off, the canvas is pinned to the picture's size and a large
        // picture scrolls again.
        m_canvas->setStretch(on);
        m_scroll->setWidgetResizable(on);
    });
    connect(m_hidePanel, &QCheckBox::toggled, this, [this](bool on) { m_list->setVisible(!on); });
    row2->addWidget(m_slideBox);
    row2->addWidget(m_slideSeconds);
    row2->addWidget(m_stretch);
    row2->addWidget(m_hidePanel);
    row2->addStretch(1);

    auto* settingsRow = new QWidget(m_top);
    buildSettings(settingsRow);
    top->addLayout(row1);
    top->addLayout(row2);
    top->addWidget(settingsRow);
    root->addWidget(m_top);

    auto* body = new QHBoxLayout;
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("Panel_Right"));
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QTableWidget(0, 2, m_list);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("تاريخ"), QStringLiteral("كد")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setMaximumWidth(200);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Moving to another column of the same row also raises this signal; the check keeps it
        // from reading the same picture again.
        if (row != m_row) moveTo(row);
    });
    listLayout->addWidget(m_grid);

    auto* centre = new QVBoxLayout;
    m_view = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_view);
    m_scroll->setLayoutDirection(Qt::LeftToRight);
    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // it.
    m_canvas = new PenCanvas;
    m_canvas->setObjectName(QStringLiteral("Image_Bimar"));
    m_scroll->setWidget(m_canvas);
    m_scroll->setAlignment(Qt::AlignCenter);
    auto* pdfPage = new QWidget(m_view);
    pdfPage->setObjectName(QStringLiteral("Panel_Pdf"));
    auto* pdfLayout = new QVBoxLayout(pdfPage);
    auto* pdfLabel = new QLabel(QStringLiteral("اين برگه يك سند PDF است"), pdfPage);
    pdfLabel->setAlignment(Qt::AlignCenter);
    auto* openPdfButton = new QPushButton(QStringLiteral("باز كردن سند PDF"), pdfPage);
    openPdfButton->setObjectName(QStringLiteral("BB_Open_Pdf"));
    connect(openPdfButton, &QPushButton::clicked, this, &TF_Ghalam_Noori::openPdf);
    pdfLayout->addStretch(1);
    pdfLayout->addWidget(pdfLabel);
    pdfLayout->addWidget(openPdfButton, 0, Qt::AlignCenter);
    pdfLayout->addStretch(1);
    m_view->addWidget(m_scroll);
    m_view->addWidget(pdfPage);
    m_sharh = new QLineEdit(this);
    m_sharh->setObjectName(QStringLiteral("DBE_sharh"));
    m_sharh->setMaxLength(200);
    connect(m_sharh, &QLineEdit::editingFinished, this, [this] {
        const qint64 id = currentId();
        // Leaving the box raises the signal even when nothing was typed, so equal text is not
        // written; otherwise each visit would stamp an edit.
        if (id < 1 || m_sharh->text() == m_sheets[m_row].sharh) return;
        const Result r = setDescription(m_db, m_state, id, m_sharh->text(), m_sheets[m_row].version);
        if (!r.ok) {
            tell(this, r.message);
            // A stale refusal means the row in m_sheets is out of date, so the list is read again.
            // For any other refusal, such as a missing right, the stored text returns to the box.
            if (r.stale) return reloadKeepingRow();
            m_sharh->setText(m_sheets[m_row].sharh);
            return;
        }
        m_sheets[m_row].sharh = m_sharh->text();
        // The new version has to be kept: with the old one, the next edit of the same sheet would
        // be refused as stale.
        m_sheets[m_row].version = r.version;
    });
    centre->addWidget(m_view, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_sharh, 1);
    bottom->addWidget(minMax);
    centre->addLayout(bottom);
    // Right to left: the list of sheets stands at the right.
    body->addWidget(m_list);
    body->addLayout(centre, 1);
    root->addLayout(body, 1);
    // Hidden until showCurrent or started has a sheet to show.
    m_view->setVisible(false);
}

void TF_Ghalam_Noori::buildSettings(QWidget* box) {
    // The boxes get their values before their signals are connected below, so filling them writes
    // nothing back to the database.
    const SheetSettings s = SheetSettings::read(m_db);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    m_penWidth = new display::DigitSpinBox(box);
    m_penWidth->setObjectName(QStringLiteral("DBE_Noori_pen_width"));
    m_penWidth->setToolTip(QStringLiteral("اندازه قلم"));
    m_penWidth->setRange(1, 100);
    m_penWidth->setValue(s.penWidth);
    m_paintBox = new QCheckBox(QStringLiteral("mspaint"), box);
    m_paintBox->setObjectName(QStringLiteral("DBCheckBox_Active_Paint"));
    m_paintBox->setChecked(s.outsideEditor);
    m_templateNumber = new display::DigitSpinBox(box);
    m_templateNumber->setObjectName(QStringLiteral("DBE_Ghalam_Noori_Temp_Number"));
    m_templateNumber->setToolTip(QStringLiteral("مدل پرونده پيش فرض  Parvandeh_Temp_?"));
    m_templateNumber->setRange(0, 9999);
    m_templateNumber->setValue(s.templateNumber);
    m_cameraPath = new QLineEdit(s.cameraRoot, box);
    m_cameraPath->setObjectName(QStringLiteral("DBE_mycam_path"));
    m_cameraPath->setToolTip(QStringLiteral("MyCam Path"));
    // The path can be typed only after a double click, which eventFilter catches; writeSetting
    // locks the box again once the path is stored.
    m_cameraPath->setReadOnly(true);
    m_cameraPath->installEventFilter(this);
    m_cameraProgram = new QLineEdit(s.cameraProgram, box);
    m_cameraProgram->setObjectName(QStringLiteral("DBE_mycam_program"));
    m_cameraProgram->setToolTip(QStringLiteral("برنامه دوربين"));
    m_editorProgram = new QLineEdit(s.editorProgram, box);
    m_editorProgram->setObjectName(QStringLiteral("DBE_Ghalam_Noori_Paint_Program"));
    m_editorProgram->setToolTip(QStringLiteral("برنامه ويرايش تصوير"));
    // Leaving a box writes its setting at once: another window may read it next.
    // The pen takes a new width at once, also in the middle of a sheet.
    connect(m_penWidth, &QSpinBox::valueChanged, this, [this](int width) {
        // The settings are built before the canvas, hence the check.
        if (m_canvas) m_canvas->setPenWidth(width);
    });
    // Typing 12 passes through 1, and the canvas may follow that, but the database gets the value
    // only when editing is finished.
    connect(m_penWidth, &QSpinBox::editingFinished, this,
            [this] { writeSetting(QStringLiteral("Ghalam_Noori_pen_width"), m_penWidth->value()); });
    // A toggle is complete in itself, so it is written at once. way() asks the box and not the
    // database.
    connect(m_paintBox, &QCheckBox::toggled, this,
            [this](bool on) { writeSetting(QStringLiteral("Ghalam_Noori_Active_Paint"), on ? 1 : 0); });
    connect(m_templateNumber, &QSpinBox::editingFinished, this,
            [this] { writeSetting(QStringLiteral("Ghalam_Noori_Temp_Number"), m_templateNumber->value()); });
    connect(m_cameraPath, &QLineEdit::editingFinished, this,
            [this] { writeSetting(QStringLiteral("mycam_path"), m_cameraPath->text().trimmed()); });
    connect(m_cameraProgram, &QLineEdit::editingFinished, this,
            [this] { writeSetting(QStringLiteral("mycam_program"), m_cameraProgram->text().trimmed()); });
    connect(m_editorProgram, &QLineEdit::editingFinished, this,
            [this] { writeSetting(QStringLiteral("Ghalam_Noori_Paint_Program"), m_editorProgram->text().trimmed()); });
    l->addWidget(new QLabel(QStringLiteral("اندازه قلم"), box));
    l->addWidget(m_penWidth);
    l->addWidget(m_paintBox);
    l->addWidget(new QLabel(QStringLiteral("مدل پرونده"), box));
    l->addWidget(m_templateNumber);
    l->addWidget(new QLabel(QStringLiteral("MyCam Path"), box));
    l->addWidget(m_cameraPath, 1);
    l->addWidget(new QLabel(QStringLiteral("برنامه دوربين"), box));
    l->addWidget(m_cameraProgram, 1);
    l->addWidget(new QLabel(QStringLiteral("برنامه ويرايش تصوير"), box));
    l->addWidget(m_editorProgram, 1);
}

void TF_Ghalam_Noori::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes one QAction serve twice: added to the window, its shortcut works without the menu
    // being open; added to m_menu, it is the entry there. The shortcut context limits the key to
    // times when the focus is inside this window, so two open record-sheet windows do not compete
    // for F5.
    auto action = [this](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        m_menu->addAction(a);
        return a;
    };
    m_nAdd = action("N_add", QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5), [this] { add(); });
    m_nEdit = action("N_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F7), [this] { edit(); });
    m_nSave = action("N_Save", QStringLiteral("ذخيره"), QKeySequence(Qt::Key_F8), [this] { save(); });
    m_nCancel = action("N_Cancel", QStringLiteral("لغو"), QKeySequence(Qt::Key_F9), [this] { cancel(); });
    m_nDel = action("N_Del", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6), [this] { deleteCurrent(); });
    m_menu->addSeparator();
    action("N_Next", QStringLiteral("بعدي"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveTo(m_row + 1); });
    action("N_Prior", QStringLiteral("قبلي"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveTo(m_row - 1); });
    action("ExportImage1", QStringLiteral("Export  Image"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { exportImage(); });
    QMenu* prints = m_menu->addMenu(QStringLiteral("print"));
    prints->setObjectName(QStringLiteral("print"));
    const char* names[] = {"Show", "Desgin", "Target"};
    // The index is the mode print expects: 0 shows the report, 1 opens its design and 2 calls
    // targetReport.
    for (int i = 0; i < 3; ++i) {
        QAction* a = prints->addAction(QString::fromLatin1(names[i]));
        a->setObjectName(QString::fromLatin1(names[i]));
        connect(a, &QAction::triggered, this, [this, i] { print(i); });
    }
    // Kept from the earlier layout of this menu, without a command.
    for (const QString& text : {QStringLiteral("جستجو"), QStringLiteral("چاپ تصوير A4"),
                                QStringLiteral("چاپ تصوير در اندازه كوچك A5"),
                                QStringLiteral("چاپ تصوير دار اندازه بسيار كوچك A5/2")})
        m_menu->addAction(text)->setVisible(false);
    m_menu->addSeparator();
    action("N_Esc", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    for (QWidget* w : {static_cast<QWidget*>(m_scroll), static_cast<QWidget*>(m_grid)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { m_menu->popup(w->mapToGlobal(p)); });
    }
}

void TF_Ghalam_Noori::writeSetting(const QString& column, const QVariant& value) {
    writeSheetSetting(m_db, column, value);
    if (column == QLatin1String("mycam_path")) m_cameraPath->setReadOnly(true);
}

bool TF_Ghalam_Noori::eventFilter(QObject* o, QEvent* e) {
    // Only unlocks the box; the event goes on to it through the base class's answer, so the double
    // click still works there as usual.
    if (o == m_cameraPath && e->type() == QEvent::MouseButtonDblClick) m_cameraPath->setReadOnly(false);
    return QWidget::eventFilter(o, e);
}

// The way for the next sheet to be started. For a sheet already pending, m_editor.way() counts
// instead, since the box can be toggled in the meantime.
Way TF_Ghalam_Noori::way() const { return m_paintBox->isChecked() ? Way::OutsideEditor : Way::Pen; }

// Gives 0 when there is no current sheet, which callers test with id < 1. An id of 1 or more
// therefore also proves that m_sheets[m_row] is a valid row.
qint64 TF_Ghalam_Noori::currentId() const {
    return m_row >= 0 && m_row < m_sheets.size() ? m_sheets[m_row].id : 0;
}

// Reads the sheets of code and rebuilds the grid, ending on the first row. It does not touch
// m_code, which callers set themselves, and whoever wants another row calls moveTo afterwards.
void TF_Ghalam_Noori::load(qint64 code) {
    m_sheets = loadSheets(m_db, code);
    // Changing the rows can change the current cell, which would call moveTo while the grid is
    // half filled.
    m_grid->blockSignals(true);
    m_grid->setRowCount(int(m_sheets.size()));
    for (int i = 0; i < m_sheets.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_sheets[i].tarikh));
        m_grid->setItem(i, 1, new QTableWidgetItem(QString::number(m_sheets[i].id)));
    }
    m_grid->blockSignals(false);
    // The old row number means nothing in the new list, so it is dropped before anything can use
    // it; an empty list leaves it at -1.
    m_row = -1;
    if (m_sheets.isEmpty()) {
        m_view->setVisible(false);
        m_sharh->clear();
        return;
    }
    moveTo(0);
}

void TF_Ghalam_Noori::setCaption() {
    setWindowTitle(m_state.Name_Bimar_Entekhabi + QLatin1Char(' ') + QString::number(m_code) +
                   QStringLiteral("  تعداد موارد ") + QString::number(m_sheets.size()));
}

void TF_Ghalam_Noori::moveTo(int row) {
    // The picture on the screen is the pending sheet's until it is saved or cancelled.
    if (m_editor.pending() != Pending::None || row < 0 || row >= m_sheets.size()) return;
    m_row = row;
    // The move comes from the program here, so the grid's own handler for a changed cell is kept
    // out of it.
    m_grid->blockSignals(true);
    m_grid->setCurrentCell(row, 0);
    m_grid->blockSignals(false);
    m_sharh->setText(m_sheets[row].sharh);
    showCurrent();
}

void TF_Ghalam_Noori::showCurrent() {
    const qint64 id = currentId();
    if (id < 1) return;
    m_view->setVisible(true);
    // The canvas is not cleared for a PDF sheet and may still hold the picture shown before. That
    // is why print and exportImage look at the page number before they use it.
    if (m_sheets[m_row].fileType == PdfSheet) {
        m_view->setCurrentIndex(1);
        return;
    }
    m_view->setCurrentIndex(0);
    // Only the current sheet's bytes are read.
    m_canvas->setPicture(m_sheets[m_row].hasBytes ? pictures::storedImage(sheetBytes(m_db, id)) : QImage());
    // Each picture opens at its own size; unticking the box runs its handler, which resets the
    // canvas and the scroll area.
    m_stretch->setChecked(false);
}

void TF_Ghalam_Noori::slideTick() {
    if (m_sheets.isEmpty()) return;
    // Wraps round after the last sheet: with 4 sheets the rows go 0, 1, 2, 3 and then 0 again.
    moveTo(m_row + 1 < m_sheets.size() ? m_row + 1 : 0);
}

void TF_Ghalam_Noori::selectPatient() {
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = hooks().pickPatient ? hooks().pickPatient(m_state, this) : pickPatient(m_state, this);
    // No choice leaves this window on the patient it had, although the code in the state is now 0.
    if (code == 0) return;
    // Only the code is set here. The name shown below is read from the state, so the picker has to
    // have put it there.
    m_state.Code_Bimar_Entekhabi = code;
    m_code = code;
    m_name->setText(m_state.Name_Bimar_Entekhabi);
    m_codeBox->setText(QString::number(code));
    load(code);
    setCaption();
}

void TF_Ghalam_Noori::codeEntered() {
    const std::optional<qint64> typed = typedWhole(m_codeBox->text());
    // Text that is no whole number leaves the shown patient as it is.
    if (!typed) return;
    const qint64 code = *typed;
    m_state.Code_Bimar_Entekhabi = code;
    m_code = code;
    // No picker ran, so the name is looked up here and put into the state, where it must match the
    // code set above.
    const QString name = records::Name_Kamel_Bimar_With_Code(m_db, code);
    m_state.Name_Bimar_Entekhabi = name;
    load(code);
    const QString who = QStringLiteral(" کد  ") + QString::number(code) + QStringLiteral(" بنام : ") + name;
    setWindowTitle(QStringLiteral(" تعداد موارد ") + QString::number(m_sheets.size()) + who);
    m_name->setText(who);
}

void TF_Ghalam_Noori::addFromFile() {
    // recordsheets::addFromFile makes the same two checks; here they refuse the user before a file
    // has to be chosen.
    if (m_code < 1) return tell(this, texts::PickPatient);
    if (!m_state.right("ab_insert_image")) return tell(this, texts::NoRight);
    const QString path = hooks().openFile
                             ? hooks().openFile(this)
                             : QFileDialog::getOpenFileName(this, {}, {},
                                                            QStringLiteral("JPEG or PDF (*.jpg ; *.pdf)"));
    if (path.isEmpty()) return;
    // The qualifier is needed, since inside the class the plain name would find this method.
    const Result r = recordsheets::addFromFile(m_db, m_state, m_code, path);
    if (!r.ok) return tell(this, r.message);
    // load ends on row 0, but the list is ordered by date and the new sheet may stand elsewhere,
    // so it is looked up by its id.
    load(m_code);
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].id == r.id) moveTo(i);
}

void TF_Ghalam_Noori::deleteCurrent() {
    const qint64 id = currentId();
    // mayDelete also refuses id 0, so past this line m_sheets[m_row] exists.
    if (!mayDelete(m_state, id)) return tell(this, texts::NoRight);
    if (!ask(this, texts::DeleteQuestion)) return;
    try {
        // The version read with the list goes along, so a sheet changed elsewhere in the meantime
        // is not deleted; the error's message is shown instead.
        deleteSheet(m_db, m_code, id, m_sheets[m_row].version);
    } catch (const StaleRowError& e) {
        tell(this, e.message());
    }
    // Runs after a stale refusal too, so the list shows what the table holds now.
    reloadKeepingRow();
}

// Keeps the row number, not the sheet. With 5 sheets, deleting row 2 shows the sheet that followed
// it; deleting row 4 gives the smaller of 4 and 3, the new last row. An empty list gives -1, which
// moveTo ignores.
void TF_Ghalam_Noori::reloadKeepingRow() {
    // Taken before load, which resets m_row.
    const int keep = m_row;
    load(m_code);
    moveTo(qMin(keep, int(m_sheets.size()) - 1));
}

// An empty optional leaves its button as it is, so a state needs to name only what changes. Button
// and menu action are switched together, and a disabled action also loses its shortcut: while
// saving is off, F8 does nothing. Printing and adding from a file have no action to switch.
void TF_Ghalam_Noori::applyButtons(const ButtonStates& s) {
    auto set = [](const std::optional<bool>& on, QToolButton* b, QAction* a) {
        if (!on) return;
        if (b) b->setEnabled(*on);
        if (a) a->setEnabled(*on);
    };
    set(s.save, m_save, m_nSave);
    set(s.cancel, m_cancel, m_nCancel);
    set(s.add, m_add, m_nAdd);
    set(s.edit, m_edit, m_nEdit);
    set(s.del, m_del, m_nDel);
    set(s.print, m_print, nullptr);
    set(s.addFromFile, m_addFile, nullptr);
}

// The window to maximise or restore: the surrounding sub window when this one sits in an MDI area,
// otherwise this widget itself.
QWidget* TF_Ghalam_Noori::frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void TF_Ghalam_Noori::expand(bool on) {
    if (on) frame()->showMaximized();
    else frame()->showNormal();
    // On the way back the list returns only when the box that hides it is not ticked.
    m_list->setVisible(!on && !m_hidePanel->isChecked());
    m_top->setVisible(!on);
}

void TF_Ghalam_Noori::toggleMinMax() {
    // From the normal size: maximised without the panels; from any other: back with them.
    const bool normal = !(frame()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    expand(normal);
}

void TF_Ghalam_Noori::add() {
    // The button's state is the gate for the button, the menu entry and the shortcut alike.
    if (!m_add->isEnabled()) return;
    // Read afresh, because the stored settings may have changed since the boxes were filled. The
    // way, however, comes from this window's own box.
    const SheetSettings s = SheetSettings::read(m_db);
    started(m_editor.startAdd(m_code, way(), s.templateNumber, s.editorProgram), s.penWidth);
}

void TF_Ghalam_Noori::edit() {
    if (!m_edit->isEnabled()) return;
    const SheetSettings s = SheetSettings::read(m_db);
    started(m_editor.startEdit(m_code, currentId(), way(), s.editorProgram), s.penWidth);
}

// The common end of add and edit. A failed step shows its message and leaves the buttons and the
// canvas as they were. With the outside editor only the buttons change, because the drawing
// happens in another program; with the pen the window is maximised and the canvas opened for
// drawing.
void TF_Ghalam_Noori::started(const SheetEditor::Step& step, int penWidth) {
    if (!step.ok) return tell(this, step.message);
    // Unticking stops the timer through the box's handler.
    m_slideBox->setChecked(false);
    if (m_editor.way() == Way::OutsideEditor)
        return applyButtons(buttonsAfter(m_editor.pending() == Pending::Add ? After::EditorAdd : After::EditorEdit));
    applyButtons(buttonsAfter(After::PenStart));
    expand(true);
    m_view->setVisible(true);
    m_view->setCurrentIndex(0);
    // Drawing starts unstretched, where toPicture passes positions through unchanged.
    m_stretch->setChecked(false);
    m_canvas->setPenWidth(penWidth);
    m_canvas->setPicture(step.picture);
    m_canvas->setDrawing(true);
}

void TF_Ghalam_Noori::save() {
    if (m_editor.pending() == Pending::None) return;
    // Taken while the sheet is still pending, as the choice of buttons after the save depends on
    // it.
    const Way w = m_editor.way();
    const SheetEditor::Step step = m_editor.save(m_canvas->picture());
    if (!step.ok) {
        tell(this, step.message);
        // After an ordinary failure the canvas and the buttons stay as they are, so the drawing is
        // still there for another try.
        if (!step.stale) return;
        // The drawing was dropped: the sheets as they are now.
        m_canvas->setDrawing(false);
        applyButtons(buttonsAfter(After::Cancel));
        return reloadKeepingRow();
    }
    m_canvas->setDrawing(false);
    // The window stays maximised without its panels until Min/Max restores it.
    applyButtons(buttonsAfter(w == Way::Pen ? After::PenSave : After::EditorSave));
    // Reading the list again brings the stored sheet's new row_version, without which its next
    // change would be refused; the sheet is then found by its id.
    load(m_code);
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].id == step.storedId) moveTo(i);
}

void TF_Ghalam_Noori::cancel() {
    if (m_editor.pending() == Pending::None) return;
    // Must come before moveTo, which refuses to act while a sheet is pending.
    m_editor.cancel();
    m_canvas->setDrawing(false);
    applyButtons(buttonsAfter(After::Cancel));
    const int keep = m_row;
    m_row = -1;
    // Showing the row again puts the stored picture in place of the abandoned drawing. Without a
    // row there is nothing to bring back, and the view is only shown or hidden to suit the list.
    if (keep >= 0) moveTo(keep);
    else m_view->setVisible(!m_sheets.isEmpty());
}

void TF_Ghalam_Noori::exportImage() {
    // During pen drawing this is the picture with the strokes made so far, not the stored one.
    const QImage shown = m_canvas->picture();
    if (shown.isNull() || !!m_view->isHidden() || m_view->currentIndex() != 0) return;
    QString name = hooks().saveFile ? hooks().saveFile(this)
                                    : QFileDialog::getSaveFileName(this, {}, paths::exportFolder(), QStringLiteral("JPEG (*.jpg)"));
    if (name.isEmpty()) return;
    // The bytes are JPEG whatever the name says: "scan" becomes "scan.jpg", "scan.JPG" stays, and
    // "scan.png" becomes "scan.png.jpg".
    if (!name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) name += QStringLiteral(".jpg");
    if (!writeFile(name, jpegOf(shown))) tell(this, texts::NotReadable + name);
    else paths::giveUsualMode(name);
}

void TF_Ghalam_Noori::print(int mode) {
    // This mode needs no data, so it returns before the query.
    if (mode == 2) {
        report::targetReport(SheetTemplate);
        return;
    }
    // A PDF sheet or a hidden view passes a null image, and the report gets an empty picture slot
    // while its list and fields are still filled.
    const bool picture = !m_view->isHidden() && m_view->currentIndex() == 0;
    const report::ReportData data =
        sheetReportData(m_db, m_code, currentId(), picture ? m_canvas->picture() : QImage());
    if (mode == 1) report::designReport(SheetTemplate, data, report::thereIsNoFileMessage);
    else report::showReport(SheetTemplate, data, report::thereIsNoFileMessage);
}

void TF_Ghalam_Noori::openPdf() {
    const qint64 id = currentId();
    if (id < 1 || m_sheets[m_row].fileType != PdfSheet) return;
    // The desktop's program opens a path, so the stored bytes are first written to a working copy.
    // Nothing here reads that copy back into the sheet.
    const QString path = workingPdf(id);
    if (!writeFile(path, sheetBytes(m_db, id))) return tell(this, texts::FileNotFound + path);
    if (!documents::openWithDesktop(path)) tell(this, documents::text::noOpener() + path);
}

void TF_Ghalam_Noori::startCamera() {
    // Taken from the box and not from m_code, so a typed code works even before Enter has loaded
    // its patient. Text that is no whole number counts as 0.
    const qint64 code = typedWhole(m_codeBox->text()).value_or(0);
    if (code == 0) return;
    QString message;
    if (!camera::startCameraProgram(m_db, m_state, code, &message) && !message.isEmpty()) tell(this, message);
}

void TF_Ghalam_Noori::transferFromCamera() {
    const qint64 code = typedWhole(m_codeBox->text()).value_or(0);
    if (code == 0) return tell(this, texts::PickPatient);
    // The imported pictures become sheets: the same right as any other added sheet.
    if (!m_state.right("ab_insert_image")) return tell(this, texts::NoRight);
    const QString root = camera::cameraRoot(m_db);
    if (root.isEmpty()) return tell(this, camera::NoRootMessage);
    // Made once and kept, so the handler is connected a single time; connecting at each press
    // would run it several times for one transfer.
    if (!m_import) {
        m_import = new camera::BackgroundImport(this);
        m_import->setObjectName(QStringLiteral("CameraTransfer"));
        connect(m_import, &camera::BackgroundImport::finished, this,
                [this](const camera::ImportOutcome& out, const QString& error) {
                    // The trace is logged whatever the outcome. Of the messages only the first
                    // that applies is shown: an error, then a refusal, then the files that failed.
                    for (const QString& line : out.trace) Add_Debug_Log(m_state, line);
                    if (!error.isEmpty()) tell(this, error);
                    else if (!out.refusal.isEmpty()) tell(this, out.refusal);
                    else if (!out.failed.isEmpty()) tell(this, texts::NotReadable + out.failed.join(QStringLiteral("\n")));
                    // During the transfer the user may have gone to another patient or started a
                    // sheet; the list is then left alone.
                    if (m_importCode == m_code && m_editor.pending() == Pending::None) {
                        const int keep = m_row;
                        load(m_code);
                        // m_row is -1 when the patient had no sheets before, and qMax turns that
                        // into the first row.
                        moveTo(qMax(keep, 0));
                    }
                });
    }
    if (m_import->running()) return;
    // Set only when no transfer is running; earlier, it would put a newly typed code in place of
    // the one whose pictures are under way.
    m_importCode = code;
    // Taken here, on the window's thread, so that the task uses neither m_state nor a widget; its
    // lambda holds copies of the context, the folder and the code.
    const camera::ImportContext ctx = camera::ImportContext::of(m_state);
    // Runs off the window thread on its own connection; a second press while it runs is ignored.
    m_import->start(m_db.params(), [ctx, root, code](Database& db) {
        return camera::importPatient(db, ctx, root, code, camera::Target::RecordSheets);
    });
}

void TF_Ghalam_Noori::closeEvent(QCloseEvent* e) {
    // Stopped first, so that no other sheet comes up while the window is closing.
    m_slide->stop();
    // A running transfer reports to this window, so closing waits for it to end.
    if (m_import) m_import->wait();
    if (m_editor.pending() != Pending::None) {
        const Way w = m_editor.way();
        // A sheet still pending is handed to the editor with the canvas picture, and the user is
        // told when it was saved. A failure with the outside editor passes without a message
        // unless it is stale. The window closes in each of these cases.
        const SheetEditor::Step step = m_editor.closing(m_canvas->picture());
        if (step.ok) tell(this, texts::Saved);
        else if (w == Way::Pen || step.stale) tell(this, step.message);
    }
    QWidget::closeEvent(e);
}

}  // namespace clinic::patients::recordsheets
