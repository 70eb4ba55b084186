/*
 * Runs the inpatient window: a list of recent episodes, the boxes of the chosen one and the grid
 * of its services. Choosing a row loads the episode into m_ep, and showEpisode fills the boxes,
 * names and grid from it. The mode decides what may happen: the list is followed only in Browse,
 * and the boxes open in Insert and Edit until saveEpisode stores them. Service lines are saved at
 * once, apart from the episode, and the grid is then read again. m_filling marks fills made by the
 * code, so that their signals are not taken for the user's input.
 */
#include "insurance/inpatient_ui/TF_Bastari.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/lookup/Lookups.h"
#include "core/db/CodeNames.h"
#include "insurance/inpatient/EpisodeBill.h"
#include "insurance/inpatient/InpatientTexts.h"
#include "insurance/inpatient/ServiceLines.h"
#include "insurance/inpatient/StandardServices.h"
#include "insurance/inpatient_ui/WindowParts.h"
#include "core/date/FaDate.h"
#include "core/errors/InputError.h"
#include "core/money/Money.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/admission/DeskContext.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "staff/pickers_ui/StaffPickers.h"

#include "core/display/ScreenFit.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::insurance {

using namespace insurance::inpatient;
using namespace insurance::inpatient::ui;

namespace {

// The episode boxes and the columns they show.
struct Bound {
    // A pointer to member rather than a widget, so one static table serves every instance of the
    // window.
    QLineEdit* TF_Bastari::*box;
    const char* column;
};
// setMode, showEpisode and readEpisode all walk this table, so a box added here is opened for
// editing, filled and read back without further code.
const QList<Bound>& boundBoxes() {
    static const QList<Bound> b = {
        {&TF_Bastari::DBE_Code_Bimar, "code_bimar"},         {&TF_Bastari::DBE_Tarikh, "tarikh"},
        {&TF_Bastari::DBE_Sh_Parvandeh, "sh_parvandeh"},     {&TF_Bastari::DBE_Code_Bakhsh_Bastari, "code_bakhsh_bastari"},
        {&TF_Bastari::DBE_Code_Otagh, "code_otagh"},         {&TF_Bastari::DBE_Code_Takht, "code_takht"},
        {&TF_Bastari::DBE_Tarikh_Tarkhis, "tarikh_tarkhis"}, {&TF_Bastari::DBE_Saat_Tarkhis, "saat_tarkhis"},
        {&TF_Bastari::DBE_Tedad_Roz, "tedad_roz"},
    };
    return b;
}

// The field must be a column of the rows that recentEpisodes returns, as relist looks each cell up
// by it.
struct ListColumn {
    const char* field;
    const char* caption;
};
// The order here is the column order of the list: buildUi takes the captions from it and relist
// the cells.
const QList<ListColumn>& listColumns() {
    static const QList<ListColumn> c = {
        {"code_bastari", "كد بستري"}, {"tarikh", "تاريخ پذيرش"}, {"code_bimar", "كد بيمار"}, {"name_bimar", "نام بيمار"},
        {"sh_parvandeh", "شماره پرونده"}, {"tarikh_tarkhis", "تاريخ ترخيص"}, {"saat_tarkhis", "ساعت ترخيص"},
        {"name_pezeshk_moshaver", "پزشك مشاور"}, {"name_pezeshk_moaref", "پزشك معرف"},
        {"code_pezeshk_moalej", "كد پزشك معالج"}, {"code_bakhsh_bastari", "بخش"}, {"code_otagh", "اتاق"},
        {"code_takht", "تخت"}, {"name_bimeh", "بيمه"}, {"name_yaraneh", "يارانه"}, {"name_mokammel", "مكمل"},
    };
    return c;
}

// The service grid's columns; count and discount are typed, the amounts follow from them.
enum LineColumn { LCode, LName, LCount, LAzad, LBimeh, LBimar, LTakhfif, LBed };
// The captions follow the order of LineColumn, whose values are used as column numbers.
const QStringList kLineCaptions = {"كد", "نام درمان", "تعداد", "هزينه آزاد", "سهم بيمه", "سهم بيمار", "تخفيف", "مبلغ كل"};

// The index is the doctor's number throughout: 0, 1 and 2 are what the three buttons pass to
// pickDoctorButton and the order of the name boxes in showNames.
const char* const kDoctorColumns[] = {"code_pezeshk_moshaver", "code_pezeshk_moaref", "code_pezeshk_moalej"};

// The type is tested before the cast, since only key events are QKeyEvent. Qt reports the main key
// as Key_Return and the keypad's as Key_Enter.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

}  // namespace

