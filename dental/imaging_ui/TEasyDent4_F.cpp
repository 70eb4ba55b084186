/*
 * Shows the link's settings and runs the transfers from two buttons or a timer. There is no save
 * button: post checks and stores the whole form whenever a box is left, and m_settings holds the
 * last stored state, which connections and transfers use. Transfers run synchronously inside the
 * window, with m_running keeping a second one from starting during the first. The quiet flag marks
 * calls from the timer, whose problems go to the result line. Closing stops the timer, stores the
 * form and closes the link, in that order.
 */
#include "dental/imaging_ui/TEasyDent4_F.h"
#include "core/prompts/Prompts.h"
#include "core/display/DigitBox.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "dental/imaging/ImagingTransfer.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::dental::imaging {

namespace {
// A number typed into a setting box, within the range the setting takes; the refusal names
// the box, and nothing else is read into its place.
int boxNumber(const QLineEdit* box, const QString& caption, qint64 low, qint64 high, int whenEmpty) {
    const std::optional<qint64> v = clinic::text::readInteger(box->text(), caption, box->objectName());
    if (!v) return whenEmpty;
    // Compared as 64 bits before the cast, and both ends are allowed. The error carries the box's
    // object name, by which post finds the box again.
    if (*v < low || *v > high) throw InputError(clinic::text::numberTooLargeText(caption), box->objectName());
    return int(*v);
}
}  // namespace

// One set of hooks for the whole process, so a replaced folder dialog or message applies to every
// window of this class.
TEasyDent4_F::Hooks& TEasyDent4_F::hooks() {
    static Hooks h;
    return h;
}

// Needs an open m_state.db. The boxes are built before the settings are read into them, and the
// timer is only prepared here; showEvent starts it.
TEasyDent4_F::TEasyDent4_F(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TEasyDent4_F"));
    setWindowTitle(QStringLiteral("EasyDent4_F"));
    setLayoutDirection(Qt::LeftToRight);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TEasyDent4_F::onTimer);
    build();
    m_settings = loadImagingSettings(*m_state.db);
    showSettings();
    if (!m_settings.active) tell(NotActiveText);
}

TEasyDent4_F::~TEasyDent4_F() = default;

void TEasyDent4_F::build() {
    auto* form = new QFormLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // Fires when the user leaves the box or presses Enter, not on setText, so filling the form
        // from the settings does not store it again.
        connect(e, &QLineEdit::editingFinished, this, &TEasyDent4_F::post);
        return e;
    };
    auto withButton = [this](QLineEdit* e, const char* name) {
        auto* row = new QHBoxLayout;
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, e] { chooseFolder(e); });
        row->addWidget(e);
        row->addWidget(b);
        return row;
    };
    m_imagePath = edit("E_Image_File_Path");
    m_destination = edit("E_Destination_Path");
    form->addRow(QStringLiteral("Image File Path :"), withButton(m_imagePath, "BT_Image_File_Path"));
    form->addRow(QStringLiteral("Destination Path :"), withButton(m_destination, "BT_Destination_Path"));
    m_count = edit("E_Count_Img");
    display::takeDigitsOnly(m_count, 3);
    form->addRow(QStringLiteral("Count image To transfer :"), m_count);
    m_active = new QCheckBox(QStringLiteral("active"), this);
    m_active->setObjectName(QStringLiteral("CB_Active"));
    // Bound to clicked rather than to a change of state, so that setChecked in showSettings does
    // not call post.
    connect(m_active, &QCheckBox::clicked, this, &TEasyDent4_F::post);
    form->addRow(QString(), m_active);
    m_driver = new QComboBox(this);
    m_driver->setObjectName(QStringLiteral("CB_Driver"));
    // Editable, so a stored driver that is not installed on this workstation can still be shown
    // and kept.
    m_driver->setEditable(true);
    m_driver->addItems(QSqlDatabase::drivers());
    connect(m_driver, &QComboBox::activated, this, &TEasyDent4_F::post);
    form->addRow(QStringLiteral("Driver :"), m_driver);
    m_instance = edit("E_Instance_Name");
    form->addRow(QStringLiteral("Instance Name :"), m_instance);
    m_database = edit("E_Database_Name");
    form->addRow(QStringLiteral("Database Name :"), m_database);
    m_user = edit("E_User_Name");
    form->addRow(QStringLiteral("User :"), m_user);
    // The stored password is never shown; a typed one replaces it.
    m_password = edit("E_Password");
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password :"), m_password);
    m_seconds = edit("E_Auto_Tarnsfer_Second");
    display::takeDigitsOnly(m_seconds, 5);
    auto* seconds = new QHBoxLayout;
    seconds->addWidget(m_seconds);
    seconds->addWidget(new QLabel(QStringLiteral("Second"), this));
    form->addRow(QStringLiteral("Auto Tarnsfer :"), seconds);
    m_failureLimit = edit("E_Failure_Limit");
    display::takeDigitsOnly(m_failureLimit, 4);
    form->addRow(QStringLiteral("تعداد تلاش ناموفق پیش از کنار گذاشتن یک تصویر :"), m_failureLimit);

    m_getImages = new QPushButton(QStringLiteral("Get Image From EsayDent4"), this);
    m_getImages->setObjectName(QStringLiteral("BT_Get_Image"));
    connect(m_getImages, &QPushButton::clicked, this, [this] {
        // Each press connects with the settings as last stored, and no transfer starts without a
        // connection.
        if (Ettesal_Be_EasyDent4()) getImages();
    });
    m_sendPatients = new QPushButton(QStringLiteral("Send Patient To EasyDent4"), this);
    m_sendPatients->setObjectName(QStringLiteral("BT_Send_Patient"));
    connect(m_sendPatients, &QPushButton::clicked, this, [this] {
        if (Ettesal_Be_EasyDent4()) sendPatients();
    });
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_record = label("L_Image_Record");
    m_file = label("L_Image_File");
    m_patient = label("L_Patient");
    m_result = label("L_Result");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_getImages);
    buttons->addWidget(m_sendPatients);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    for (QLabel* l : {m_record, m_file, m_patient, m_result}) all->addWidget(l);
}

