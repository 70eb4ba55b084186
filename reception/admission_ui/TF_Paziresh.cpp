#include "reception/admission_ui/TF_Paziresh.h"
#include "core/app/OpenDesk.h"
#include "core/display/GridLayoutFile.h"
#include "core/display/FlowRow.h"
#include "core/display/ScreenFit.h"
#include "core/prompts/Prompts.h"
#include "reception/list_ops/SideWindows.h"
#include "core/display/BoxColours.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/log/SqlTextLog.h"
#include "reception/admission/AppointmentHandOver.h"
#include "reception/admission/Refund.h"
#include "reception/admission/GridActions.h"
#include "reception/admission/InsurerRuleSteps.h"
#include "reception/admission/LineStamps.h"
#include "reception/admission_ui/ListEnterToggle.h"
#include "reception/admission_ui/RestrictionPrompt.h"
#include "reception/admission_ui/TF_Pardakhti.h"
#include "accounts/registers_ui/RegisterWindows.h"
#include "accounts/terminal_ui/AmountBox.h"
#include "reception/settlement_ui/TF_Tasvieh_Morajeat.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/AdmissionServices.h"
#include "reception/admission/Basket.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission/SlotCreation.h"
#include "reception/admission/TariffFill.h"
#include "reception/admission/TurnNumbers.h"
#include "reception/admission_ui/VisitListModel.h"
#include "reception/admission/VisitSave.h"
#include "reception/credits/CreditDiscount.h"
#include "reception/credits/ReferralCredit.h"
#include "reception/desk_search/PatientIdentified.h"
#include "core/log/Trace.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/balance/PatientVisits.h"
#include "reception/receipt/Receipt.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitStore.h"
#include "accounts/balance/PatientBalance.h"
#include "patients/registry_ui/PatientHooks.h"
#include "core/app_ui/MainForm.h"
#include "core/display/SelectGridRow.h"
#include "core/display/ShownListRow.h"
#include "core/lookup/Lookups.h"
#include "core/report/ReportTemplates.h"
#include "core/db/CodeAllocator.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"
#include "core/text/NumberInput.h"
#include "reception/desk_search_ui/DeskSearchBar.h"
#include "reception/shortcuts_ui/DeskKeys.h"
#include "reception/desk_ops/ToothMarks.h"
#include "reception/report_templates_ui/ReportMenus.h"
#include "reception/menu_tree/MenuTree.h"
#include "core/module/NamedWindows.h"
#include "reception/menu_tree_ui/WindowKeys.h"
#include "reception/search/SearchStore.h"
#include "core/module/NamedHooks.h"
#include "reception/shortcuts/WalkInPatient.h"
#include "reception/catalogue_ui/TF_Tarif_Darman.h"
#include "reception/side_windows_ui/NoteMemo.h"
#include "reception/side_windows/SettlementForm.h"
#include "reception/side_windows/SideWindows.h"
#include "reception/side_windows/TariffFromLine.h"
#include "core/db/CodeNames.h"
#include "patients/PatientCodes.h"
#include "patients/PatientListStatus.h"
#include "records/lookup/RecordLookups.h"
#include "staff/DoctorDetails.h"
#include "reception/catalogue/Catalogue.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QSignalBlocker>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::reception::admission {

using visit::VisitLine;

