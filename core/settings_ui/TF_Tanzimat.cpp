/*
 * Runs the settings window: tabs of lookup grids and settings pages that share one session. The
 * constructor loads the session before building tabs, because pages read it as they are made, and
 * fills the grids once the tabs are connected. addPanel() and settingsTab() register what they
 * build in m_panels and m_pages, through which searching, refreshing and unlocking reach it later.
 * Page changes gather in the session; done() saves open grid rows first, then the session, and
 * keeps the window open if that fails. registerSettingsWindow() puts the window in the menu and
 * updates the main window afterwards.
 */
#include "core/settings_ui/TF_Tanzimat.h"
#include "core/date/DateText.h"
#include "core/settings_ui/AccountPickers.h"
#include "core/settings_ui/CalendarTab.h"
#include "core/settings_ui/InsurerDetailsHook.h"
#include "core/settings_ui/LookupGridPanel.h"
#include "core/settings_ui/PictureDialog.h"
#include "core/settings/PictureStore.h"
#include "core/settings_ui/PrintPicturesTab.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings_ui/SettingsPage.h"
#include "core/settings_ui/TF_MainTanzimat.h"
#include "core/settings_ui/WipesTab.h"
#include "core/app_ui/MainForm.h"
#include "core/auth_ui/TF_Change_Password.h"
#include "core/connection/Ramz_Text.h"
#include "core/db/Stamp.h"
#include "core/errors/ErrorHandler.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/table_search_ui/SearchAllTablesTab.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::settingswindow {

namespace {
// These texts are both the first content of the search boxes and the sign that nothing was typed;
// searchDoctors() compares against them, so both uses must share the constant.
const QString kSearchNameStart = QStringLiteral("جستجوي نام ؟");
const QString kSearchCodeStart = QStringLiteral("جستجوي كد ؟");

QString shortTime() { return QLocale().toString(Clock::now().time(), QLocale::ShortFormat); }

// Runs a slot's work and reports its failure here, because an exception must not escape into Qt's
// event loop. The message box is the fallback when no ErrorHandler exists.
template <typename Fn>
void guardedCall(QWidget* w, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        if (ErrorHandler::instance()) ErrorHandler::instance()->handle(e);
        else tell(w, QString::fromUtf8(e.what()));
    }
}
}  // namespace

