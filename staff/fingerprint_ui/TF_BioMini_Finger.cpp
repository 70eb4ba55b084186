/*
 * Turns buttons, shortcuts and the person box into calls on the station, and shows what comes back
 * as a picture, labels, a selected row and log lines. The list reads the program's template store
 * directly, so whatever changes the store must be followed by a model refresh before a row is
 * selected. The first show starts the reader and then loads the templates. Enrolling takes the
 * patient from the person box, while identifying fills or empties that box and opens the patient
 * window. That window and this one exchange the chosen patient through Code_Bimar_Entekhabi in the
 * shared state.
 */
#include "staff/fingerprint_ui/TF_BioMini_Finger.h"
#include "core/display/SelectGridRow.h"

#include "core/db/Database.h"
#include "core/errors/ShowRefusals.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "staff/fingerprint/FingerSimulator.h"
#include "staff/fingerprint_ui/SlotListModel.h"
#include "staff/fingerprint/FingerTables.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::staff {

using namespace staff::fingerprint;

namespace {
const QString kCaption = QStringLiteral("تشخیص اثر انگشت");
const QString kEnterPatient = QStringLiteral(". لطفا کد یک بیمار را وارد نمایید ");
const QString kPlaceFinger = QStringLiteral(". لطفا انگشت خود را در اسکنر قرار دهید  ");
const QString kAttendanceDone = QStringLiteral(". ثبت در ورود خروج انجام  شد    ");
}  // namespace

TF_BioMini_Finger::TF_BioMini_Finger(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("TF_BioMini_Finger");
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };

    Database& db = *state.db;
    // The station keeps a reference to this device. The header declares the device before the
    // station, so the station is destroyed first; keep that order.
    m_device = makeDevice(chosenDeviceKind(db));
    // The callback writes to Memo_Log, which is created further down, so no step of the reader may
    // run before the constructor has got that far.
    m_station = std::make_unique<FingerStation>(db, state, *m_device, programStore(),
                                                [this](const QString& line) { log(line); });

    auto button = [this](const char* name, const QString& caption, void (TF_BioMini_Finger::*run)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    btnInit = button("btnInit", QStringLiteral("روشن"), &TF_BioMini_Finger::initialise);
    btnUnInit = button("btnUnInit", QStringLiteral("خاموش"), &TF_BioMini_Finger::switchOff);
    LoadBtn = button("LoadBtn", QStringLiteral("بارگذاری"), &TF_BioMini_Finger::load);
    btnEnrol = button("btnEnrol", QStringLiteral(" جدید"), &TF_BioMini_Finger::enrol);
    btnIdentify = button("btnIdentify", QStringLiteral("جستجو"), &TF_BioMini_Finger::identify);
    btnClear = new QPushButton(QStringLiteral("حذف لوگ"), this);
    btnClear->setObjectName("btnClear");
    BB_Select_Person = button("BB_Select_Person", QStringLiteral("..."), &TF_BioMini_Finger::pickPatient);

    E_Code_Person = new QLineEdit(this);
    E_Code_Person->setObjectName("E_Code_Person");
    // Lets eventFilter see Enter and double clicks in this box before the box handles them.
    E_Code_Person->installEventFilter(this);

    // The program's store outlives the window, so the list can already have rows from an earlier
    // opening before anything is loaded.
    m_model = new SlotListModel(programStore(), this);
    DBG_fingers = new QTableView(this);
    DBG_fingers->setObjectName("DBG_fingers");
    DBG_fingers->setModel(m_model);
    DBG_fingers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_fingers->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_fingers->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_fingers->verticalHeader()->setVisible(false);
    DBG_fingers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    L_Bmp_Id = label("L_Bmp_Id");
    L_Bmp_Code_Person = label("L_Bmp_Code_Person");
    L_Bmp_Insert_Time = label("L_Bmp_Insert_Time");
    Image_Bimar = label("Image_Bimar");
    Image_Bimar->setMinimumSize(130, 160);
    Image_Bimar->setAlignment(Qt::AlignCenter);
    Image_Bimar->setFrameShape(QFrame::StyledPanel);

    Memo_Log = new QPlainTextEdit(this);
    Memo_Log->setObjectName("Memo_Log");
    Memo_Log->setReadOnly(true);
    Memo_Log->setLayoutDirection(Qt::LeftToRight);
    connect(btnClear, &QPushButton::clicked, Memo_Log, &QPlainTextEdit::clear);

    auto* lay = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnInit, btnUnInit, LoadBtn, btnEnrol, btnIdentify, btnClear}) buttons->addWidget(b);
    buttons->addStretch();
    lay->addLayout(buttons);
    auto* person = new QHBoxLayout;
    person->addWidget(E_Code_Person);
    person->addWidget(BB_Select_Person);
    // The extra box is made only when the device is the simulator; otherwise E_Finger_Simulator
    // stays null. The lambda holds a bare pointer to the device, which m_device owns.
    if (auto* sim = dynamic_cast<FingerSimulator*>(m_device.get())) {
        // Without a reader, the finger is whatever is typed here.
        E_Finger_Simulator = new QLineEdit(this);
        E_Finger_Simulator->setObjectName("E_Finger_Simulator");
        E_Finger_Simulator->setPlaceholderText(QStringLiteral("انگشت شبیه‌ساز"));
        connect(E_Finger_Simulator, &QLineEdit::textChanged, this,
                [sim](const QString& t) { sim->setStandingFinger(t.trimmed().toUtf8()); });
        person->addWidget(E_Finger_Simulator);
    }
    person->addStretch();
    lay->addLayout(person);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBG_fingers, 2);
    auto* picture = new QVBoxLayout;
    picture->addWidget(Image_Bimar);
    picture->addWidget(L_Bmp_Id);
    picture->addWidget(L_Bmp_Code_Person);
    picture->addWidget(L_Bmp_Insert_Time);
    picture->addStretch();
    middle->addLayout(picture, 1);
    lay->addLayout(middle, 2);
    lay->addWidget(Memo_Log, 1);

    auto command = [this](const char* name, const QString& caption, const QKeySequence& key, auto run) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcut(key);
        // The key also works while the focus is in a child such as the person box or the log, not
        // only on the window itself.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
    };
    command("N1", QStringLiteral("جدید"), QKeySequence(Qt::Key_F5), [this] { enrol(); });
    command("N3", QStringLiteral("جستجو"), QKeySequence(Qt::Key_F12), [this] { identify(); });
    // Templates are not deleted from the station.
    command("N2", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6), [this] { tell(QStringLiteral("No Delete")); });
    command("eExit1", QStringLiteral("Exit"), QKeySequence(Qt::Key_Escape), [this] { close(); });
    // The actions added above double as the entries of the right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    showCount();
}