namespace {
TF_Paziresh* g_open = nullptr;

using display::SkyBlue;
using display::MoneyGreen;
const QColor& Grey = display::InactiveBorder;

// Enter moves along this chain (fields with a rule of their own are handled in enterNext).
const QHash<QString, QString>& chain() {
    static const QHash<QString, QString> c = {
        {"DBE_name_bimar", "DBE_code_bimeh"}, {"DBE_code_bimeh", "DBLCB_name_bimeh"},
        {"DBLCB_name_bimeh", "DBE_code_bakhsh"}, {"DBE_code_bakhsh", "DBLCB_name_bakhsh"},
        {"DBLCB_name_bakhsh", "DBE_code_darman"}, {"DBE_code_darman", "DBLCB_name_darman"},
        {"DBLCB_name_darman", "DBE_tedad_darman"}, {"DBE_sh_parvandeh", "DBE_sharh_darman"},
        {"DBE_UL", "DBE_UR"}, {"DBE_UR", "DBE_LL"}, {"DBE_LL", "DBE_LR"},
        {"DBE_code_pezeshk", "DBLCB_name_pezeshk"}, {"DBE_code_dastyar", "DBLCB_name_dastyar"},
        {"DBE_code_yaraneh", "DBLCB_name_yaraneh"}, {"DBLCB_name_yaraneh", "DBE_r_yaraneh"},
        {"DBE_r_yaraneh", "DBE_r_bes"}, {"DBE_code_mokammel", "DBLCB_name_mokammel"},
        {"DBLCB_name_mokammel", "DBE_r_mokammel"}, {"DBE_r_mokammel", "DBE_r_bes"},
        {"DBLCB_name_moaref", "DBE_r_bes"}, {"DBE_r_azad", "DBE_r_bimar"}, {"DBE_r_bimar", "DBE_r_bimeh"},
        {"DBE_r_bimeh", "DBE_r_mabeh"}, {"DBE_r_mabeh", "DBE_r_takhfif"}, {"DBE_r_takhfif_p", "DBE_r_takhfif"},
        {"DBLCB_name_labratvar_2", "DBE_r_labratvar_2"}, {"DBE_r_labratvar_2", "DBE_r_takhfif"},
        {"DBE_r_takhfif", "DBE_r_bed"}, {"DBE_r_bed", "DBE_r_bes"}, {"DBE_r_pezeshk", "DBE_r_bes"},
        {"DBE_tarikh", "DBE_r_bes"}, {"DBE_code_nobat", "DBE_r_bes"},
        {"DBE_darsad_takhfif", "DBE_r_takhfif_p"}, {"DBE_darsad_bimar", "DBE_r_bimar"},
    };
    return c;
}

const QStringList skyBlueFields = {"DBE_code_bimar", "DBE_code_darman", "DBE_code_pezeshk", "DBE_sh_parvandeh",
                                   "DBE_r_azad", "DBE_r_bimar", "DBE_r_bimeh", "DBE_r_bes",
                                   "DBE_darsad_takhfif", "DBE_darsad_bimar"};
const QStringList yellowFields = {"DBE_tedad_darman", "DBE_sharh_darman", "DBE_bimar_sarpaei",
                                  "DBE_UL", "DBE_UR", "DBE_LL", "DBE_LR"};
const QStringList amountFields = {"DBE_r_azad", "DBE_r_bimar", "DBE_r_bimeh", "DBE_r_mabeh", "DBE_r_takhfif",
                                  "DBE_r_takhfif_p", "DBE_r_yaraneh", "DBE_r_mokammel"};

// Keys that only move on or start a combination: passing over the unfinished mark with Tab or
// Shift+Tab neither flips it nor asks for its right.
bool passesBy(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift || key == Qt::Key_Control ||
           key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// The caption of the label beside a box, for a message that names the box.
QString captionOf(QWidget* box, const QString& column) {
    for (QLabel* l : box->window()->findChildren<QLabel*>())
        if (l->buddy() == box) {
            QString t = l->text().trimmed();
            if (t.endsWith(QLatin1Char(':'))) t.chop(1);
            return t.trimmed();
        }
    return column;
}

// A number box of the line: empty gives a null value, letters throw InputError naming the box
// (field() is the box's name, for the focus).
QVariant numberBoxValue(QLineEdit* e, bool money, const QString& column) {
    const QString caption = captionOf(e, column);
    if (money) {
        const std::optional<Money> m = text::readMoney(e->text(), caption, e->objectName());
        return m ? m->toVariant() : QVariant();
    }
    const std::optional<qint64> v = text::readInteger(e->text(), caption, e->objectName());
    return v ? QVariant(*v) : QVariant();
}

// The largest count a line takes: as many as the box ever held.
constexpr qint64 MaxCount = 9999;

// A count is a whole number of services: a fraction, a minus sign, letters or a number beyond
// any count are refused as typed, never read as another number. Empty is "not given".
QString countRefusal(const QString& typed) {
    try {
        const std::optional<qint64> v = text::readInteger(typed, QStringLiteral("تعداد"));
        if (!v || (*v >= 0 && *v <= MaxCount)) return {};
    } catch (const InputError&) {
    }
    return msg::CountNotWhole;
}

// A patient code in a box, in any digits; 0 for an empty box or one that holds no code.
qint64 typedCode(const QString& typed) {
    try {
        return text::readCode(typed, QStringLiteral("كد بيمار"), 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

}  // namespace

void TF_Paziresh::showSingle(AppState& state, QWidget* mainWindow) {
    if (auto* mf = qobject_cast<MainForm*>(mainWindow)) {
        mf->openChild("Open_F_Paziresh", [&state] { return new TF_Paziresh(state); });
        return;
    }
    if (state.isOpen("Open_F_Paziresh") && g_open) {
        g_open->raise();
        g_open->activateWindow();
        return;
    }
    auto* w = new TF_Paziresh(state, mainWindow);
    w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    state.setOpen("Open_F_Paziresh", true);
    w->show();
}

void TF_Paziresh::showForPatient(AppState& state, QWidget* mainWindow, qint64 code_bimar, qint64 code_pezeshk) {
    showSingle(state, mainWindow);
    if (!g_open) return;
    if (code_pezeshk > 0 && g_open->m_mode == Mode::Browse) {
        // The handed doctor is the current doctor everywhere: the service picker that follows
        // opens on him, so taking only a service keeps the line his.
        g_open->m_defaults.codePezeshkJari = code_pezeshk;
        state.reception.Code_Pezeshk_Jari = code_pezeshk;
    }
    g_open->ME_Code_Bimar->setText(QString::number(code_bimar));
    g_open->patientCodeEntered();
}

void TF_Paziresh::showVisit(AppState& state, QWidget* mainWindow, qint64 code_morajeh) {
    showSingle(state, mainWindow);
    if (!g_open) return;
    Conditions f;
    f.add(QStringLiteral("m.code_morajeh = ?"), {code_morajeh});
    // The one line handed over is the current line.
    g_open->m_list.setKey(code_morajeh);
    g_open->showHandedList(f, reception::visit::listOrderOf(g_open->m_list.order()).value_or(reception::visit::ListOrder::ByDate));
    if (g_open->m_model->rowCount() == 1 && g_open->DBG_morajeat->isVisible()) g_open->DBG_morajeat->setFocus();
}

void TF_Paziresh::showSheet(AppState& state, QWidget* mainWindow, qint64 code_noskheh, qint64 code_morajeh) {
    showSingle(state, mainWindow);
    if (g_open && g_open->m_searches) g_open->m_searches->showSheet(code_noskheh, code_morajeh);
}

void TF_Paziresh::showLines(AppState& state, QWidget* mainWindow, const Conditions& f) {
    showSingle(state, mainWindow);
    if (g_open) g_open->showHandedList(f, reception::visit::ListOrder::ByDate);
}

qint64 TF_Paziresh::creditFromCashDesk(AppState& state, qint64 code_bimar) {
    QWidget* mainWindow = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MainForm*>(w)) mainWindow = w;
    showSingle(state, mainWindow);
    return g_open ? g_open->creditForPatient(code_bimar) : 0;
}

TF_Paziresh::TF_Paziresh(AppState& state, QWidget* parent) : QWidget(parent) {
    g_open = this;
    setObjectName("TF_Paziresh");
    setWindowTitle(QStringLiteral("پذيرش"));
    setLayoutDirection(Qt::RightToLeft);
    m_ctx = std::make_unique<DeskContext>(*state.db, state);
    m_openedAt = Clock::now();
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    askSearch = [this] {
        reception::search::TF_Search_Morajeat w(m_ctx->state, this);
        w.exec();
        return w.outcome();
    };
    askPayment = [this]() -> std::optional<Payment> {
        TF_Pardakhti d(m_ctx->db, this);
        d.exec();
        return d.payment();
    };
    askAcceptance = [this](const QString& w, std::function<void()> onAccept) {
        askRestrictionAcceptance(this, w, std::move(onAccept));
    };
    buildUi();
    Add_Debug_Log(state, QStringLiteral("  open_child_main_tabels() "));
    new ListEnterToggle(DBG_morajeat, findChild<QWidget*>("Panel_Top2"), this);
    // The grid's columns as this workstation last saved them (N123); the settings' hidden
    // columns still win.
    display::restoreGridLayout(*DBG_morajeat->horizontalHeader(), m_ctx->state.Program_Path,
                               QString::fromLatin1(reception::listops::VisitGridLayout));
    applySettings();
    applyPriceRights();
    reloadDayList();
    // The day's list opens on its first line: its patient is the desk's.
    if (m_model->rowCount() > 0) m_deskPatient = m_model->rowAt(0).integer("code_bimar");
    m_earliestDate = m_ctx->settings.cText("show_all_record_after_tarikh_paziresh").left(10);
    setMode(Mode::Browse);
    // The main window's refresh reloads the open list (lines saved at other workstations).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainForm*>(w))
            connect(main, &MainForm::visitListRefreshRequested, this, [this] {
                // Lines saved at other workstations: the list shown, read again on its line.
                if (m_mode == Mode::Browse) reshow();
            });
}

TF_Paziresh::~TF_Paziresh() {
    if (g_open == this) g_open = nullptr;
    m_ctx->state.reception.Paziresh_Line_Editing = false;
    if (!qobject_cast<MainForm*>(window()->parentWidget())) m_ctx->state.setOpen("Open_F_Paziresh", false);
}

void TF_Paziresh::closeEvent(QCloseEvent* e) {
    if (m_mode != Mode::Browse) Cancel_Morajeh();
    e->accept();
}

QLineEdit* TF_Paziresh::field(const QString& name, const QString& column, bool money) {
    // The line's date is the shared date box: it reads the day in any digits and refuses a
    // text that names none.
    QLineEdit* e = name == QLatin1String("DBE_tarikh") ? new display::DateBox(QStringLiteral("تاريخ"), this)
                                                       : new QLineEdit(this);
    e->setObjectName(name);
    e->installEventFilter(this);
    e->setAutoFillBackground(true);
    m_controls.insert(name, e);
    if (!column.isEmpty()) m_columnOf.insert(e, column);
    m_isMoney.insert(e, money);
    if (money) e->setAlignment(Qt::AlignLeft);
    // Resting colours: sky blue for the boxes that lead the line, white for the tooth boxes.
    const bool tooth = name == "DBE_UL" || name == "DBE_UR" || name == "DBE_LL" || name == "DBE_LR";
    display::paintBox(e, skyBlueFields.contains(name) ? SkyBlue : (tooth ? QColor(Qt::white) : Grey));
    return e;
}

QComboBox* TF_Paziresh::lookup(const QString& name, const LookupSource& source, const QString& column) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->installEventFilter(this);
    m_controls.insert(name, c);
    m_lookupSources.insert(c, source);
    refillLookup(c);
    connect(c, &QComboBox::activated, this, [this, c, column](int i) {
        if (m_mode == Mode::Browse || i < 0) return;
        m_line.set(column, c->itemData(i));
        if (auto* code = qobject_cast<QLineEdit*>(m_controls.value("DBE_" + column)))
            code->setText(c->itemData(i).toString());
        if (column == "code_pay") {
            readLine();
            syncTerminalAmount();
        }
        // A service chosen from the list is priced; the count's own chain waits for the count.
        if (column == "code_darman") fillTariff();
    });
    display::colourBox(c, Grey);
    return c;
}

void TF_Paziresh::refillLookup(QComboBox* c) {
    const QSignalBlocker quiet(c);
    c->clear();
    c->addItem(QString(), QVariant());
    try {
        const LookupSource& s = m_lookupSources[c];
        for (const CodeName& r : codeNames(m_ctx->db, s.table, s.code, s.name, s.where, s.order))
            c->addItem(r.name, r.code);
    } catch (const DbError&) {
        // A lookup table of another desk that this database does not have yet: empty list.
    }
}

void TF_Paziresh::buildUi() {
    auto* root = new QVBoxLayout(this);
    // Tight rows: on a 768-point screen every point between them is taken from the visit list.
    root->setSpacing(2);
    // Patient box and searches.
    auto* top = new QHBoxLayout;
    ME_Code_Bimar = field("ME_Code_Bimar", {});
    display::paintBox(ME_Code_Bimar, MoneyGreen);
    ME_sh_kargozini = field("ME_sh_kargozini", {});
    ChB_Sh_Bimeh = new QCheckBox(QStringLiteral("شماره بيمه"), this);
    ChB_Sh_Bimeh->setObjectName("ChB_Sh_Bimeh");
    ChB_Sh_Bimeh->setChecked(true);   // a number typed is an insurance number, as laid out
    auto* fast = new QPushButton(QStringLiteral("جستجو"), this);
    fast->setObjectName("BB_Fast_Find_Bimar");
    fast->setToolTip(QStringLiteral("جستجو و اضافه كردن سريع بيمار"));
    auto* full = new QPushButton(QStringLiteral("بيماران"), this);
    full->setObjectName("BB_Compelete_Search");
    full->setToolTip(QStringLiteral("جستجوواضافه كردن كامل بيمار"));
    auto* report = new QPushButton(QStringLiteral("گزارش"), this);
    report->setObjectName("BB_Report");
    report->setToolTip(QStringLiteral("جستجو و گزارش مديريتي"));
    // The name of the patient whose code is in the box, as soon as a code is typed or picked.
    // A long name is cut to the room the row leaves, so it never widens the window.
    auto* pickedName = new display::ElidedLabel(this, 160);
    pickedName->setObjectName("L_Name_Bimar_Entekhabi");
    connect(ME_Code_Bimar, &QLineEdit::textChanged, this, [this, pickedName](const QString& t) {
        const qint64 code = typedCode(t);
        pickedName->setText(code != 0 ? records::Name_Kamel_Bimar_With_Code(m_ctx->db, code) : QString());
    });
    for (QWidget* w : {static_cast<QWidget*>(new QLabel(QStringLiteral("كد بيمار :"), this)),
                       static_cast<QWidget*>(ME_Code_Bimar), static_cast<QWidget*>(pickedName),
                       static_cast<QWidget*>(fast), static_cast<QWidget*>(full),
                       static_cast<QWidget*>(ME_sh_kargozini), static_cast<QWidget*>(ChB_Sh_Bimeh),
                       static_cast<QWidget*>(report)})
        top->addWidget(w);
    m_searches = new reception::desksearch::DeskSearchBar(*m_ctx, ME_sh_kargozini, this);
    top->addWidget(m_searches);
    // The dental imaging program's link: the current line's patient code, as text.
    auto* link = new QPushButton(QStringLiteral("link"), this);
    link->setObjectName("BitBtn4");
    connect(link, &QPushButton::clicked, this, [this] {
        bool found = false;
        modules::callHook("Link_Program_Bimar", m_ctx->state, {m_line.text("code_bimar")}, &found);
        if (!found) tell(modules::windowNotAvailableText("Link_Program_Bimar"));
    });
    top->addWidget(link);
    // The patient box's row and the line's fields are the two top panels; both carry the
    // visit list's pop-up.
    auto* Panel_Top = new QWidget(this);
    Panel_Top->setObjectName("Panel_Top");
    top->setContentsMargins(0, 0, 0, 0);
    Panel_Top->setLayout(top);
    root->addWidget(Panel_Top);

    // The current line.
    auto* g = new QGridLayout;
    g->setVerticalSpacing(2);
    int row = 0, col = 0;
    auto put = [&](QWidget* w, const QString& caption = {}) {
        if (!caption.isEmpty()) {
            auto* l = new QLabel(caption, this);
            l->setBuddy(w);
            g->addWidget(l, row, col++);
        }
        g->addWidget(w, row, col++);
        if (col >= 12) { col = 0; ++row; }
    };
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        m_controls.insert(name, b);
        return b;
    };
    put(field("DBE_code_bimar", "code_bimar"), QStringLiteral("بيمار :"));
    auto* nameBimar = field("DBE_name_bimar", {});
    nameBimar->setReadOnly(true);
    put(nameBimar);
    QLineEdit* walkIn = field("DBE_bimar_sarpaei", "bimar_sarpaei");
    walkIn->setToolTip(QStringLiteral("نام و نام  خانوادگي بيمار با شماره 0 يا بدون پرونده"));
    put(walkIn, QStringLiteral("سرپايي :"));
    QPushButton* bimeh = button("BB_Bimeh", QStringLiteral("بیمه :"));
    // The insurance periods window is the registry's hook; until a desk provides it the
    // button is off.
    bimeh->setEnabled(bool(patients::hooks::insurancePeriods()));
    put(bimeh);
    put(field("DBE_code_bimeh", "code_bimeh"));
    put(lookup("DBLCB_name_bimeh", LookupSource{"bimeha", "code_bimeh", "name_bimeh"}, "code_bimeh"));
    put(field("DBE_code_bakhsh", "code_bakhsh"), QStringLiteral("بخش :"));
    put(lookup("DBLCB_name_bakhsh", LookupSource{"bakhshha", "code_bakhsh", "name_bakhsh"}, "code_bakhsh"));
    QPushButton* darman = button("BB_Select_Darman", QStringLiteral("درمان:"));
    put(darman);
    put(field("DBE_code_darman", "code_darman"));
    put(lookup("DBLCB_name_darman", LookupSource{"darmanha", "code_darman", "name_darman"}, "code_darman"));
    QLineEdit* count = field("DBE_tedad_darman", "tedad_darman");
    // A count is digits (a small integer column): "a2" is not taken, "۲" is 2. A sign stays as
    // typed, so that "1/5", "1.5" or "-1" is refused rather than read as 15 or 1.
    display::takeDigitsOnly(count, 0, QStringLiteral("-+"));
    put(count, QStringLiteral("تعداد :"));
    put(field("DBE_sh_parvandeh", "sh_parvandeh"), QStringLiteral("پرونده :"));
    QLineEdit* description = field("DBE_sharh_darman", "sharh_darman");
    addToothMarks(description);
    put(description, QStringLiteral("شرح :"));
    QLineEdit* descriptionNumber = field("DBE_code_sharh_darman", "code_sharh_darman");
    descriptionNumber->setToolTip(QStringLiteral(" شماره شرح"));
    put(descriptionNumber);
    // The four tooth boxes sit in the quadrants of a cross, as a tooth is written on a chart:
    // the upper jaw above the line, the patient's left on the viewer's right (where a
    // right-to-left grid puts its first column), so Enter walks them as they are read.
    auto* toothCross = new QWidget(this);
    toothCross->setObjectName("toothCross");
    auto* cross = new QGridLayout(toothCross);
    cross->setContentsMargins(0, 0, 0, 0);
    cross->setSpacing(1);
    const struct { const char* tooth; int row, col; } quadrants[] = {{"UL", 0, 0}, {"UR", 0, 2}, {"LL", 2, 0}, {"LR", 2, 2}};
    for (const auto& q : quadrants) {
        QLineEdit* box = field(QStringLiteral("DBE_") + q.tooth, q.tooth);
        box->setFixedWidth(44);
        cross->addWidget(box, q.row, q.col);
    }
    for (const auto& [name, shape] : {std::pair{"Shape1", QFrame::HLine}, std::pair{"Shape2", QFrame::VLine}}) {
        auto* line = new QFrame(toothCross);
        line->setObjectName(name);
        line->setFrameShape(shape);
        m_controls.insert(name, line);
        if (shape == QFrame::HLine) cross->addWidget(line, 1, 0, 1, 3);
        else cross->addWidget(line, 0, 1, 3, 1);
    }
    put(toothCross);
    QPushButton* doctor = button("BB_Select_Pezeshk", QStringLiteral("پزشك :"));
    put(doctor);
    put(field("DBE_code_pezeshk", "code_pezeshk"));
    put(lookup("DBLCB_name_pezeshk", LookupSource{"pezeshkan", "code_pezeshk", "name_pezeshk"}, "code_pezeshk"));
    QPushButton* nurse = button("BB_dastyar", QStringLiteral("پرستار:"));
    put(nurse);
    put(field("DBE_code_dastyar", "code_dastyar"));
    // The assistants at work, the ones the desk ticked first.
    put(lookup("DBLCB_name_dastyar",
               LookupSource{"dastyaran", "code_dastyar", "name_dastyar", Conditions().add("active <> 0"), "selected DESC, code_dastyar"},
               "code_dastyar"));
    put(field("DBE_code_yaraneh", "code_yaraneh"), QStringLiteral("يارانه :"));
    put(lookup("DBLCB_name_yaraneh", LookupSource{"yaraneha", "code_yaraneh", "name_yaraneh"}, "code_yaraneh"));
    put(field("DBE_code_mokammel", "code_mokammel"), QStringLiteral("تكميلي :"));
    put(lookup("DBLCB_name_mokammel", LookupSource{"mokammelha", "code_mokammel", "name_mokammel"}, "code_mokammel"));
    put(lookup("DBLCB_name_moaref", LookupSource{"moaref", "code_moaref", "name_moref"}, "code_moaref"),
        QStringLiteral("معرف :"));
    put(field("DBE_tarikh", "tarikh"), QStringLiteral("تاريخ :"));
    put(field("DBE_code_nobat", "code_nobat"), QStringLiteral("نوبت :"));
    m_controls.value("DBE_code_nobat")->setProperty("label", true);
    put(field("DBE_zarib_k", "zarib_k"), QStringLiteral("ضريب K :"));
    put(field("DBE_code_ozve", "code_ozve"), QStringLiteral("عضو :"));
    put(field("DBE_tedad_jalase", "tedad_jalase"), QStringLiteral("جلسات :"));
    put(field("DBE_tedad_nahie", "tedad_nahie"), QStringLiteral("ناحيه :"));
    for (const auto& [name, column, caption] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"DBCB_Not_Finished", "Not_Finished", "درمان نا تمام"},
             {"DBCB_adam_mohasebe_dar_karkerd", "adam_mohasebe_dar_karkerd", "عدم محاسبه در كاركرد"},
             {"DBCB_r_bed_tas", "r_bed_tas", "تسويه"}, {"DBCB_r_bimeh_tas", "r_bimeh_tas", "وصول بيمه"},
             {"DBCB_elate_bimari", "elate_bimari", "بيماري يا"}, {"DBCB_elate_hadese", "elate_hadese", "حادثه:"}}) {
        auto* cb = new QCheckBox(QString::fromUtf8(caption), this);
        cb->setObjectName(name);
        cb->installEventFilter(this);
        m_controls.insert(name, cb);
        m_columnOf.insert(cb, column);
        put(cb);
    }
    buildLineDetails([&](QWidget* w, const QString& caption) { put(w, caption); });
    put(field("DBE_saat", "saat"), QStringLiteral("ساعت :"));
    m_controls.value("DBE_saat")->setToolTip(QStringLiteral("ساعت  وقوع حادثه"));
    put(field("DBE_masraf_machine_orzhans", "masraf_machine_orzhans"));
    m_controls.value("DBE_masraf_machine_orzhans")->setToolTip(QStringLiteral("كاركرد آمبولانس"));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("DBMemo_tozihat");
    memo->setMaximumHeight(50);
    m_controls.insert("DBMemo_tozihat", memo);
    m_columnOf.insert(memo, "tozihat");
    put(memo, QStringLiteral("توضيحات :"));
    // The note fills the form while it is written; Escape gives the paid amount the focus.
    new reception::sidewindows::NoteMemo(memo, g, [this] { focusField("DBE_r_bes"); });
    auto* showNote = new QCheckBox(QStringLiteral("توضيحات"), this);
    showNote->setObjectName("ChB_Show_Tozihat");
    showNote->setChecked(true);
    m_controls.insert("ChB_Show_Tozihat", showNote);
    connect(showNote, &QCheckBox::toggled, memo, &QWidget::setVisible);
    put(showNote);
    auto* Panel_Top2 = new QWidget(this);
    Panel_Top2->setObjectName("Panel_Top2");
    g->setContentsMargins(0, 0, 0, 0);
    Panel_Top2->setLayout(g);
    root->addWidget(Panel_Top2);

    // The windows of other desks on the current line.
    auto* sides = new QHBoxLayout;
    const auto sideButton = [&](const QString& name, const QString& caption, const QString& hint,
                                std::function<void(reception::admission::DeskView&)> run) {
        QPushButton* b = button(name, caption);
        if (!hint.isEmpty()) b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, [this, run] {
            readLine();
            DeskView v = deskView();
            run(v);
        });
        sides->addWidget(b);
    };
    sideButton("BB_Noskheh", QStringLiteral("نسخه :"), QStringLiteral("ثبت مشخصات عنوان نسخه (Alt+N) "),
               [](DeskView& v) { reception::sidewindows::openFor(v, reception::sidewindows::prescriptionSheets()); });
    sideButton("BB_labratvar", QStringLiteral("لابراتوار:"), {},
               [](DeskView& v) { reception::sidewindows::openFor(v, reception::sidewindows::labOrder()); });
    sideButton("BB_MoarefiName", QStringLiteral("معرفي نامه:"), QStringLiteral("ثبت مشخصات معرفي نامه"),
               [](DeskView& v) { reception::sidewindows::openFor(v, reception::sidewindows::referralLetters()); });
    sideButton("BB_Tozihat", QStringLiteral("شرح :"), QStringLiteral("توضيحات كامل درمان  يا مراجعه"),
               [](DeskView& v) { reception::sidewindows::openRecordSheets(v); });
    sideButton("BB_Show_Tozih", QStringLiteral("توضيح:"), {},
               [](DeskView& v) { reception::sidewindows::openDescriptionFiles(v); });
    sides->addStretch();
    root->addLayout(sides);

    // Amounts.
    Panel_Rial = new QWidget(this);
    Panel_Rial->setObjectName("Panel_Rial");
    auto* rg = new QGridLayout(Panel_Rial);
    rg->setContentsMargins(0, 0, 0, 0);
    rg->setVerticalSpacing(2);
    row = 0; col = 0;
    auto putR = [&](QWidget* w, const QString& caption) {
        auto* l = new QLabel(caption, Panel_Rial);
        l->setBuddy(w);
        rg->addWidget(l, row, col++);
        rg->addWidget(w, row, col++);
        if (col >= 12) { col = 0; ++row; }
        return l;
    };
    // The caption of the cost box is a button: the tariff of the line's service.
    {
        auto* tariff = new QPushButton(QStringLiteral("هزینه درمان :"), Panel_Rial);
        tariff->setObjectName("B_List_Darman");
        tariff->setToolTip(QStringLiteral("لیست هزینه درمان / اظهار بیمار"));
        tariff->setFocusPolicy(Qt::NoFocus);
        m_controls.insert("B_List_Darman", tariff);
        connect(tariff, &QPushButton::clicked, this, [this] {
            DeskView v = deskView();
            reception::listops::List_Darman(v);
        });
        QLineEdit* cost = field("DBE_r_azad", "r_azad", true);
        rg->addWidget(tariff, row, col++);
        rg->addWidget(cost, row, col++);
    }
    putR(field("DBE_darsad_bimar", "darsad_bimar"), QStringLiteral("درصد بيمار :"));
    // The patient share's caption names what a damage claim's line holds there (see enterNext).
    QLabel* patientShare = putR(field("DBE_r_bimar", "r_bimar", true), QStringLiteral("سهم بيمار :"));
    patientShare->setObjectName("Label_r_bimar");
    m_controls.insert("Label_r_bimar", patientShare);
    putR(field("DBE_r_bimeh", "r_bimeh", true), QStringLiteral("سهم بيمه :"));
    {
        QLineEdit* mabeh = field("DBE_r_mabeh", "r_mabeh", true);
        putR(mabeh, QStringLiteral("مابه التفاوت :"));
        // A minus sign never stands in the difference unless the centre allows negative ones:
        // the box reads 0 the moment it is typed, not only when it is left.
        connect(mabeh, &QLineEdit::textEdited, this, [this, mabeh](const QString& t) {
            if (m_mode == Mode::Browse || m_ctx->settings.c("negetive_r_mabeh")) return;
            const QString clean = reception::pricing::sanitizeDifferenceText(t, false);
            if (clean != t) mabeh->setText(clean);
        });
    }
    putR(field("DBE_r_yaraneh", "r_yaraneh", true), QStringLiteral("يارانه :"));
    putR(field("DBE_r_mokammel", "r_mokammel", true), QStringLiteral("تكميلي :"));
    putR(field("DBE_darsad_takhfif", "darsad_takhfif"), QStringLiteral("درصد تخفيف :"));
    m_controls.value("DBE_darsad_takhfif")->setToolTip(QStringLiteral("حداکثر تخفیف مجاز کاربر"));
    putR(field("DBE_r_takhfif_p", "r_takhfif_p", true), QStringLiteral("تخفيف پزشك :"));
    putR(field("DBE_r_takhfif", "r_takhfif", true), QStringLiteral("تخفيف :"));
    putR(field("DBE_r_pezeshk", "r_pezeshk", true), QStringLiteral("سهم پزشك :"));
    // The second dental laboratory of the line (a party of grade 2) and its amount.
    {
        QLineEdit* lab2 = field("DBE_r_labratvar_2", "r_labratvar_2", true);
        auto* caption = new QLabel(QStringLiteral("لابراتوار :"), Panel_Rial);
        caption->setBuddy(lab2);
        rg->addWidget(caption, row, col++);
        rg->addWidget(lookup("DBLCB_name_labratvar_2",
                             LookupSource{"moshtari", "code_moshtari", "name_moshtari",
                                          Conditions().equal("daraje", 2), "name_moshtari"},
                             "code_labratvar_2"),
                      row, col++);
        rg->addWidget(lab2, row, col++);
        if (col >= 12) { col = 0; ++row; }
    }
    auto* bed = field("DBE_r_bed", "r_bed", true);
    bed->setReadOnly(true);   // the payable follows the rule, never typed
    // The payable's caption is the button that makes the line's amounts its service's tariff.
    auto* tariff = button("B_Update_Tarif_Darman", QStringLiteral("قابل پرداخت:"));
    tariff->setToolTip(QStringLiteral("بروز کردن تعرفه درمانها "));
    connect(tariff, &QPushButton::clicked, this, [this] {
        reception::sidewindows::Update_Tarif_Darman(m_ctx->db, m_ctx->state, m_line, ask,
                                          [this] { reception::catalogue::TF_Tarif_Darman::open(m_ctx->state, this); });
    });
    rg->addWidget(tariff, row, col++);
    rg->addWidget(bed, row, col++);
    if (col >= 12) { col = 0; ++row; }
    QLineEdit* paid = field("DBE_r_bes", "r_bes", true);
    putR(paid, QStringLiteral("پرداختي:"));
    // The paid amount grouped by threes, floating just below its box while it is typed.
    {
        auto* grouped = new QLineEdit(Panel_Rial);
        grouped->setObjectName("ME_Mablagh");
        grouped->setReadOnly(true);
        grouped->setFocusPolicy(Qt::NoFocus);
        grouped->setLayoutDirection(Qt::LeftToRight);
        grouped->hide();
        m_controls.insert("ME_Mablagh", grouped);
        connect(paid, &QLineEdit::textChanged, this, [this, paid] { showGroupedPaid(paid->hasFocus()); });
    }
    putR(lookup("DBLCB_Name_Pay", LookupSource{"pay", "Code_Pay", "Name_Pay", Conditions().add("active<>0")},
                "code_pay"), QStringLiteral("نوع پرداخت :"));
    putR(field("E_Mablagh_Pos", {}, true), QStringLiteral("مبلغ كارتخوان :"));
    accounts::terminal::attachAmountBox(
        qobject_cast<QLineEdit*>(m_controls.value("E_Mablagh_Pos")), m_ctx->db, m_ctx->state,
        [this] { return m_line.money("r_bes").toPlainText(); }, [this](const QString& t) { tell(t); });
    root->addWidget(Panel_Rial);

    // Commands: a second line of buttons on a narrow screen rather than buttons off it.
    auto* cmds = new display::FlowRow;
    struct Cmd { const char* name; const char* caption; Qt::Key key; void (TF_Paziresh::*fn)(); const char* item; };
    for (const Cmd& c : {Cmd{"BB_Add_Bimar", "جديد (F5)", Qt::Key_F5, &TF_Paziresh::Add_Morajeh, "N_add"},
                         Cmd{"BB_Del", "حذف (F6)", Qt::Key_F6, &TF_Paziresh::Del_Morajeh, "N_Del"},
                         Cmd{"BB_Edit", "ويرايش (F7)", Qt::Key_F7, &TF_Paziresh::Edit_Morajeh, "N_Edit"},
                         Cmd{"BB_Save", "ذخيره (F8)", Qt::Key_F8, &TF_Paziresh::Save_Morajeh, "N_Save"},
                         Cmd{"BB_Cancel", "انصراف (F9)", Qt::Key_F9, &TF_Paziresh::Cancel_Morajeh, "N_Cancel"},
                         Cmd{"BB_Print_Ghabz", "چاپ قبض", Qt::Key_unknown, nullptr, ""}}) {
        auto* b = button(c.name, QString::fromUtf8(c.caption));
        if (c.fn) connect(b, &QPushButton::clicked, this, c.fn);
        if (c.key != Qt::Key_unknown) {
            // The pop-up's hidden items: actions with only their key (N_add ... N_Cancel).
            const reception::menutree::MenuEntry* e = reception::menutree::entry(QString::fromLatin1(c.item));
            auto* a = new QAction(e ? e->caption : QString(), this);
            a->setObjectName(QString::fromLatin1(c.item));
            a->setShortcut(QKeySequence(c.key));
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(a, &QAction::triggered, this, c.fn);
            addAction(a);
        }
        cmds->addWidget(b);
    }
    // The receipt button also offers the preview and a PDF file of the current line's receipt.
    auto* printMenu = new QMenu(this);
    printMenu->addAction(QStringLiteral("پيش نمايش"), this, [this] { printReceipt(reception::receipt::Output::Preview); });
    printMenu->addAction(QStringLiteral("PDF"), this, [this] { printReceipt(reception::receipt::Output::Pdf); });
    qobject_cast<QPushButton*>(m_controls.value("BB_Print_Ghabz"))->setMenu(printMenu);
    auto* patientLines = button("BB_Show_Morajeat_Bimar", QStringLiteral("مراجعات بيمار"));
    connect(patientLines, &QPushButton::clicked, this, &TF_Paziresh::Show_Morajeat_Bimar);
    cmds->addWidget(patientLines);
    auto* balances = button("BB_Mandeh_Pezeshkan", QStringLiteral("مانده به تفكيك پزشك"));
    connect(balances, &QPushButton::clicked, this, &TF_Paziresh::perDoctorBalances);
    cmds->addWidget(balances);
    auto* settle = button("BB_Tasvieh", QStringLiteral("تسویه"));
    connect(settle, &QPushButton::clicked, this, [this] {
        // The settlement window opens on the current line's patient.
        reception::sidewindows::handOverSettlementPatient(m_ctx->state, m_line);
        reception::settlement::TF_Tasvieh_Morajeat w(m_ctx->state, this);
        w.exec();
        reshow();
    });
    cmds->addWidget(settle);
    auto* pay = button("B_Pardakhti", QStringLiteral("پرداختی:"));
    connect(pay, &QPushButton::clicked, this, &TF_Paziresh::Continue_Receipt);
    cmds->addWidget(pay);
    root->addLayout(cmds);

    // The list and its sums.
    DBG_morajeat = new QTableView(this);
    DBG_morajeat->setObjectName("DBG_morajeat");
    m_model = new VisitListModel(this);
    DBG_morajeat->setModel(m_model);
    DBG_morajeat->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_morajeat->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_morajeat->verticalHeader()->setDefaultSectionSize(22);
    connect(DBG_morajeat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TF_Paziresh::currentRowChanged);
    root->addWidget(DBG_morajeat, 1);
    DBG_morajeat->horizontalHeader()->setSectionsClickable(true);
    DBG_morajeat->horizontalHeader()->setSectionsMovable(true);
    DBG_morajeat->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    connect(DBG_morajeat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_model->sortByColumn(c);
        // Prints, workbooks and scripts list the lines in the order the grid now shows.
        m_list.setTitleSort(reception::visit::sortExpression(m_model->fieldAt(c)), m_model->sortedDescending());
        landOn(m_list.land(listRows()), m_mode != Mode::Browse);
    });
    connect(DBG_morajeat, &QTableView::doubleClicked, this, &TF_Paziresh::gridDoubleClicked);
    // A doctor-restricted user's list refreshes itself every so many seconds.
    E_Time_Auto_Refresh_For_Limited_Pezeshk = new QLineEdit(this);
    E_Time_Auto_Refresh_For_Limited_Pezeshk->setObjectName("E_Time_Auto_Refresh_For_Limited_Pezeshk");
    E_Time_Auto_Refresh_For_Limited_Pezeshk->setToolTip(
        QStringLiteral("بروزرساني ثبت پذيرش انجام شده براي پزشك وارد شده"));
    E_Time_Auto_Refresh_For_Limited_Pezeshk->setMaximumWidth(80);
    Timer_Auto_Refresh_Paziresh_For_Pezeshk = new QTimer(this);
    Timer_Auto_Refresh_Paziresh_For_Pezeshk->setObjectName("Timer_Auto_Refresh_Paziresh_For_Pezeshk");
    connect(Timer_Auto_Refresh_Paziresh_For_Pezeshk, &QTimer::timeout, this, &TF_Paziresh::doctorAutoRefresh);
    connect(E_Time_Auto_Refresh_For_Limited_Pezeshk, &QLineEdit::textChanged, this, [this](const QString& t) {
        E_Time_Auto_Refresh_For_Limited_Pezeshk->setToolTip(grid::autoRefreshHint(t));
        const std::optional<int> ms =
            grid::autoRefreshInterval(t, m_ctx->state.restriction("restricted_code_pezeshk"));
        // A single digit typed on the way to two leaves the timer as it was; "00" or letters
        // give it no interval and stop it.
        if (!ms) return;
        if (*ms > 0) Timer_Auto_Refresh_Paziresh_For_Pezeshk->start(*ms);
        else Timer_Auto_Refresh_Paziresh_For_Pezeshk->stop();
    });
    // On the side windows' row, at its far end: a line of its own would take a row of the list
    // on a 768-point screen.
    sides->addWidget(E_Time_Auto_Refresh_For_Limited_Pezeshk);
    // The window's own items of the visit list's pop-up.
    auto own = [this](const char* name, const QKeySequence& key, void (TF_Paziresh::*fn)()) {
        const reception::menutree::MenuEntry* e = reception::menutree::entry(QString::fromLatin1(name));
        auto* a = new QAction(e ? e->caption : QString(), this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    QAction* N_Vaght_Dehi = own("N_Vaght_Dehi", QKeySequence(Qt::ALT | Qt::Key_V), &TF_Paziresh::Vaght_Dehi_Morajeh);
    QAction* N53 = own("N53", QKeySequence(Qt::ALT | Qt::Key_F7), &TF_Paziresh::Esterdad_Ghabz);
    // F10: the visit search and its list, for those with the report right; silent without it.
    QAction* N73 = own("N73", QKeySequence(Qt::Key_F10), &TF_Paziresh::managementSearch);
    QAction* N183 = own("N183", {}, &TF_Paziresh::Sabt_Takhfif_Etebari);
    QAction* N_porsante = own("N_porsante_1_mah_gozashte", {}, &TF_Paziresh::Porsante_1_Mah_Gozashte);
    QAction* N118 = own("N118", QKeySequence(Qt::ALT | Qt::Key_P), &TF_Paziresh::printCurrentReceipt);
    QAction* N35 = own("N35", {}, &TF_Paziresh::perDoctorBalances);

    // The pop-up menus are built once: every item, the desks' registered ones included, keeps
    // its key live in the whole window, and each menu opens on the controls that carry it.
    const auto run = [this](const QString& name) { runDeskItem(name); };
    PopupMenu_Paziresh = new QMenu(this);
    PopupMenu_Paziresh->setObjectName("PopupMenu_Paziresh");
    addDeskSubmenus(*PopupMenu_Paziresh);
    reception::reporttemplates::addReportMenus(*PopupMenu_Paziresh, this, m_ctx->db, m_ctx->state, [this] {
        reception::reporttemplates::CurrentRow row{m_line.integer("code_bimar"), m_line.integer("code_pezeshk"),
                                                   typedCode(ME_Code_Bimar->text()), m_mode != Mode::Browse, {}, {}};
        // The lists print the lines as the desk shows them now.
        row.deskList = m_list.conditions();
        row.deskListOrder = m_list.orderBy();
        return row;
    }, [this] {
        // The patients' debt was recomputed: the list shows the new figures (a line being
        // typed is left as it is).
        if (m_mode == Mode::Browse) reshow();
    });
    addDeskMenuItems(*PopupMenu_Paziresh, run);
    subMenuOf(PopupMenu_Paziresh, menuCaption(deskmenus::Ghabz))->addActions({N118, N35});
    subMenuOf(PopupMenu_Paziresh, menuCaption(deskmenus::AmaliatKhas))
        ->addActions({N_Vaght_Dehi, N53, N73, N183, N_porsante});
    auto* totals = new QMenu(this);
    totals->setObjectName(deskmenus::GozareshatKhas);
    QAction* title = totals->addAction(QStringLiteral("گزارشات خاص"));
    title->setObjectName("N3");
    title->setEnabled(false);
    addTotalsMenuItems(*totals, run);
    auto* changeAll = new QMenu(this);
    changeAll->setObjectName(deskmenus::ChangeAll);
    addChangeAllMenuItems(*changeAll, run);
    for (QMenu* m : {PopupMenu_Paziresh, totals, changeAll}) {
        reception::menutree::arrange(*m);
        bindMenuKeys(*m);
    }
    new reception::menutree::WindowKeys(this);
    auto carry = [](QWidget* w, QMenu* m) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, m, [w, m](const QPoint& p) { m->popup(w->mapToGlobal(p)); });
    };
    for (QWidget* w : {Panel_Top, Panel_Top2, Panel_Rial, static_cast<QWidget*>(ME_Code_Bimar),
                       static_cast<QWidget*>(fast), static_cast<QWidget*>(full)})
        carry(w, PopupMenu_Paziresh);
    DBG_morajeat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_morajeat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu_Paziresh->popup(DBG_morajeat->viewport()->mapToGlobal(p)); });
    carry(E_Time_Auto_Refresh_For_Limited_Pezeshk, changeAll);

    // The totals panel: its labels and the panel itself carry the special lists.
    auto* Panel_Bottom = new QWidget(this);
    Panel_Bottom->setObjectName("Panel_Bottom");
    auto* sums = new QHBoxLayout(Panel_Bottom);
    sums->setContentsMargins(0, 0, 0, 0);
    for (const char* s : {"s_r_azad", "s_r_bimar", "s_r_bimeh", "s_r_mabeh", "s_r_takhfif", "s_r_bed", "s_r_bes",
                          "s_r_mandeh", "s_r_mandeh_Roz"}) {
        auto* l = new QLabel(Panel_Bottom);
        l->setObjectName(QStringLiteral("DBT_") + s);
        l->installEventFilter(this);   // the total balance opens the balances by doctor
        m_sumLabels.insert(s, l);
        sums->addWidget(l);
        carry(l, totals);
    }
    carry(Panel_Bottom, totals);
    root->addWidget(Panel_Bottom);

    connect(fast, &QPushButton::clicked, this, [this] {
        AppState& s = m_ctx->state;
        reception::desksearch::clearCardAuthentication(s);
        reception::desksearch::primeQuickSearch(s, ME_sh_kargozini->text(), ChB_Sh_Bimeh->isChecked());
        s.Code_Bimar_Entekhabi = 0;
        pickers().quickSearch(s, this);
        ME_sh_kargozini->clear();
        setWindowTitle(QString());
        if (m_mode == Mode::Browse && m_shortcuts->visitByDoctorRow(s.Code_Bimar_Entekhabi)) return;
        if (s.Code_Bimar_Entekhabi != 0) {
            ME_Code_Bimar->setText(QString::number(s.Code_Bimar_Entekhabi));
            Add_Morajeh();
        }
    });
    connect(full, &QPushButton::clicked, this, [this] {
        AppState& s = m_ctx->state;
        reception::desksearch::clearCardAuthentication(s);
        s.Code_Bimar_Entekhabi = 0;
        ME_Code_Bimar->clear();
        m_deskPatient = 0;
        pickers().patient(s, this);
        m_deskPatient = s.Code_Bimar_Entekhabi;
        if (s.Code_Bimar_Entekhabi != 0) {
            ME_Code_Bimar->setText(QString::number(s.Code_Bimar_Entekhabi));
            if (m_ctx->settings.s("auto_bring_morajat_bimar")) Show_Morajeat_Bimar();
        }
        ME_Code_Bimar->setFocus();
        setWindowTitle(QString());
    });
    connect(report, &QPushButton::clicked, this, &TF_Paziresh::managementSearch);
    m_searches->showList = [this](const Conditions& f, reception::visit::ListOrder order) {
        showHandedList(f, order);
        return int(listedLines());
    };
    m_searches->choosePatient = [this](qint64 code) {
        m_ctx->state.Code_Bimar_Entekhabi = code;
        m_deskPatient = code;
        ME_Code_Bimar->setText(QString::number(code));
        if (m_ctx->settings.s("auto_bring_morajat_bimar")) Show_Morajeat_Bimar();
        ME_Code_Bimar->setFocus();
    };
    m_searches->quickSearch = [this] {
        AppState& s = m_ctx->state;
        reception::desksearch::primeQuickSearch(s, ME_sh_kargozini->text(), ChB_Sh_Bimeh->isChecked());
        s.Code_Bimar_Entekhabi = 0;
        pickers().quickSearch(s, this);
        // As the quick search button leaves them: the number box and the caption empty.
        ME_sh_kargozini->clear();
        setWindowTitle(QString());
        return s.Code_Bimar_Entekhabi;
    };
    m_searches->focusPatient = [this] { ME_Code_Bimar->setFocus(); };
    m_searches->focusGrid = [this] { if (DBG_morajeat->isVisible()) DBG_morajeat->setFocus(); };
    m_searches->currentLine = [this] { return m_line; };
    m_searches->setCaption = [this](const QString& t) { setWindowTitle(t); };
    m_searches->tell = [this](const QString& t) { tell(t); };
    m_searches->ask = [this](const QString& q) { return ask(q); };
    m_shortcuts = new reception::shortcuts::DeskShortcuts(*m_ctx, this);
    m_shortcuts->tell = [this](const QString& t) { tell(t); };
    m_shortcuts->lineBeingTyped = [this] { return m_mode != Mode::Browse; };
    m_shortcuts->booked = [this](qint64 code) {
        m_list.setKey(code);
        reloadDayList();
    };
    connect(darman, &QPushButton::clicked, this, &TF_Paziresh::selectService);
    doctor->setToolTip(QStringLiteral("جستجو و اضافه كردن پزشك جديد"));
    connect(doctor, &QPushButton::clicked, this, [this] {
        // The picker, or today's rota where the centre gives doctors by turn.
        m_ctx->state.Code_Pezeshk_Entekhabi = 0;
        pickers().doctor(m_ctx->state, this);
        if (m_mode != Mode::Browse && m_ctx->state.Code_Pezeshk_Entekhabi > 0) {
            readLine();
            m_line.set("code_pezeshk", m_ctx->state.Code_Pezeshk_Entekhabi);
            m_line.set("code_takhasos", m_ctx->state.Code_Takhasos_Entekhabi);
            showLine();
            focusField("DBLCB_name_pezeshk");
        }
    });
    connect(nurse, &QPushButton::clicked, this, [this] {
        m_ctx->state.Code_Dastyar_Entekhabi = 0;
        pickers().assistant(m_ctx->state, this);
        if (m_mode != Mode::Browse && m_ctx->state.Code_Dastyar_Entekhabi > 0) {
            readLine();
            m_line.set("code_dastyar", m_ctx->state.Code_Dastyar_Entekhabi);
            showLine();
            focusField("DBE_code_dastyar");
        }
    });
    connect(bimeh, &QPushButton::clicked, this, [this] {
        if (m_line.integer("code_bimar") == 0) return;
        m_ctx->state.Code_Bimar_Entekhabi = m_line.integer("code_bimar");
        m_ctx->state.Code_Bimeh_Entekhabi = m_line.integer("code_bimeh");
        m_ctx->state.insurance.Tarikh_Bimeh_Sarjam = m_line.text("tarikh");
        if (const auto& open = patients::hooks::insurancePeriods()) open(m_ctx->state, this);
    });
    for (const char* c : {"DBCB_elate_bimari", "DBCB_elate_hadese"}) {
        auto* cb = qobject_cast<QCheckBox*>(m_controls.value(c));
        connect(cb, &QCheckBox::clicked, this, [this, c](bool on) {
            if (m_mode == Mode::Browse || !on) return;
            readLine();
            // An illness has no kind of accident: the accident list waits for the accident box.
            const bool illness = QString(c) == "DBCB_elate_bimari";
            if (illness) {
                m_line.set("elate_hadese", 0);
                m_line.set("code_hadese", 0);
            } else {
                m_line.set("elate_bimari", 0);
            }
            showLine();
            if (QWidget* accident = m_controls.value("DBLCB_name_hadese")) accident->setEnabled(!illness);
        });
    }
}