// state.db is dereferenced here and must already be set.
TF_Bastari::TF_Bastari(AppState& state, QWidget* parent, Openers openers)
    : QDialog(parent), m_state(state), m_db(*state.db), m_open(std::move(openers)) {
    // Only openers left empty get the real windows, so a caller can put its own in place of any of
    // them.
    if (!m_open.pickPatient) m_open.pickPatient = [](AppState& s, QWidget* p) { return patients::pickPatient(s, p); };
    if (!m_open.pickDoctor) m_open.pickDoctor = [](AppState& s, QWidget* p) { return staff::pickDoctor(s, p); };
    if (!m_open.pickService) m_open.pickService = [](AppState& s, QWidget* p) { reception::picker::TF_Select_Darman::pick(s, p); };
    if (!m_open.preview) m_open.preview = [](const report::Rendered& r) { report::host().preview(r); };
    m_open.prompts = boxPrompts(this, m_open.prompts);
    setObjectName("TF_Bastari");
    setWindowTitle(QStringLiteral("بستري"));
    setLayoutDirection(Qt::RightToLeft);
    // The widgets must exist before setMode and relist touch them, and the mode must be Browse
    // before relist, because showListRow does nothing in the other modes.
    buildUi();
    setMode(Mode::Browse);
    relist();
}

