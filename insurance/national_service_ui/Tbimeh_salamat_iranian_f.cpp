/*
 * Builds a window with two pages: one sets a button and an answer box side by side for the
 * service's calls, the other edits the service's settings. A click goes through run, which hands
 * the call to callOffWindow and, once that returns, puts the answer in the box beside the button.
 * Both pages work on what service() returns, so saving the settings, which also resets the
 * session, affects later calls from the first page. Config boxes carry their column name as object
 * name, and field uses it to reach the matching settings member for loading and saving alike.
 */
#include "insurance/national_service_ui/Tbimeh_salamat_iranian_f.h"

#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "insurance/national_service/RequestBodies.h"
#include "insurance/national_service_ui/OffWindowCall.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace clinic::insurance::nationalservice {

namespace {

// The member behind a Config box (the box's object name is its column).
QString& field(ServiceSettings& s, const QString& column) {
    // Returns a reference, so the same lookup reads a value in loadConfig and is assigned to in
    // saveConfig.
    for (const SettingsColumn& c : settingsColumns())
        if (column == QLatin1String(c.name)) return s.*c.field;
    // Static, so the returned reference stays valid after the function ends; a value assigned for
    // an unknown column lands here and reaches no setting.
    static QString none;
    return none;
}

QPushButton* button(const QString& name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

// The window is laid out right to left and child widgets inherit that, so the box sets its own
// direction back for Latin codes and names.
QLineEdit* lineBox(const QString& name, const QString& hint, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

}  // namespace

Tbimeh_salamat_iranian_f::Tbimeh_salamat_iranian_f(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName("Tbimeh_salamat_iranian_f");
    setWindowTitle(QStringLiteral("بیمه سلامت ایرانیان"));
    setLayoutDirection(Qt::RightToLeft);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    // Created without a parent: addTab below hands the page to the tab widget, which owns it from
    // then on.
    auto* operation = new QWidget;
    operation->setObjectName("Operation");
    auto* config = new QWidget;
    config->setObjectName("Config");
    m_pages->addTab(operation, "Operation");
    m_pages->addTab(config, "Config");
    buildOperation(operation);
    buildConfig(config);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_pages);
    resize(760, 560);
}

void Tbimeh_salamat_iranian_f::buildOperation(QWidget* page) {
    auto* g = new QGridLayout(page);
    int row = 0;
    auto addLine = [&](QPushButton* b, QWidget* box) {
        g->addWidget(b, row, 0);
        g->addWidget(box, row, 1);
        ++row;
    };
    auto* token = lineBox("E_token", "token", page);
    auto* session = lineBox("E_sessionId", "sessionId", page);
    auto* citizen = lineBox("E_citizenSessionId", "citizenSessionId", page);
    auto* userinfo = new QPlainTextEdit(page);
    auto* citizenInfo = new QPlainTextEdit(page);
    auto* samad = lineBox("E_samadCode", "samadCode", page);
    auto* save = new QPlainTextEdit(page);
    const QList<std::pair<QPlainTextEdit*, const char*>> texts = {
        {userinfo, "userinfo"}, {citizenInfo, "citizen_info"}, {save, "save"}};
    // The hint also makes the object name, so "userinfo" gives the box E_userinfo.
    for (const auto& [box, hint] : texts) {
        box->setObjectName(QStringLiteral("E_") + QString::fromLatin1(hint));
        box->setPlaceholderText(QString::fromLatin1(hint));
        box->setToolTip(QString::fromLatin1(hint));
        box->setLayoutDirection(Qt::LeftToRight);
        box->setMaximumHeight(90);
    }
    // One line per call: its button, the box that shows its answer, and the call.
    using Call = std::function<QString(const Feedback&)>;
    // The click handlers keep this reference after the function returns, so the service object
    // must outlive the window.
    NationalService& s = service();
    struct Line {
        const char* name;
        const char* caption;
        const char* hint;
        QWidget* box;
        Call call;
    };
    const QList<Line> lines = {
        {"B_token", "token", "", token, [&s](const Feedback& fb) { return s.takeToken(fb); }},
        {"B_sessionId", "sessionId", "", session, [&s](const Feedback& fb) { return s.takeSessionId(fb); }},
        {"B_citizenSessionId", "citizenSessionId", "", citizen,
         [&s](const Feedback& fb) {
             // Settings are copied when the call runs, not when the page is built, so identifiers
             // saved on the Config page in the meantime are the ones sent.
             const ServiceSettings st = s.settings();
             return s.openCitizenSession(fb, st.citizen_id_1, st.citizen_id_2);
         }},
        {"B_userinfo", "userinfo", "", userinfo, [&s](const Feedback& fb) { return s.userInfo(fb); }},
        {"B_citizen_info", "citizen info", "", citizenInfo, [&s](const Feedback& fb) { return s.citizenInfo(fb); }},
        {"B_SamadCode", "SamadCode", "doGenerateSamadCode", samad,
         [&s](const Feedback& fb) { return s.generateSamadCode(fb); }},
        {"B_SavePrescription", "SavePrescription", "doSavePrescription", save,
         [&s](const Feedback& fb) { return s.savePrescription(fb); }},
    };
    // The handler copies the call because the list is local and gone by the time of a click; the
    // box is held as a plain pointer, which is enough since the page owns it.
    for (const Line& l : lines) {
        auto* b = button(l.name, l.caption, l.hint, page);
        QWidget* box = l.box;
        connect(b, &QPushButton::clicked, this, [this, box, call = l.call] { run(box, call); });
        addLine(b, box);
    }
    auto* note = new QLabel(
        QStringLiteral("کد سمد برای یک نفر  در یک روز یکبار تولید و ذخیره میشود  و برای بار دوم ایجاد  نمی شود "), page);
    note->setObjectName("L_Note");
    note->setWordWrap(true);
    // The seven lines above fill rows 0 to 6, so the note spans both columns of row 7 and the
    // stretch on row 8 takes the spare height.
    g->addWidget(note, row, 0, 1, 2);
    g->setRowStretch(row + 1, 1);
}

void Tbimeh_salamat_iranian_f::buildConfig(QWidget* page) {
    auto* f = new QFormLayout(page);
    const bool admin = m_state.Program_admin;
    if (!admin) {
        auto* only = new QLabel(QStringLiteral("تنظیمات ارتباط را فقط مدیر سیستم تغییر میدهد"), page);
        only->setObjectName("L_Admin_Only");
        f->addRow(only);
    }
    // Other users still see the values, but in disabled boxes. The order of the form is that of
    // settingsColumns().
    for (const SettingsColumn& c : settingsColumns()) {
        auto* e = lineBox(QString::fromLatin1(c.name), QString(), page);
        e->setEnabled(admin);
        m_configEdits << e;
        f->addRow(QString::fromLatin1(c.name), e);
    }
    // Kept out of m_configEdits, so loadConfig does not fill it and the loop in saveConfig does
    // not trim it into the settings.
    m_password = lineBox("password", QStringLiteral("بدون تغییر"), page);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setEnabled(admin);
    f->addRow("password", m_password);
    m_save = button("B_Save_Config", QStringLiteral("ذخیره"), {}, page);
    m_save->setEnabled(admin);
    connect(m_save, &QPushButton::clicked, this, [this] { saveConfig(); });
    f->addRow(m_save);
    // Has to come after the loop above, because it fills the boxes collected in m_configEdits.
    loadConfig();
}

void Tbimeh_salamat_iranian_f::loadConfig() {
    // The run's settings as loaded after login (the password is never put in a box).
    ServiceSettings s = service().settings();
    for (QLineEdit* e : m_configEdits) e->setText(field(s, e->objectName()));
}

void Tbimeh_salamat_iranian_f::saveConfig() {
    // The right is tested again here, apart from the disabled button, before anything is written;
    // without a database the save ends silently.
    if (!m_state.Program_admin || !m_state.db) return;
    // Starting from the current settings keeps the values of members that have no box.
    ServiceSettings s = service().settings();
    for (QLineEdit* e : m_configEdits) field(s, e->objectName()) = e->text().trimmed();
    // An empty terminal id is accepted. The test stands before the write, so a refusal leaves the
    // database and the running service as they were and the typed text in the boxes.
    if (!s.terminalId.isEmpty() && !bodies::validTerminalId(s.terminalId)) {
        report::host().message(QStringLiteral(" شناسه پایانه (terminalId) باید فقط رقم باشد "));
        return;
    }
    const QString typed = m_password->text();
    // An untouched password box is passed as a null pointer rather than as an empty password, in
    // line with its placeholder, which says "unchanged".
    saveSettings(*m_state.db, s, typed.isEmpty() ? nullptr : &typed);
    m_password->clear();
    // The new settings serve from the next call on; the session made with the old ones goes.
    const SettingsRead read = readSettings(*m_state.db);
    service().setSettings(read.settings);
    service().resetSession();
    report::host().message(QStringLiteral(" تنظیمات ذخیره شد "));
}

void Tbimeh_salamat_iranian_f::run(QWidget* box, const std::function<QString(const Feedback&)>& call) {
    const QString answer = callOffWindow(m_state, this, call);
    // An empty answer keeps what the box showed before; any messages from the call have already
    // been given by callOffWindow.
    if (answer.isEmpty()) return;
    // The box is one of two unrelated widget types, so at most one of the two casts succeeds.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(answer);
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setPlainText(answer);
}

}  // namespace clinic::insurance::nationalservice