TF_Tanzimat::TF_Tanzimat(AppState& state, Database& db, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(db), m_session(db) {
    setObjectName("TF_Tanzimat");
    setWindowTitle(QStringLiteral("تنظيمات"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 720);
    // Has to come before the tabs, whose pages show the session's values while they are being
    // built.
    m_session.load();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // A double click on the last edit stamp unlocks the setting row. On a fresh database the
    // stamp is still empty, so its caption takes the double click too and the stamp keeps a width.
    m_lastEditCaption = new QLabel(QStringLiteral("Last Update "), this);
    m_lastEditCaption->setToolTip(QStringLiteral("آخرين تاريخ ويرايش تنظيمات"));
    // QLabel has no double-click signal, so eventFilter() watches for it on both labels.
    m_lastEditCaption->installEventFilter(this);
    top->addWidget(m_lastEditCaption);
    DBT_Last_Edit_Time = new QLabel(this);
    DBT_Last_Edit_Time->setObjectName("DBT_Last_Edit_Time");
    DBT_Last_Edit_Time->setToolTip(QStringLiteral("آخرين تاريخ ويرايش تنظيمات"));
    DBT_Last_Edit_Time->setMinimumWidth(140);
    DBT_Last_Edit_Time->installEventFilter(this);
    top->addWidget(DBT_Last_Edit_Time);
    top->addStretch();
    layout->addLayout(top);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    layout->addWidget(PageControl);

    PageControl->addTab(doctorsTab(), QStringLiteral("پزشكان"));
    PageControl->addTab(departmentsTab(), QStringLiteral("بخشها،شيفتها ،دستياران"));
    PageControl->addTab(insurersTab(), QStringLiteral("بيمه ها"));
    {
        QWidget* address = settingsTab(pages::Address);
        // The tab and its edit boxes share one pop-up: the display settings.
        const auto popup = [this](QWidget* on) {
            on->setContextMenuPolicy(Qt::CustomContextMenu);
            // The click position is in the coordinates of the widget that was clicked, so each
            // connection keeps its own widget for mapToGlobal().
            connect(on, &QWidget::customContextMenuRequested, this, [this, on](const QPoint& p) {
                QMenu menu(this);
                QAction* a = menu.addAction(QStringLiteral("تنظيمات"));
                if (menu.exec(on->mapToGlobal(p)) == a) {
                    // The dialog changes this window's own session, so the pages are shown again
                    // afterwards whichever way it was closed.
                    TF_MainTanzimat dialog(m_db, m_session, this);
                    dialog.exec();
                    refreshSettings();
                }
            });
        };
        popup(address);
        // A line edit would otherwise open its standard editing menu. The search for boxes works
        // only because settingsTab() has already built them.
        for (QLineEdit* box : address->findChildren<QLineEdit*>()) popup(box);
        PageControl->addTab(address, pages::Address);
    }
    m_calendar = new CalendarTab(state, db, m_session, this);
    PageControl->addTab(settingsTab(pages::Appointments, m_calendar), pages::Appointments);
    PageControl->addTab(settingsTab(pages::Warehouse,
                                    commandBar(QStringLiteral("تفضيل مصرف :"), "BB_Tafzil_Masraf",
                                               [this] { pickConsumptionAccount(); }),
                                    {"noa_anbar", "anbar"}),
                        pages::Warehouse);
    m_wipes = new WipesTab(m_state, m_db, this);
    PageControl->addTab(m_wipes, QStringLiteral("حذف اطلاعات"));
    PageControl->addTab(settingsTab(pages::Accounts,
                                    commandBar(QStringLiteral("بابت و زير گروه بابت :"), "BB_Babat_Daramad",
                                               [this] { pickIncomeHeading(); }),
                                    {"babat", "babat_item", "pay", "bank", "vazeiat_cheque", "noa_cheque"}),
                        pages::Accounts);
    PageControl->addTab(lookupTab({"tabagheh_darman"}), QStringLiteral("[ طبقه درمانها ]"));
    PageControl->addTab(lookupTab({"noa_bastari"}), QStringLiteral("[ بستري ]"));
    PageControl->addTab(settingsTab(pages::Sms, passwordButton("SMS Password", "BB_SMS_Password", "SMS_Password")),
                        pages::Sms);
    PageControl->addTab(lookupTab({"range", "moaref", "darmanha_Alarm", "bimaran_moaref"}),
                        QStringLiteral("[ لابراتوار و معرف ]  "));
    m_printPictures = new PrintPicturesTab(m_db, m_session, this);
    PageControl->addTab(m_printPictures, QStringLiteral("[  چاپ بيمه و امضاء  ]"));
    PageControl->addTab(lookupTab({"nesbat", "mahale_khedmat", "Tahsilat"}), QStringLiteral("[ محل خدمت،نسبت ]"));
    PageControl->addTab(lookupTab({"bimari", "hadese", "natije_morajeh"}), QStringLiteral("[ بيماري،حادثه،نتيجه]"));
    PageControl->addTab(settingsTab(pages::Email, passwordButton("Pass Sender ", "BB_Pass_Sender", "Email_Pass_Sender")),
                        pages::Email);
    PageControl->addTab(settingsTab(pages::Discount), pages::Discount);
    PageControl->addTab(lookupTab({"pos_bank"}), QStringLiteral("pos bank"));
    PageControl->addTab(lookupTab({"link_program"}), QStringLiteral("Link Program"));
    PageControl->addTab(new tablesearch::SearchAllTablesTab(m_state, m_db, this), QStringLiteral("Search Field And Value"));
    PageControl->setCurrentIndex(0);
    // The print tab reads its rows and pictures each time it is shown.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // The tab is recognised by its widget and not by its number, so adding or moving tabs does
        // not break this.
        if (PageControl->widget(index) == m_printPictures) guardedCall(this, [this] { m_printPictures->reload(); });
    });

    // Long message texts of the SMS tab read whole in their hints.
    if (SettingsPage* sms = m_pages.value(pages::Sms)) {
        const struct { const char* column; QString prefix; } hints[] = {
            {"SMS_name_afrad_zir_12_Sal", QStringLiteral(" متن تولد زیر 12 سال بدون عنوان مرکز: ")},
            {"sms_talvalod_adalt", QStringLiteral(" متن تاریخ تولد بزرگسال با عنوان مرکز : ")},
            {"SMS_Yadavari_Dorei_text", QString()},
        };
        for (const auto& h : hints)
            if (QWidget* w = sms->control(h.column)) {
                // Only the prefix is stored; eventFilter() joins it to the current text on each
                // hover, so the hint follows what is being typed.
                w->setProperty("hintPrefix", h.prefix);
                // Without this attribute the widget gets no HoverEnter event, on which the hint
                // depends.
                w->setAttribute(Qt::WA_Hover);
                w->installEventFilter(this);
            }
    }

    // Loading waits until all panels exist and are connected, so that a key change during loading
    // can reach the detail lists and the labels.
    for (LookupGridPanel* p : m_panels) p->reload();
    // A terminal row saved here answers at once: the answers are listened for without a restart.
    if (LookupGridPanel* terminals = lookupPanel("pos_bank"))
        connect(terminals, &LookupGridPanel::rowSaved, this,
                [this] { modules::callHook(modules::hooknames::StartTerminalAnswers, m_state); });
    // The flag has two readers: saveAndClose() reports the doctors' table when it is set, and the
    // menu entry asks the main window to refresh.
    if (LookupGridPanel* doctors = lookupPanel("pezeshkan"))
        connect(doctors, &LookupGridPanel::rowSaved, this, [this] { m_doctorsChanged = true; });
    showDoctor();
    showLastEditTime();
    // Only saves made after the window is built count as changes.
    m_doctorsChanged = false;
}

