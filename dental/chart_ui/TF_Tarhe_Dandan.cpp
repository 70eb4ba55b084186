/*
 * Shows and edits one patient's dental treatment plan, stored per patient, doctor and date, as
 * rows of tooth cells with extra teeth and a note. The upper panel and the list tab choose a key,
 * and Load_Tarhe_Dandan reads that chart into m_chart with a copy in m_stored. Clicks pass through
 * applyCellEvent, whose outcome is written to m_chart, drawn, and stored at once if it says so.
 * Saving hands both copies to the store; if the record changed elsewhere, the chart is loaded
 * again. m_open and m_noteOpen tell which parts accept edits, and have to be set after a load
 * because loading computes them anew. On closing, teeth marked done are offered to the admission
 * line being typed.
 */
#include "dental/chart_ui/TF_Tarhe_Dandan.h"
#include "core/text/NumberInput.h"
#include "dental/printout/ChartPrintout.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/display/ScreenFit.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/display/StatusLine.h"
#include "core/lookup_tables/LookupStore.h"
#include "patients/PatientCodes.h"
#include "core/prompts/Prompts.h"
#include "dental/chart_ui/ChartWidgets.h"
#include "core/app_ui/MainForm.h"
#include "core/auth/NoRight.h"
#include "core/date/FaDate.h"
#include "core/db/RowVersion.h"
#include "core/time/Clock.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "patients/clinical_ui/ClinicalWindows.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission/AdmissionSession.h"
#include "staff/pickers_ui/StaffPickers.h"

#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clinic::dental {

using namespace dental::chart;
using dental::chart::widgets::CellBox;
using dental::chart::widgets::ClickLabel;
using dental::chart::widgets::PopupCombo;

namespace {

const QString Caption = QStringLiteral("طرح درمان دندانپزشکی");
// Stands in a row's label until Load_Tarhe_Dandan puts the name of the matching treatment kind
// there.
const QString NoName = QStringLiteral("---------------------------");
// Index i belongs to row 0's box for cell 11 + i. The first is blank because the scaling box has a
// clickable label of its own beside it, m_scalingLabel.
const char* const RowZeroCaptions[] = {"", "مشاوره جراحی لثه", "مشاوره پروتز", "مشاوره ارتودنسی", "مشاوره پزشکی"};

// Dandan_Entekhabi_Tarh: kept across windows for the life of the program.
int g_selectedTooth = 0;

// Both roles are set because the helper serves labels, which draw with WindowText, as well as the
// Children tool button, which draws with ButtonText.
void colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A done cell uses the partially checked look, so one tri-state box can tell three states apart:
// planned is ticked, done is grayed, anything else is empty.
Qt::CheckState checkOf(Cell c) {
    return c == Cell::Planned ? Qt::Checked : c == Cell::Done ? Qt::PartiallyChecked : Qt::Unchecked;
}

// An invalid time gives an empty text, and the user number is dropped with it, so a record without
// that stamp shows a blank label and not a lone number.
QString stampText(const QDateTime& t, qint64 user) {
    // The clinic's calendar, as every other date the chart shows.
    return t.isValid() ? TFaDate(t).ToString(QStringLiteral("yyyy/mm/dd HH:nn:ss")) + QStringLiteral("  ") + QString::number(user)
                       : QString();
}

// Selection goes by whole rows, one at a time, because the list tab treats the current row as the
// choice. The cells take no typing; their text is read back as codes and dates.
QTableWidget* grid(const char* name, const QStringList& titles, QWidget* parent) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Replaces the grid's rows and makes the first one current, so cellCode has a row to read straight
// away. Signals are blocked, which means the currentCellChanged handlers do not refill the
// dependent grids: a caller has to fill those itself, as fillDoctors does with the dates.
void setRows(QTableWidget* g, const std::vector<QStringList>& rows) {
    const QSignalBlocker block(g);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) g->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    if (!rows.empty()) g->setCurrentCell(0, 0);
}

// A number as it is being typed into a box: none while it is no whole number (Persian and
// Arabic-Indic digits are digits).
std::optional<qint64> typedNumber(const QString& t) {
    // Half-typed text is ordinary here, so the error becomes an empty result and the caller picks
    // its own fallback, such as value_or(0).
    try {
        return clinic::text::readCode(t, {});
    } catch (const InputError&) {
        return std::nullopt;
    }
}

// Gives 0 when no row is current, the cell is missing or its text is no number. Callers therefore
// compare with 0 and not with "greater than 0", since a temporary patient's code is negative and
// still valid.
qint64 cellCode(QTableWidget* g, int column = 0) {
    const int r = g->currentRow();
    return r >= 0 && g->item(r, column) ? typedNumber(g->item(r, column)->text()).value_or(0) : 0;
}

}  // namespace

// Stays 0 until a header number has been clicked.
int TF_Tarhe_Dandan::selectedTooth() { return g_selectedTooth; }

TF_Tarhe_Dandan::TF_Tarhe_Dandan(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(*state.db, state) {
    setObjectName("TF_Tarhe_Dandan");
    setWindowTitle(Caption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 658);
    // Questions, messages and pickers go through these members, so the rest of the window never
    // calls the dialogs directly. The two pickers return nothing: their result is read from
    // m_state.Code_Bimar_Entekhabi or m_state.Code_Pezeshk_Entekhabi.
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    choose = [this](const QString& q) { return prompting::choose(this, q, {.title = windowTitle()}); };
    pickPatient = [this] { clinic::patients::pickPatient(m_state, this); };
    pickDoctor = [this] { clinic::staff::pickDoctor(m_state, this); };

    // Both must be read before buildUi: buildPanel fills the kind list from m_kinds and prints
    // m_childrenAge in its read-only box.
    m_kinds = m_store.kinds();
    m_childrenAge = m_store.childrenAge();
    buildUi();
    // The patient and doctor handed over by the desk that opened the window.
    if (m_state.Code_Bimar_Entekhabi != 0) setPatient(m_state.Code_Bimar_Entekhabi);
    if (m_state.Code_Pezeshk_Entekhabi != 0) setDoctor(m_state.Code_Pezeshk_Entekhabi);
    // Comes last because it works on widgets that buildUi has made. The window starts with no
    // chart: rows 1 and up are hidden and the chart commands disabled until a load.
    clearChart();
}

TF_Tarhe_Dandan::~TF_Tarhe_Dandan() = default;

// ---- layout ------------------------------------------------------------------------------

void TF_Tarhe_Dandan::buildUi() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildToolbar());
    root->addWidget(buildPanel());
    root->addWidget(buildHeader());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControl1");
    // The member ends up holding the scroll area that buildDetails returns, not the page inside
    // it, so it can be passed to setCurrentWidget as the tab itself.
    m_details = buildDetails();
    m_listTab = buildList();
    // The details tab has to stay at index 0, because the handler below takes that index as "the
    // list was left". Connecting after both tabs are added keeps the first addTab, which changes
    // the current index, from reaching the handler.
    m_tabs->addTab(m_details, QStringLiteral("[جزئیات]"));
    m_tabs->addTab(m_listTab, QStringLiteral("[لیست]"));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Leaving the list opens the chart chosen in it.
        if (index == 0 && !m_loadingFromList && m_patients->rowCount() > 0) Baz_Kardan_Tarh_Entekhabi();
    });
    root->addWidget(m_tabs, 1);
}