void TF_Bastari::buildUi() {
    auto* top = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Vertical, this);
    top->addWidget(split);

    // The episode.
    auto* head = new QGroupBox(this);
    auto* g = new QGridLayout(head);
    // The boxes made with true are those missing from boundBoxes: the window fills them itself,
    // setMode does not open them and readEpisode does not take their text.
    DBE_Code_Bastari = box("DBE_Code_Bastari", head, true);
    DBE_Code_Bimar = box("DBE_Code_Bimar", head);
    DBE_Name_Bimar = box("DBE_Name_Bimar", head, true);
    DBE_Tarikh = dateBox("DBE_Tarikh", QStringLiteral("تاريخ پذيرش"), head);
    DBE_Sh_Parvandeh = box("DBE_Sh_Parvandeh", head);
    DBE_Name_Pezeshk_Moshaver = box("DBE_Name_Pezeshk_Moshaver", head, true);
    DBE_Name_Pezeshk_Moaref = box("DBE_Name_Pezeshk_Moaref", head, true);
    DBE_Name_Pezeshk_Moalej = box("DBE_Name_Pezeshk_Moalej", head, true);
    DBE_Code_Bakhsh_Bastari = box("DBE_Code_Bakhsh_Bastari", head);
    DBE_Code_Otagh = box("DBE_Code_Otagh", head);
    DBE_Code_Takht = box("DBE_Code_Takht", head);
    DBE_Tarikh_Tarkhis = dateBox("DBE_Tarikh_Tarkhis", QStringLiteral("تاريخ ترخيص"), head);
    DBE_Saat_Tarkhis = box("DBE_Saat_Tarkhis", head);
    DBE_Tedad_Roz = box("DBE_Tedad_Roz", head);
    DBE_Insert_Time = box("DBE_Insert_Time", head, true);
    DBE_Name_User_Insert = box("DBE_Name_User_Insert", head, true);
    DBE_Edit_Time = box("DBE_Edit_Time", head, true);
    DBE_Name_User_Edit = box("DBE_Name_User_Edit", head, true);
    DBLCB_Bimeh = combo("DBLCB_Bimeh", head);
    DBLCB_Yaraneh = combo("DBLCB_Yaraneh", head);
    DBLCB_Mokammel = combo("DBLCB_Mokammel", head);
    // The lists are filled here, before the constructor's relist shows an episode and chooses
    // codes in them.
    fillCombo(DBLCB_Bimeh, codeNames(m_db, "bimeha", "code_bimeh", "name_bimeh"));
    fillCombo(DBLCB_Yaraneh, codeNames(m_db, "yaraneha", "code_yaraneh", "name_yaraneh"));
    fillCombo(DBLCB_Mokammel, codeNames(m_db, "mokammelha", "code_mokammel", "name_mokammel"));
    BB_Bimar = button("BB_Bimar", QStringLiteral("بيمار"), {}, head);
    BB_Pezeshk_Moshaver = button("BB_Pezeshk_Moshaver", QStringLiteral("پزشك مشاور"), {}, head);
    BB_Pezeshk_Moaref = button("BB_Pezeshk_Moaref", QStringLiteral("پزشك معرف"), {}, head);
    BB_Pezeshk_Moalej = button("BB_Pezeshk_Moalej", QStringLiteral("پزشك معالج"), {}, head);
    // Each caption and its box take two grid columns: col 2 puts the caption in column 4 and the
    // box in column 5. Column 6 is thus free for the patient button, and the button row spans 7.
    auto put = [&](int row, int col, const char* caption, QWidget* w) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), head), row, col * 2);
        g->addWidget(w, row, col * 2 + 1);
    };
    put(0, 0, "شماره صورت حساب", DBE_Code_Bastari);
    put(0, 1, "كد بيمار", DBE_Code_Bimar);
    put(0, 2, "نام بيمار", DBE_Name_Bimar);
    g->addWidget(BB_Bimar, 0, 6);
    put(1, 0, "تاريخ پذيرش", DBE_Tarikh);
    put(1, 1, "شماره پرونده", DBE_Sh_Parvandeh);
    g->addWidget(BB_Pezeshk_Moshaver, 2, 0);
    g->addWidget(DBE_Name_Pezeshk_Moshaver, 2, 1);
    g->addWidget(BB_Pezeshk_Moaref, 2, 2);
    g->addWidget(DBE_Name_Pezeshk_Moaref, 2, 3);
    g->addWidget(BB_Pezeshk_Moalej, 2, 4);
    g->addWidget(DBE_Name_Pezeshk_Moalej, 2, 5);
    put(3, 0, "بخش", DBE_Code_Bakhsh_Bastari);
    put(3, 1, "اتاق", DBE_Code_Otagh);
    put(3, 2, "تخت", DBE_Code_Takht);
    put(4, 0, "تاريخ ترخيص", DBE_Tarikh_Tarkhis);
    put(4, 1, "ساعت ترخيص", DBE_Saat_Tarkhis);
    put(4, 2, "تعداد روز", DBE_Tedad_Roz);
    put(5, 0, "بيمه", DBLCB_Bimeh);
    put(5, 1, "يارانه", DBLCB_Yaraneh);
    put(5, 2, "مكمل", DBLCB_Mokammel);
    put(6, 0, "زمان ثبت", DBE_Insert_Time);
    put(6, 1, "كاربر ثبت", DBE_Name_User_Insert);
    put(7, 0, "زمان ويرايش", DBE_Edit_Time);
    put(7, 1, "كاربر ويرايش", DBE_Name_User_Edit);
    auto* buttons = new QHBoxLayout;
    BB_Add = button("BB_Add", QStringLiteral("اضافه (F5)"), {}, head);
    BB_Delete = button("BB_Delete", QStringLiteral("حذف (F6)"), {}, head);
    BB_Edit = button("BB_Edit", QStringLiteral("ويرايش"), QStringLiteral("ويرايش (F7)"), head);
    BB_Save = button("BB_Save", QStringLiteral("ذخيره"), QStringLiteral("ذخيره (F8)"), head);
    BB_Print = button("BB_Print", QStringLiteral("چاپ صورت حساب"), {}, head);
    for (QPushButton* b : {BB_Add, BB_Delete, BB_Edit, BB_Save, BB_Print}) buttons->addWidget(b);
    g->addLayout(buttons, 8, 0, 1, 7);
    split->addWidget(head);

    // The services of the stay.
    auto* lines = new QGroupBox(this);
    auto* lv = new QVBoxLayout(lines);
    auto* lb = new QHBoxLayout;
    BB_Add_Darman = button("BB_Add_Darman", QStringLiteral("اضافه درمان"), {}, lines);
    DBLCB_Noa_Bastari = combo("DBLCB_Noa_Bastari", lines);
    // The types must be in the box before the stored one can be chosen on the next line.
    fillCombo(DBLCB_Noa_Bastari, inpatientTypes(m_db));
    chooseCode(DBLCB_Noa_Bastari, storedType(m_db));   // this window's own copy of the choice
    BB_Add_All = button("BB_Add_All", QStringLiteral("اضافه درمانهاي بستري"), {}, lines);
    BB_Edit_Darman = button("BB_Edit_Darman", QStringLiteral("ويرايش"), QStringLiteral("ويرايش (F7)"), lines);
    BB_Save_Darman = button("BB_Save_Darman", QStringLiteral("ذخيره"), QStringLiteral("ذخيره (F8)"), lines);
    BB_Del_Sorathesab = button("BB_Del_Sorathesab", QString(), QStringLiteral("حذف كلي درمانهاي بستري"), lines);
    BB_Remove_All = button("BB_Remove_All", QStringLiteral("حذف كلي"), QStringLiteral("حذف كلي درمانهاي بستري"), lines);
    // The list type is spelled out because the buttons and the combo box are different classes,
    // from which no common element type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{BB_Add_Darman, DBLCB_Noa_Bastari, BB_Add_All, BB_Edit_Darman,
                                                      BB_Save_Darman, BB_Del_Sorathesab, BB_Remove_All})
        lb->addWidget(w);
    lv->addLayout(lb);
    DBG_Darmanha = grid("DBG_Darmanha", kLineCaptions, lines);
    display::showAtLeastRows(DBG_Darmanha, 5);   // the stay's services readable without maximising
    lv->addWidget(DBG_Darmanha);
    split->addWidget(lines);

    // The newest episodes.
    QStringList captions;
    for (const ListColumn& c : listColumns()) captions << QString::fromUtf8(c.caption);
    DBG_Bastari = grid("DBG_Bastari", captions, this);
    DBG_Bastari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->addWidget(DBG_Bastari);

    // Connected after the boxes and grids are built; the first list fill comes later, from the
    // constructor.
    connect(BB_Add, &QPushButton::clicked, this, &TF_Bastari::addEpisode);
    connect(BB_Delete, &QPushButton::clicked, this, &TF_Bastari::deleteEpisode);
    connect(BB_Edit, &QPushButton::clicked, this, &TF_Bastari::editEpisode);
    connect(BB_Edit_Darman, &QPushButton::clicked, this, &TF_Bastari::editEpisode);
    connect(BB_Save, &QPushButton::clicked, this, [this] { saveEpisode(); });
    connect(BB_Save_Darman, &QPushButton::clicked, this, [this] { saveEpisode(); });
    connect(BB_Print, &QPushButton::clicked, this, &TF_Bastari::printBill);
    connect(BB_Add_Darman, &QPushButton::clicked, this, &TF_Bastari::addService);
    connect(BB_Add_All, &QPushButton::clicked, this, &TF_Bastari::addAllServices);
    connect(BB_Del_Sorathesab, &QPushButton::clicked, this, &TF_Bastari::removeAllServices);
    connect(BB_Remove_All, &QPushButton::clicked, this, &TF_Bastari::removeAllServices);
    connect(BB_Bimar, &QPushButton::clicked, this, &TF_Bastari::pickPatientButton);
    connect(BB_Pezeshk_Moshaver, &QPushButton::clicked, this, [this] { pickDoctorButton(0); });
    connect(BB_Pezeshk_Moaref, &QPushButton::clicked, this, [this] { pickDoctorButton(1); });
    connect(BB_Pezeshk_Moalej, &QPushButton::clicked, this, [this] { pickDoctorButton(2); });
    // itemChanged also fires when code sets a cell, so lineEdited has to tell loadLines' fills
    // from typing by m_filling.
    connect(DBG_Darmanha, &QTableWidget::itemChanged, this, &TF_Bastari::lineEdited);
    // The signal carries the new and the previous cell; only the new row matters.
    connect(DBG_Bastari, &QTableWidget::currentCellChanged, this, [this](int row) { showListRow(row); });
    const std::pair<Qt::Key, void (TF_Bastari::*)()> keys[] = {{Qt::Key_F5, &TF_Bastari::addEpisode},
                                                               {Qt::Key_F6, &TF_Bastari::deleteEpisode},
                                                               {Qt::Key_F7, &TF_Bastari::editEpisode}};
    for (const auto& [key, cmd] : keys) connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, cmd);
    // F8 stands apart from the table above because saveEpisode returns a bool and does not fit its
    // pointer type.
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this, [this] { saveEpisode(); });

    // Enter moves along the episode's boxes; in the last payer it saves.
    const QList<QWidget*> chain1 = {DBE_Code_Bimar, DBE_Name_Bimar, DBE_Tarikh, DBE_Sh_Parvandeh, BB_Pezeshk_Moshaver};
    const QList<QWidget*> chain2 = {DBE_Name_Pezeshk_Moaref, BB_Pezeshk_Moalej};
    const QList<QWidget*> chain3 = {DBE_Name_Pezeshk_Moalej, DBE_Code_Bakhsh_Bastari, DBE_Code_Otagh, DBE_Code_Takht,
                                    DBE_Tarikh_Tarkhis, DBE_Saat_Tarkhis, DBE_Tedad_Roz, DBLCB_Bimeh, DBLCB_Yaraneh,
                                    DBLCB_Mokammel};
    // The last widget of a chain gets no successor, so Enter on the doctor buttons that end the
    // first two chains is left to the button itself.
    for (const QList<QWidget*>& chain : {chain1, chain2, chain3})
        for (int i = 0; i + 1 < chain.size(); ++i) m_next.insert(chain[i], chain[i + 1]);
    for (QObject* o : m_next.keys()) o->installEventFilter(this);
    // As the end of its chain this box is not a key of m_next, so it needs the filter installed
    // separately for Enter to save.
    DBLCB_Mokammel->installEventFilter(this);
}