void TF_Paziresh::applySettings() {
    const DeskSettings& s = m_ctx->settings;
    // A hidden field takes its caption with it: a caption with no field beside it only puzzles.
    const QList<QLabel*> captions = findChildren<QLabel*>();
    auto show = [this, &captions](const QStringList& names, bool on) {
        for (const QString& n : names)
            if (QWidget* w = m_controls.value(n)) {
                w->setVisible(on);
                for (QLabel* l : captions)
                    if (l->buddy() == w) l->setVisible(on);
            }
    };
    ChB_Sh_Bimeh->setEnabled(s.s("Enable_tik_sh_bimeh_or_Kargozini"));
    show({"DBE_sh_parvandeh"}, s.s("show_Sh_Parvanedeh"));
    show({"BB_Select_Pezeshk", "DBE_code_pezeshk", "DBLCB_name_pezeshk"}, s.s("show_pezeshk"));
    show({"DBE_tarikh"}, s.s("show_tarikh") && m_ctx->right("ab_show_tarikh_paziresh"));
    show({"BB_dastyar", "DBE_code_dastyar", "DBLCB_name_dastyar"}, s.s("show_dastyar"));
    show({"DBE_code_mokammel", "DBLCB_name_mokammel", "DBE_r_mokammel"}, s.s("show_mokammel"));
    show({"DBE_code_yaraneh", "DBLCB_name_yaraneh", "DBE_r_yaraneh"}, s.s("show_yaraneh"));
    show({"DBE_r_pezeshk"}, s.s("show_r_pezeshk"));
    show({"DBLCB_Name_Pay", "E_Mablagh_Pos"}, s.s("vorod_check_paziresh"));
    show({"DBE_bimar_sarpaei"}, s.s("bimar_sarpaei"));
    show({"DBE_code_nobat"}, s.s("active_virayesh_nobat"));
    Panel_Rial->setVisible(s.s("show_mablagh_on_paziresh"));
    show({"DBMemo_tozihat", "ChB_Show_Tozihat"}, s.s("show_tozihat"));
    show({"DBLCB_name_moaref"}, s.s("show_moaref"));
    show({"DBCB_elate_bimari", "DBCB_elate_hadese", "DBE_saat", "DBE_masraf_machine_orzhans"}, s.s("show_elate_natije"));
    show({"DBE_zarib_k"}, s.s("show_zarib_k"));
    show({"DBE_code_sharh_darman"}, s.s("check_code_sharh_darman"));
    for (QLabel* l : m_sumLabels) l->setVisible(m_ctx->right("AB_view_sarjame_darman"));
    DBG_morajeat->setVisible(m_ctx->right("ab_show_list_paziresh"));
    show({"DBE_UL", "DBE_UR", "DBE_LL", "DBE_LR", "Shape1", "Shape2"}, s.b("show_dental_chart"));
    if (auto* cross = findChild<QWidget*>("toothCross")) cross->setVisible(s.b("show_dental_chart"));
    show({"DBCB_adam_mohasebe_dar_karkerd"}, s.b("show_adam_mohasebe_dar_karkerd"));
    show({"DBCB_Not_Finished"}, s.b("show_Not_Finished"));
    show({"DBE_code_ozve", "DBE_tedad_nahie", "DBE_tedad_jalase"}, s.b("show_fizio_paziresh"));
    show({"DBE_r_labratvar_2", "DBLCB_name_labratvar_2"}, s.c("show_r_labratvar2_paziresh"));
    // List columns by the settings.
    const bool walkIns = s.s("bimar_sarpaei");
    auto hideCol = [this](const char* f, bool hide) {
        const int c = m_model->columnOf(f);
        if (c >= 0) DBG_morajeat->setColumnHidden(c, hide);
    };
    hideCol("bimar_sarpaei", !walkIns);
    hideCol("name_bimar", walkIns);
    hideCol("select_print", walkIns);
    // A later switch overrides an earlier one for the same column.
    const bool patientCols = s.s("show_Column_Bimar_tarikh_on_paziresh");
    for (const char* f : {"tarikh", "name_bimar", "select_print"}) hideCol(f, !patientCols);
    if (!s.s("show_mablagh_on_paziresh"))
        for (const char* f : {"name_pezeshk", "code_nobat", "zarib_k", "r_bed", "r_bed_tas", "r_bes", "tash", "r_mandeh",
                              "code_pay", "Name_Pay", "r_azad", "r_bimar", "r_bimeh", "r_bimeh_tas", "r_mabeh",
                              "r_yaraneh"})
            hideCol(f, true);
    // In the order the rights are applied: the desk's own patient-code right has the last word.
    qobject_cast<QLineEdit*>(m_controls.value("DBE_code_bimar"))->setReadOnly(!m_ctx->right("AB_Edit_Bimar"));
    const bool patientCode = m_ctx->right("ab_edit_code_bimar_paziresh");
    ME_Code_Bimar->setReadOnly(!patientCode);
    qobject_cast<QLineEdit*>(m_controls.value("DBE_code_bimar"))->setReadOnly(!patientCode);
    qobject_cast<QLineEdit*>(m_controls.value("DBE_code_pezeshk"))
        ->setReadOnly(!m_ctx->right("ab_edit_code_pezeshk_paziresh"));
    qobject_cast<QLineEdit*>(m_controls.value("E_Mablagh_Pos"))->setReadOnly(!m_ctx->right("ab_edit_mablagh_pos"));
    m_controls.value("DBCB_r_bimeh_tas")->setEnabled(m_ctx->right("ab_r_bimeh_tas"));
    m_controls.value("DBCB_r_bed_tas")->setEnabled(m_ctx->right("ab_r_bed_tas"));
    applyLineDetailSettings(show);
}