void TEasyDent4_F::showSettings() {
    m_imagePath->setText(m_settings.imagefiles_path);
    m_destination->setText(m_settings.destination_path);
    m_count->setText(QString::number(m_settings.count_img));
    m_active->setChecked(m_settings.active);
    m_driver->setCurrentText(m_settings.driver);
    m_instance->setText(m_settings.instance_name);
    m_database->setText(m_settings.database_name);
    m_user->setText(m_settings.user_name);
    m_password->clear();
    m_seconds->setText(QString::number(m_settings.Auto_Tarnsfer_Second));
    m_failureLimit->setText(QString::number(m_settings.failure_limit));
}

// Works on a copy of m_settings, which brings along the row's id and the password. If a number is
// refused, both the row and m_settings stay as they were.
void TEasyDent4_F::post() {
    ImagingSettings s = m_settings;
    s.imagefiles_path = m_imagePath->text().trimmed();
    s.destination_path = m_destination->text().trimmed();
    try {
        s.count_img = boxNumber(m_count, QStringLiteral("Count image To transfer"), 1, MaxBatchSize, DefaultBatchSize);
        s.Auto_Tarnsfer_Second = boxNumber(m_seconds, QStringLiteral("Auto Tarnsfer"), 0, 86400, 0);
        s.failure_limit = boxNumber(m_failureLimit, QStringLiteral("تعداد تلاش ناموفق"), 1, 1000, DefaultFailureLimit);
    } catch (const InputError& e) {
        tell(e.message());
        // The focus may still be moving to another widget when this runs, so setting it back waits
        // for the next turn of the event loop. With the box as context, the call is dropped if the
        // box is gone by then.
        if (auto* box = findChild<QLineEdit*>(e.field())) QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return;
    }
    s.active = m_active->isChecked();
    s.driver = m_driver->currentText().trimmed();
    s.instance_name = m_instance->text().trimmed();
    s.database_name = m_database->text().trimmed();
    s.user_name = m_user->text().trimmed();
    // This runs for every box that is left, so an empty password box has to mean unchanged.
    if (!m_password->text().isEmpty()) s.password = m_password->text();
    saveImagingSettings(*m_state.db, s);
    // Taken over only after the save has returned, so the window does not work with settings that
    // were not stored.
    m_settings = s;
    m_password->clear();
    // A box that was emptied now shows the default it was stored with, such as 20 for the count.
    m_count->setText(QString::number(s.count_img));
    m_failureLimit->setText(QString::number(s.failure_limit));
}