TF_Tanzimat::~TF_Tanzimat() = default;

// Creates the grid of one table and registers it under its lower-case name, so "Tahsilat" is kept
// as "tahsilat". A second panel for the same table would take the first one's place in the map.
LookupGridPanel* TF_Tanzimat::addPanel(const QString& table, QWidget* parent) {
    auto* panel = new LookupGridPanel(m_db, lookups::lookupTable(table), parent);
    m_panels.insert(table.toLower(), panel);
    // Detail lists follow the current row of their master.
    const lookups::LookupTableDef& def = panel->def();
    // The link is made only if the master is already registered, so a tab must add the master
    // before its details; in the other order the detail list silently gets no parent key.
    if (!def.parentTable.isEmpty())
        if (LookupGridPanel* master = m_panels.value(def.parentTable.toLower()))
            connect(master, &LookupGridPanel::currentKeyChanged, panel,
                    [panel](const QVariant& key) { panel->setParentKey(key); });
    return panel;
}

QWidget* TF_Tanzimat::lookupTab(const QStringList& tables, QWidget* extra) {
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    int i = 0;
    // The extra widget takes the whole first row, so counting starts at 2 and the first table goes
    // to row 1, column 0.
    if (extra) grid->addWidget(extra, 0, 0, 1, 2), i = 2;
    for (const QString& t : tables) {
        // Two tables to a row: without an extra widget the third one, with i at 2, starts row 1.
        grid->addWidget(addPanel(t, tab), i / 2, i % 2);
        ++i;
    }
    return tab;
}