QToolButton* TF_Tarhe_Dandan::command(const char* name, const QString& text, const QString& hint,
                                      const QKeySequence& key, void (TF_Tarhe_Dandan::*slot)()) {
    // Builds a toolbar button and, if a key is given, its shortcut. With a null slot nothing is
    // connected here, which leaves the caller free to attach a lambda or to have a button without
    // action.
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (slot) connect(b, &QToolButton::clicked, this, slot);
    if (!key.isEmpty()) {
        auto* s = new QShortcut(key, this);
        // Inside the main window the keys belong to this child window only while it has the focus.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The key goes through the button's own click, so key and mouse run the same path and
        // updateCommands, by disabling the button, switches off the key too.
        connect(s, &QShortcut::activated, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    return b;
}

QWidget* TF_Tarhe_Dandan::buildToolbar() {
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    using T = TF_Tarhe_Dandan;
    auto* add = command("SB_Add", QStringLiteral("اضافه"), QStringLiteral("اضافه كردن  مورد  (F5)"), Qt::Key_F5, &T::addChart);
    auto* del = command("SB_Del", QStringLiteral("حذف"), QStringLiteral("حذف مورد   (F6)"), Qt::Key_F6, &T::deleteChart);
    auto* edit = command("SB_Edit", QStringLiteral("ويرايش"), QStringLiteral("ويرايش  (F7)"), Qt::Key_F7, &T::editChart);
    auto* save = command("SB_Save", QStringLiteral("ذخيره"), QStringLiteral("ذخيره  (F8)"), Qt::Key_F8, &T::saveChart);
    // Cancel does nothing, as it always did; F9 reaches it like the other keys.
    auto* cancel = command("SB_Cancel", QStringLiteral("لغو"), QStringLiteral("لغو (F9)"), Qt::Key_F9, nullptr);
    auto* print = command("SB_Print", QStringLiteral("چاپ"), QStringLiteral("چاپ ليست  (Alt+P)"),
                          QKeySequence(Qt::ALT | Qt::Key_P), &T::printChart);
    auto* permanent = command("SB_Sabte_Daem", QStringLiteral("ثبت دائم"), QStringLiteral("ثبت دائم"), {}, &T::permanentRecord);
    auto* undo = command("SB_Bargasht_az_Sabte", QStringLiteral("برگشت از ثبت"), QStringLiteral("برگشت از ثبت"), {},
                         &T::undoPermanentRecord);
    m_childrenButton = command("SB_Children", QStringLiteral("Children"), QStringLiteral("Children"), {}, &T::toggleChildren);
    auto* refreshButton = command("BB_Refresh", QStringLiteral("بروز رسانی  جداول"), QStringLiteral("بروز رسانی  جداول"),
                                  {}, &T::refresh);
    // The slot is null because the handler needs an argument: true asks for pictures, false for
    // the record sheets.
    auto* picture = command("BB_Picture", QStringLiteral("Picture"), QStringLiteral("Picture"), {}, nullptr);
    connect(picture, &QToolButton::clicked, this, [this] { sidePatientButton(true); });
    auto* pen = command("BitBtn1", QStringLiteral("light pen"), QStringLiteral("light pen"), {}, nullptr);
    connect(pen, &QToolButton::clicked, this, [this] { sidePatientButton(false); });
    auto* link = command("BB_Link", QStringLiteral("link"), QStringLiteral("link"), {}, nullptr);
    connect(link, &QToolButton::clicked, this, [this] {
        // The hook is given the patient's code as text, or "0" while row 0 of the chart does not
        // exist. found reports whether a hook of that name was there to call; if not, the user is
        // told.
        bool found = false;
        modules::callHook("Link_Program_Bimar", m_state, {QString::number(m_chart.rows[0].exists ? m_chart.key.patient : 0)},
                          &found);
        if (!found) tell(modules::windowNotAvailableText("Link_Program_Bimar"));
    });
    m_childrenButton->setAutoRaise(false);
    // These buttons need a loaded chart and are switched by updateCommands. Add, Children and
    // refresh are left out and stay usable with an empty window.
    m_chartCommands = {del, edit, save, cancel, print, permanent, undo, picture, pen, link};
    for (QToolButton* b : {add, del, edit, save, cancel, print, permanent, undo, m_childrenButton, refreshButton,
                           picture, pen, link})
        h->addWidget(b);
    h->addStretch();
    return bar;
}

QWidget* TF_Tarhe_Dandan::buildPanel() {
    auto* panel = new QWidget(this);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    m_patientCode = new QLineEdit(panel);
    m_patientCode->setObjectName("E_Code_Bimar");
    m_patientCode->setMaximumWidth(90);
    // The minus sign is let through for temporary patients, whose codes are negative; the doctor's
    // box below gets no such exception.
    display::takeDigitsOnly(m_patientCode, 0, QStringLiteral("-"));
    m_patientName = new QLabel(panel);
    m_patientName->setObjectName("L_Name_Bimar");
    m_patientName->setMinimumWidth(180);
    m_doctorCode = new QLineEdit(panel);
    m_doctorCode->setObjectName("E_Code_Pezeshk");
    m_doctorCode->setMaximumWidth(70);
    display::takeDigitsOnly(m_doctorCode);
    m_doctorList = new PopupCombo(panel);
    m_doctorList->setObjectName("DBLCB_Name_Pezeshk");
    m_doctorList->setMinimumWidth(160);
    m_kindList = new PopupCombo(panel);
    m_kindList->setObjectName("DBLCB_name_tarhe_dandan");
    m_kindList->setMaxVisibleItems(20);
    m_kindList->setMinimumWidth(160);
    // The kind's code travels as item data and doubles as the chart's row number: choosing the
    // kind with code 3 plans the tooth in m_chart.rows[3].
    for (const Kind& k : m_kinds) m_kindList->addItem(k.name, k.code);
    // Adding items to an empty combo box makes the first one current, so the choice is cleared
    // here; otherwise chosenKind would report a kind nobody picked.
    m_kindList->setCurrentIndex(-1);
    m_childBox = new QCheckBox(QStringLiteral("Age"), panel);
    m_childBox->setObjectName("CB_Children_Age");
    auto* age = new QLineEdit(QString::number(m_childrenAge), panel);
    age->setObjectName("DBE_children_age");
    age->setReadOnly(true);
    age->setMaximumWidth(40);

    // Sends their events to eventFilter, where a double click opens the patient or doctor picker
    // and Enter in the doctor box goes on to addChart.
    for (QWidget* w : std::initializer_list<QWidget*>{m_patientCode, m_patientName, m_doctorCode}) w->installEventFilter(this);
    m_patientCode->setToolTip(QStringLiteral("بیمار"));
    // A typed code becomes the panel's patient; it loads nothing.
    connect(m_patientCode, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Persian digits count; a text that is no code yet (a letter on the way) is nobody.
        try {
            m_patient = text::readCode(t.trimmed(), QStringLiteral("كد بيمار"), 0, {});
        } catch (const InputError&) {
            m_patient = 0;
        }
        m_patientName->setText(m_patient ? m_store.patientName(m_patient) : QString());
    });
    // A typed doctor code is the panel's doctor as soon as it is typed, as the patient's is:
    // the add button after a typed code must not say that no doctor was chosen.
    connect(m_doctorCode, &QLineEdit::textEdited, this, [this](const QString& t) {
        try {
            m_doctor = text::readCode(t.trimmed(), QStringLiteral("كد پزشك"), 0, {});
        } catch (const InputError&) {
            m_doctor = 0;
        }
        // A code that is not in the list leaves the combo box empty while m_doctor keeps it.
        // addChart looks for that very case and reads the list again.
        const QSignalBlocker block(m_doctorList);
        m_doctorList->setCurrentIndex(m_doctor ? m_doctorList->findData(m_doctor) : -1);
    });
    m_doctorList->onPopupClosed = [this] {
        // With nothing selected the data converts to 0 and the current doctor is kept. As soon as
        // both codes are known the list's closing leads straight into addChart, which asks before
        // it creates anything.
        const qint64 code = m_doctorList->currentData().toLongLong();
        if (code != 0) setDoctor(code);
        if (m_patient != 0 && m_doctor != 0) addChart();
    };
    m_kindList->onPopupClosed = [this] { kindListClosed(); };

    h->addWidget(new QLabel(QStringLiteral("بیمار :"), panel));
    h->addWidget(m_patientCode);
    h->addWidget(m_patientName);
    h->addWidget(new QLabel(QStringLiteral("پزشک :"), panel));
    h->addWidget(m_doctorCode);
    h->addWidget(m_doctorList);
    h->addWidget(new QLabel(QStringLiteral("نوع درمان :"), panel));
    h->addWidget(m_kindList);
    h->addWidget(m_childBox);
    h->addWidget(new QLabel(QStringLiteral("<"), panel));
    h->addWidget(age);
    h->addStretch();
    // Fills the doctor list now, since the constructor's setDoctor searches it afterwards. The
    // grids of the list tab are built later in buildUi, which is why refresh checks m_patients for
    // null.
    refresh();
    return panel;
}

QWidget* TF_Tarhe_Dandan::buildHeader() {
    // Seen from the dentist: the patient's right on the left, whatever the window's direction.
    // The numbers take no layout of their own: the rows below scroll and the strip does not, so
    // each number is placed over its column as the rows lay it out (lineUpHeader).
    auto* strip = new QFrame(this);
    strip->setObjectName("Panel_Header");
    int line = 0;
    int height = 0;
    for (const auto* teethLine : {&dental::chart::widgets::upperLine(), &dental::chart::widgets::lowerLine()}) {
        for (int i = 0; i < 16; ++i) {
            const int t = (*teethLine)[i];
            // Only the position within the quadrant is shown: tooth 18 reads 8 and tooth 41 reads
            // 1. The full number is kept by the click handler, which captures t by value.
            auto* l = new ClickLabel(QString::number(t % 10), strip);
            l->setObjectName(dental::chart::widgets::headerLabelName(t));
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            l->setFrameShape(QFrame::Panel);
            l->setCursor(Qt::PointingHandCursor);
            l->onClick = [this, t] { headerPicked(t); };
            m_headerLabels[size_t(line)][size_t(i)] = l;
            height = std::max(height, l->sizeHint().height());
        }
        ++line;
    }
    m_headerDivider = new QFrame(strip);
    m_headerDivider->setFrameShape(QFrame::VLine);
    // Room for two lines of the tallest label; lineUpHeader splits this height in half again to
    // place the upper and the lower numbers.
    strip->setFixedHeight(2 * height);
    strip->installEventFilter(this);
    m_headerStrip = strip;
    return strip;
}

void TF_Tarhe_Dandan::lineUpHeader() {
    // Layout events may arrive while the window is still being built, so it gives up quietly until
    // the strip, the scroll area and row 1's boxes exist.
    if (!m_headerStrip || !m_rowsArea || !m_boxes[1][0]) return;
    QWidget* teeth = m_boxes[1][0]->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(teeth->layout());
    if (!grid) return;
    // The scroll viewport and the strip are in different branches of the widget tree, so positions
    // are taken up to this window, their common ancestor, and down into the strip.
    const QPoint viewAt = m_headerStrip->mapFrom(this, m_rowsArea->viewport()->mapTo(this, QPoint(0, 0)));
    const int viewLeft = viewAt.x(), viewRight = viewAt.x() + m_rowsArea->viewport()->width() - 1;
    const int lineHeight = m_headerStrip->height() / 2;
    // Without a chart the rows are hidden: the numbers spread evenly between the room of the
    // rows' extra-tooth boxes (left) and of their names (right).
    const int evenLeft = viewLeft + 84, evenWidth = std::max(17, viewRight - 126 - evenLeft) / 17;
    // The column's place in the strip, from row 1's grid (every row lays its teeth out alike).
    const auto place = [&](QWidget* w, int column, int top, int height) {
        // Starts with the even spread used while the rows are hidden: 17 columns, 16 teeth and the
        // divider. With a viewport 800 wide starting at 0, evenLeft is 84 and evenWidth is (799 -
        // 126 - 84) / 17 = 34, so tooth 21 in column 9 begins at 84 + 9 * 34 = 390.
        QRect cell(evenLeft + column * evenWidth, 0, evenWidth, 0);
        // With the rows on screen, the real column of row 1's grid replaces the estimate. An
        // invalid cell leaves the widget where it was; a valid one has its left edge translated
        // into strip coordinates, which already includes any scrolling.
        if (teeth->isVisible()) {
            cell = grid->cellRect(1, column);
            if (!cell.isValid()) return;
            cell.moveLeft(m_headerStrip->mapFrom(this, teeth->mapTo(this, cell.topLeft())).x());
        }
        // The strip itself does not scroll, so a number whose column centre has moved out of the
        // viewport is hidden; otherwise it would stand above the row names or the extra-tooth
        // boxes.
        const int centre = cell.left() + cell.width() / 2;
        w->setGeometry(cell.left(), top, cell.width(), height);
        w->setVisible(centre > viewLeft && centre < viewRight);
    };
    // Column 8 belongs to the divider, so the second half of a line moves one on: index 7 (tooth
    // 11) is in column 7, index 8 (tooth 21) in column 9. buildRow uses the same rule and the two
    // must stay equal.
    for (int line = 0; line < 2; ++line)
        for (int i = 0; i < 16; ++i) place(m_headerLabels[size_t(line)][size_t(i)], i + (i >= 8 ? 1 : 0), line * lineHeight, lineHeight);
    place(m_headerDivider, 8, 0, 2 * lineHeight);
}

QWidget* TF_Tarhe_Dandan::buildDetails() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    // Row 0: scaling and the four consultations.
    auto* zero = new QFrame(page);
    zero->setObjectName("Panel_TD_0");
    auto* zh = new QHBoxLayout(zero);
    // Row 0 borrows tooth numbers as addresses of its five cells: i = 0 is cell 11 with box
    // DBCheckBox193, i = 4 is cell 15 with DBCheckBox197. showScaling and cellEvent count on the
    // same offset of 11.
    for (int i = 0; i < 5; ++i) {
        auto* box = new CellBox(zero);
        box->setObjectName(QStringLiteral("DBCheckBox%1").arg(193 + i));
        box->setText(QString::fromUtf8(RowZeroCaptions[i]));
        const int tooth = 11 + i;
        box->onClick = [this, tooth] { cellEvent(CellEvent::BoxClick, 0, tooth); };
        m_rowZeroBoxes[i] = box;
        zh->addWidget(box);
        if (i == 0) {
            // The label addresses the same cell 11 as the box before it but sends ScalingClick, so
            // the cell rules can tell the two kinds of click apart.
            m_scalingLabel = new ClickLabel(QStringLiteral("جرمگیری"), zero);
            m_scalingLabel->setObjectName("LTP0_11");
            m_scalingLabel->onClick = [this] { cellEvent(CellEvent::ScalingClick, 0, 11); };
            zh->addWidget(m_scalingLabel);
        }
    }
    zh->addStretch();
    m_rowPanels[0] = zero;
    v->addWidget(zero);
    for (int r = 1; r < RowCount; ++r) v->addWidget(buildRow(r));

    auto* bottom = new QHBoxLayout;
    m_note = new QPlainTextEdit(page);
    m_note->setObjectName("DBM_sharh");
    m_note->setMaximumHeight(60);
    // textChanged also fires when the program sets the text, so showChart and clearChart block the
    // signals while they do that. The flag keeps text out of the chart while the note is closed.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_noteOpen) m_chart.note.sharh = m_note->toPlainText();
    });
    m_insertStamp = new QLabel(page);
    m_insertStamp->setObjectName("L_insert_time");
    m_editStamp = new QLabel(page);
    m_editStamp->setObjectName("L_edit_time");
    auto* stamps = new QVBoxLayout;
    stamps->addWidget(m_insertStamp);
    stamps->addWidget(m_editStamp);
    bottom->addWidget(m_note, 1);
    bottom->addLayout(stamps);
    v->addLayout(bottom);
    // The six rows of tooth boxes are taller than a 1366×768 screen leaves the window beside the
    // main window's panels: they keep their size and scroll, instead of being squeezed until the
    // boxes and marks lie over one another.
    page->setObjectName("Panel_Details");
    m_rowsArea = display::scrollable(page);
    // The header strip follows the rows' columns as they are laid out and scrolled.
    for (QWidget* w : {static_cast<QWidget*>(page), m_rowsArea->viewport(), m_boxes[1][0]->parentWidget()})
        w->installEventFilter(this);
    return m_rowsArea;
}