TF_BioMini_Finger::~TF_BioMini_Finger() = default;

void TF_BioMini_Finger::log(const QString& line) {
    Memo_Log->appendPlainText(line);
    // The newest line stays in sight, wherever the user had scrolled.
    Memo_Log->moveCursor(QTextCursor::End);
    Memo_Log->ensureCursorVisible();
}

void TF_BioMini_Finger::showCount() {
    // Counted in the table, not in the store, so the title is right even before the templates are
    // loaded.
    const qint64 n = staff::fingerprint::enrolledCount(*m_state.db);
    setWindowTitle(QStringLiteral(" تشخیص اثر انگشت  ") + QString::number(n) + QStringLiteral(" مورد  "));
}

// Show events can come more than once for the same window, so m_started keeps the start and the
// load to the first one. The reader must be initialised before the load, because initialising
// empties the store and would throw away loaded templates.
void TF_BioMini_Finger::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_started) return;
    m_started = true;
    initialise();
    load();
}

void TF_BioMini_Finger::closeEvent(QCloseEvent* e) {
    switchOff();
    QWidget::closeEvent(e);
}

void TF_BioMini_Finger::initialise() {
    m_on = m_station->initialise();
    m_model->refresh();   // the store was marked empty
}

void TF_BioMini_Finger::switchOff() { m_station->switchOff(); }

void TF_BioMini_Finger::load() {
    // The refresh and the count follow a refused load too, so the list shows whatever the store
    // then holds.
    errors::runShowingRefusals([this] { m_station->load(); }, {tell, {}, {}});
    m_model->refresh();
    showCount();
}

void TF_BioMini_Finger::showImage() {
    // The picture is fitted inside the label without distortion: 260x400 in a label of 130x160 is
    // scaled by 0.4, the smaller ratio, to 104x160.
    Image_Bimar->setPixmap(QPixmap::fromImage(m_station->lastImage()).scaled(Image_Bimar->size(), Qt::KeepAspectRatio));
}

// Null blanks the three labels; identify passes it because its result carries no picture row, and
// the last enrolment's data would otherwise stand beside a different finger. The person's code is
// taken from the box, so call this before the box changes.
void TF_BioMini_Finger::showNewestImage(const Enrolment* e) {
    L_Bmp_Id->setText(e ? QString::number(e->imageId) : QString());
    L_Bmp_Code_Person->setText(e ? E_Code_Person->text().trimmed() : QString());
    L_Bmp_Insert_Time->setText(e ? e->insertTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
}

// Searches the store from the start for the row's SN. A position in the store is also the row
// number in the list, which holds only if the model was refreshed after the last change. An SN
// that is not found leaves the selection alone.
void TF_BioMini_Finger::selectSlot(qint64 sn) {
    const auto& all = programStore().all();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].sn != sn) continue;
        ui::selectGridRow(DBG_fingers, int(i));
        DBG_fingers->scrollTo(m_model->index(int(i), 0));
        return;
    }
}