void TF_Paziresh::applyPriceRights() {
    auto ro = [this](const char* n, bool editable) {
        if (auto* e = qobject_cast<QLineEdit*>(m_controls.value(n))) e->setReadOnly(!editable);
    };
    const bool price = m_ctx->right("AB_Edit_Price");
    ro("DBE_r_azad", price);
    ro("DBE_r_bimar", price);
    ro("DBE_r_bimeh", price);
    ro("DBE_r_bimar", m_ctx->right("ab_edit_r_bimar"));
    ro("DBE_r_pezeshk", m_ctx->right("ab_edit_r_pezeshk"));
    ro("DBE_r_bimeh", m_ctx->right("ab_edit_r_bimeh"));
    ro("DBE_r_mabeh", m_ctx->right("ab_Edit_r_mabeh"));
    ro("DBE_r_takhfif", m_ctx->right("ab_Edit_r_takhfif"));
    ro("DBE_r_bes", m_ctx->right("ab_edit_r_bes"));
}

void TF_Paziresh::showLine() {
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it) {
        const QVariant v = m_line.value(it.value());
        if (auto* e = qobject_cast<QLineEdit*>(it.key())) {
            // A number box of a line being typed that holds no number ("1.5" in the count)
            // keeps what was typed: the save refuses it by the box's name, instead of the
            // line's last value silently taking its place.
            if (m_mode != Mode::Browse && !e->text().trimmed().isEmpty()) {
                const reception::visit::Column* c = reception::visit::find(it.value());
                if (m_isMoney.value(e) || (c && c->kind == reception::visit::Kind::Int)) {
                    try {
                        numberBoxValue(e, m_isMoney.value(e), it.value());
                    } catch (const InputError&) {
                        continue;
                    }
                }
            }
            if (m_isMoney.value(e)) e->setText(v.isNull() ? QString() : Money::fromVariant(v).toPlainText());
            else e->setText(v.toString());
        } else if (auto* cb = qobject_cast<QCheckBox*>(it.key())) {
            cb->setChecked(v.toLongLong() != 0);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(it.key())) {
            if (m->toPlainText() != v.toString()) m->setPlainText(v.toString());
        }
    }
    for (const char* c : {"code_bimeh", "code_bakhsh", "code_darman", "code_pezeshk", "code_dastyar", "code_yaraneh",
                          "code_mokammel", "code_moaref", "code_pay", "code_hadese", "code_natije_morajeh",
                          "code_ranandeh", "code_labratvar_2"}) {
        const QString name = QStringLiteral("DBLCB_name_") + QString(c).mid(5);
        auto* combo = qobject_cast<QComboBox*>(m_controls.value(c == QStringLiteral("code_pay") ? "DBLCB_Name_Pay" : name));
        if (!combo) continue;
        // A code the list does not know was added elsewhere after the list was read: read it
        // again, so its name shows.
        if (m_line.integer(c) != 0 && combo->findData(m_line.integer(c)) < 0) refillLookup(combo);
        combo->setCurrentIndex(std::max(0, combo->findData(m_line.integer(c))));
    }
    m_searches->showLine(m_line);
    showLineDetails();
    auto* nameBimar = qobject_cast<QLineEdit*>(m_controls.value("DBE_name_bimar"));
    const qint64 p = m_line.integer("code_bimar");
    nameBimar->setText(p ? patients::patientFullName(m_ctx->db, p) : QString());
}