// Stacks the optional top widget, the optional lookup grids and the settings page, in that order.
QWidget* TF_Tanzimat::settingsTab(const QString& page, QWidget* top, const QStringList& tables) {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    // The calendar takes room of its own; a bar of command buttons only its height.
    if (top) layout->addWidget(top, qobject_cast<CalendarTab*>(top) ? 3 : 0);
    if (!tables.isEmpty()) layout->addWidget(lookupTab(tables), 3);
    auto* settings = new SettingsPage(m_db, m_session, page, 0, tab);
    // Registered so that refreshSettings() and unlockSettingRow() reach it; each page name can
    // stand for one page only.
    m_pages.insert(page, settings);
    layout->addWidget(settings, 2);
    return tab;
}

QWidget* TF_Tanzimat::doctorsTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    m_doctorCode = new QLabel(tab);
    m_doctorCode->setObjectName("DBT_code_pezeshk");
    m_doctorCode->setToolTip(QStringLiteral("كد نظام پزشكي"));
    m_doctorName = new QLabel(tab);
    m_doctorName->setObjectName("DBT_name_pezeshk");
    m_doctorName->setToolTip(QStringLiteral("نام پزشك"));
    m_doctorMobile = new QLabel(tab);
    m_doctorMobile->setObjectName("DBT_mobil");
    m_doctorMobile->setToolTip(QStringLiteral("موبايل پزشك"));
    E_Search_Name_Pezeshk = new QLineEdit(kSearchNameStart, tab);
    E_Search_Name_Pezeshk->setObjectName("E_Search_Name_Pezeshk");
    E_Search_Code_Pezeshk = new QLineEdit(kSearchCodeStart, tab);
    E_Search_Code_Pezeshk->setObjectName("E_Search_Code_Pezeshk");
    BB_DeActive_Pezeshk = new QPushButton(QStringLiteral("غير فعال كردن پزشك"), tab);
    BB_DeActive_Pezeshk->setObjectName("BB_DeActive_Pezeshk");
    BB_DeActive_Pezeshk->setToolTip(QStringLiteral("غير فعال كردن پزشك"));
    auto* picture = new QPushButton(QStringLiteral("انتخاب و ذخيره تصوير"), tab);
    picture->setObjectName("BB_Tasvir_Pezeshk");
    connect(picture, &QPushButton::clicked, this, [this] { guardedCall(this, [this] { chooseDoctorPicture(); }); });
    // The list's type is spelled out because the labels, boxes and buttons have no common type the
    // compiler would deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{m_doctorCode, m_doctorName, m_doctorMobile, E_Search_Name_Pezeshk,
                                                      E_Search_Code_Pezeshk, BB_DeActive_Pezeshk, picture})
        bar->addWidget(w);
    layout->addLayout(bar);
    // The doctors' panel is added before the percentage panel, because addPanel() can only link to
    // a master it already knows.
    auto* doctors = addPanel("pezeshkan", tab);
    layout->addWidget(doctors, 3);
    layout->addWidget(addPanel("pezeshkan_darsad_bakhsh", tab), 1);

    for (QLineEdit* e : {E_Search_Name_Pezeshk, E_Search_Code_Pezeshk}) {
        e->installEventFilter(this);
        // textEdited leaves out clear(), so when eventFilter() empties both boxes the search runs
        // once, by its own call, and not once for each box.
        connect(e, &QLineEdit::textEdited, this, [this] { guardedCall(this, [this] { searchDoctors(); }); });
    }
    connect(BB_DeActive_Pezeshk, &QPushButton::clicked, this, [this] { guardedCall(this, [this] { deactivateDoctor(); }); });
    connect(doctors, &LookupGridPanel::currentKeyChanged, this, [this] { showDoctor(); });
    return tab;
}