// Checks the input, finds the patient, asks for confirmation and only then captures. A missing or
// unknown patient ends in the same message, with the focus back in the person box.
void TF_BioMini_Finger::enrol() {
    auto refuse = [this] {
        tell(kEnterPatient);
        E_Code_Person->setFocus();
    };
    std::optional<qint64> code;
    try {
        code = text::readInteger(E_Code_Person->text(), QString());
    } catch (const InputError&) {
        code.reset();   // letters: no patient has such a code
    }
    if (!code) return refuse();
    std::optional<PatientBrief> p;
    // p stays empty both when nobody has this code and when the lookup is refused, so the next
    // line covers the two cases.
    errors::runShowingRefusals([&] { p = findPatient(*m_state.db, *code); }, {tell, {}, {}});
    if (!p) return refuse();
    if (!ask(QStringLiteral(" ثبت جدید ؟ ") + QString::number(p->code) + "  " + p->name + "  " + p->famil + "  " +
             p->pedar))
        return;
    tell(kPlaceFinger);
    // Starts as CaptureFailed, so a refusal inside the station leaves that value and the method
    // ends below without touching the screen.
    Enrolment e;
    errors::runShowingRefusals([&] { e = m_station->enrol(p->code); }, {tell, {}, {}});
    // The station can still answer NoPatient although the patient was found above, since the
    // question and the message leave time in between.
    if (e.result == Enrolment::NoPatient) return refuse();
    if (e.result != Enrolment::Enrolled) return;
    showImage();
    // Resetting the model drops the view's selection and makes the new slot known to it, so this
    // must come before selectSlot.
    m_model->refresh();
    selectSlot(e.sn);
    showNewestImage(&e);
    showCount();
}

void TF_BioMini_Finger::identify() {
    Identity who;
    // Becomes true only when the station returned a result, which tells a refused run from a
    // finished one.
    bool done = false;
    errors::runShowingRefusals(
        [&] {
            who = m_station->identify();
            done = true;
        },
        {tell, {}, {}});
    if (!done || who.result == Identity::CaptureFailed) return;
    // From here a finger was captured, matched or not. The old labels and code are removed first,
    // so an unmatched finger never stands beside the previous patient.
    showImage();
    showNewestImage(nullptr);
    E_Code_Person->clear();
    // NotMatched and NoPerson stop here: the picture is shown, but no patient is chosen and no
    // window opens.
    if (who.result != Identity::Matched) return;
    selectSlot(who.sn);
    E_Code_Person->setText(QString::number(who.codePerson));
    if (who.attendanceAdded) tell(kAttendanceDone + QStringLiteral("1"));
    // A patient linked to a staff party does not stay in the box. With codePerson 42 and
    // codeMoshtari 0 the box keeps 42, ready for an enrolment; with codeMoshtari 7 it ends empty.
    // The patient window opens for 42 either way.
    if (who.codeMoshtari != 0) E_Code_Person->clear();
    m_state.Code_Bimar_Entekhabi = who.codePerson;
    modules::openNamedWindow(QStringLiteral("TF_Bimaran"), m_state, this, {who.codePerson});
}

void TF_BioMini_Finger::pickPatient() {
    // Zeroed first so that a code left by an earlier pick or match is not taken for a new choice.
    // If it is still 0 afterwards, nothing was chosen and the box keeps its text.
    m_state.Code_Bimar_Entekhabi = 0;
    modules::openNamedWindow(QStringLiteral("TF_Bimaran"), m_state, this);
    if (m_state.Code_Bimar_Entekhabi != 0) E_Code_Person->setText(QString::number(m_state.Code_Bimar_Entekhabi));
    E_Code_Person->setFocus();
}

// Opens the patient window only while the box is empty or holds just spaces; once it has text,
// Enter and double click keep their normal effect. Returning true stops the event from reaching
// the box.
bool TF_BioMini_Finger::eventFilter(QObject* o, QEvent* e) {
    if (o == E_Code_Person && E_Code_Person->text().trimmed().isEmpty()) {
        // The event type is tested before the casts, which are valid only for key events.
        const bool enter = e->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        if (enter || e->type() == QEvent::MouseButtonDblClick) {
            pickPatient();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace clinic::staff