// Returning true consumes the key, so the dialog does not also act on Enter, for example by
// pressing its default button. Keys that are not handled go on to QDialog.
bool TF_Bastari::eventFilter(QObject* o, QEvent* e) {
    if (isEnter(e)) {
        if (o == DBLCB_Mokammel) {
            saveEpisode();
            return true;
        }
        // A typed patient code shows its patient's name on the way out of the box.
        if (o == DBE_Code_Bimar && m_mode != Mode::Browse) {
            // showNames looks names up by the codes in m_ep, not by the boxes, so the typed code
            // has to be copied there first.
            readEpisode();
            showNames();
        }
        if (QWidget* next = m_next.value(o)) {
            next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The list is disabled while an episode is open, so another row cannot be chosen over unsaved
// input. The service grid is left alone, as its lines are saved on their own.
void TF_Bastari::setMode(Mode m) {
    m_mode = m;
    const bool open = m != Mode::Browse;
    for (const Bound& b : boundBoxes()) (this->*b.box)->setReadOnly(!open);
    for (QComboBox* c : {DBLCB_Bimeh, DBLCB_Yaraneh, DBLCB_Mokammel}) c->setEnabled(open);
    DBG_Bastari->setEnabled(!open);
}

// Reads the list again and stays on the episode shown if it is still there, otherwise moves to the
// first row. Callers coming from Insert or Edit must set Browse first, or the boxes keep what was
// typed.
void TF_Bastari::relist() {
    const qint64 keep = m_ep.code();
    m_list = recentEpisodes(m_db);
    m_filling = true;
    DBG_Bastari->setRowCount(int(m_list.size()));
    // Row 0 is the fallback and -1 means an empty list, for which showListRow shows a blank
    // episode.
    int at = m_list.empty() ? -1 : 0;
    for (int r = 0; r < int(m_list.size()); ++r) {
        for (int c = 0; c < listColumns().size(); ++c)
            DBG_Bastari->setItem(r, c, cell(m_list[r].value(QString::fromLatin1(listColumns()[c].field))));
        if (m_list[r].integer("code_bastari") == keep) at = r;
    }
    // Cleared before the row is chosen, because showListRow returns at once while it is set.
    m_filling = false;
    if (at >= 0) DBG_Bastari->setCurrentCell(at, 0);
    // Called directly as well, since setCurrentCell sends no signal when the current cell stays
    // the same, and after a save that row still has to be read again.
    showListRow(at);
}

void TF_Bastari::showListRow(int row) {
    if (m_filling || m_mode != Mode::Browse) return;
    // The episode is loaded afresh by its code and not taken from the list row, which may be
    // older. A row outside the list gives an empty episode.
    m_ep = row >= 0 && row < int(m_list.size()) ? loadEpisode(m_db, m_list[row].integer("code_bastari")) : Episode{};
    showEpisode();
}

void TF_Bastari::showEpisode() {
    // An episode without a stored code shows an empty box rather than 0.
    DBE_Code_Bastari->setText(m_ep.code() > 0 ? QString::number(m_ep.code()) : QString());
    for (const Bound& b : boundBoxes()) (this->*b.box)->setText(m_ep.text(b.column));
    chooseCode(DBLCB_Bimeh, m_ep.integer("code_bimeh"));
    chooseCode(DBLCB_Yaraneh, m_ep.integer("code_yaraneh"));
    chooseCode(DBLCB_Mokammel, m_ep.integer("code_mokammel"));
    // Stamps in the calendar the desk works in.
    auto stamp = [&](const char* c) {
        const QDateTime t = m_ep.values.value(c).toDateTime();
        // A missing or unreadable stamp leaves the box empty.
        return t.isValid() ? TFaDate::CreateByGregorianDate(t).ToString() : QString();
    };
    DBE_Insert_Time->setText(stamp("insert_time"));
    DBE_Edit_Time->setText(stamp("edit_time"));
    showNames();
    loadLines();
}

// The names beside the codes: patient, doctors and users.
void TF_Bastari::showNames() {
    // Works from the codes in m_ep alone, so it can run after a pick that is not saved yet. A code
    // of 0 gives an empty name without a query.
    const qint64 patient = m_ep.integer("code_bimar");
    DBE_Name_Bimar->setText(patient == 0 ? QString() : patients::patientNames(m_db, patient).joined());
    QLineEdit* doctors[] = {DBE_Name_Pezeshk_Moshaver, DBE_Name_Pezeshk_Moaref, DBE_Name_Pezeshk_Moalej};
    for (int i = 0; i < 3; ++i)
        if (const qint64 code = m_ep.integer(kDoctorColumns[i])) doctors[i]->setText(Name_Pezeshk_With_Code(m_db, code));
        else doctors[i]->clear();
    auto user = [&](qint64 code) { return code == 0 ? QString() : codeName(m_db, "users", "code_user", "name_user", code); };
    DBE_Name_User_Insert->setText(user(m_ep.integer("code_user_insert")));
    DBE_Name_User_Edit->setText(user(m_ep.integer("code_user_edit")));
}

// Copies the boxes as typed, without checking them. The doctors are not read here because
// pickDoctorButton puts their codes straight into m_ep.
void TF_Bastari::readEpisode() {
    for (const Bound& b : boundBoxes()) m_ep.set(b.column, (this->*b.box)->text());
    m_ep.set("code_bimeh", chosenCode(DBLCB_Bimeh));
    m_ep.set("code_yaraneh", chosenCode(DBLCB_Yaraneh));
    m_ep.set("code_mokammel", chosenCode(DBLCB_Mokammel));
}

void TF_Bastari::loadLines() {
    // Setting cells raises itemChanged; without the flag each filled count or discount would be
    // saved as if typed.
    m_filling = true;
    const Rows rows = m_ep.code() > 0 ? serviceLines(m_db, m_ep.code()) : Rows{};
    // The versions come from the same rows that fill the grid, so a later save or removal is
    // compared with exactly what the user sees.
    m_lines = shownLines(rows);
    DBG_Darmanha->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& l = rows[r];
        auto* code = cell(l.value("code_darman"));
        // The cell shows the service's code, which several lines can share; the line's own code is
        // kept beside it for lineEdited.
        code->setData(Qt::UserRole, l.integer("code_morajeh"));
        DBG_Darmanha->setItem(r, LCode, code);
        DBG_Darmanha->setItem(r, LName, cell(l.value("name_darman")));
        // The count and the discount are the two cells made with true, and the same two that
        // lineEdited accepts.
        DBG_Darmanha->setItem(r, LCount, cell(l.value("tedad_darman"), true));
        DBG_Darmanha->setItem(r, LAzad, moneyCell(l.value("r_azad")));
        DBG_Darmanha->setItem(r, LBimeh, moneyCell(l.value("r_bimeh")));
        DBG_Darmanha->setItem(r, LBimar, moneyCell(l.value("r_bimar")));
        DBG_Darmanha->setItem(r, LTakhfif, moneyCell(l.value("r_takhfif"), true));
        DBG_Darmanha->setItem(r, LBed, moneyCell(l.value("r_bed")));
    }
    m_filling = false;
}

// A count or discount typed in the grid: the line is priced and saved at once.
void TF_Bastari::lineEdited(QTableWidgetItem* item) {
    // Fills by the code and changes in other columns are not edits to save.
    if (m_filling || (item->column() != LCount && item->column() != LTakhfif)) return;
    const int r = item->row();
    const qint64 code = DBG_Darmanha->item(r, LCode)->data(Qt::UserRole).toLongLong();
    // The error text names the column by the caption on screen, with a fixed word if the header
    // has no item.
    const QString countCaption = DBG_Darmanha->horizontalHeaderItem(LCount) ? DBG_Darmanha->horizontalHeaderItem(LCount)->text()
                                                                            : QStringLiteral("تعداد");
    const QString discountCaption = DBG_Darmanha->horizontalHeaderItem(LTakhfif)
                                        ? DBG_Darmanha->horizontalHeaderItem(LTakhfif)->text()
                                        : QStringLiteral("تخفيف");
    try {
        // A count is a whole number of services, never a fraction cut short or a minus dropped.
        const std::optional<qint64> count = clinic::text::readCode(DBG_Darmanha->item(r, LCount)->text(), countCaption);
        // The value is looked at only when there is one. Zero passes, and priceLine then makes the
        // amounts 0.
        if (!count || *count < 0) throw InputError(clinic::text::notANumberText(countCaption), "tedad_darman");
        // Both cells are read whichever was edited, because the line is saved with its count and
        // discount together.
        const Money discount = clinic::text::readMoney(DBG_Darmanha->item(r, LTakhfif)->text(), discountCaption, Money(), "r_takhfif");
        reception::admission::DeskContext ctx(m_db, m_state);
        // The version passed is the one loaded with the grid. The result is not used, as the grid
        // is read again either way.
        saveServiceLine(ctx, code, m_lines[code], *count, discount, m_open.prompts);
    } catch (const InputError& e) {
        m_open.prompts.tell(e.message());
    } catch (const std::exception& e) {
        m_open.prompts.tell(QString::fromUtf8(e.what()));
    }
    // After a refusal this puts the stored values back over the typed ones; after a save it
    // fetches the new version, without which the next edit of the same line would be refused as
    // stale. The cells are replaced, so item must not be used after this call.
    loadLines();
}

void TF_Bastari::addEpisode() {
    if (m_mode != Mode::Browse) return;
    // An empty result means no new episode was given, and the one on screen stays.
    const auto e = newEpisode(m_state, m_open.prompts);
    if (!e) return;
    // The new episode lives only in m_ep until saveEpisode stores it.
    m_ep = *e;
    setMode(Mode::Insert);
    showEpisode();
    BB_Bimar->setFocus();
}

// Returns true only when the episode was stored; a declined question leaves the mode and the typed
// text as they are.
bool TF_Bastari::saveEpisode() {
    if (m_mode == Mode::Browse) return false;
    if (!m_open.prompts.ask(msg::AskSave)) return false;
    readEpisode();
    try {
        // The qualified name is needed: inside the class, saveEpisode alone would mean this
        // method.
        insurance::inpatient::saveEpisode(m_db, m_ep);
    } catch (const InputError& e) {
        // The mode is kept after an input error, so the user can correct the boxes and save again.
        m_open.prompts.tell(e.message());
        return false;
    } catch (const StaleRowError& e) {
        // Saved or deleted at another workstation since it was read: shown again as stored.
        m_open.prompts.tell(e.message());
        // Browse comes before relist, so that the stored episode replaces the typed text.
        setMode(Mode::Browse);
        relist();
        return false;
    }
    setMode(Mode::Browse);
    relist();
    return true;
}

// Only changes the mode; nothing is written until saveEpisode. The right is checked first, so a
// user without it is told so in any mode.
void TF_Bastari::editEpisode() {
    if (const QString r = editRefusal(m_state); !r.isEmpty()) {
        m_open.prompts.tell(r);
        return;
    }
    if (m_mode != Mode::Browse || m_ep.code() <= 0) return;
    if (!m_open.prompts.ask(msg::AskEdit)) return;
    setMode(Mode::Edit);
}

void TF_Bastari::deleteEpisode() {
    if (m_ep.code() <= 0 || m_mode != Mode::Browse) return;
    reception::admission::DeskContext ctx(m_db, m_state);
    try {
        // The episode and its lines as shown: another workstation's change since refuses it.
        if (!insurance::inpatient::deleteEpisode(ctx, m_ep, m_lines, m_open.prompts)) return;
    } catch (const StaleRowError& e) {
        m_open.prompts.tell(e.message());
        // The list is read again so that the user sees what is stored now before trying once more.
        relist();
        return;
    } catch (const std::exception& e) {
        m_open.prompts.tell(QString::fromUtf8(e.what()));
        return;
    }
    // Emptied so that relist does not look for the deleted code and settles on the first row.
    m_ep = {};
    relist();
}

void TF_Bastari::addService() {
    reception::admission::DeskContext ctx(m_db, m_state);
    // The picker is passed as a callback so that addPickedService can check the right and the
    // episode before it opens, and read the choice from the state after it closes.
    addPickedService(ctx, m_ep, [this] { m_open.pickService(m_state, this); }, m_open.prompts);
    loadLines();
    DBG_Darmanha->setFocus();
}

void TF_Bastari::addAllServices() {
    reception::admission::DeskContext ctx(m_db, m_state);
    // The type comes from this window's box, which starts at the stored setting and can be changed
    // here without altering it.
    addStandardServices(ctx, m_ep, chosenCode(DBLCB_Noa_Bastari), DBLCB_Noa_Bastari->currentText(), m_open.prompts);
    loadLines();
}

void TF_Bastari::removeAllServices() {
    if (m_ep.code() <= 0) return;
    reception::admission::DeskContext ctx(m_db, m_state);
    try {
        insurance::inpatient::removeAllServices(ctx, m_ep.code(), m_lines, m_open.prompts);
    } catch (const std::exception& e) {
        m_open.prompts.tell(QString::fromUtf8(e.what()));
    }
    // Runs after a failure too: if the lines had changed elsewhere, the grid and m_lines now hold
    // the current ones and a second try compares against those.
    loadLines();
}

void TF_Bastari::printBill() {
    if (m_ep.code() <= 0) return;
    // The bill is made from the stored episode by its code, so changes still open in the boxes are
    // not on it.
    m_open.preview(renderBill(m_db, m_ep.code()));
}

void TF_Bastari::pickPatientButton() {
    const qint64 code = m_open.pickPatient(m_state, this);
    // The picker can be opened in Browse as well, but its answer changes the episode only while
    // one is being edited.
    if (m_mode == Mode::Browse) return;
    // The boxes are read before the picked code is set; the other way round, the old text of the
    // patient box would overwrite the pick. What was typed in the other boxes is kept.
    readEpisode();
    m_ep.set("code_bimar", code);
    // The box gets the code too, since the next readEpisode takes it from there.
    DBE_Code_Bimar->setText(QString::number(code));
    showNames();
    DBE_Code_Bimar->setFocus();
}

void TF_Bastari::pickDoctorButton(int which) {
    const qint64 code = m_open.pickDoctor(m_state, this);
    // A code of 0 or less leaves the doctor as it was.
    if (m_mode == Mode::Browse || code <= 0) return;
    m_ep.set(kDoctorColumns[which], code);
    showNames();
}

}  // namespace clinic::insurance