QWidget* TF_Tanzimat::departmentsTab() {
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    grid->addWidget(addPanel("bakhshha", tab), 0, 0);
    grid->addWidget(addPanel("shiftha", tab), 0, 1);
    grid->addWidget(addPanel("shobeh", tab), 1, 1);
    auto* assistants = new QWidget(tab);
    auto* al = new QVBoxLayout(assistants);
    al->setContentsMargins(0, 0, 0, 0);
    E_Search_Name_dastyar = new QLineEdit(assistants);
    E_Search_Name_dastyar->setObjectName("E_Search_Name_dastyar");
    E_Search_Name_dastyar->setToolTip(QStringLiteral("Search Code and Name"));
    al->addWidget(E_Search_Name_dastyar);
    al->addWidget(addPanel("dastyaran", assistants));
    grid->addWidget(assistants, 1, 0);
    grid->addWidget(addPanel("dastyaran_darsad_bakhsh", tab), 2, 0);
    // textChanged, unlike the doctors' textEdited, also searches when the text is changed by code.
    connect(E_Search_Name_dastyar, &QLineEdit::textChanged, this,
            [this] { guardedCall(this, [this] { searchAssistants(); }); });
    return tab;
}

QWidget* TF_Tanzimat::insurersTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* bar = new QHBoxLayout;
    E_Search_Name_Bimeh = new QLineEdit(tab);
    E_Search_Name_Bimeh->setObjectName("E_Search_Name_Bimeh");
    E_Search_Name_Bimeh->installEventFilter(this);
    auto* detail = new QPushButton(QStringLiteral("Detail"), tab);
    detail->setObjectName("BB_Bimeha_Detail");
    m_insurerName = new QLabel(tab);
    m_insurerName->setObjectName("DBT_name_bimeh");
    // Needed for the HoverEnter event on which eventFilter() fills this label's hint.
    m_insurerName->setAttribute(Qt::WA_Hover);
    m_insurerName->installEventFilter(this);
    bar->addWidget(E_Search_Name_Bimeh);
    bar->addWidget(detail);
    bar->addWidget(m_insurerName, 1);
    layout->addLayout(bar);
    auto* insurers = addPanel("bimeha", tab);
    layout->addWidget(insurers, 3);
    auto* lower = new QHBoxLayout;
    lower->addWidget(addPanel("mokammelha", tab));
    lower->addWidget(addPanel("yaraneha", tab));
    layout->addLayout(lower, 2);

    // Insurers are searched on Enter, not on each letter; emptying the box therefore leaves the
    // list as it is until Enter is pressed.
    connect(E_Search_Name_Bimeh, &QLineEdit::returnPressed, this, [this] { guardedCall(this, [this] { searchInsurers(); }); });
    connect(insurers, &LookupGridPanel::currentKeyChanged, this, [this, insurers] {
        m_insurerName->setText(insurers->currentValue("name_bimeh").toString());
    });
    connect(detail, &QPushButton::clicked, this, [this, insurers] {
        // Without a current insurer there is no key to open, so the button does nothing.
        if (!insurers->currentKey().isValid()) return;
        openInsurerDetails(m_state, this, insurers->currentKey().toLongLong(),
                           insurers->currentValue("name_bimeh").toString());
    });
    return tab;
}

void TF_Tanzimat::showDoctor() {
    LookupGridPanel* doctors = lookupPanel("pezeshkan");
    // The labels are made in doctorsTab(), so a call before that has nowhere to write.
    if (!doctors || !m_doctorCode) return;
    m_doctorCode->setText(doctors->currentValue("code_pezeshk").toString());
    m_doctorName->setText(doctors->currentValue("name_pezeshk").toString());
    m_doctorMobile->setText(doctors->currentValue("mobil").toString());
}