void TF_Paziresh::readLine() {
    if (m_mode == Mode::Browse) return;
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it) {
        const QString col = it.value();
        if (auto* e = qobject_cast<QLineEdit*>(it.key())) {
            const reception::visit::Column* c = reception::visit::find(col);
            if (m_isMoney.value(e) || (c && c->kind == reception::visit::Kind::Int)) {
                // Letters leave the line's value as it was (nothing becomes 0); the save
                // refuses them with the box's name (numberBoxesRefusal).
                try {
                    const QVariant v = numberBoxValue(e, m_isMoney.value(e), col);
                    if (m_isMoney.value(e) && !v.isNull()) m_line.setMoney(col, v.value<Money>());
                    else m_line.set(col, v);
                } catch (const InputError&) {
                }
            } else if (auto* d = qobject_cast<display::DateBox*>(e)) {
                // The day typed, in any digits, as "yyyy/mm/dd"; a text that names no day
                // leaves the line's date as it was (the box refuses it when left, the save
                // asks it again).
                if (!d->date().isEmpty() || d->text().trimmed().isEmpty()) m_line.set(col, d->date());
            } else {
                m_line.set(col, e->text());
            }
        } else if (auto* cb = qobject_cast<QCheckBox*>(it.key())) {
            m_line.set(col, cb->isChecked() ? 1 : 0);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(it.key())) {
            m_line.set(col, m->toPlainText());
        }
    }
    readLineDetails();
}

void TF_Paziresh::setMode(Mode m) {
    m_mode = m;
    const bool typing = m != Mode::Browse;
    // The service picker insists on a doctor only while a line is being typed here.
    m_ctx->state.reception.Paziresh_Line_Editing = typing;
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it) it.key()->setEnabled(typing);
    for (const char* n : {"DBLCB_name_bimeh", "DBLCB_name_bakhsh", "DBLCB_name_darman", "DBLCB_name_pezeshk",
                          "DBLCB_name_dastyar", "DBLCB_name_yaraneh", "DBLCB_name_mokammel", "DBLCB_name_moaref",
                          "DBLCB_Name_Pay", "DBLCB_name_hadese", "DBLCB_name_natije_morajeh", "DBLCB_name_ranandeh",
                          "DBLCB_name_labratvar_2"})
        if (QWidget* w = m_controls.value(n)) w->setEnabled(typing);
    // The unfinished mark also takes keys while the list is browsed: a key flips the current
    // line's mark and writes it at once, so it stays reachable between lines.
    m_controls.value("DBCB_Not_Finished")->setEnabled(true);
    m_controls.value("BB_Save")->setEnabled(typing);
    m_controls.value("BB_Cancel")->setEnabled(typing);
}

void TF_Paziresh::focusField(const QString& name) {
    if (QWidget* w = m_controls.value(name)) {
        if (w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus();
            // What the box holds is selected, as Tab does, even when the focus only arrives as
            // the window comes back from a picker: a count typed after the picker replaces the
            // 1 it proposes instead of making it 17.
            if (auto* box = qobject_cast<QLineEdit*>(w)) box->selectAll();
        } else {
            enterNext(w);   // a hidden field passes the turn on
        }
    }
}

void TF_Paziresh::doctorStep() {
    const DeskSettings& s = m_ctx->settings;
    if (!s.s("show_pezeshk")) return amountStep();
    if (s.s("search_pezeshk_on_paziresh") && m_mode != Mode::Browse)
        qobject_cast<QPushButton*>(m_controls.value("BB_Select_Pezeshk"))->click();
    else
        focusField("DBE_code_pezeshk");
}

void TF_Paziresh::amountStep() {
    if (m_ctx->settings.s("show_mablagh_on_paziresh")) focusField("DBE_r_bes");
    else Save_Morajeh();
}

void TF_Paziresh::enterNext(QWidget* from) {
    const QString n = from->objectName();
    const DeskSettings& s = m_ctx->settings;
    const bool teeth = s.b("show_dental_chart");
    if (n == "ME_Code_Bimar") return patientCodeEntered();
    if (n == "ME_sh_kargozini") return m_searches->numberEntered();
    if (n == "DBE_code_bimar") {
        readLine();
        if (m_line.integer("code_bimar") != 0) selectService();
        else tell(msg::ChoosePatientFirst);
        return;
    }
    if (n == "DBE_bimar_sarpaei") {
        const auto code = reception::shortcuts::applyWalkInEntry(*m_ctx, m_line, m_line.text("bimar_sarpaei"), m_mode != Mode::Browse);
        if (code) {
            m_ctx->state.Code_Bimar_Entekhabi = *code;
            ME_Code_Bimar->setText(QString::number(*code));
            showLine();
        }
        return selectService();
    }
    if (n == "DBE_tedad_darman") {
        // The price captions follow the kind of line: a damage claim shows the claim's words.
        const bool claim = qobject_cast<QComboBox*>(m_controls.value("DBLCB_name_darman"))->currentText().trimmed() ==
                           QStringLiteral("خسارت");
        qobject_cast<QPushButton*>(m_controls.value("B_List_Darman"))
            ->setText(claim ? QStringLiteral("اظهار بيمار:") : QStringLiteral("هزينه درمان :"));
        qobject_cast<QLabel*>(m_controls.value("Label_r_bimar"))
            ->setText(claim ? QStringLiteral("مورد تاييد :") : QStringLiteral("سهم بيمار :"));
        qobject_cast<QPushButton*>(m_controls.value("BB_Bimeh"))
            ->setText(claim ? QStringLiteral("سهم شركت :") : QStringLiteral("سهم بيمه :"));
        return focusField(s.s("show_Sh_Parvanedeh") ? "DBE_sh_parvandeh" : "DBE_sharh_darman");
    }
    if (n == "DBE_sharh_darman") {
        if (teeth) return focusField("DBE_UL");
        if (s.s("check_code_sharh_darman")) return focusField("DBE_code_sharh_darman");
        return doctorStep();
    }
    if (n == "DBE_LR" || n == "DBE_code_sharh_darman") {
        if (n == "DBE_LR" && s.s("check_code_sharh_darman")) return focusField("DBE_code_sharh_darman");
        // Without the doctor's boxes the description number hands on to the paid amount,
        // never to a save, whether or not the amounts are shown.
        if (n == "DBE_code_sharh_darman" && !s.s("show_pezeshk")) {
            m_controls.value("DBE_r_bes")->setFocus();
            return;
        }
        return doctorStep();
    }
    if (n == "DBLCB_name_pezeshk") {
        if (!s.s("show_mablagh_on_paziresh")) return Save_Morajeh();
        return m_controls.value("DBLCB_name_moaref")->isVisibleTo(this) ? focusField("DBLCB_name_moaref")
                                                                        : focusField("DBE_r_bes");
    }
    if (n == "DBLCB_name_dastyar") return amountStep();
    if (n == "DBE_r_bes") {
        if (s.s("vorod_check_paziresh")) return focusField("DBLCB_Name_Pay");
        return Save_Morajeh();
    }
    if (n == "DBLCB_Name_Pay") return Save_Morajeh();
    const QString next = chain().value(n);
    if (!next.isEmpty()) focusField(next);
}

void TF_Paziresh::markWholeBalance(bool on) {
    auto* b = qobject_cast<QPushButton*>(m_controls.value("B_Pardakhti"));
    if (!b) return;
    b->setText(on ? QStringLiteral("مانده كل:") : QStringLiteral("پرداختی:"));
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

bool TF_Paziresh::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    const QString n = w->objectName();
    // In the description box the tooth marks' keys are the marks, never the window's same
    // keys (the receipt prints) nor the box's own editing keys: the override keeps every
    // shortcut away and the key press runs the mark.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && n == "DBE_sharh_darman") {
        const QKeySequence pressed(static_cast<QKeyEvent*>(e)->keyCombination());
        for (QAction* a : w->actions())
            if (a->shortcut() == pressed) {
                e->accept();
                if (e->type() == QEvent::KeyPress) a->trigger();
                return true;
            }
    }
    // A click or double click on the total balance shows the patient's balance by doctor.
    // The press of a double click has shown them already: the second one is not shown again.
    if (n == "DBT_s_r_mandeh" && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (e->type() == QEvent::MouseButtonPress) perDoctorBalances();
        return true;
    }
    // A double click on the file number prints the settlement form of that inpatient file.
    if (n == "DBE_sh_parvandeh" && e->type() == QEvent::MouseButtonDblClick) {
        reception::sidewindows::fileNumberDoubleClicked(m_ctx->db, m_line);
        return true;
    }
    // While browsing, a click on the unfinished mark only gives it the keys: the mark shows
    // the current line and changes by a key, which writes it.
    if (n == "DBCB_Not_Finished" && m_mode == Mode::Browse &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
         e->type() == QEvent::MouseButtonDblClick)) {
        if (e->type() == QEvent::MouseButtonPress) w->setFocus(Qt::MouseFocusReason);
        return true;
    }
    if (e->type() == QEvent::KeyPress && n == "DBCB_Not_Finished" && !passesBy(static_cast<QKeyEvent*>(e)->key())) {
        if (!m_ctx->right("ab_Not_Finished")) {
            tell(QStringLiteral("no permission "));
            return true;
        }
        // Any key flips the current line's unfinished mark and writes it at once (a routine's
        // write: no prompts), as the list's double click does.
        if (m_mode == Mode::Browse) {
            // With no current line there is nothing to mark.
            const int r = currentListedRow();
            if (r < 0) return true;
            if (auto line = reception::visit::load(m_ctx->db, m_model->rowAt(r).integer("code_morajeh"))) {
                if (const Row& seen = m_model->rowAt(r); seen.has("row_version"))
                    line->set("row_version", seen.integer("row_version"));
                try {
                    grid::flipFlag(*m_ctx, *line, QStringLiteral("Not_Finished"));
                } catch (const StaleRowError& err) {
                    tell(err.message());
                }
                reshow(line->code());
            }
            return true;
        }
    }
    // Hovering the description number shows the line's own number.
    if (e->type() == QEvent::ToolTip && n == "DBE_code_sharh_darman") {
        const QString number = m_line.text("code_sharh_darman").trimmed();
        w->setToolTip(number.isEmpty() ? QStringLiteral(" شماره شرح") : number);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (n == "ME_Code_Bimar" && ME_Code_Bimar->text().trimmed().isEmpty()) return true;
            if (qobject_cast<QLineEdit*>(w) && n != "ME_Code_Bimar" && n != "ME_sh_kargozini") readLine();
            enterNext(w);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (qobject_cast<QLineEdit*>(w) && (n.startsWith("DBE_") || n == "ME_Code_Bimar"))
            display::paintBox(w, yellowFields.contains(n) ? QColor(Qt::yellow) : QColor(Qt::white));
        if (qobject_cast<QComboBox*>(w) && n.startsWith("DBLCB_")) display::colourBox(w, Qt::white);
        if (m_mode == Mode::Browse) return false;
        // The paid amount waits for the tooth number where the centre asks for one.
        if (n == "DBE_r_bes" && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
            toothNumberMissing()) {
            tell(msg::ToothRequired);
            QMetaObject::invokeMethod(this, [this] { focusField("DBE_UL"); }, Qt::QueuedConnection);
            return false;
        }
        readLine();
        const bool isNew = m_mode == Mode::Insert;
        if (n == "DBE_tedad_darman") {
            takePatientPercent(*m_ctx, m_line);
        } else if (n == "DBE_r_bimar") {
            reception::pricing::LineAmounts a = amountsOf(m_line);
            reception::pricing::onEnterPatientShare(a, m_line.integer("code_bimeh"));
            storeAmounts(m_line, a);
        } else if (n == "DBE_r_takhfif_p") {
            reception::pricing::LineAmounts a = amountsOf(m_line);
            reception::pricing::applyDiscountPercent(a);
            storeAmounts(m_line, a);
        } else if (n == "DBE_r_bes" && isNew) {
            if (m_ctx->settings.s("ziro_for_r_bes")) m_line.setMoney("r_bes", Money());
            else if (m_ctx->settings.s("Mandeh_Kol_Dar_Pardakhti_Paziresh")) {
                m_line.setMoney("r_bes", reception::pricing::paidWithWholeBalance(
                                             accounts::mandehBimar(m_ctx->db, m_line.integer("code_bimar")),
                                             m_line.money("r_bed")));
                // The proposal is the whole balance, not this line's amount: the payment
                // button says so until the box is left.
                if (m_line.money("r_bes") != m_line.money("r_bed")) markWholeBalance(true);
            }
        } else if (n == "DBE_saat" || n == "DBE_masraf_machine_orzhans") {
            m_line.set("saat", Clock::now().toString("HH:mm"));
        } else if (n == "DBLCB_Name_Pay") {
            payKindOnEnter(m_line, isNew);
        }
        showLine();
        // Focus coming back from a message box is no new entry: the warnings are not repeated.
        if (n == "DBE_r_bes" && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
            for (const QString& t : ceilingWarnings(*m_ctx, m_line)) tell(t);
    } else if (e->type() == QEvent::FocusOut) {
        if (qobject_cast<QLineEdit*>(w) && n.startsWith("DBE_"))
            display::paintBox(w, skyBlueFields.contains(n) ? SkyBlue : (yellowFields.contains(n) && n.size() == 6 ? QColor(Qt::white) : Grey));
        if (qobject_cast<QComboBox*>(w) && n.startsWith("DBLCB_")) display::colourBox(w, Grey);
        if (n == "ME_Code_Bimar") {
            display::paintBox(w, MoneyGreen);
            // Only a move to another box of the desk leaves it: the desk losing the keyboard to
            // another window or a pop-up keeps its caption.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (m_settled && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) setWindowTitle(QString());
        }
        if (n == "DBE_r_bes") showGroupedPaid(false);
        if (m_mode == Mode::Browse) return false;
        if (n == "DBLCB_name_darman") {
            // Leaving the list prices the line; its own list opening or a message box taking
            // the focus for a moment is no leaving.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason) fillTariff();
            return false;
        }
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (n == "DBE_r_mabeh" && edit && !m_ctx->settings.c("negetive_r_mabeh"))
            edit->setText(reception::pricing::sanitizeDifferenceText(edit->text(), false));
        readLine();
        const bool isNew = m_mode == Mode::Insert;
        if (n == "DBE_tedad_darman") {
            if (const QString refusal = countRefusal(edit ? edit->text() : QString()); !refusal.isEmpty()) {
                m_leaveRefused = true;
                tell(refusal);
                QMetaObject::invokeMethod(w, "setFocus", Qt::QueuedConnection);
                return false;
            }
            afterCountLeft();
        } else if (amountFields.contains(n)) {
            Mohasebe_R_Bed(*m_ctx, m_line, isNew);
            showLine();
        } else if (n == "DBE_r_bed" && isNew && !m_ctx->settings.s("ziro_for_r_bes")) {
            m_line.setMoney("r_bes", m_line.money("r_bed"));
            showLine();
        } else if (n == "DBE_r_bes") {
            markWholeBalance(false);
            if (m_line.isNull("r_bes")) m_line.setMoney("r_bes", Money());
            m_line.set("code_pay", reception::pricing::payKindFor(m_line.money("r_bes"), int(m_line.integer("code_pay") > 0 ? m_line.integer("code_pay") : 0)));
            syncTerminalAmount();
            showLine();
        } else if (n == "DBE_darsad_takhfif" && !m_line.isNull("darsad_takhfif")) {
            const QString refusal = reception::pricing::discountCapRefusal(Money::whole(m_line.integer("darsad_takhfif")),
                                                                Money::whole(m_ctx->state.restriction("saghf_darsad_takhfif")));
            if (!refusal.isEmpty()) {
                tell(refusal);
                QMetaObject::invokeMethod(w, "setFocus", Qt::QueuedConnection);
            }
        } else if (n == "DBE_code_sharh_darman") {
            if (!m_searches->descriptionNumberAccepted(m_line, true))
                QMetaObject::invokeMethod(w, "setFocus", Qt::QueuedConnection);
        } else if (n == "DBE_tarikh") {
            // A text that names no day is the date box's own refusal, when it is left.
            auto* box = qobject_cast<display::DateBox*>(w);
            if (box && !box->isAcceptable()) {
                m_leaveRefused = true;
                return false;
            }
            const QString t = m_line.text("tarikh").trimmed();
            QString problem;
            if (t.size() == 10 && t > m_ctx->state.Program_Tarikh) problem = msg::DateAfterToday;
            else if (t.size() != 10) problem = msg::DateWrong;
            if (!problem.isEmpty()) {
                m_leaveRefused = true;
                tell(problem);
                QMetaObject::invokeMethod(w, "setFocus", Qt::QueuedConnection);
            }
        } else if (n == "DBE_code_pezeshk" || n == "DBLCB_name_pezeshk") {
            m_line.set("code_takhasos",
                       staff::doctorSpecialty(m_ctx->db, m_line.integer("code_pezeshk")));
            if (n == "DBLCB_name_pezeshk" && m_ctx->settings.s("active_virayesh_nobat") && m_mode == Mode::Edit &&
                ask(msg::AskChangeTurn)) {
                Transaction tx(m_ctx->db);
                m_line.set("code_nobat", Nobat_Jadid(m_ctx->db, m_ctx->state.Program_Tarikh, m_ctx->settings.s("nobat_on_bakhsh"),
                                                     m_line.integer("code_bakhsh"), m_line.integer("code_pezeshk")));
                tx.commit();
                showLine();
                focusField("DBE_code_nobat");
            } else if (n == "DBLCB_name_pezeshk" && m_line.integer("code_pezeshk") == 0) {
                tell(msg::DoctorRequired);
                QMetaObject::invokeMethod(w, "setFocus", Qt::QueuedConnection);
            }
        }
    }
    return false;
}