QWidget* TF_Tarhe_Dandan::buildRow(int row) {
    // This parent is provisional: buildDetails adds the panel to its page's layout, which makes
    // the page the parent.
    auto* panel = new QFrame(m_details ? m_details : this);
    panel->setObjectName(QStringLiteral("Panel_TD_%1").arg(row));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* h = new QHBoxLayout(panel);
    h->setContentsMargins(2, 0, 2, 0);
    m_rowNames[row] = new QLabel(NoName, panel);
    m_rowNames[row]->setObjectName(QStringLiteral("Label_%1").arg(row));
    m_rowNames[row]->setFixedWidth(120);   // every row's teeth start under the header strip
    m_rowNames[row]->setWordWrap(true);

    auto* teethBox = new QWidget(panel);
    // The window runs right to left, which would mirror the grid's columns; this box is turned
    // back so the patient's right side stays on the left, as in the header strip.
    teethBox->setLayoutDirection(Qt::LeftToRight);
    auto* g = new QGridLayout(teethBox);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(0);
    // Upper jaw: marks above the boxes; lower jaw: boxes, then marks below them.
    const auto place = [&](const std::array<int, 16>& line, int markRow, int boxRow) {
        for (int i = 0; i < 16; ++i) {
            // idx is the tooth's place in the mark and box arrays, col its place on screen; they
            // are not interchangeable. Index 8 of the upper line is tooth 21 and goes to column 9,
            // past the divider.
            const int t = line[i], idx = toothIndex(t), col = i + (i >= 8 ? 1 : 0);
            auto* mark = new ClickLabel(QString::number(t % 10), teethBox);
            mark->setObjectName(QStringLiteral("LTP%1_%2").arg(row).arg(t));
            mark->setAlignment(Qt::AlignCenter);
            mark->setCursor(Qt::PointingHandCursor);
            mark->onClick = [this, row, t] { cellEvent(CellEvent::MarkClick, row, t); };
            auto* box = new CellBox(teethBox);
            box->setObjectName(QStringLiteral("DBCheckBox%1").arg(dental::chart::widgets::boxNumber(row, t)));
            box->onClick = [this, row, t] { cellEvent(CellEvent::BoxClick, row, t); };
            // A hidden mark keeps its place in the grid.
            QSizePolicy keep = mark->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            mark->setSizePolicy(keep);
            m_marks[row][idx] = mark;
            m_boxes[row][idx] = box;
            g->addWidget(mark, markRow, col, Qt::AlignCenter);
            g->addWidget(box, boxRow, col, Qt::AlignCenter);
        }
    };
    // The four grid rows are, from the top, upper marks, upper boxes, lower boxes and lower marks,
    // so both rows of boxes meet in the middle.
    place(dental::chart::widgets::upperLine(), 0, 1);
    place(dental::chart::widgets::lowerLine(), 3, 2);
    // Spans the four grid rows in column 8, which the placing above leaves free.
    auto* divider = new QFrame(teethBox);
    divider->setFrameShape(QFrame::VLine);
    g->addWidget(divider, 0, 8, 4, 1);

    auto* extras = new QGridLayout;
    // One number box per quadrant; q runs from 1 to 4 while the arrays m_extras and extra are
    // indexed from 0, hence q - 1.
    for (int q = 1; q <= 4; ++q) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QStringLiteral("DBE_%1_%2").arg(row).arg(extraColumn(q)));
        // Two digits wide, also at the least: the header strip above keeps room for two of them.
        e->setFixedWidth(36);
        display::takeDigitsOnly(e, 0, QStringLiteral("-"));
        if (row != 5) e->setToolTip(QStringLiteral("شماره دندان اضافه"));
        connect(e, &QLineEdit::textEdited, this, [this, row, q, e](const QString& t) {
            if (!m_open[row]) return showRowExtras(row);
            // An emptied box clears the value, and a number that fits 16 signed bits is taken.
            // Anything else puts back the last accepted one: after 4000, typing another 0 gives
            // 40000, which is above 32767, so the box returns to 4000. setText does not emit
            // textEdited, so this cannot call itself.
            const std::optional<qint64> v = typedNumber(t);
            if (t.trimmed().isEmpty()) m_chart.rows[row].extra[q - 1].reset();
            else if (v && *v >= -32768 && *v <= 32767) m_chart.rows[row].extra[q - 1] = int(*v);
            else e->setText(m_chart.rows[row].extra[q - 1] ? QString::number(*m_chart.rows[row].extra[q - 1]) : QString());
        });
        m_extras[row][q - 1] = e;
        // Quadrants as on the chart: 1 upper left of the view, 2 upper right, 4 lower left, 3 lower right.
        extras->addWidget(e, q <= 2 ? 0 : 1, (q == 1 || q == 4) ? 0 : 1);
    }
    h->addWidget(m_rowNames[row]);
    h->addWidget(teethBox, 1);
    h->addLayout(extras);
    m_rowPanels[row] = panel;
    return panel;
}