void TF_Tanzimat::searchDoctors() {
    // A box still holding its start text counts as empty: with "ab" typed as the name and the code
    // box untouched, the search gets "ab" and an empty code.
    const QString name = E_Search_Name_Pezeshk->text() == kSearchNameStart ? QString() : E_Search_Name_Pezeshk->text();
    const QString code = E_Search_Code_Pezeshk->text() == kSearchCodeStart ? QString() : E_Search_Code_Pezeshk->text();
    lookupPanel("pezeshkan")->showRows(lookups::searchDoctors(m_db, name, code));
}

void TF_Tanzimat::searchInsurers() {
    lookupPanel("bimeha")->showRows(lookups::searchInsurers(m_db, E_Search_Name_Bimeh->text()));
}

void TF_Tanzimat::searchAssistants() {
    lookupPanel("dastyaran")->showRows(lookups::searchAssistants(m_db, E_Search_Name_dastyar->text()));
}

void TF_Tanzimat::deactivateDoctor() {
    LookupGridPanel* doctors = lookupPanel("pezeshkan");
    // A row being edited is left alone, and without a current doctor there is nothing to change.
    if (doctors->isEditing() || !doctors->currentKey().isValid()) return;
    doctors->flipAt(doctors->grid()->currentRow(), 0);
}

void TF_Tanzimat::unlockSettingRow() {
    // The session is unlocked first, then the pages. Only their lock is changed, because a full
    // refresh would also empty the Secret boxes.
    m_session.unlockSetting(m_state);
    for (SettingsPage* p : m_pages) p->setSettingLocked(false);
}

QWidget* TF_Tanzimat::passwordButton(const QString& caption, const QString& objectName, const QString& column) {
    return commandBar(caption, objectName, [this, column] { changeStoredPassword(column); });
}

void TF_Tanzimat::changeStoredPassword(const QString& column) {
    // While the setting row is locked the password button has no effect, so the row must be
    // unlocked by the double click first.
    if (!m_session.settingUnlocked()) return;
    QString password;
    // When the dialog is not confirmed the session has not been touched yet, so nothing needs
    // undoing.
    if (!TF_Change_Password::ask(m_state, this, &password)) return;
    // Encrypted before it enters the session, the same form in which SettingsPage stores a typed
    // password.
    m_session.setValue("setting", column, secrets::protect(password));
    const SaveResult r = m_session.save();
    // Comes before the result is examined, so the pages and the edit stamp show the session's
    // values after a refusal as well.
    refreshSettings();
    if (r.refused()) {
        tell(this, conflictMessage(r.conflicts));
        return;
    }
    tell(this, QStringLiteral(" رمز جديد پذيرفته شد  "));
}

void TF_Tanzimat::chooseDoctorPicture() {
    LookupGridPanel* doctors = lookupPanel("pezeshkan");
    // A missing panel, an empty list and a code that is no number all give 0, which the next test
    // turns away.
    const qint64 code = doctors ? doctors->currentValue("code_pezeshk").toLongLong() : 0;
    if (code < 1) {
        tell(this, QStringLiteral(" كد پزشك نا معتبر است "));
        return;
    }
    if (!ask(this, QStringLiteral("  آيا تصوير جديد براي پزشك جايگزين شود ؟  "))) return;
    // The old picture stays until a file is chosen.
    const std::optional<QByteArray> bytes = choosePicture(this);
    if (!bytes) return;
    // Goes straight to the database and not through the session, so the picture is replaced at
    // once and does not wait for the window to close.
    replaceDoctorPicture(m_db, code, *bytes);
    tell(this, QStringLiteral(" . تصوير جديد جايگزين گرديد  "));
}

// Builds a row with one button. The command is copied into the connection, so the caller's
// function object may be temporary, and it runs inside guardedCall(), so commands may throw.
QWidget* TF_Tanzimat::commandBar(const QString& caption, const QString& objectName, std::function<void()> command) {
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(caption, bar);
    b->setObjectName(objectName);
    h->addWidget(b);
    // The stretch takes the spare width and keeps the button at its own size.
    h->addStretch(1);
    connect(b, &QPushButton::clicked, this, [this, command] { guardedCall(this, command); });
    return bar;
}

