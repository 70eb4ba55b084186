/*
 * Shows the open turns of the program's date in a window of its own, with a strip of doctors'
 * pictures above the list. Refresh_Vaght_Namayesh loads m_rows and fills the grid, on a timer and
 * on request; Show_Tasvir_Pezeshkan draws the strip from those same rows, so a refresh has to come
 * first. m_shownDoctors remembers whom the strip shows, and a refresh redraws the strip only when
 * that list differs. showWaitingRoomDisplay keeps a single window and places it on the chosen
 * screen.
 */
#include "appointments/queue_ui/TF_Vaght_Namayesh.h"
#include "appointments/queue_ui/DisplayScreen.h"
#include "appointments/queue_ui/QueueGrid.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QEvent>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::appointments {

namespace q = appointments::queue;

namespace {
const char* const kListSize = "font_size_namayesh_vaght";
const char* const kListName = "font_name_namayesh_vaght";
const char* const kHeaderSize = "font_size_namayesh_vaght_header";
const char* const kHeaderName = "font_name_namayesh_vaght_header";
const char* const kScreen = "screen_namayesh_vaght";
// Sizes up to this are taken for unset.
constexpr int kSmallestFont = 6;
}  // namespace

// Only builds the widgets and their connections. Fonts are read when the window is first shown,
// and turns then or at a timer tick.
TF_Vaght_Namayesh::TF_Vaght_Namayesh(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("TF_Vaght_Namayesh");
    setWindowTitle(QStringLiteral("نمايش نوبتها"));
    setLayoutDirection(Qt::RightToLeft);
    // A window of its own that never takes the keyboard from the desk.
    setWindowFlags(Qt::Window | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    auto* strip = new QWidget;
    strip->setObjectName("Panel_Tasvir");
    buildStrip(strip);

    QStringList titles{QStringLiteral("پزشك"), QStringLiteral("در حال ويزيت"), QStringLiteral("نوبت")};
    // The first turn's pair of titles is already in the list, so the loop starts at 2. With 8
    // turns the grid has 1 + 2 * 8 = 17 columns.
    for (int i = 2; i <= q::kDisplayTurns; ++i) titles << QStringLiteral("انتظار") << QStringLiteral("نوبت");
    DBG_vaght_namayesh = q::turnGrid("DBG_vaght_namayesh", titles);
    DBG_vaght_namayesh->setFocusPolicy(Qt::NoFocus);
    DBG_vaght_namayesh->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Sets all columns to stretch, so it has to come before the exceptions below, which it would
    // otherwise undo.
    DBG_vaght_namayesh->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBG_vaght_namayesh->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The turn numbers sit in the even columns from 2 on (2, 4, up to 16); they stay narrow and
    // leave the width to the names.
    for (int c = 2; c < int(titles.size()); c += 2)
        DBG_vaght_namayesh->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(DBG_vaght_namayesh, &QTableWidget::cellDoubleClicked, this, [this] { Refresh_Vaght_Namayesh(); });

    PopupMenu_List = new QMenu(this);
    QAction* font = PopupMenu_List->addAction(QStringLiteral("تغيير فونت نمايش ليست"));
    font->setObjectName("Font_Change");
    connect(font, &QAction::triggered, this, &TF_Vaght_Namayesh::changeListFont);
    // The display takes no keys, so it is closed from here.
    QAction* exit = PopupMenu_List->addAction(QStringLiteral("خروج"));
    exit->setObjectName("N_Exit");
    connect(exit, &QAction::triggered, this, &QWidget::close);
    DBG_vaght_namayesh->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_vaght_namayesh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu_List->popup(DBG_vaght_namayesh->viewport()->mapToGlobal(p)); });

    BB_Refresh = new QPushButton("Refresh");
    BB_Refresh->setObjectName("BB_Refresh");
    BB_Namayesh_Tasvir = new QPushButton(QStringLiteral("نمايش تصاوير"));
    BB_Namayesh_Tasvir->setObjectName("BB_Namayesh_Tasvir");
    for (QPushButton* b : {BB_Refresh, BB_Namayesh_Tasvir}) b->setFocusPolicy(Qt::NoFocus);
    connect(BB_Refresh, &QPushButton::clicked, this, &TF_Vaght_Namayesh::Refresh_Vaght_Namayesh);
    connect(BB_Namayesh_Tasvir, &QPushButton::clicked, this, &TF_Vaght_Namayesh::Show_Tasvir_Pezeshkan);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BB_Refresh);
    buttons->addWidget(BB_Namayesh_Tasvir);
    buttons->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(strip);
    lay->addWidget(DBG_vaght_namayesh, 1);
    lay->addLayout(buttons);

    // The font passed in changes only when the dialog is accepted, so a caller can return on false
    // with nothing altered.
    chooseFont = [this](QFont& f) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, f, this);
        if (ok) f = chosen;
        return ok;
    };

    Timer_Vaght_Namayesh = new QTimer(this);
    Timer_Vaght_Namayesh->setObjectName("Timer_Vaght_Namayesh");
    Timer_Vaght_Namayesh->setInterval(kRefreshMs);
    connect(Timer_Vaght_Namayesh, &QTimer::timeout, this, [this] {
        // Nobody stands at the waiting-room screen to close an error box every ten seconds:
        // a failed rebuild keeps the last lines and is traced; the next tick tries again.
        try {
            Refresh_Vaght_Namayesh();
        } catch (const DbError& e) {
            Add_Debug_Log(m_state, "TF_Vaght_Namayesh: " + e.message());
        }
    });
    Timer_Vaght_Namayesh->start();
}