void TEasyDent4_F::chooseFolder(QLineEdit* into) {
    const QString folder = hooks().chooseFolder
                               ? hooks().chooseFolder(this, into->text())
                               : QFileDialog::getExistingDirectory(this, QString(), into->text());
    // An empty answer means that the dialog was cancelled; the old folder stays.
    if (folder.isEmpty()) return;
    // Stored with a closing slash: D:/images becomes D:/images/, while D:/ stays as it is. The
    // text is set by code, which does not fire editingFinished, so post is called by hand.
    into->setText(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    post();
}

void TEasyDent4_F::tell(const QString& text) {
    if (hooks().tell)
        hooks().tell(this, text);
    else
        prompting::tell(this, text);
}

void TEasyDent4_F::setStatus(QLabel* label, const QString& text) {
    label->setText(text);
    // Painted at once, because a running transfer does not return to the event loop and an
    // ordinary update would show only after it ended.
    label->repaint();
}

// The detailed reason goes to the trace only; the user gets the fixed text, as a message or, when
// quiet, in the result line.
bool TEasyDent4_F::Ettesal_Be_EasyDent4(bool quiet) {
    QString why;
    const bool ok = m_link.connect(m_settings, &why);
    Add_Debug_Log(m_state, ok ? QStringLiteral(" Connetc_To_EsayDent4_DataBase  OK :)")
                              : QStringLiteral(" Connetc_To_EsayDent4_DataBase  No ):") + QLatin1Char(' ') + why);
    if (!ok) report(ConnectFailedText, quiet);
    return ok;
}

void TEasyDent4_F::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown several times, for example after being hidden; the first connection
    // and the timer start belong to the first time only.
    if (m_started) return;
    m_started = true;
    if (m_settings.active && m_settings.Auto_Tarnsfer_Second > 0 && Ettesal_Be_EasyDent4()) {
        // A day at most: a larger stored number would overflow the timer.
        m_timer->setInterval(std::min(m_settings.Auto_Tarnsfer_Second, 86400) * 1000);
        // The first run comes after one full interval, not at once: 300 seconds give a first tick
        // after 300000 ms. The interval is set only here, so changed seconds take effect when the
        // window is next opened.
        m_timer->start();
    }
}

bool TEasyDent4_F::timerRunning() const { return m_timer->isActive(); }

void TEasyDent4_F::report(const QString& text, bool quiet) {
    // The timer never stacks message boxes: its failures wait in the result line.
    if (quiet)
        setStatus(m_result, text);
    else
        tell(text);
}

// The link must be connected by the caller. A call during a running transfer returns without a
// message.
void TEasyDent4_F::sendPatients(bool quiet) {
    if (m_running) return;
    m_running = true;
    // The transfer keeps its own copy of the settings, so each run uses one unchanging set.
    ImagingTransfer t(*m_state.db, m_state, m_link, m_settings);
    // The closing line is recognised by its fixed beginning and goes to the result label; the
    // lines before it name the patient at hand.
    t.status = [this](const QString& s) { setStatus(s.startsWith(PatientsDoneText) ? m_result : m_patient, s); };
    const RunResult r = t.Enteghal_Bimaran_Be_EasyDent4();
    // Cleared before the report, so an open message box does not block the timer's next run.
    m_running = false;
    if (!r.stopped.isEmpty()) report(r.stopped, quiet);
}

void TEasyDent4_F::getImages(bool quiet) {
    if (m_running) return;
    m_running = true;
    ImagingTransfer t(*m_state.db, m_state, m_link, m_settings);
    static const QStringList spin = {QStringLiteral("Transfer "), QStringLiteral("Transfer \\"),
                                     QStringLiteral("Transfer /")};
    t.status = [this](const QString& s) {
        // These three texts end a run and go to the result label. Other lines describe the picture
        // at hand.
        if (s.startsWith(PicturesDoneText) || s == NoPicturesText || s == NoFoldersText) {
            setStatus(m_result, s);
            return;
        }
        setStatus(m_record, s);
        // The part after the last pair of blanks is the bitmap's name, or empty for a picture
        // without a date.
        setStatus(m_file, s.section(QStringLiteral("  "), -1));
        // Steps through the three captions, one for each picture: 0, 1, 2 and then 0 again.
        m_getImages->setText(spin.at(m_spin++ % spin.size()));
        m_getImages->repaint();
    };
    const RunResult r = t.Daryaft_Tasavir_Az_EasyDent4();
    m_getImages->setText(QStringLiteral("Transfer"));
    m_running = false;
    // The missing folders were already shown in the result label through status, so they are not
    // reported a second time.
    if (!r.stopped.isEmpty() && r.stopped != NoFoldersText) report(r.stopped, quiet);
}

void TEasyDent4_F::onTimer() {
    // Asked at each tick, because the user may have switched the link off or set the seconds to 0
    // while the timer goes on running.
    if (!m_settings.active || m_settings.Auto_Tarnsfer_Second < 1 || m_running) return;
    Add_Debug_Log(m_state, TimerTraceText);
    // Unlike the buttons, the timer keeps using a link that is open and connects only when there
    // is none. A failed attempt is left for the next tick.
    if (!m_link.isOpen() && !Ettesal_Be_EasyDent4(true)) return;
    // Patients go first, and the pictures are fetched even when sending stopped early.
    sendPatients(true);
    getImages(true);
}

// Accepting, rejecting and closing the window all come through here. The timer stops first so that
// no run starts while post shows a message. post catches an edit in a box that still has the
// focus; a refused number is told, but the window closes with the last stored settings.
void TEasyDent4_F::done(int r) {
    m_timer->stop();
    post();
    m_link.close();
    QDialog::done(r);
}

}  // namespace clinic::dental::imaging