void TF_Tanzimat::pickIncomeHeading() {
    // The namespace is written out because this method hides the free function of the same name.
    // Its true result means the pages must be shown again.
    if (settingswindow::pickIncomeHeading(m_state, m_session, this)) refreshSettings();
}

void TF_Tanzimat::pickConsumptionAccount() {
    // As above, the qualified name reaches the free function and not this method.
    if (settingswindow::pickConsumptionAccount(m_state, m_session, this)) refreshSettings();
}

// Shows every page and the edit stamp from the session again; needed after a change that did not
// come from the pages' own controls.
void TF_Tanzimat::refreshSettings() {
    for (SettingsPage* p : m_pages) p->refresh();
    showLastEditTime();
}

void TF_Tanzimat::showLastEditTime() {
    // Three cases: null gives an empty label, a readable time is formatted, and anything else is
    // shown as the raw text stored.
    const QVariant v = m_session.value("setting", "Last_Edit_Time");
    const QDateTime stamp = dateTimeOf(v);
    DBT_Last_Edit_Time->setText(v.isNull() ? QString()
                                : stamp.isValid() ? date::dateTimeText(stamp, true) : v.toString());
}

void TF_Tanzimat::task(const QString& text) {
    // The sink is optional; without one, progress lines are dropped.
    if (m_task) m_task(text);
}

// Saves the session and reports progress to the task sink. False means the save failed or was
// refused, and done() then keeps the window open.
bool TF_Tanzimat::saveAndClose() {
    // Asked before saving, because a save may empty the list of changed columns; the answer is
    // used again after it.
    const bool settingEdited = !m_session.changedColumns("setting").isEmpty();
    if (settingEdited) task(" setting open close  ...       " + shortTime());
    SaveResult r;
    // Caught here and not through guardedCall(), because a failure must also turn into the false
    // result.
    try {
        r = m_session.saveOnClose();
    } catch (const std::exception& e) {
        if (ErrorHandler::instance()) ErrorHandler::instance()->handle(e);
        else tell(this, QString::fromUtf8(e.what()));
        return false;
    }
    // A refused save raises no exception; the conflicts are named and the pages show the session's
    // values again before the user goes on.
    if (r.refused()) {
        tell(this, conflictMessage(r.conflicts));
        refreshSettings();
        return false;
    }
    if (settingEdited) task(" setting was updated      " + shortTime());
    // These two lines are written after every successful save, while those for setting need a
    // changed column.
    task(" settinga open close  ...       " + shortTime());
    task(" settinga was updated      " + shortTime());
    // Set by a saved doctor row, including one that done() saved just before this call.
    if (m_doctorsChanged) {
        task(" pezeshkan open close  ...       " + shortTime());
        const qint64 count = lookups::activeDoctorCount(m_db);
        task(" pezeshkan was updated  " + QString::number(count) + " Record '    " + shortTime());
    }
    return true;
}

// Accepting, rejecting and closing a QDialog all end here, so this one override makes each way out
// save first.
void TF_Tanzimat::done(int r) {
    // Once a save has succeeded, a repeated call goes straight to closing and does not save again.
    if (!m_closing) {
        // Open rows go first, so that a doctor saved here has set m_doctorsChanged before
        // saveAndClose() reads it.
        for (LookupGridPanel* p : m_panels)
            if (p->isEditing()) p->saveRow();
        if (!saveAndClose()) return;
        // Set only after success, so a failed attempt leaves the next one free to save again.
        m_closing = true;
    }
    QDialog::done(r);
}

// The base class calls reject(), which leads to done(), and ignores the close event if the window
// is still visible after a refused save.
void TF_Tanzimat::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