std::optional<reception::visit::VisitLine> TF_Paziresh::typingLine() {
    if (m_mode != Mode::Insert) return std::nullopt;
    readLine();
    return m_line;
}

bool TF_Paziresh::setTypingColumn(const QString& column, const QVariant& value) {
    if (m_mode != Mode::Insert) return false;
    readLine();
    m_line.set(column, value);
    showLine();
    return true;
}

bool TF_Paziresh::fillTariff() {
    readLine();
    const QString missing = services().tariffFill(*m_ctx, m_line, m_mode == Mode::Insert);
    if (!missing.isEmpty()) tell(missing);
    if (m_line.money("r_azad").isZero())
        for (const char* n : {"DBE_r_azad", "DBE_r_bimar", "DBE_r_bimeh"})
            qobject_cast<QLineEdit*>(m_controls.value(n))->setReadOnly(false);
    showLine();
    if (missing.isEmpty()) checkRestriction();
    return missing.isEmpty();
}

void TF_Paziresh::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_settled) QTimer::singleShot(0, this, [this] { m_settled = true; });
}

bool TF_Paziresh::toothNumberMissing() const {
    if (!m_ctx->settings.c("elzam_shomare_dandan_paziresh") || !m_ctx->settings.b("show_dental_chart")) return false;
    for (const char* n : {"DBE_UL", "DBE_UR", "DBE_LL", "DBE_LR"})
        if (!qobject_cast<QLineEdit*>(m_controls.value(n))->text().trimmed().isEmpty()) return false;
    return true;
}

void TF_Paziresh::showGroupedPaid(bool on) {
    auto* grouped = qobject_cast<QLineEdit*>(m_controls.value("ME_Mablagh"));
    auto* paid = qobject_cast<QLineEdit*>(m_controls.value("DBE_r_bes"));
    const QString t = paid->text().trimmed();
    if (!on || t.size() <= 3) return grouped->hide();
    // Grouped from 4 to 18 characters; any other length shows as typed.
    grouped->setText(t.size() <= 18 ? Ragham_Bandi(t) : t);
    // Just below the box: over it, it would hide the digits being typed.
    grouped->setGeometry(paid->x(), paid->y() + paid->height(), paid->width(), paid->height());
    grouped->show();
    grouped->raise();
}

void TF_Paziresh::afterCountLeft() {
    fillTariff();
    m_ctx->state.Code_Bimar_Entekhabi = m_line.integer("code_bimar");
    // The dentist plans the new line's patient: the chart opens (or comes forward) on him.
    if (m_mode == Mode::Insert && m_ctx->settings.b("show_dental_tarh_after_insert")
        && m_ctx->state.right("ab_view_tarhe_darman") && m_line.integer("code_bimar") != 0)
        desks::openDesk(m_ctx->state, this, QStringLiteral("TF_Tarhe_Dandan"), QStringLiteral("Open_F_Tarhe_Dandan"));
}

void TF_Paziresh::checkRestriction() {
    const reception::insurerrules::RestrictionCheck r = holdForRestriction(*m_ctx, m_line);
    // Under the debug switch the counting statement is kept in a file and in the SQL text
    // log, and shown, so a surprising restriction can be explained.
    if (m_ctx->state.Program_Debug && !r.statementText.isEmpty()) {
        Save_Sql_Text_File(r.statementText);
        Add_Record_Sql_Text_Log(m_ctx->db, r.statementText);
        tell(r.statementText);
    }
    if (!restrictionHeld(m_line)) return;
    tell(r.message);
    // The main window's box answers later: the desk may be closed by then.
    askAcceptance(r.description, [self = QPointer<TF_Paziresh>(this)] {
        if (self && self->m_mode != Mode::Browse) acceptRestriction(*self->m_ctx, self->m_line);
    });
}

void TF_Paziresh::Continue_Receipt() {
    readLine();
    if (const QString r = continueReceiptRefusal(*m_ctx, m_mode != Mode::Browse, m_line); !r.isEmpty()) return tell(r);
    const std::optional<Payment> p = askPayment();
    if (!p) return;
    try {
        const std::optional<SaveOutcome> o = reception::admission::Continue_Receipt(*m_ctx, m_line, *p);
        if (!o) return;
        if (!o->saved()) return tell(o->message);
        afterLineSaved(*o);
    } catch (const DbError& e) {
        tell(e.message());
    }
}

void TF_Paziresh::patientCodeEntered() {
    std::optional<qint64> typed;
    try {
        typed = text::readInteger(ME_Code_Bimar->text(), QStringLiteral("كد بيمار"));
    } catch (const InputError& err) {
        tell(err.message());
        return;
    }
    if (!typed) return;
    const qint64 code = *typed;
    // A code above every known one may be a patient just filed at another workstation: the
    // patient list is read again, and the status line says so.
    if (code > patients::largestPatientCode(m_ctx->db)) patients::rereadPatientList(m_ctx->db, m_ctx->state, true);
    m_ctx->state.Code_Bimar_Entekhabi = code;
    // A code typed after another patient becomes the desk's patient; where the centre wants
    // it, his balances by doctor show before his new line starts.
    if (code != 0 && m_deskPatient != 0) {
        m_deskPatient = code;
        if (m_ctx->settings.c("show_bed_bes_pezeshkan_bimar")) perDoctorBalancesOf(code);
    }
    if (m_ctx->settings.b("check_Active_Bimar_for_Paziresh") && !patients::Active_Bimar(m_ctx->db, code)) {
        tell(msg::InactivePatientAdmit);
        ME_Code_Bimar->clear();
        return;
    }
    if (m_mode == Mode::Insert && takeHeaderPatient()) return;
    if (m_mode != Mode::Browse) {
        tell(msg::SaveCurrentFirst);
        return;
    }
    addLineFor(code);
}

void TF_Paziresh::syncTerminalAmount() {
    if (auto* pos = qobject_cast<QLineEdit*>(m_controls.value("E_Mablagh_Pos")))
        pos->setText(grid::lineTerminalAmount(m_line));
}

bool TF_Paziresh::takeHeaderPatient() {
    // A new line started before its patient was typed takes the patient the header names:
    // the receptionist sees him above the line and would otherwise type the line again.
    if (m_mode != Mode::Insert) return false;
    readLine();
    if (m_line.integer("code_bimar") != 0 || !m_line.text("bimar_sarpaei").trimmed().isEmpty()) return false;
    qint64 code = 0;
    try {
        code = text::readInteger(ME_Code_Bimar->text(), QStringLiteral("كد بيمار"), 0, {});
    } catch (const InputError&) {
        return false;
    }
    if (code == 0 || !patients::Is_Bimar_With_Code(m_ctx->db, QString::number(code))) return false;
    m_line.set("code_bimar", code);
    m_ctx->state.Code_Bimar_Entekhabi = code;
    // The patient's file enters the price (his percentage, his snapshot on the line).
    if (m_line.integer("code_darman") != 0) {
        // How the receptionist said it is paid stays (a card payment chosen already).
        const qint64 pay = m_line.integer("code_pay");
        takePatientPercent(*m_ctx, m_line);
        Fill_Tarefeh_Darman(*m_ctx, m_line, true);
        if (pay > 0 && m_line.money("r_bes") > Money()) m_line.set("code_pay", pay);
    }
    showLine();
    return true;
}

void TF_Paziresh::Add_Morajeh() {
    addLineFor(text::readInteger(ME_Code_Bimar->text(), QStringLiteral("كد بيمار"), 0, {}));
}

void TF_Paziresh::addLineFor(qint64 code_bimar) {
    m_ctx->state.Code_Bimar_Entekhabi = code_bimar;
    if (const QString r = canInsert(*m_ctx); !r.isEmpty()) return tell(r);
    if (m_mode != Mode::Browse) return tell(msg::SaveCurrentFirst);
    m_lineBeforeInsert = m_list.key().value_or(0);
    showDayList(true, true);
    m_line = newLine(*m_ctx, m_ctx->state.Code_Bimar_Entekhabi, m_defaults);
    syncTerminalAmount();   // the last patient's card amount is not this one's
    setMode(Mode::Insert);
    showLine();
    if (m_ctx->settings.s("bimar_sarpaei")) focusField("DBE_bimar_sarpaei");
    else if (m_ctx->tag == TagPerson) selectService();
}

void TF_Paziresh::selectService() {
    AppState& s = m_ctx->state;
    s.Code_Bimeh_Entekhabi = 0;
    s.reception.Code_Bakhsh_Entekhabi = 0;
    s.Code_Darman_Entekhabi = 0;
    pickers().service(s, this);
    if (m_mode == Mode::Browse) return;
    readLine();
    if (m_ctx->settings.s("show_multi_Select_darman") && !basketRows(m_ctx->db, s).empty()) {
        BasketFrom from;
        // The line being edited keeps its changes: written first, with the basket.
        if (m_mode == Mode::Edit) from.editing = &m_line;
        // A walk-in's basket: every line is his, saved as his typed line would be.
        if (m_mode == Mode::Insert && m_ctx->settings.s("bimar_sarpaei") && !m_line.text("bimar_sarpaei").trimmed().isEmpty()) {
            from.walkInName = m_line.text("bimar_sarpaei");
            if (reception::shortcuts::needsWalkInPatient(*m_ctx, m_line))
                from.walkInPatient = [name = from.walkInName](Database& db) {
                    return reception::shortcuts::addWalkInPatient(db, name);
                };
        }
        const int saved = m_ctx->tag;
        m_ctx->tag = TagPerson;   // the basket's lines pass the checks of a typed line
        BasketOutcome b;
        try {
            b = writeBasket(*m_ctx, PickerHandBack::fromState(s), from);
        } catch (const StaleRowError& e) {
            m_ctx->tag = saved;
            return tell(e.message());   // the edited line changed elsewhere: it stays as typed
        }
        m_ctx->tag = saved;
        for (const QString& t : b.notices) tell(t);
        if (!b.written) {
            if (!b.message.isEmpty()) tell(b.message);
            return;
        }
        if (from.walkInPatient) reception::shortcuts::walkInPatientWritten(*m_ctx);
        setMode(Mode::Browse);
        // As after a single save: the list shown comes back on the last basket line written
        // (a line edited with the basket included), the day's sums below it.
        sumTheDay();
        reshow(b.codes.back());
        return;
    }
    PickerHandBack p = PickerHandBack::fromState(s);
    if (p.codeDarman > 0 && p.codeBimeh == 0) {
        // A picker that only named the service: its catalogue row says insurer and department.
        const std::optional<reception::catalogue::ServiceRow> r = reception::catalogue::findService(m_ctx->db, p.codeDarman);
        p.codeBimeh = r ? r->code_bimeh : 0;
        p.codeBakhsh = r ? r->code_bakhsh : 0;
    }
    // The line takes what the picker handed back, nobody included: a doctor or assistant of an
    // earlier choice never rides along with a service chosen without one.
    applyPickerChoice(m_line, p);
    showLine();
    focusField("DBE_tedad_darman");
}

void TF_Paziresh::Edit_Morajeh() {
    const int r = currentListedRow();
    if (m_mode != Mode::Browse || r < 0) return;
    auto fresh = reception::visit::load(m_ctx->db, m_model->rowAt(r).integer("code_morajeh"));
    if (!fresh) return lineGone(m_model->rowAt(r).integer("code_morajeh"));
    if (const QString refusal = canEdit(*m_ctx, *fresh); !refusal.isEmpty()) return tell(refusal);
    if (!ask(msg::AskEdit)) return;
    m_line = *fresh;
    beginEdit(*m_ctx, m_line);
    setMode(Mode::Edit);
    showLine();
    // The list's Enter may have folded the line's fields away: the line being edited shows.
    findChild<QWidget*>("Panel_Top2")->show();
    focusField("DBE_sharh_darman");
}

void TF_Paziresh::Del_Morajeh() {
    const int r = currentListedRow();
    if (m_mode != Mode::Browse || r < 0) return;
    auto fresh = reception::visit::load(m_ctx->db, m_model->rowAt(r).integer("code_morajeh"));
    if (!fresh) return lineGone(m_model->rowAt(r).integer("code_morajeh"));
    if (const QString refusal = canDelete(*m_ctx, *fresh); !refusal.isEmpty()) return tell(refusal);
    if (!ask(deleteQuestion(*m_ctx, *fresh))) return;
    // The version the list showed: a line changed since the user saw it is not deleted.
    VisitLine target = *fresh;
    if (const Row& seen = m_model->rowAt(r); seen.has("row_version"))
        target.set("row_version", seen.integer("row_version"));
    try {
        const DeleteOutcome d = deleteLine(*m_ctx, target);
        for (const QString& t : d.notices) tell(t);
        if (d.deleted) {
            // The deleted line's values leave the form; a line still listed then shows as usual.
            m_line = {};
            ME_Code_Bimar->clear();
            showLine();
        }
    } catch (const StaleRowError& e) {
        tell(e.message());   // changed elsewhere since it was read: the list shows it as it is now
        return rereadAfterStale(target.code());
    }
    // The deleted line's row gives its place to the line after it.
    reshow();
}