QWidget* TF_Tarhe_Dandan::buildList() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* search = new QHBoxLayout;
    const auto edit = [&](const char* name, int width) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setMaximumWidth(width);
        return e;
    };
    const auto dateEdit = [&](const char* name, const QString& caption) {
        auto* e = new display::DateBox(caption, page);
        e->setObjectName(name);
        e->setMaximumWidth(90);
        // Lets eventFilter put the program's date into an empty box when it gets the focus.
        e->installEventFilter(this);
        return e;
    };
    m_dateFrom = dateEdit("E_Az_Tarikh", QStringLiteral("از تاریخ"));
    m_dateTo = dateEdit("E_Ta_Tarikh", QStringLiteral("تا تاریخ"));
    m_searchPatient = edit("E_S_Code_Bimar", 80);
    m_searchDoctor = edit("E_S_Code_Pezeshk", 80);
    display::takeDigitsOnly(m_searchPatient, 0, QStringLiteral("-"));   // a temporary patient's code is negative
    display::takeDigitsOnly(m_searchDoctor);
    auto* patientButton = new QPushButton(QStringLiteral("بیمار"), page);
    patientButton->setObjectName("BB_S_Bimar");
    connect(patientButton, &QPushButton::clicked, this, [this] {
        // Cleared before picking, because a code other than 0 afterwards is the sign that a
        // patient was chosen; without it the search box would take over an older selection.
        m_state.Code_Bimar_Entekhabi = 0;
        pickPatient();
        if (m_state.Code_Bimar_Entekhabi != 0) m_searchPatient->setText(QString::number(m_state.Code_Bimar_Entekhabi));
    });
    auto* doctorButton = new QPushButton(QStringLiteral("پزشک"), page);
    doctorButton->setObjectName("BB_S_Pezeshk");
    connect(doctorButton, &QPushButton::clicked, this, [this] {
        m_state.Code_Pezeshk_Entekhabi = 0;
        pickDoctor();
        if (m_state.Code_Pezeshk_Entekhabi != 0) m_searchDoctor->setText(QString::number(m_state.Code_Pezeshk_Entekhabi));
    });
    auto* find = new QPushButton(QStringLiteral("جستجوي حساب"), page);
    find->setObjectName("BB_Jostejo");
    connect(find, &QPushButton::clicked, this, &TF_Tarhe_Dandan::Jostejo_Tarhe_Dandan);
    search->addWidget(new QLabel(QStringLiteral("از تاريخ :"), page));
    search->addWidget(m_dateFrom);
    search->addWidget(new QLabel(QStringLiteral("تا :"), page));
    search->addWidget(m_dateTo);
    search->addWidget(patientButton);
    search->addWidget(m_searchPatient);
    search->addWidget(doctorButton);
    search->addWidget(m_searchDoctor);
    search->addWidget(find);
    search->addStretch();
    v->addLayout(search);

    auto* grids = new QHBoxLayout;
    m_patients = grid("DBG_Bimar", {QStringLiteral("کد"), QStringLiteral("نام")}, page);
    m_doctors = grid("DBG_Pezeshk", {QStringLiteral("کد"), QStringLiteral("نام پزشک")}, page);
    m_dates = grid("DBG_Tarikh", {QStringLiteral("تاریخ")}, page);
    // The three grids work as a chain: Enter moves from patients to doctors to dates and then
    // opens the chart, while a double click in any of them opens it directly.
    for (QTableWidget* g : {m_patients, m_doctors, m_dates}) {
        g->installEventFilter(this);
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { Baz_Kardan_Tarh_Entekhabi(); });
        grids->addWidget(g);
    }
    // Moving to another column of the same row also fires this signal and is ignored. For a new
    // row the doctors are refilled, and fillDoctors goes on to the dates.
    connect(m_patients, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row == previous) return;
        const qint64 p = cellCode(m_patients);
        if (p != 0) fillDoctors(p);
    });
    connect(m_doctors, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row == previous) return;
        const qint64 d = cellCode(m_doctors);
        if (d != 0) fillDates(cellCode(m_patients), d);
    });
    v->addLayout(grids, 1);
    auto* count = new QHBoxLayout;
    m_patientCount = new QLabel(QStringLiteral("0"), page);
    m_patientCount->setObjectName("L_Tedad");
    count->addWidget(new QLabel(QStringLiteral("تعداد :"), page));
    count->addWidget(m_patientCount);
    count->addStretch();
    v->addLayout(count);
    return page;
}