// Handles the events that the watched widgets have no signals for. Only the double click is
// swallowed; the others go on to the base class, so focus and hover keep their normal effect.
bool TF_Tanzimat::eventFilter(QObject* o, QEvent* e) {
    if ((o == DBT_Last_Edit_Time || o == m_lastEditCaption) && e->type() == QEvent::MouseButtonDblClick) {
        unlockSettingRow();
        return true;
    }
    if ((o == E_Search_Name_Pezeshk || o == E_Search_Code_Pezeshk) && e->type() == QEvent::FocusIn) {
        // Entering either box empties both, which lists every doctor by name.
        E_Search_Name_Pezeshk->clear();
        E_Search_Code_Pezeshk->clear();
        // Called directly because clear() does not emit textEdited, the signal that normally
        // starts this search.
        guardedCall(this, [this] { searchDoctors(); });
    }
    if (o == E_Search_Name_Bimeh && e->type() == QEvent::FocusIn) {
        // Empties the box without searching; the colour shows the state, white while typing and
        // green after leaving.
        E_Search_Name_Bimeh->clear();
        E_Search_Name_Bimeh->setStyleSheet("background-color: white;");
    }
    if (o == E_Search_Name_Bimeh && e->type() == QEvent::FocusOut)
        E_Search_Name_Bimeh->setStyleSheet("background-color: #ccffcc;");
    // The name is read at the moment of hovering, so the hint belongs to the insurer that is
    // current then.
    if (o == m_insurerName && e->type() == QEvent::HoverEnter)
        if (LookupGridPanel* p = lookupPanel("bimeha")) m_insurerName->setToolTip(p->currentValue("name_bimeh").toString());
    // Recognised by the property and not by pointer, so another widget joins in by getting the
    // property, the hover attribute and this filter.
    if (e->type() == QEvent::HoverEnter && o->property("hintPrefix").isValid()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Only a memo adds its text; any other widget shows the prefix alone.
        const QString text = qobject_cast<QPlainTextEdit*>(w) ? qobject_cast<QPlainTextEdit*>(w)->toPlainText()
                                                              : QString();
        w->setToolTip(o->property("hintPrefix").toString() + text);
    }
    return QDialog::eventFilter(o, e);
}

void registerSettingsWindow() {
    MenuEntry e;
    e.menu = menus::Settings;
    e.objectName = "N_Tanzimat_Asli_Barname";
    e.caption = QStringLiteral("تنظيمات اصلي برنامه");
    e.shortcut = QKeySequence(Qt::ALT | Qt::Key_T);
    e.right = "admin";
    e.refusal = QStringLiteral("     عدم مجوز         ");
    e.order = 10;
    e.open = [](AppState& state, QWidget* mainWindow) {
        // Without a database there is nothing to load, so neither the warnings nor the window
        // appear.
        if (!state.db) return;
        tell(mainWindow, QStringLiteral(" !!!! .تغييرات اشتباه در تنظيمات باعث خرابي برنامه خواهد شد  "));
        tell(mainWindow, QStringLiteral(" .  جهت اطمينان بيشتر لطفا\" قبل از ايجاد تغييرات با مسئول نرم افزار هماهنگي شود   "));
        // Lives on the stack for this one opening: each opening loads a new session, and the
        // window can still be asked about the doctors after exec() returns.
        TF_Tanzimat w(state, *state.db, mainWindow);
        // Null when the opener is not a MainForm; the window then works without task lines, and
        // the steps after closing are skipped.
        auto* main = qobject_cast<MainForm*>(mainWindow);
        if (main) w.setTaskSink([main](const QString& text) { main->setTask(text); });
        // Blocks until done() lets the window close, so the settings have been saved before the
        // caption is rebuilt.
        w.exec();
        // The centre's title (and the rest of the caption) as the settings now hold it, at
        // once rather than at the next login.
        if (main) main->rebuildCaption();
        // The main window's shared lookups read the doctors again.
        if (main && w.doctorsChanged()) emit main->refreshRequested();
    };
    modules::addMenuEntry(std::move(e));
}

}  // namespace clinic::settingswindow