void TF_Paziresh::gridDoubleClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    const QString field = m_model->fieldAt(index.column());
    auto line = reception::visit::load(m_ctx->db, m_model->rowAt(index.row()).integer("code_morajeh"));
    if (!line) return;
    if (grid::isFlagColumn(field)) {
        if (m_mode != Mode::Browse) return;
        const auto refusal = grid::flagRefusal(*m_ctx, field);
        if (!refusal) return;
        if (!refusal->isEmpty()) return tell(*refusal);
        // The version the list showed: a line changed elsewhere since is not flipped.
        if (const Row& seen = m_model->rowAt(index.row()); seen.has("row_version"))
            line->set("row_version", seen.integer("row_version"));
        try {
            grid::flipFlag(*m_ctx, *line, field);
        } catch (const StaleRowError& e) {
            tell(e.message());
            return rereadAfterStale(line->code());
        }
        reshow(line->code());
        return;
    }
    if (field == "tarikh") {
        setWindowTitle(grid::dayTotalCaption(m_ctx->db, *line));
        return;
    }
    if (auto* pos = qobject_cast<QLineEdit*>(m_controls.value("E_Mablagh_Pos"))) {
        try {
            pos->setText(grid::terminalAmount(pos->text(), field, *line));
        } catch (const InputError& e) {
            tell(e.message());
            pos->setFocus();
        }
    }
}

void TF_Paziresh::doctorAutoRefresh() {
    const qint64 doctor = m_ctx->state.restriction("restricted_code_pezeshk");
    if (doctor <= 0) return;
    // The patients' names come again with the list; the status line says so, as the booking
    // windows' refresh does.
    patients::rereadPatientList(m_ctx->db, m_ctx->state);
    // Never while a line is being typed or edited: the list stays as the user sees it.
    if (m_mode != Mode::Browse) return;
    loadList(grid::doctorDayFilter(doctor, m_ctx->state.Program_Tarikh), reception::visit::ListOrder::ByCode);
    m_model->readAll();   // the doctor's day: its last line is the newest
    if (m_model->rowCount() > 0) {
        m_list.setKey(m_model->rowAt(m_model->rowCount() - 1).integer("code_morajeh"));
        landOn(m_model->rowCount() - 1);
    }
}

void TF_Paziresh::Esterdad_Ghabz() {
    const int r = currentListedRow();
    if (m_mode != Mode::Browse || r < 0) return;
    auto fresh = reception::visit::load(m_ctx->db, m_model->rowAt(r).integer("code_morajeh"));
    if (!fresh) return lineGone(m_model->rowAt(r).integer("code_morajeh"));
    if (refundedOrPermanent(*fresh)) return tell(msg::alreadyDone());
    if (!ask(msg::question(fresh->code()))) return;
    if (const QString refusal = refundRefusal(*m_ctx, *fresh); !refusal.isEmpty()) return tell(refusal);
    // The version the list showed: a line changed since the user saw it is not refunded.
    VisitLine target = *fresh;
    if (const Row& seen = m_model->rowAt(r); seen.has("row_version"))
        target.set("row_version", seen.integer("row_version"));
    try {
        if (refundLine(*m_ctx, target)) tell(msg::done(fresh->code()));
        else tell(msg::alreadyDone());
    } catch (const StaleRowError& e) {
        tell(e.message());
        return rereadAfterStale(target.code());
    }
    reshow(target.code());
}

void TF_Paziresh::Cancel_Morajeh() {
    const bool dropsNewLine = m_mode == Mode::Insert;
    setMode(Mode::Browse);
    m_line = {};
    showLine();
    // A new line reads the list again, which leaves it without a current row: dropping the new
    // line goes back to the line that was current before it (the first listed when that one is
    // gone), so the form and F7 have a line again.
    if (dropsNewLine && !DBG_morajeat->currentIndex().isValid()) {
        m_list.setKey(m_lineBeforeInsert != 0 ? std::optional<qint64>(m_lineBeforeInsert) : std::nullopt);
        ui::showListRow(DBG_morajeat, m_list.land(listRows()));
    }
    // What was typed is dropped, the line stays as stored: the form shows the list's current
    // line again (empty when the list has none).
    currentRowChanged();
    applyPriceRights();
}

void TF_Paziresh::Save_Morajeh() {
    if (m_mode == Mode::Browse) return;
    // F8 moves no focus: the box being typed in is left first, so what leaving it does
    // (pricing the line from the count, recomputing the payable from an amount) is never
    // skipped by saving straight from it.
    // The window's own focus box is asked, active or not: after a modal picker the window may
    // not be active again yet when F8 arrives.
    // What leaving refuses (a date after today, a count that is no whole number) refuses the
    // save too: the message was told and the focus stays in the box.
    m_leaveRefused = false;
    if (QWidget* f = focusWidget(); f && f->objectName().startsWith("DBE_")) {
        QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
        eventFilter(f, &left);
    }
    if (m_mode == Mode::Browse) return;
    if (!display::datesAcceptable({qobject_cast<display::DateBox*>(m_controls.value("DBE_tarikh"))}, tell)) return;
    if (m_leaveRefused) return;
    readLine();
    // A date after the working date is refused however the save comes (the box may have been
    // left by a click that went on to the save button).
    if (QWidget* day = m_controls.value("DBE_tarikh"); day && day->isVisible()) {
        const QString t = m_line.text("tarikh").trimmed();
        if (t.size() == 10 && t > m_ctx->state.Program_Tarikh) {
            tell(msg::DateAfterToday);
            focusField("DBE_tarikh");
            return;
        }
    }
    takeHeaderPatient();
    for (auto it = m_columnOf.cbegin(); it != m_columnOf.cend(); ++it) {
        auto* e = qobject_cast<QLineEdit*>(it.key());
        const reception::visit::Column* c = reception::visit::find(it.value());
        if (!e || !(m_isMoney.value(e) || (c && c->kind == reception::visit::Kind::Int))) continue;
        if (it.value() == QLatin1String("tedad_darman"))
            if (const QString refusal = countRefusal(e->text()); !refusal.isEmpty()) {
                tell(refusal);
                focusField(e->objectName());
                return;
            }
        try {
            numberBoxValue(e, m_isMoney.value(e), it.value());
        } catch (const InputError& err) {
            tell(err.message());
            focusField(err.field());
            return;
        }
    }
    const bool inserting = m_mode == Mode::Insert;
    if (!ask(saveQuestion(*m_ctx, m_line, !inserting))) return;
    try {
        if (needsSlotsFirst(*m_ctx, m_line)) {
            tell(noSlotsMessage());
            if (ask(createSlotsQuestion()))
                tell(Create_Timeing_Pezeshk(*m_ctx, m_line.integer("code_pezeshk"), m_line.text("tarikh")));
        }
        const SaveOutcome o = reception::shortcuts::saveTypedLine(*m_ctx, m_line, inserting);
        for (const QString& t : o.notices) tell(t);
        switch (o.status) {
        case SaveStatus::Refused:
            showLine();
            tell(o.message);
            if (!o.focus.isEmpty()) focusField(o.focus);
            if (restrictionHeld(m_line)) checkRestriction();
            return;
        case SaveStatus::Cancelled:
            tell(o.message);
            Cancel_Morajeh();
            return;
        case SaveStatus::NotPermitted:
            return;
        case SaveStatus::Saved:
            break;
        }
        m_defaults.codePezeshkJari = m_line.integer("code_pezeshk");
        m_defaults.codeDastyarJari = m_line.integer("code_dastyar");
        afterLineSaved(o);
    } catch (const StaleRowError& e) {
        tell(e.message());
        // The list and its totals show the line as it is now; the form keeps the edit open
        // on the stored line, for the changes to be typed again.
        const qint64 keep = m_line.code();
        rereadAfterStale(keep);   // the line being typed stays in the form meanwhile
        if (m_mode == Mode::Edit)
            if (auto fresh = reception::visit::load(m_ctx->db, keep)) {
                m_line = *fresh;
                beginEdit(*m_ctx, m_line);
            }
        showLine();
    } catch (const DbError& e) {
        tell(e.message());
    }
}

TF_Paziresh* TF_Paziresh::openDesk() { return g_open; }

void TF_Paziresh::lineWrittenElsewhere(const VisitLine& line, const SaveOutcome& o, bool quiet) {
    m_line = line;
    if (!quiet) return afterLineSaved(o);
    reshow(line.code());
}

void TF_Paziresh::afterLineSaved(const SaveOutcome& o) {
    m_deskPatient = m_line.integer("code_bimar");
    setMode(Mode::Browse);
    applyPriceRights();
    // The list the desk was showing comes back on the saved line, the day's sums below it.
    sumTheDay();
    reshow(o.code);
    if (!o.after.registerRefusal.isEmpty()) tell(o.after.registerRefusal);
    // A visit paid by cheque or by deposit opens its register with the visit and the amount paid.
    if (o.after.openCheque || o.after.openDeposit) {
        const Money paid = reception::visit::load(m_ctx->db, o.code).value_or(reception::visit::VisitLine()).money("r_bes");
        if (o.after.openCheque) accounts::openChequeRegisterForVisit(m_ctx->state, this, o.code, paid);
        if (o.after.openDeposit) accounts::openDepositRegisterForVisit(m_ctx->state, this, o.code, paid);
    }
    if (o.after.offerReceipt && ask(msg::AskReceipt)) printReceiptOf(o.code, reception::receipt::Output::Printer);
    // The insured line without a sheet: the desk's prescription-sheet choice opens on it.
    if (o.after.offerSheet) {
        DeskView v = deskView();
        reception::sidewindows::openFor(v, reception::sidewindows::prescriptionSheets());
    }
    // The credit discount the saved line may have earned, booked as a routine's line.
    if (m_ctx->tag == TagPerson) {
        Add_Debug_Log(m_ctx->state, QStringLiteral(" چک شرایط اضافه کردن تخفیف بعد از ثبت   code_darman <> code_darman_takhfif_etebari "
                                                   " and   auto_save_takhfif_etebari  and  active_takhfif_etebari "));
        const auto saved = reception::visit::load(m_ctx->db, o.code);
        if (saved && reception::credits::creditFollowsLine(DeskSettings::load(m_ctx->db), saved->integer("code_bimar"),
                                                saved->integer("code_darman")))
            showCreditLine(creditDiscountAsRoutine(saved->integer("code_bimar")), false);
    }
    ME_sh_kargozini->setFocus();
}

void TF_Paziresh::sumTheDay() {
    // The rows, and every routine, print and bulk command, stay those the grid shows; only
    // the sums become this user's lines of the working date and shift.
    Conditions day;
    day.add("m.tarikh=?", {m_ctx->state.Program_Tarikh});
    day.add("m.code_shift=?", {m_ctx->state.Program_Code_Shift});
    day.add("m.code_user_insert=?", {m_ctx->state.Program_Code_User});
    m_list.setSumConditions(day);
    m_listSums = true;
}

qint64 TF_Paziresh::creditForPatient(qint64 code_bimar) {
    raise();
    activateWindow();
    if (m_mode != Mode::Browse) return 0;   // a line being typed stays as it is
    ME_Code_Bimar->setText(QString::number(code_bimar));
    Show_Morajeat_Bimar();
    if (m_model->rowCount() > 0) {
        m_list.setKey(m_model->rowAt(m_model->rowCount() - 1).integer("code_morajeh"));
        landOn(m_model->rowCount() - 1);
    }
    if (m_ctx->tag != TagPerson || m_model->rowCount() == 0) return 0;
    const Row last = m_model->rowAt(m_model->rowCount() - 1);
    if (!reception::credits::creditFollowsLine(DeskSettings::load(m_ctx->db), last.integer("code_bimar"), last.integer("code_darman")))
        return 0;
    const qint64 code = creditDiscountAsRoutine(code_bimar);
    showCreditLine(code, true);
    return code;
}

qint64 TF_Paziresh::creditDiscountAsRoutine(qint64 code_bimar) {
    m_ctx->tag = TagRoutine;
    qint64 code = 0;
    try {
        code = reception::credits::Add_Record_Takhfif_Etebari(*m_ctx, code_bimar, {ask, tell});
    } catch (const DbError& e) {
        tell(e.message());
    }
    m_ctx->tag = TagPerson;
    return code;
}

void TF_Paziresh::showCreditLine(qint64 code, bool patientLines) {
    if (code == 0) return;
    if (patientLines) Show_Morajeat_Bimar();
    reshow(code);
}

void TF_Paziresh::Sabt_Takhfif_Etebari() {
    if (!m_ctx->right("AB_Insert_Darman")) return tell(QStringLiteral(" No permission  "));
    Add_Debug_Log(m_ctx->state, QStringLiteral(" چک شرایط جهت تخفیف اعتباری  code_bimar <> 0  and code_darman <> code_darman_takhfif_etebari  "));
    const qint64 bimar = m_line.integer("code_bimar");
    if (m_mode != Mode::Browse || bimar == 0 || m_ctx->tag != TagPerson ||
        m_line.integer("code_darman") == DeskSettings::load(m_ctx->db).aInt("code_darman_takhfif_etebari"))
        return;
    showCreditLine(creditDiscountAsRoutine(bimar), false);
}

void TF_Paziresh::Porsante_1_Mah_Gozashte() {
    if (!m_ctx->right("ab_mohasebe_porsant")) return tell(QStringLiteral(" no permision ab_mohasebe_porsant"));
    try {
        reception::credits::Add_Record_Takhfif_Etebari_From_Moarefi_shode_To_Moaref_For_All(*m_ctx, {ask, tell});
    } catch (const DbError& e) {
        tell(e.message());
    }
    if (m_mode == Mode::Browse) reshow();
}

void TF_Paziresh::Print_Ghabz() {
    // Straight to the printer, as the receipt after a save is printed.
    printReceipt(reception::receipt::Output::Printer);
}

void TF_Paziresh::printReceipt(reception::receipt::Output out) {
    // Browsing, the current line's receipt, none without one; typing, the receipt refuses.
    if (m_mode == Mode::Browse) {
        const std::optional<qint64> key = m_list.key();
        if (!key) return;
        return printReceiptOf(*key, out);
    }
    printReceiptOf(m_line.code(), out);
}

void TF_Paziresh::printReceiptOf(qint64 code, reception::receipt::Output out) {
    QString pdf;
    if (out == reception::receipt::Output::Pdf) {
        pdf = QFileDialog::getSaveFileName(this, windowTitle(),
                                           paths::saveProposal(QStringLiteral("ghabz_%1.pdf").arg(code)), "PDF (*.pdf)");
        if (pdf.isEmpty()) return;
    }
    const reception::receipt::ReceiptOutcome r = reception::receipt::Print_Ghabz_Paziresh(*m_ctx, code, m_mode != Mode::Browse, out, pdf);
    if (!r.message.isEmpty()) tell(r.message);
    // Counting the print moved the line's version on: the desk holds the line as now stored,
    // or its next write (its own or another desk's through the session) is taken for stale.
    if (r.printed && code == m_line.code())
        if (const auto stored = reception::visit::load(m_ctx->db, code)) m_line = *stored;
    if (r.printed && m_mode == Mode::Browse) reshow();
}

void TF_Paziresh::printCurrentReceipt() { printReceipt(reception::receipt::Output::Printer); }