// ---- selection panel -------------------------------------------------------------------

void TF_Tarhe_Dandan::setPatient(qint64 code) {
    // Sets code, box and name together and loads no chart. Code 0 blanks both texts. setText does
    // not emit textEdited, so the handler for typed codes is not run by this.
    m_patient = code;
    m_patientCode->setText(code ? QString::number(code) : QString());
    m_patientName->setText(code ? m_store.patientName(code) : QString());
}

void TF_Tarhe_Dandan::setDoctor(qint64 code) {
    // The code is kept even if the list does not have it; findData then gives -1 and the combo box
    // shows no selection.
    m_doctor = code;
    m_doctorCode->setText(code ? QString::number(code) : QString());
    const QSignalBlocker block(m_doctorList);
    m_doctorList->setCurrentIndex(code ? m_doctorList->findData(code) : -1);
}

void TF_Tarhe_Dandan::choosePatient() {
    // Picks a patient and lists his charts. If he has some, the list tab is opened with the focus
    // on the patients; if not, the doctor's box gets the focus as the next step towards a new
    // chart.
    m_state.Code_Bimar_Entekhabi = 0;
    pickPatient();
    const qint64 p = m_state.Code_Bimar_Entekhabi;
    if (p == 0) return;
    setPatient(p);
    List_Tarh_Bimar(p);
    if (m_patients->rowCount() == 0) {
        m_doctorCode->setFocus();
    } else {
        m_tabs->setCurrentWidget(m_listTab);
        m_patients->setFocus();
    }
}

void TF_Tarhe_Dandan::chooseDoctor() {
    m_state.Code_Pezeshk_Entekhabi = 0;
    pickDoctor();
    if (m_state.Code_Pezeshk_Entekhabi != 0) setDoctor(m_state.Code_Pezeshk_Entekhabi);
    // The patient may already have been chosen, and then the doctor was the last thing missing for
    // a new chart.
    if (m_patient != 0 && m_doctor != 0) addChart();
}

bool TF_Tarhe_Dandan::eventFilter(QObject* o, QEvent* e) {
    // Any change in the place, size or visibility of the strip, the rows or row 1's teeth moves
    // the columns, so the header is lined up again. The event is not consumed; the widget still
    // handles it. m_rowsArea is tested first because events come in before it is built.
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::Hide) &&
        m_rowsArea &&
        (o == m_headerStrip || o == m_rowsArea->widget() || o == m_rowsArea->viewport() ||
         (m_boxes[1][0] && o == m_boxes[1][0]->parentWidget())))
        lineUpHeader();
    // Returning true keeps the double click from the box itself, which would otherwise select the
    // word under the cursor.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (o == m_patientCode || o == m_patientName) {
            choosePatient();
            return true;
        }
        if (o == m_doctorCode) {
            chooseDoctor();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == m_doctorCode) {
                // A typed code leads on to addChart, an empty box to the picker. Text that is no
                // code is reported and stops there, leaving m_doctor untouched.
                if (!m_doctorCode->text().trimmed().isEmpty()) {
                    // Persian digits are digits; letters are refused with the box named.
                    qint64 typed = 0;
                    try {
                        typed = text::readCode(m_doctorCode->text().trimmed(), QStringLiteral("كد پزشك"), 0, {});
                    } catch (const InputError& err) {
                        tell(err.message());
                        return true;
                    }
                    setDoctor(typed);
                    addChart();
                } else {
                    chooseDoctor();
                }
                return true;
            }
            // The comma operator moves the focus and consumes the key in one statement.
            if (o == m_patients) return m_doctors->setFocus(), true;
            if (o == m_doctors) return m_dates->setFocus(), true;
            if (o == m_dates) return Baz_Kardan_Tarh_Entekhabi(), true;
        }
    }
    // The box is filled but the event goes on, since the edit still needs its own focus handling.
    // A date already typed is left alone.
    if (e->type() == QEvent::FocusIn && (o == m_dateFrom || o == m_dateTo)) {
        auto* edit = static_cast<QLineEdit*>(o);
        if (edit->text().trimmed().isEmpty()) edit->setText(m_state.Program_Tarikh);
    }
    return QWidget::eventFilter(o, e);
}

// ---- routines ---------------------------------------------------------------------------

bool TF_Tarhe_Dandan::Bimar_Bozorgsal(qint64 patient) {
    // The question is passed as a function, so isAdult decides from the age and the limit whether
    // the user has to be asked.
    return isAdult(m_store.patientAge(patient), m_childrenAge, [this] { return ask(QStringLiteral("  طرح درمان برای کودک است ؟ ")); });
}

void TF_Tarhe_Dandan::Namayesh_Shomare_Dandan(bool adult) {
    // Writes one set of captions over the marks of rows 1 and up. showCell writes a mark's caption
    // again from that cell's own primary flag, so these texts last only until the cell is next
    // drawn.
    const auto captions = chartCaptions(adult);
    for (int r = 1; r < RowCount; ++r)
        for (int i = 0; i < ToothCount; ++i) m_marks[r][i]->setText(captions[i]);
}

void TF_Tarhe_Dandan::addChart() {
    if (m_patient == 0 || m_doctor == 0) return tell(QStringLiteral(" بیمار و پزشک انتخاب شود  "));
    // A name missing from the panel means the shared lookup is behind: it is read again, and the
    // status line says so.
    if (m_patientName->text().isEmpty()) {
        display::tableReread(m_state, QStringLiteral("bimaran"), patients::patientCount(*m_state.db));
        m_state.Taghir_Bimaran = false;
        setPatient(m_patient);
    }
    // The doctor's half asks the panel too: a doctor added after the window opened is not in
    // its list until the list is read again.
    if (m_doctorList->findData(m_doctor) < 0) {
        display::tableReread(m_state, QStringLiteral("pezeshkan"), lookups::activeDoctorCount(*m_state.db),
                             QStringLiteral(" Record '"));
        m_state.Taghir_Pezeshkan = false;
        fillDoctorList();
        setDoctor(m_doctor);
    }
    // A chart is identified by patient, doctor and the program's date, so the same pair can have
    // another chart on another day but not a second one today.
    const ChartKey key{m_patient, m_doctor, m_state.Program_Tarikh};
    const auto showExisting = [&] {
        List_Tarh_Bimar(m_patient);
        m_tabs->setCurrentWidget(m_listTab);
        m_patients->setFocus();
    };
    // Looked up before the insert right is tested, so a user without that right is still led to
    // the chart that exists.
    if (m_store.exists(key)) return showExisting();
    if (!m_state.right("ab_insert_tarhe_darman")) return tell(QStringLiteral(" عدم مجوز اضافه طرح درمان "));
    if (!ask(QStringLiteral(" آیا طرح درمان   ") + m_patientName->text() + QStringLiteral(" توسط  ")
             + m_store.doctorName(m_doctor) + QStringLiteral("  اضافه شود ؟ ")))
        return;
    // A ticked Age box settles it as a child's chart without a question; otherwise Bimar_Bozorgsal
    // decides.
    const bool adult = m_childBox->isChecked() ? false : Bimar_Bozorgsal(m_patient);
    // Another workstation may have written the same chart meanwhile: it is listed, not doubled.
    if (!m_store.create(key, adult)) return showExisting();
    Load_Tarhe_Dandan(key);
    // Must follow the load, which works out m_open from the stored rows and rights. setAllOpen
    // then opens the rows that exist, and m_newChart lets pickAllowed accept header picks without
    // an edit right.
    m_newChart = true;
    setAllOpen(true);
}