// Creates all kPictures positions once; later changes only fill, show or hide them. The widgets'
// numbers start at 1 while the arrays start at 0, so Image[0] is named Image1.
void TF_Vaght_Namayesh::buildStrip(QWidget* strip) {
    auto* sl = new QHBoxLayout(strip);
    for (int i = 0; i < kPictures; ++i) {
        const QString n = QString::number(i + 1);
        P_Tasvir[i] = new QFrame;
        P_Tasvir[i]->setObjectName("P_Tasvir_" + n);
        P_Tasvir[i]->setFrameShape(QFrame::StyledPanel);
        auto* pl = new QVBoxLayout(P_Tasvir[i]);
        Image[i] = new QLabel;
        Image[i]->setObjectName("Image" + n);
        Image[i]->setScaledContents(true);   // stretched
        Image[i]->setMinimumSize(90, 110);
        Name_P[i] = new QLabel;
        Name_P[i]->setObjectName("Name_P_" + n);
        Takhasos_P[i] = new QLabel;
        Takhasos_P[i]->setObjectName("Takhasos_P_" + n);
        for (QLabel* l : {Name_P[i], Takhasos_P[i]}) l->setAlignment(Qt::AlignCenter);
        pl->addWidget(Image[i], 1);
        pl->addWidget(Name_P[i]);
        pl->addWidget(Takhasos_P[i]);
        sl->addWidget(P_Tasvir[i]);
        // Nothing is shown until Show_Tasvir_Pezeshkan knows which positions have a doctor.
        P_Tasvir[i]->hide();
        Name_P[i]->hide();
        Takhasos_P[i]->hide();
    }
    // A QLabel has no clicked signal, so eventFilter catches the click. Only the first picture is
    // watched.
    Image[0]->installEventFilter(this);

    PopupMenu_Strip = new QMenu(this);
    QAction* font = PopupMenu_Strip->addAction(QStringLiteral("تغيير فونت نمايش نام و تخصص پزشكان"));
    font->setObjectName("N_Font_Name_Pezeshk");
    connect(font, &QAction::triggered, this, &TF_Vaght_Namayesh::changeHeaderFont);
    strip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strip, &QWidget::customContextMenuRequested, this,
            [this, strip](const QPoint& p) { PopupMenu_Strip->popup(strip->mapToGlobal(p)); });
}