void TF_Paziresh::bindMenuKeys(QMenu& menu) {
    for (QAction* a : menu.actions()) {
        if (a->menu()) {
            bindMenuKeys(*a->menu());
            continue;
        }
        if (a->shortcut().isEmpty()) continue;
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

void TF_Paziresh::lineGone(qint64 code) {
    tell(msg::LineGone);
    // As a refused change of a changed line: the list is read again, on the line that
    // followed the gone one (else the one before it).
    rereadAfterStale(code);
}

void TF_Paziresh::rereadAfterStale(qint64 keep) {
    // A refused write is no write: the line stays current wherever the list now has it.
    reshow(keep);
}

void TF_Paziresh::loadList(const Conditions& f, reception::visit::ListOrder order, bool withSums) {
    const QString text = reception::visit::orderText(order);
    // The desk's own list read again (its conditions unchanged) keeps its title sort, sums and place.
    if (m_list.kind() == ShownList::Kind::Filter && m_list.isShowing(f, text) && m_listSums == withSums) return reshow();
    showHandedList(f, order, withSums);
}

void TF_Paziresh::showHandedList(const Conditions& f, reception::visit::ListOrder order, bool withSums) {
    // Always a new list, even when its conditions are those shown: its sums are its own rows'
    // (not the day's left by a save) and the title sort of the list before is dropped.
    m_list.show(f, reception::visit::orderText(order));
    m_listSums = withSums;
    readShown(false);
    landOn(m_list.land(listRows()), m_mode != Mode::Browse);
}

void TF_Paziresh::readShown(bool again) {
    if (m_list.kind() == ShownList::Kind::OnePerson) {
        showPatientLines(m_list.person(), m_list.detail().toString().isEmpty());
    } else {
        // A new list reads its first page, the rest as the user scrolls.
        const int keep = again ? m_model->rowCount() : 0;
        const auto order = reception::visit::listOrderOf(m_list.order()).value_or(reception::visit::ListOrder::ByDate);
        m_model->setPages(reception::visit::listPages(m_ctx->db, m_list.conditions(), order, m_model->fields()), keep);
        m_listedLines = m_model->hasMore() ? -1 : m_model->rowCount();
        if (m_listSums) {
            const qint64 counted = refreshSums();
            if (m_listedLines < 0 && !m_list.sumsDiffer()) m_listedLines = counted;
        }
    }
    if (m_list.kind() == ShownList::Kind::OnePerson && m_list.sumsDiffer()) refreshSums();
    // The title sort the user chose stays over the list read again.
    if (!m_list.titleColumn().isEmpty())
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (reception::visit::sortExpression(m_model->fieldAt(c)) == m_list.titleColumn()) {
                m_model->sortBy(c, m_list.titleDescending());
                break;
            }
}

void TF_Paziresh::reshow(std::optional<qint64> written) {
    // A line written outside the list: the list stays on the line the user was on.
    const int row = m_list.reloadAfterWrite(written, listRows(), [this] { readShown(true); });
    landOn(row, m_mode != Mode::Browse);
}

void TF_Paziresh::landOn(int row, bool keepForm) {
    if (keepForm) {
        const QScopedValueRollback hold(m_holdForm, true);
        return ui::showListRow(DBG_morajeat, row);
    }
    ui::showListRow(DBG_morajeat, row);
    // The landed row's line shows in the form (read as now stored); with none the form is
    // empty, so no command can act on a line the list does not show as current.
    if (row >= 0) return currentRowChanged();
    m_line = {};
    showLine();
}

ShownList::Rows TF_Paziresh::listRows() {
    return {[this](qint64 code) { return listedRow(code); },
            [this](int row) -> std::optional<qint64> {
                if (row < 0 || row >= m_model->rowCount()) return std::nullopt;
                return m_model->rowAt(row).integer("code_morajeh");
            }};
}

int TF_Paziresh::currentListedRow() {
    const std::optional<qint64> key = m_list.key();
    return key ? m_model->rowOfCode(*key) : -1;
}

qint64 TF_Paziresh::listedLines() {
    if (m_listedLines < 0) m_listedLines = reception::visit::listCount(m_ctx->db, m_list.conditions());
    return m_listedLines;
}

int TF_Paziresh::listedRow(qint64 code) {
    if (const int r = m_model->rowOfCode(code); r >= 0 || !m_model->hasMore()) return r;
    // Read on only for a line the list holds: a line gone or outside the list reads nothing.
    if (!reception::visit::listHas(m_ctx->db, m_list.conditions(), code)) return -1;
    return m_model->reach(code);
}

void TF_Paziresh::addToothMarks(QLineEdit* description) {
    // The marks are the box's own menu and keys: its Ctrl+A and Ctrl+Q are marks, and the
    // same keys elsewhere in the window stay the receipt prints'.
    description->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto add = [this, description](const QString& name, const QString& caption, const QKeySequence& key,
                                         const std::function<QString(const QString&)>& change) {
        auto* a = new QAction(caption, description);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, [this, description, change] {
            if (m_mode == Mode::Browse) return;
            description->setText(change(description->text()));
            readLine();
        });
        description->addAction(a);
    };
    for (const reception::deskops::ToothMark& mark : reception::deskops::toothMarks())
        add(QString::fromLatin1(mark.name), mark.caption, mark.key,
            [mark](const QString& t) { return reception::deskops::markedDescription(t, mark, true); });
    add(QStringLiteral("Universal1"), QStringLiteral("Universal"), QKeySequence(Qt::CTRL | Qt::Key_U),
        [this](const QString& t) { return reception::deskops::withPickedTeeth(t, true, this); });
}

DeskView TF_Paziresh::deskView() {
    DeskView v{*m_ctx};
    v.parent = this;
    v.listFilter = m_list.conditions();
    v.listOrder = reception::visit::listOrderOf(m_list.order()).value_or(reception::visit::ListOrder::ByDate);
    if (v.orderBy() != m_list.orderBy()) v.listOrderBy = m_list.orderBy();
    v.currentLine = m_line;
    v.deskPatient = typedCode(ME_Code_Bimar->text());
    v.editing = m_mode != Mode::Browse;
    v.showList = [this](const Conditions& f, reception::visit::ListOrder order) { showHandedList(f, order); };
    // Read again, the list stays on the line the routine worked on.
    v.reloadList = [this] {
        // The form and the next routine see the line as now stored; a line the routine
        // deleted gives its place to its neighbour.
        reshow(m_line.code() != 0 ? std::optional<qint64>(m_line.code()) : std::nullopt);
    };
    v.showWritten = [this](qint64 written) { reshow(written); };
    v.landOnLast = [this] {
        m_model->readAll();
        m_list.setKey(listRows().keyAt(m_model->rowCount() - 1));
        landOn(m_list.land(listRows()), m_mode != Mode::Browse);
    };
    v.ask = [this](const QString& question) { return ask && ask(question); };
    v.showPatientVisits = [this] { Show_Morajeat_Bimar(true); };
    v.focusPatientCode = [this] { ME_Code_Bimar->setFocus(); };
    v.listHeader = DBG_morajeat->horizontalHeader();
    return v;
}

void TF_Paziresh::runDeskItem(const QString& name) {
    const DeskMenuItem* item = findDeskMenuItem(name);
    if (!item || !item->run) return;
    const auto run = item->run;
    DeskView v = deskView();
    run(v);
    // A message or a window of the routine took the keyboard away: the list gets it back, so
    // the next key of the menus acts here.
    if (isVisible() && (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget())))
        DBG_morajeat->setFocus();
}

qint64 TF_Paziresh::refreshSums() {
    const Row s = reception::visit::listSums(m_ctx->db, m_list.sumConditions());
    for (auto it = m_sumLabels.begin(); it != m_sumLabels.end(); ++it)
        if (it.key() != "s_r_mandeh_Roz") it.value()->setText(Money::fromVariant(s[it.key()]).toDisplayText());
    if (m_ctx->settings.s("update_list_bimaran_after_insert_morajeat"))
        m_sumLabels.value("s_r_mandeh_Roz")->setText(
            Money::fromVariant(reception::visit::listDebtOfPatients(m_ctx->db, m_list.sumConditions())).toDisplayText());
    return s.integer("n_lines");
}

void TF_Paziresh::reloadDayList() { showDayList(false); }

void TF_Paziresh::showDayList(bool keepForm, bool forNewLine) {
    const AppState& s = m_ctx->state;
    Conditions f;
    if (m_ctx->settings.s("show_list_on_open_paziresh")) {
        f.add("m.tarikh=?", {s.Program_Tarikh});
        f.add("m.code_shift=?", {s.Program_Code_Shift});
        f.add("m.code_user_insert=?", {s.Program_Code_User});
        // A restricted user's day opens on his department; F5 reads all his lines of the
        // day and shift, whatever department they went to.
        if (const qint64 d = s.restriction("restricted_code_bakhsh"); d > 0 && !forNewLine) f.add("m.code_bakhsh=?", {d});
    } else {
        // Only the lines this user adds from now on (from the opening, or from this F5); their
        // sums are not read (empty at opening, the day's after a save).
        f.add("m.code_user_insert=?", {s.Program_Code_User});
        f.add("m.insert_time>=?", {forNewLine ? Clock::now() : m_openedAt});
    }
    const bool withSums = m_ctx->settings.s("show_list_on_open_paziresh");
    // The day's list afresh: its own order and sums, on the kept line when it holds it.
    m_list.show(f, reception::visit::orderText(reception::visit::ListOrder::ByDate));
    m_listSums = withSums;
    readShown(false);
    landOn(m_list.land(listRows()), keepForm || m_mode != Mode::Browse);
}

void TF_Paziresh::Vaght_Dehi_Morajeh() {
    const QString refusal = handVisitToAppointments(m_ctx->state, m_line.code(), m_line.integer("code_bimar"));
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    // The book is another desk's window: the main window opens it or brings it forward.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* mf = qobject_cast<MainForm*>(w)) {
            mf->trigger("N_Vaght_Dehi");
            return;
        }
    if (openAppointmentBook) openAppointmentBook();
}

void TF_Paziresh::Show_Morajeat_Bimar(bool allDates) {
    const std::optional<qint64> typed = text::readInteger(ME_Code_Bimar->text(), QStringLiteral("كد بيمار"));
    if (!typed) return;
    // The patient's lines are a list of their own: read whole, with the running balance.
    const QString earliest = allDates ? QString() : m_earliestDate;
    m_list.show(reception::balance::patientFilter(m_ctx->state, *typed, earliest), reception::balance::patientLinesOrder(),
                ShownList::Kind::OnePerson, *typed, earliest);
    m_listSums = true;
    readShown(false);
    landOn(m_list.land(listRows()), m_mode != Mode::Browse);
    if (m_model->rowCount() == 0) tell(reception::balance::noLinesMessage());
}

int TF_Paziresh::showPatientLines(qint64 code, bool allDates) {
    const bool running = m_ctx->settings.s("auto_calculate_mandeh") && m_ctx->right("mohasebe_mandeh_dar_khat_paziresh");
    const QString earliest = allDates ? QString() : m_earliestDate;
    const reception::balance::PatientVisits v = reception::balance::Show_Morajeat_Bimar(m_ctx->db, m_ctx->state, code, earliest, running);
    m_model->setRows(v.lines);
    m_listedLines = qint64(v.lines.size());
    for (auto it = m_sumLabels.begin(); it != m_sumLabels.end(); ++it)
        if (it.key() != "s_r_mandeh_Roz") it.value()->setText(Money::fromVariant(v.sums[it.key()]).toDisplayText());
    return int(v.lines.size());
}

void TF_Paziresh::managementSearch() {
    if (!m_ctx->right("AB_Report_darman"))
        return Add_Debug_Log(m_ctx->state, QStringLiteral(" No permission ab_report_darman   "));
    AppState& s = m_ctx->state;
    // The day sums of this desk's report row are gathered afresh by the search that follows.
    reception::search::clearFilterRow(m_ctx->db, s);
    QWidget* before = focusWidget();
    m_lastOutcome = askSearch();
    // The search is a window of its own: when it closes, the desk takes the keys back (the
    // found lines, or where the receptionist was), so F10 and the list keys work at once.
    QWidget* back = m_lastOutcome == reception::search::TF_Search_Morajeat::Outcome::Searched || !before
                        ? static_cast<QWidget*>(DBG_morajeat) : before;
    back->setFocus(Qt::OtherFocusReason);
    switch (m_lastOutcome) {
    case reception::search::TF_Search_Morajeat::Outcome::Closed:
        return;
    case reception::search::TF_Search_Morajeat::Outcome::Searched:
        return listLastSearch();
    case reception::search::TF_Search_Morajeat::Outcome::DebtorList:
    case reception::search::TF_Search_Morajeat::Outcome::CreditorList:
        break;
    }
    // The debtor and creditor lists belong to the cash book; the patient chosen there
    // comes back into the patient box.
    const bool debtors = m_lastOutcome == reception::search::TF_Search_Morajeat::Outcome::DebtorList;
    s.Code_Bimar_Entekhabi = 0;
    modules::callHook(debtors ? QStringLiteral("TF_List_Bedehkaran") : QStringLiteral("TF_List_Bestankaran"), s);
    if (s.Code_Bimar_Entekhabi != 0) ME_Code_Bimar->setText(QString::number(s.Code_Bimar_Entekhabi));
}

void TF_Paziresh::listLastSearch() {
    const std::optional<reception::search::ReportFilter> f = reception::search::lastSearch(m_ctx->state);
    if (!f || f->isEmpty()) return tell(msg::SearchEmpty);
    showHandedList(f->conditions, f->listOrder());
    setWindowTitle(QStringLiteral(" موارد پيدا شده : ") + QString::number(listedLines()) +
                   QStringLiteral(" ركورد   "));
}

void TF_Paziresh::perDoctorBalances() {
    perDoctorBalancesOf(m_line.integer("code_bimar") ? m_line.integer("code_bimar") : typedCode(ME_Code_Bimar->text()));
}

void TF_Paziresh::perDoctorBalancesOf(qint64 p) {
    Add_Debug_Log(m_ctx->state, QStringLiteral("Begin List_Bedhkari_va_Bestankari_bimar();"));
    const auto done = qScopeGuard([this] {
        Add_Debug_Log(m_ctx->state, QStringLiteral(" End List_Bedhkari_va_Bestankari_bimar();"));
    });
    if (p == 0) return tell(msg::PatientNotChosen);
    const auto list = reception::balance::doctorBalances(m_ctx->db, p);
    if (list.empty()) return tell(msg::NoRowsInBank);
    report::ReportData d;
    d.set("onvan", m_ctx->settings.sText("onvan"));
    d.set("code_bimar", p);
    d.set("name_bimar", records::Name_Kamel_Bimar_With_Code(m_ctx->db, p));
    std::vector<report::ReportData> rows;
    for (const auto& b : list) {
        report::ReportData r;
        r.set("name_pezeshk", b.namePezeshk);
        r.set("S_Bed", b.bed);
        r.set("S_Bes", b.bes);
        r.set("S_Mandeh", b.mandeh);
        rows.push_back(r);
    }
    d.setList("doctors", rows);
    report::showReport(QStringLiteral("reception/list_bed_bes.html"), d);
}

void TF_Paziresh::currentRowChanged() {
    if (!DBG_morajeat->currentIndex().isValid()) return;
    const Row& r = m_model->rowAt(DBG_morajeat->currentIndex().row());
    // The list keeps the current line's key: commands and reloads act on it.
    m_list.setKey(r.integer("code_morajeh"));
    if (m_mode != Mode::Browse || m_holdForm) return;
    ME_Code_Bimar->setText(r.text("code_bimar"));
    m_deskPatient = r.integer("code_bimar");
    // The list holds only what it shows; the form shows the whole line as stored now.
    // A line deleted elsewhere since it was listed leaves the form empty.
    const auto fresh = reception::visit::load(m_ctx->db, r.integer("code_morajeh"));
    m_line = fresh ? *fresh : VisitLine{};
    showLine();
}

}  // namespace clinic::reception::admission