void TF_Tarhe_Dandan::Load_Tarhe_Dandan(const ChartKey& key) {
    m_state.Code_Bimar_Entekhabi = key.patient;
    // Going to tab 0 would make the currentChanged handler open the chart selected in the list,
    // which calls this method again; the flag holds it back for the length of the switch.
    m_loadingFromList = true;
    m_tabs->setCurrentWidget(m_details);
    m_loadingFromList = false;
    m_chart = m_store.load(key, [&] { return Bimar_Bozorgsal(key.patient); });
    // The untouched copy is what storeRow and storeNote hand to the store beside the edited one,
    // and what hasUnsavedMarks compares with. It has to be taken before any edit reaches m_chart.
    m_stored = m_chart;
    // Each row opens by its own flags and rights; the note has no test of its own here and follows
    // row 0.
    for (int r = 0; r < RowCount; ++r) m_open[r] = openAfterLoad(m_state, m_chart.rows[r]);
    m_noteOpen = m_open[0];
    for (int r = 1; r < RowCount; ++r) {
        for (const Kind& k : m_kinds)
            if (k.code == r) m_rowNames[r]->setText(k.name);
        m_rowPanels[r]->show();
    }
    showChart();
    setWindowTitle(QStringLiteral("  طرح درمان  ") + m_store.patientName(key.patient) + QStringLiteral(" پزشک  ")
                   + m_store.doctorName(key.doctor) + QStringLiteral("  ") + key.date);
    updateCommands();
}

void TF_Tarhe_Dandan::Set_Dandan_Tarh(int tooth, int kind) {
    // isPlanRow is tested first because kind is used as an index into the rows. The change is
    // stored at once and does not need the row to be open for editing.
    if (!isPlanRow(kind) || !m_chart.rows[kind].editable) return;
    m_chart.rows[kind].setCell(tooth, Cell::Planned);
    if (isTooth(tooth)) showCell(kind, tooth);
    storeRow(kind);
}

void TF_Tarhe_Dandan::List_Tarh_Bimar(qint64 patient) {
    std::vector<QStringList> rows;
    for (qint64 p : m_store.patientsWithCharts(patient)) rows.push_back({QString::number(p), m_store.patientName(p)});
    setRows(m_patients, rows);
    m_patientCount->setText(QString::number(rows.size()));
    // fillDoctors also fills the dates, for the first doctor alone. The dates over all doctors
    // must therefore be written after it, or they would be replaced.
    fillDoctors(patient);
    // The patient's dates over all his doctors until a doctor is chosen in the list.
    std::vector<QStringList> dates;
    for (const QString& d : m_store.datesOf(patient)) dates.push_back({d});
    setRows(m_dates, dates);
}

void TF_Tarhe_Dandan::fillDoctors(qint64 patient) {
    std::vector<QStringList> rows;
    for (qint64 d : m_store.doctorsOf(patient)) rows.push_back({QString::number(d), m_store.doctorName(d)});
    setRows(m_doctors, rows);
    // setRows blocks the signal that would do this, so the dates are filled by hand for the doctor
    // it made current. Without doctors cellCode gives 0 and the dates are emptied.
    fillDates(patient, cellCode(m_doctors));
}

void TF_Tarhe_Dandan::fillDates(qint64 patient, qint64 doctor) {
    std::vector<QStringList> rows;
    if (doctor != 0)
        for (const QString& d : m_store.datesOf(patient, doctor)) rows.push_back({d});
    setRows(m_dates, rows);
}

void TF_Tarhe_Dandan::Baz_Kardan_Tarh_Entekhabi() {
    // Does nothing, without a message, unless patient, doctor and date are all selected, since a
    // mere change of tab also leads here.
    const qint64 p = cellCode(m_patients), d = cellCode(m_doctors);
    const int r = m_dates->currentRow();
    const QString date = r >= 0 && m_dates->item(r, 0) ? m_dates->item(r, 0)->text() : QString();
    if (p == 0 || d == 0 || date.isEmpty()) return;
    setPatient(p);
    setDoctor(d);
    Load_Tarhe_Dandan({p, d, date});
}

void TF_Tarhe_Dandan::Jostejo_Tarhe_Dandan() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({m_dateFrom, m_dateTo}, [this](const QString& m) { tell(m); })) return;
    std::vector<std::pair<qint64, QString>> found;
    try {
        // A refused search shows its reason and returns before the grids are touched, so the
        // previous result stays.
        found = m_store.searchNamed({m_dateFrom->date(), m_dateTo->date(), m_searchDoctor->text(), m_searchPatient->text()});
    } catch (const SearchRefused& e) {
        return tell(e.message());
    }
    std::vector<QStringList> rows;
    for (const auto& [p, name] : found) rows.push_back({QString::number(p), name});
    setRows(m_patients, rows);
    m_patientCount->setText(QString::number(rows.size()));
    // The first patient found is also the row setRows made current, so doctors and dates fit the
    // selection. With no result both grids are emptied, or they would still show the former
    // patient's.
    if (!found.empty()) fillDoctors(found.front().first);
    else {
        setRows(m_doctors, {});
        setRows(m_dates, {});
    }
}

// ---- showing the chart -------------------------------------------------------------------

void TF_Tarhe_Dandan::showCell(int row, int tooth) {
    // Draws one cell in its two widgets. A number that is no tooth has no widgets and is skipped
    // before the arrays are indexed.
    const int i = toothIndex(tooth);
    if (i < 0) return;
    const ChartRow& r = m_chart.rows[row];
    const Cell c = r.cells[i];
    CellBox* box = m_boxes[row][i];
    {
        const QSignalBlocker block(box);
        box->setCheckState(checkOf(c));
    }
    ClickLabel* mark = m_marks[row][i];
    // Unplanned cells have no visible mark, planned ones are red and done ones dark green: a done
    // cell shows a grayed box with a green caption, whose text depends on whether the tooth is
    // marked primary.
    mark->setVisible(c != Cell::NotPlanned);
    colour(mark, c == Cell::Done ? Qt::darkGreen : Qt::red);
    mark->setText(toothCaption(tooth, r.isPrimary(tooth)));
}

void TF_Tarhe_Dandan::showScaling() {
    const ChartRow& zero = m_chart.rows[0];
    for (int i = 0; i < 5; ++i) {
        const QSignalBlocker block(m_rowZeroBoxes[i]);
        m_rowZeroBoxes[i]->setCheckState(checkOf(zero.cell(11 + i)));
    }
    // Unlike a tooth's mark the scaling label stays visible when nothing is planned, so it needs
    // black as a third colour.
    const Cell s = zero.cell(11);
    colour(m_scalingLabel, s == Cell::Done ? Qt::darkGreen : s == Cell::Planned ? Qt::red : Qt::black);
}

void TF_Tarhe_Dandan::showRowExtras(int row) {
    // Besides the numbers this sets whether the boxes can be typed in, which follows m_open. It
    // has to run again whenever that flag changes.
    for (int q = 0; q < 4; ++q) {
        const auto& e = m_chart.rows[row].extra[q];
        m_extras[row][q]->setText(e ? QString::number(*e) : QString());
        m_extras[row][q]->setReadOnly(!m_open[row]);
    }
}

void TF_Tarhe_Dandan::showStamps() {
    // The two labels stand for the whole chart but show row 1's stamps, which is why storeRow
    // refreshes them when row 1 is stored.
    const Stamps& s = m_chart.rows[1].stamps;
    m_insertStamp->setText(stampText(s.insertTime, s.insertUser));
    m_editStamp->setText(stampText(s.editTime, s.editUser));
}

void TF_Tarhe_Dandan::showChart() {
    // Row 0 has no tooth marks or extra boxes and is drawn by showScaling instead.
    for (int r = 1; r < RowCount; ++r) {
        for (int t : teeth()) showCell(r, t);
        showRowExtras(r);
    }
    showScaling();
    {
        // Keeps the text being shown from being written back into m_chart by the note's
        // textChanged handler.
        const QSignalBlocker block(m_note);
        m_note->setPlainText(m_chart.note.sharh);
    }
    m_note->setReadOnly(!m_noteOpen);
    showStamps();
}