void TF_Vaght_Namayesh::Refresh_Vaght_Namayesh() {
    // The query runs before the grid is touched, so when it throws, both m_rows and the lines on
    // screen stay as they were.
    m_rows = q::openTurns(*m_state.db, m_state.Program_Tarikh, q::kDisplayTurns);
    QTableWidget* g = DBG_vaght_namayesh;
    g->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const q::DoctorTurns& d = m_rows[size_t(r)];
        q::setCell(g, r, 0, d.name_pezeshk, q::colours::Aqua);
        for (int i = 0; i < q::kDisplayTurns; ++i) {
            const bool has = i < int(d.turns.size());
            // A doctor with fewer turns gets blank ones for the rest, so each cell is written anew
            // and no text from an earlier refresh stays behind.
            const q::Turn t = has ? d.turns[size_t(i)] : q::Turn{};
            // The turn being visited in yellow, the waiting ones in alternating bands.
            const QColor band = i == 0 ? q::colours::Yellow : i % 2 ? q::colours::MoneyGreen : q::colours::SkyBlue;
            // Turn i fills columns 1 + 2i and 2 + 2i: the first turn takes 1 and 2, the fourth
            // (i=3) takes 7 and 8.
            q::setCell(g, r, 1 + 2 * i, t.name_bimar, band, true);
            q::setCell(g, r, 2 + 2 * i, has && t.code_nobat > 0 ? QString::number(t.code_nobat) : QString(), band, true);
        }
    }
    // Before the first show the strip is left to showEvent. Afterwards the comparison spares
    // reading the pictures at each tick; a change of order counts as a difference too.
    if (m_shownOnce && stripDoctors() != m_shownDoctors) Show_Tasvir_Pezeshkan();
}

// Takes the first kPictures doctors in the order of the rows. Any further doctor is still in the
// grid but has no place in the strip.
std::vector<qint64> TF_Vaght_Namayesh::stripDoctors() const {
    std::vector<qint64> codes;
    for (size_t i = 0; i < m_rows.size() && i < size_t(kPictures); ++i) codes.push_back(m_rows[i].code_pezeshk);
    return codes;
}

void TF_Vaght_Namayesh::Show_Tasvir_Pezeshkan() {
    // Taken from m_rows at this moment, so position i in this list and m_rows[i] below are the
    // same doctor.
    m_shownDoctors = stripDoctors();
    const QHash<qint64, QByteArray> pictures = q::doctorPictures(*m_state.db, m_shownDoctors);
    for (int i = 0; i < kPictures; ++i) {
        // A position without a doctor is hidden, so a doctor who finished his day leaves the strip.
        const bool used = i < int(m_shownDoctors.size());
        P_Tasvir[i]->setVisible(used);
        Name_P[i]->setVisible(used);
        Takhasos_P[i]->setVisible(used);
        if (!used) continue;
        const q::DoctorTurns& d = m_rows[size_t(i)];
        QPixmap picture;
        // With no stored picture, or one that cannot be decoded, the pixmap stays null. The image
        // is then hidden, while the name and speciality keep their place.
        if (pictures.contains(d.code_pezeshk)) picture.loadFromData(pictures.value(d.code_pezeshk), "JPEG");
        Image[i]->setPixmap(picture);
        Image[i]->setVisible(!picture.isNull());
        Name_P[i]->setText(d.name_pezeshk);
        Takhasos_P[i]->setText(d.name_takhasos);
    }
}

// Starts from the fonts the widgets already have and changes only what is set, so a clinic without
// settings keeps the defaults.
void TF_Vaght_Namayesh::applyFonts() {
    Database& db = *m_state.db;
    QFont list = DBG_vaght_namayesh->font();
    // Text that is empty or not a number gives 0 here, which the size check below treats as unset.
    const int listSize = settingText(db, "setting", kListSize).toInt();
    const QString listName = settingText(db, "setting", kListName).trimmed();
    // The list's size and family apply independently. The limit itself counts as unset: 6 is
    // ignored, 7 is used.
    if (listSize > kSmallestFont) list.setPointSize(listSize);
    if (!listName.isEmpty()) list.setFamily(listName);
    DBG_vaght_namayesh->setFont(list);
    const int headerSize = settingText(db, "setting", kHeaderSize).toInt();
    const QString headerName = settingText(db, "setting", kHeaderName).trimmed();
    // Unlike the list's font, this one needs both size and family; with only one of them set the
    // labels stay as they are.
    if (headerSize > kSmallestFont && !headerName.isEmpty())
        for (int i = 0; i < kPictures; ++i)
            for (QLabel* l : {Name_P[i], Takhasos_P[i]}) {
                QFont f = l->font();
                f.setPointSize(headerSize);
                f.setFamily(headerName);
                l->setFont(f);
            }
}