void TF_Tarhe_Dandan::setAllOpen(bool open) {
    // Opens only what exists in the loaded chart. Rights and the permanent record are not tested
    // here; callers do that first. The boxes are not disabled by closing: cellEvent passes m_open
    // to the cell rules, which decide on the click.
    for (int r = 0; r < RowCount; ++r) m_open[r] = open && m_chart.rows[r].exists;
    m_noteOpen = open && m_chart.note.exists;
    m_note->setReadOnly(!m_noteOpen);
    for (int r = 1; r < RowCount; ++r) showRowExtras(r);
}

void TF_Tarhe_Dandan::updateCommands() {
    for (QToolButton* b : m_chartCommands) b->setEnabled(m_chart.loaded());
}

void TF_Tarhe_Dandan::clearChart() {
    // Both copies are reset together, so chart and baseline agree and nothing counts as unsaved.
    m_chart = Chart();
    m_stored = Chart();
    m_open.fill(false);
    m_noteOpen = false;
    // Row 0's panel stays on screen; without a loaded chart cellEvent returns at once, so clicks
    // on its boxes change nothing.
    for (int r = 1; r < RowCount; ++r) m_rowPanels[r]->hide();
    {
        const QSignalBlocker block(m_note);
        m_note->clear();
    }
    m_note->setReadOnly(true);
    m_insertStamp->clear();
    m_editStamp->clear();
    updateCommands();
}

bool TF_Tarhe_Dandan::storeRow(int row) {
    try {
        // The store gets the row as it was read and as it is now. After a success the new state
        // becomes the baseline, so the next save starts from it.
        m_store.saveRow(m_chart.key, m_stored.rows[row], m_chart.rows[row]);
        m_stored.rows[row] = m_chart.rows[row];
        if (row == 1) showStamps();
        return true;
    } catch (const StaleRowError&) {
        // A false result means more than "not saved": m_chart has been replaced by the stored
        // version, so the caller must not go on with rows it was holding.
        reloadAfterStale();
        return false;
    }
}

bool TF_Tarhe_Dandan::storeNote() {
    try {
        // Works as storeRow does, with the note's own baseline.
        m_store.saveNote(m_stored.note, m_chart.note);
        m_stored.note = m_chart.note;
        return true;
    } catch (const StaleRowError&) {
        reloadAfterStale();
        return false;
    }
}

void TF_Tarhe_Dandan::reloadAfterStale() {
    tell(rowversion::staleMessage());
    const bool wasNew = m_newChart;
    // Copied before the load, which overwrites m_open and m_noteOpen with the state of a freshly
    // opened chart. Entries that were not stored are replaced by what the database now holds.
    const auto open = m_open;
    const bool noteOpen = m_noteOpen;
    Load_Tarhe_Dandan(m_chart.key);
    if (!m_chart.loaded()) return;
    // The rows stay as open as they were, within what the reloaded flags allow.
    m_newChart = wasNew;
    for (int r = 0; r < RowCount; ++r) m_open[r] = open[r] && m_chart.rows[r].exists && m_chart.rows[r].editable;
    m_noteOpen = noteOpen && m_chart.note.editable;
    // The load has already drawn the chart, but with its own flags; drawing it again brings the
    // read-only state of the extra boxes and the note in line with those just set.
    showChart();
}

// ---- cells -------------------------------------------------------------------------------

bool TF_Tarhe_Dandan::pickAllowed() const {
    // Three ways lead to a header pick: the chart was just created here, the user holds the right
    // that ignores who entered the chart, or he entered it himself and holds the ordinary edit
    // right.
    return m_newChart || m_state.right("ab_edit_tarhe_darman_user")
        || (m_chart.note.stamps.insertUser == m_state.Program_Code_User && m_state.right("ab_edit_tarhe_darman"));
}

int TF_Tarhe_Dandan::chosenKind() const {
    // 0 stands for no choice; kindListClosed runs the number through isPlanRow before using it as
    // a row index.
    return m_kindList->currentIndex() < 0 ? 0 : m_kindList->currentData().toInt();
}

void TF_Tarhe_Dandan::headerPicked(int tooth) {
    // The tooth is remembered because the kind is known only later, when the list closes and
    // kindListClosed reads it back. The number is not cleared afterwards, so opening the list by
    // hand applies to the same tooth.
    g_selectedTooth = tooth;
    m_kindList->setFocus();
    m_kindList->showPopup();
}

void TF_Tarhe_Dandan::kindListClosed() {
    const int kind = chosenKind();
    CellContext ctx;
    ctx.chartLoaded = m_chart.loaded();
    ctx.pickAllowed = pickAllowed();
    ctx.kind = kind;
    // The test for a plan row comes before the index, here and in the call below, so no choice at
    // all cannot read a wrong row.
    ctx.rowEditable = isPlanRow(kind) && m_chart.rows[kind].editable;
    const int tooth = g_selectedTooth;
    const CellOutcome o = applyCellEvent(CellEvent::HeaderPick, tooth, ctx,
                                         {isPlanRow(kind) ? m_chart.rows[kind].cell(tooth) : Cell::NotPlanned}, {});
    // A message ends the pick without any change; Set_Dandan_Tarh runs only if the rules ask for
    // storing.
    if (!o.message.isEmpty()) return tell(o.message);
    if (o.store) Set_Dandan_Tarh(tooth, kind);
}

void TF_Tarhe_Dandan::cellEvent(CellEvent event, int row, int tooth) {
    if (!m_chart.loaded()) return;
    ChartRow& r = m_chart.rows[row];
    CellContext ctx;
    ctx.rowEditable = r.editable;
    ctx.openForEditing = m_open[row];
    ctx.childrenMode = m_childrenMode;
    ctx.doneRight = m_state.right("ab_Done_tarhe_darman");
    // Row 0 has no row label: its cells are the scaling and consultation boxes, each named by
    // its own caption.
    ctx.rowName = row == 0 ? m_rowZeroBoxes[std::clamp(tooth - 11, 0, 4)]->text() : m_rowNames[row]->text();
    // The rules get the present state and return the next one; nothing here decides what a click
    // means. The result is written back and drawn even if it is unchanged. A change not stored at
    // once waits in m_chart for storePending.
    const CellOutcome o = applyCellEvent(event, tooth, ctx, {r.cell(tooth), r.isPrimary(tooth)}, ask);
    r.setCell(tooth, o.state.cell);
    r.setPrimary(tooth, o.state.primary);
    if (row == 0) showScaling();
    else showCell(row, tooth);
    // If storing fails the chart has been reloaded without this click, so the done entry must not
    // be noted; otherwise the admission line could name a tooth that was not recorded as done.
    if (o.store && !storeRow(row)) return;
    if (!o.doneEntry.isEmpty()) m_done.add(m_chart.key.patient, o.doneEntry);
}

// ---- commands ----------------------------------------------------------------------------

void TF_Tarhe_Dandan::editChart() {
    if (!m_chart.loaded()) return;
    // A permanently recorded chart is refused before the user's rights are looked at: it must
    // first be taken out of that state with undoPermanentRecord.
    if (!m_chart.note.editable) return tell(QStringLiteral(" عدم مجوز بعلت ثبت دائم "));
    if (!canEditChart(m_state, m_chart.note.stamps.insertUser)) return tell(QStringLiteral(" عدم مجوز حقوق کاربری "));
    setAllOpen(true);
}

bool TF_Tarhe_Dandan::storePending() {
    // Stops at the first failure, because by then the chart has been reloaded and further saves
    // would only write back what was just read. Parts stored before that stay stored.
    if (m_noteOpen && !storeNote()) return false;
    for (int r = 0; r < RowCount; ++r)
        if (m_open[r] && !storeRow(r)) return false;
    return true;
}

void TF_Tarhe_Dandan::saveChart() {
    if (!m_chart.loaded()) return;
    // After a failed save the rows stay as reloadAfterStale left them, so the user can go on
    // editing the fresh version.
    if (!storePending()) return;
    setAllOpen(false);
    m_newChart = false;
    showStamps();
}

void TF_Tarhe_Dandan::deleteChart() {
    if (!m_state.right("ab_del_tarhe_darman") && !m_state.right("ab_edit_tarhe_darman_user"))
        return tell(QStringLiteral(" عدم مجوز حذف طرح درمان "));
    if (!m_chart.loaded()) return;
    if (!ask(QStringLiteral("   آیا طرح درمان مورد نظر  حذف شود  ؟ "))) return;
    // The delete right alone covers charts the user entered himself, judged by row 0's stamp. For
    // a chart entered by user 7, user 9 needs ab_edit_tarhe_darman_user.
    if (m_chart.rows[0].stamps.insertUser != m_state.Program_Code_User && !m_state.right("ab_edit_tarhe_darman_user"))
        return;
    // The chart shown is the one deleted, whatever the panel's codes say now.
    const ChartKey key = m_chart.key;
    if (m_store.remove(key) > 0) tell(QStringLiteral(" طرح درمان مورد نظر حذف گردید "));
    setWindowTitle(QStringLiteral(" طرح درمان  "));
    // This resets m_chart with its key, so the patient listed afterwards comes from the copy taken
    // above.
    clearChart();
    refresh();
    List_Tarh_Bimar(key.patient);
    m_tabs->setCurrentWidget(m_listTab);
}

void TF_Tarhe_Dandan::permanentRecord() {
    setPermanent(true, QStringLiteral("   آیا طرح درمان مورد نظر ثبت دائم شود ؟ "));
}

void TF_Tarhe_Dandan::undoPermanentRecord() {
    setPermanent(false, QStringLiteral(" آیا طرح درمان فوق از ثبت دائم خارج شود  ؟ "));
}

void TF_Tarhe_Dandan::setPermanent(bool permanent, const QString& question) {
    if (!m_chart.loaded()) return;
    if (!ask(question)) return;
    // The right alone decides, for the record and for its undo (no owner test).
    if (!m_state.right("ab_Sabte_Daem_tarhe_darman")) return tell(QStringLiteral(" عدم مجوز ثبت دائم طرح درمان  "));
    // Pending edits go with the lock, as each row was posted before its flag changed.
    if (permanent && !storePending()) return;
    try {
        m_store.setEditable(m_chart, !permanent);
    } catch (const StaleRowError&) {
        return reloadAfterStale();
    }
    // The flags have changed in m_chart, so the baseline follows; otherwise the next save would
    // compare with rows from before the change.
    m_stored = m_chart;
    // Recording permanently closes the chart for editing, and undoing it opens the rows that exist
    // again.
    setAllOpen(!permanent);
}

void TF_Tarhe_Dandan::toggleChildren() {
    // The mode changes no cell by itself; cellEvent hands it to the cell rules with the next
    // click. The red text and the flat button show that it is on.
    m_childrenMode = !m_childrenMode;
    m_childrenButton->setAutoRaise(m_childrenMode);
    colour(m_childrenButton, m_childrenMode ? Qt::red : Qt::black);
}

void TF_Tarhe_Dandan::status(const QString& text) {
    // Climbs the parents to the main window that holds the status line. If there is none among
    // them, the text is dropped.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<MainForm*>(w)) return main->setTask(text);
}

void TF_Tarhe_Dandan::fillDoctorList() {
    // Emptying and refilling changes the current index several times; the signals stay blocked
    // until m_doctor's entry is selected again. A doctor missing from the active ones leaves the
    // box empty.
    const QSignalBlocker block(m_doctorList);
    m_doctorList->clear();
    for (const auto& [code, name] : m_store.activeDoctors()) m_doctorList->addItem(name, code);
    m_doctorList->setCurrentIndex(m_doctor ? m_doctorList->findData(m_doctor) : -1);
}

void TF_Tarhe_Dandan::refresh() {
    const auto now = [] { return Clock::now().toString(QStringLiteral("HH:mm:ss")); };
    status(QStringLiteral(" bimaran,pezeshkan open close  ...       ") + now());
    fillDoctorList();
    if (m_patient) m_patientName->setText(m_store.patientName(m_patient));
    if (m_patients && m_patients->rowCount() > 0) {
        // Read before the grids are refilled, since fillDoctors makes the first doctor current and
        // the user's selection would be lost.
        const qint64 p = cellCode(m_patients), d = cellCode(m_doctors);
        for (int r = 0; r < m_patients->rowCount(); ++r)
            m_patients->item(r, 1)->setText(m_store.patientName(typedNumber(m_patients->item(r, 0)->text()).value_or(0)));
        if (p) fillDoctors(p);
        if (d) {
            // The doctor is searched by code because his row may have moved; -1 means he is no
            // longer listed, and then the first row stays current.
            const int row = [&] {
                for (int r = 0; r < m_doctors->rowCount(); ++r)
                    if (typedNumber(m_doctors->item(r, 0)->text()).value_or(0) == d) return r;
                return -1;
            }();
            // For a row other than the first this fires currentCellChanged, which loads that
            // doctor's dates. Row 0 is already current and fillDoctors has filled its dates.
            if (row >= 0) m_doctors->setCurrentCell(row, 0);
        }
    }
    status(QStringLiteral(" bimaran,pezeshkan was updated      ") + now());
}

void TF_Tarhe_Dandan::printChart() {
    if (!m_chart.loaded()) return;
    // What the window shows is printed, saved or not.
    dental::printChart(*m_state.db, m_state, m_chart);
}

void TF_Tarhe_Dandan::sidePatientButton(bool picture) {
    // With no chart on screen the code is 0 and the patient already held in m_state is used
    // instead. The extra right is needed for pictures only.
    const qint64 code = m_chart.rows[0].exists ? m_chart.key.patient : 0;
    if (code != 0) m_state.Code_Bimar_Entekhabi = code;
    if (picture && !m_state.right("ab_view_image")) return tell(noRightText());
    const auto& w = picture ? patients::clinical::ImageBank : patients::clinical::RecordSheets;
    patients::clinical::openFor(w, m_state, this, m_state.Code_Bimar_Entekhabi);
}

// ---- show and close ----------------------------------------------------------------------

void TF_Tarhe_Dandan::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window, and must neither drop the teeth done so far nor switch the tab.
    if (!e->spontaneous()) {
        m_done.clear();
        m_tabs->setCurrentWidget(m_details);
    }
}

void TF_Tarhe_Dandan::handDoneTeethToAdmission() {
    // Nothing is written without done teeth or without a line being typed. If teeth were done for
    // patient 12 while the line belongs to patient 15, m_done.of(15) is empty and the line's
    // description stays as it is.
    if (m_done.isEmpty()) return;
    const std::optional<reception::visit::VisitLine> line = reception::admission::session::typingLine();
    if (!line) return;
    // Only the teeth of the line's own patient describe his line.
    const QString teethDone = m_done.of(line->integer("code_bimar"));
    if (!teethDone.isEmpty()) reception::admission::session::setTypingDescription(teethDone);
}

bool TF_Tarhe_Dandan::hasUnsavedMarks() const {
    // Looks at open parts only, the same ones storePending would write, so the question is not
    // asked about something saving would skip.
    if (!m_chart.loaded()) return false;
    if (m_noteOpen && m_chart.note.sharh != m_stored.note.sharh) return true;
    for (int r = 0; r < RowCount; ++r)
        if (m_open[r] && dental::chart::marksDiffer(m_chart.rows[r], m_stored.rows[r])) return true;
    return false;
}

void TF_Tarhe_Dandan::closeEvent(QCloseEvent* e) {
    // Marks and a note typed since the last save are asked about, not dropped with the window;
    // a save that fails (changed at another workstation) keeps the window open on the reload.
    if (m_noteOpen) m_chart.note.sharh = m_note->toPlainText();
    if (hasUnsavedMarks()) {
        const prompting::Choice c = choose(UnsavedQuestion);
        // Cancel: the window stays, with the marks, to go on with them.
        if (c == prompting::Choice::Cancel) return e->ignore();
        // Choosing No goes past this block and closes without saving, so the marks waiting in
        // m_chart are dropped.
        if (c == prompting::Choice::Yes) {
            if (!storePending()) return e->ignore();
            setAllOpen(false);
            m_newChart = false;
        }
    }
    // Runs after the last point where closing can be called off, and before m_done is emptied, so
    // the teeth are handed over once and only by a window that really closes.
    handDoneTeethToAdmission();
    m_done.clear();
    QWidget::closeEvent(e);
}

}  // namespace clinic::dental