// The new font is applied at once and saved under the two settings applyFonts reads, so it returns
// when the window is next opened.
void TF_Vaght_Namayesh::changeListFont() {
    QFont f = DBG_vaght_namayesh->font();
    if (!chooseFont(f)) return;
    DBG_vaght_namayesh->setFont(f);
    setSetting(*m_state.db, "setting", kListSize, f.pointSize());
    setSetting(*m_state.db, "setting", kListName, f.family());
}

void TF_Vaght_Namayesh::changeHeaderFont() {
    // The first label can stand for them all, because applyFonts and this method give the same
    // font to each name and speciality.
    QFont f = Name_P[0]->font();
    if (!chooseFont(f)) return;
    for (int i = 0; i < kPictures; ++i)
        for (QLabel* l : {Name_P[i], Takhasos_P[i]}) l->setFont(f);
    setSetting(*m_state.db, "setting", kHeaderSize, f.pointSize());
    setSetting(*m_state.db, "setting", kHeaderName, f.family());
}

// Only the first show loads anything; the flag makes later ones, such as after a change of window
// state, return early. The rows have to be loaded before the strip, which is drawn from them.
void TF_Vaght_Namayesh::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_shownOnce) return;
    m_shownOnce = true;
    applyFonts();
    Refresh_Vaght_Namayesh();
    Show_Tasvir_Pezeshkan();
}

bool TF_Vaght_Namayesh::eventFilter(QObject* o, QEvent* e) {
    // A click on the first picture redraws the strip from the rows already loaded; it does not
    // read the turns again. The event is then passed on, so the label still handles it as usual.
    if (o == Image[0] && e->type() == QEvent::MouseButtonRelease) Show_Tasvir_Pezeshkan();
    return QWidget::eventFilter(o, e);
}

// Opens the display or, when it is already open, places it again. The screen setting is read at
// each call, so a changed choice takes effect without closing the window first.
TF_Vaght_Namayesh* showWaitingRoomDisplay(AppState& state, QWidget* mainWindow) {
    // QPointer turns null once the window is destroyed, so the next call builds a new one. It
    // depends on WA_DeleteOnClose below: without it a closed window would stay alive and be shown
    // again.
    static QPointer<TF_Vaght_Namayesh> open;
    if (!open) {
        open = new TF_Vaght_Namayesh(state);
        open->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the desk ends the program even while the waiting room still shows turns.
        open->setAttribute(Qt::WA_QuitOnClose, false);
        // Not a child of the main window (it stays out of its frame), but it goes with it.
        if (mainWindow) QObject::connect(mainWindow, &QObject::destroyed, open.data(), &QWidget::close);
    }
    QScreen* screen = queue::displayScreen(settingText(*state.db, "setting", kScreen), mainWindow);
    // Without a main window any screen found counts as the display's own.
    const bool ownScreen = screen && (!mainWindow || screen != mainWindow->screen());
    if (screen) {
        // Screen and geometry are set before showing, so that filling or maximizing happens on the
        // chosen screen. When no screen is found both are skipped, and the window is shown
        // maximized wherever the system puts it.
        open->setScreen(screen);
        open->setGeometry(screen->availableGeometry());
    }
    // On a screen of its own it fills it; sharing the desk's screen it stays a window the
    // receptionist can move and close.
    if (ownScreen) open->showFullScreen();
    else open->showMaximized();
    return open;
}

}  // namespace clinic::appointments
