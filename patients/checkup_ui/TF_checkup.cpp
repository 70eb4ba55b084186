/*
 * Puts the examination desk on screen: the patient and notes, the visit rows, and the day's
 * waiting and seen lists. Choosing a patient, by search, day list or handed-over code, leads to
 * Show_Bimar_Checkup, which loads m_visits and then m_patient and fills the fields from them. edit
 * unlocks the fields, save hands both read copies with their versions to saveDesk, and a reload
 * follows so that the next save starts from fresh versions. m_shown is the patient on the desk;
 * Code_Bimar_Entekhabi in AppState shares a patient with other windows, which open through
 * checkupDeskHooks.
 */
#include "patients/checkup_ui/TF_checkup.h"
#include "core/errors/InputError.h"
#include "core/display/DigitSpinBox.h"
#include "core/text/NumberInput.h"
#include "core/app/OpenDesk.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "patients/camera/CameraProgram.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/registry_ui/PatientWindows.h"
#include "core/db/CodeNames.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::patients::checkup {

namespace {

// Built by value on each call, so resetCheckupDeskHooks can put back a full set whatever was
// replaced.
CheckupDeskHooks defaultHooks() {
    CheckupDeskHooks h;
    h.pickPatient = [](AppState& s, QWidget* parent) { return clinic::patients::pickPatient(s, parent); };
    h.showPatientRecord = [](AppState& s, QWidget* parent, qint64 code) { openPatientRegistry(s, parent, code); };
    h.openClinical = [](const clinical::ClinicalWindow& w, AppState& s, QWidget* from, qint64 code) {
        return clinical::openFor(w, s, from, code);
    };
    h.startCamera = [](Database& db, const AppState& s, qint64 code, QString* message) {
        return camera::startCameraProgram(db, s, code, message);
    };
    h.openList = [](AppState& s, QWidget* from, const QString& windowClass) {
        desks::openDesk(s, from, windowClass, QString());
    };
    return h;
}

QTableWidget* grid(QWidget* parent, const QString& name, const QStringList& captions, const QString& hint = {}) {
    auto* g = new QTableWidget(0, int(captions.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(captions);
    g->setToolTip(hint);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& hint = {}) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setToolTip(hint);
    return l;
}

// Column 0 must hold the code as plain digits, since dayGridPatient reads the patient back from
// it.
void fillDayGrid(QTableWidget* g, const std::vector<DayPatient>& list) {
    g->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        g->setItem(i, 0, new QTableWidgetItem(QString::number(list[i].code_bimar)));
        g->setItem(i, 1, new QTableWidgetItem(list[i].name));
    }
}

// Goes by the grid's current row. No row, no item and text that is no code all give 0, which
// chooseFromDayList takes as no patient.
qint64 dayGridPatient(const QTableWidget* g) {
    const int r = g->currentRow();
    if (r < 0 || !g->item(r, 0)) return 0;
    try {
        return clinic::text::readCode(g->item(r, 0)->text(), {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}

// Refilling keeps the choice by code, not by position: with 7 chosen, clear drops the items and
// findData(7) finds it again wherever it now sorts. A box with no items yet gives keep = 0 and so
// the blank first entry, which is also chosen when the code is no longer in the table.
void fillCombo(QComboBox* box, const CodeNames& rows) {
    const qint64 keep = box->currentData().toLongLong();
    box->clear();
    box->addItem(QString(), 0);
    for (const CodeName& r : rows) box->addItem(r.name, r.code);
    const int i = box->findData(keep);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

void selectCode(QComboBox* box, qint64 code) {
    int i = box->findData(code);
    // Without this, a visit with code 12 whose lookup row is gone would show blank, and saving
    // another field would clear its code. With it an entry "12" is added and chosen, so save hands
    // 12 back unchanged.
    if (i < 0 && code != 0) {   // a code whose row went: still shown by number
        box->addItem(QString::number(code), code);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

// The desk asks for the hooks at each use, so a replacement made through this reference also
// reaches desks already open.
CheckupDeskHooks& checkupDeskHooks() {
    static CheckupDeskHooks h = defaultHooks();
    return h;
}

void resetCheckupDeskHooks() { checkupDeskHooks() = defaultHooks(); }

// state.db must already point to a database, as it is dereferenced here.
TF_checkup::TF_checkup(AppState& state, QWidget* parent) : QWidget(parent), m_state(state), m_db(*state.db) {
    setObjectName("F_checkup");
    setWindowTitle(QStringLiteral("معاینه"));
    setLayoutDirection(Qt::RightToLeft);
    build();
    // Opening: the lookups, the patient handed over, the day, then the waiting patient
    // admitted last (so a patient is waiting, the desk opens on them), then the notes' size.
    fillLookups();
    // A waiting patient chosen below replaces the one shown here; with nobody waiting, this one
    // stays.
    if (m_state.Code_Bimar_Entekhabi != 0) Show_Bimar_Checkup(m_state.Code_Bimar_Entekhabi);
    // Must come before chooseFromDayList, which reads the cursor that this puts on the last
    // waiting patient.
    refreshDay();
    chooseFromDayList(m_waitingGrid);
    const int size = checkupFontSize(m_db);
    // setValue does not emit editingFinished, so loading the size does not write it back.
    DBE_checkup_font_size->setValue(size);
    Set_Font_Size_Checkup(size);
}

TF_checkup::~TF_checkup() = default;

// Creates the widgets before connecting their signals, and ends in the locked state. The
// constructor must call it first, as the other methods use the pointers it sets.
void TF_checkup::build() {
    auto* top = new QVBoxLayout(this);

    // Header: the patient on the desk.
    auto* header = new QGroupBox(this);
    header->setObjectName("Panel_Bimar");
    auto* h = new QGridLayout(header);
    E_Code_Bimar = new QLineEdit(header);
    E_Code_Bimar->setObjectName("E_Code_Bimar");
    E_Code_Bimar->setToolTip(QStringLiteral("براي جستجو بيمار Enter"));
    E_Code_Bimar->installEventFilter(this);
    E_Code_Bimar->setMaximumWidth(110);
    auto* find = button(header, "BB_Fast_Find_Bimar", QStringLiteral("جستجو"),
                        QStringLiteral("جستجو و اضافه كردن سريع بيمار"));
    auto* record = button(header, "BB_Moshakhasat_Bimar", QStringLiteral("مشخصات"),
                          QStringLiteral("مشخصات کامل بیمار(Alt+B)"));
    auto* refresh = button(header, "BB_Refresh", QStringLiteral("بروز رسانی"), QStringLiteral("بروز رسانی  از پذیرش"));
    m_name = label(header, "L_Name_Bimar");
    m_insurer = label(header, "L_Name_Bimeh");
    m_marital = label(header, "L_Name_Tahol");
    m_tavalod = label(header, "L_Tavalod");
    m_tarikhTahol = label(header, "L_Tarikh_Tahol");
    m_sen = label(header, "L_Sen");
    L_Tedad_Moyaneh_Bimar = label(header, "L_Tedad_Moyaneh_Bimar", QStringLiteral("تعداد معاینه انجام شده"));
    m_visitDate = label(header, "L_Tarikh_Morajeh");
    int c = 0;
    // pair takes c by reference, so each assignment to c moves the next pair: c = 3 in row 0 puts
    // the caption in column 3 and the name in column 4. Column 2 stays free for the search button.
    auto pair = [&](const QString& caption, QWidget* w, int row) {
        h->addWidget(new QLabel(caption, header), row, c);
        h->addWidget(w, row, c + 1);
    };
    pair(QStringLiteral("کد:"), E_Code_Bimar, 0);
    h->addWidget(find, 0, 2);
    c = 3;
    pair(QStringLiteral("نام:"), m_name, 0);
    c = 5;
    pair(QStringLiteral("بیمه:"), m_insurer, 0);
    c = 7;
    pair(QStringLiteral("تاهل:"), m_marital, 0);
    h->addWidget(record, 0, 9);
    h->addWidget(refresh, 0, 10);
    c = 0;
    pair(QStringLiteral("تاريخ تولد:"), m_tavalod, 1);
    c = 3;
    pair(QStringLiteral("تاريخ ازدواج:"), m_tarikhTahol, 1);
    c = 5;
    pair(QStringLiteral("سن:"), m_sen, 1);
    c = 7;
    pair(QStringLiteral("معاینه:"), L_Tedad_Moyaneh_Bimar, 1);
    h->addWidget(m_visitDate, 1, 9);
    h->setColumnStretch(11, 1);
    top->addWidget(header);

    auto* middle = new QHBoxLayout;
    top->addLayout(middle, 1);

    // The patient's visit rows and the doctor's notes on the current one.
    auto* visits = new QGroupBox(this);
    visits->setObjectName("Panel_Morajeat");
    auto* v = new QVBoxLayout(visits);
    m_visitGrid = grid(visits, "DBG_Morajeat",
                       {QStringLiteral("تاریخ"), QStringLiteral("علت مراجعه"), QStringLiteral("تشخیص"),
                        QStringLiteral("درمان")});
    v->addWidget(m_visitGrid, 1);
    auto* form = new QGridLayout;
    auto* hadese = button(visits, "BB_Hadese", QStringLiteral("علت مراجعه:"));
    auto* natije = button(visits, "BB_natigeh_morajeh", QStringLiteral("تشخیص:"));
    DBLCB_name_hadese = new QComboBox(visits);
    DBLCB_name_hadese->setObjectName("DBLCB_name_hadese");
    DBLCB_name_natije_morajeh = new QComboBox(visits);
    DBLCB_name_natije_morajeh->setObjectName("DBLCB_name_natije_morajeh");
    DBE_sharh_darman = new QLineEdit(visits);
    DBE_sharh_darman->setObjectName("DBE_sharh_darman");
    DBE_sharh_darman->setToolTip(QStringLiteral("شرح هر مورد"));
    // The same limit as the cut in saveDesk, so what was typed is not shortened on save.
    DBE_sharh_darman->setMaxLength(250);
    DBCB_not_finished = new QCheckBox(QStringLiteral("اتمام"), visits);
    DBCB_not_finished->setObjectName("DBCB_not_finished");
    DBCB_not_finished->setToolTip(QStringLiteral("اتمام"));
    DBMemo_tozihat = new QPlainTextEdit(visits);
    DBMemo_tozihat->setObjectName("DBMemo_tozihat");
    DBMemo_tozihat->setToolTip(QStringLiteral("توضیح هر مورد"));
    form->addWidget(hadese, 0, 0);
    form->addWidget(DBLCB_name_hadese, 0, 1);
    form->addWidget(natije, 0, 2);
    form->addWidget(DBLCB_name_natije_morajeh, 0, 3);
    form->addWidget(DBCB_not_finished, 0, 4);
    form->addWidget(DBE_sharh_darman, 1, 0, 1, 5);
    form->addWidget(DBMemo_tozihat, 2, 0, 1, 5);
    v->addLayout(form);
    middle->addWidget(visits, 3);

    // The patient's general note and the commands.
    auto* notes = new QGroupBox(this);
    notes->setObjectName("Panel_Tozihat");
    auto* n = new QVBoxLayout(notes);
    DBM_tozihat_checkup = new QPlainTextEdit(notes);
    DBM_tozihat_checkup->setObjectName("DBM_tozihat_checkup");
    DBM_tozihat_checkup->setToolTip(QStringLiteral("توضیح کلی"));
    n->addWidget(DBM_tozihat_checkup, 1);
    auto* commands = new QGridLayout;
    auto* editButton = button(notes, "BB_Edit", QStringLiteral("ویرایش"), QStringLiteral("ويرايش (F7)"));
    BB_Save = button(notes, "BB_Save", QStringLiteral("ذخیره"), QStringLiteral("ذخيره (F8)"));
    BB_Save->setEnabled(false);
    auto* exam = button(notes, "BB_Examination", QStringLiteral("Examination"));
    auto* medicine = button(notes, "BitBtn1", QStringLiteral("Medicine"));
    auto* picture = button(notes, "BB_Picture", QStringLiteral("Picture"));
    auto* pen = button(notes, "BB_light_pen", QStringLiteral("light pen"));
    auto* folder = button(notes, "BB_Folder_Image", QStringLiteral("..."), QStringLiteral("Show MyCam Folder"));
    DBE_checkup_font_size = new display::DigitSpinBox(notes);
    DBE_checkup_font_size->setObjectName("DBE_checkup_font_size");
    DBE_checkup_font_size->setToolTip(QStringLiteral("Font Size"));
    // Sizes 1 to 10 can be entered and stored, but Set_Font_Size_Checkup does not apply them.
    DBE_checkup_font_size->setRange(1, 72);
    commands->addWidget(editButton, 0, 0);
    commands->addWidget(BB_Save, 0, 1);
    commands->addWidget(exam, 1, 0);
    commands->addWidget(medicine, 1, 1);
    commands->addWidget(picture, 2, 0);
    commands->addWidget(pen, 2, 1);
    commands->addWidget(folder, 3, 0);
    commands->addWidget(DBE_checkup_font_size, 3, 1);
    n->addLayout(commands);
    middle->addWidget(notes, 2);

    // The day: waiting and seen patients and the three counters.
    auto* day = new QGroupBox(this);
    day->setObjectName("Panel_Emroz");
    auto* d = new QVBoxLayout(day);
    m_waitingGrid = grid(day, "DBG_Entezar", {QStringLiteral("کد"), QStringLiteral("نام")},
                         QStringLiteral("بیماران در حالت انتظار"));
    m_seenGrid = grid(day, "DBG_Visit_Shodeh", {QStringLiteral("کد"), QStringLiteral("نام")},
                      QStringLiteral("بیماران ویزیت شده"));
    d->addWidget(m_waitingGrid, 1);
    d->addWidget(m_seenGrid, 1);
    auto* counters = new QHBoxLayout;
    L_Tedad_Bimaran_Emroz = label(day, "L_Tedad_Bimaran_Emroz", QStringLiteral("کل بیماران"));
    L_BImaran_Visit_shodeh = label(day, "L_BImaran_Visit_shodeh", QStringLiteral("ویزیت شده"));
    L_Bimaran_Entezar = label(day, "L_Bimaran_Entezar", QStringLiteral("انتظار"));
    for (QLabel* l : {L_Tedad_Bimaran_Emroz, L_BImaran_Visit_shodeh, L_Bimaran_Entezar}) {
        counters->addWidget(new QLabel(l->toolTip() + ":", day));
        counters->addWidget(l);
    }
    d->addLayout(counters);
    middle->addWidget(day, 1);

    // The pop-up menu of every panel, with the keys of its commands.
    m_popup = new QMenu(this);
    m_popup->setObjectName("PopupMenu1");
    // Each action goes into the menu and also onto the desk itself; the second is what makes its
    // key work while the menu is closed. The shortcut context limits the key to focus within the
    // desk, so F8 in another window does not save here.
    auto action = [&](const QString& name, const QString& text, const QKeySequence& key) {
        QAction* a = m_popup->addAction(text);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    QAction* search = action("N_Search_Bimar", QStringLiteral("جستجوی بیمار"), QKeySequence(Qt::ALT | Qt::Key_S));
    QAction* details =
        action("N_Moshakhasat_Bimar", QStringLiteral("مشخصات کامل بیمار"), QKeySequence(Qt::ALT | Qt::Key_B));
    QAction* editAction = action("N_Edit", QStringLiteral("ویرایش"), QKeySequence(Qt::Key_F7));
    QAction* saveAction = action("N_Save", QStringLiteral("ذخیره"), QKeySequence(Qt::Key_F8));
    for (QWidget* panel : {static_cast<QWidget*>(header), static_cast<QWidget*>(visits),
                           static_cast<QWidget*>(notes), static_cast<QWidget*>(day)}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this, panel](const QPoint& p) { m_popup->exec(panel->mapToGlobal(p)); });
    }

    connect(search, &QAction::triggered, this, &TF_checkup::pick);
    connect(find, &QPushButton::clicked, this, &TF_checkup::pick);
    connect(E_Code_Bimar, &QLineEdit::returnPressed, this, [this] {
        // A typed code does nothing here; an empty box asks for a patient.
        if (E_Code_Bimar->text().trimmed().isEmpty()) pick();
    });
    auto showRecord = [this] {
        m_state.Code_Bimar_Entekhabi = m_shown;
        checkupDeskHooks().showPatientRecord(m_state, this, m_shown);
    };
    connect(record, &QPushButton::clicked, this, showRecord);
    connect(details, &QAction::triggered, this, showRecord);
    connect(refresh, &QPushButton::clicked, this, [this] {
        showHeader();
        refreshDay();
    });
    connect(editButton, &QPushButton::clicked, this, &TF_checkup::edit);
    connect(editAction, &QAction::triggered, this, &TF_checkup::edit);
    connect(BB_Save, &QPushButton::clicked, this, &TF_checkup::save);
    connect(saveAction, &QAction::triggered, this, &TF_checkup::save);
    connect(hadese, &QPushButton::clicked, this, [this] { openList("TF_hadese"); });
    connect(natije, &QPushButton::clicked, this, [this] { openList("TF_natije_morajeh"); });
    connect(exam, &QPushButton::clicked, this, [this] { openWithRight(clinical::Examination, "ab_view_Examination"); });
    connect(medicine, &QPushButton::clicked, this,
            [this] { openWithRight(clinical::MedicationLists, "ab_view_Examination"); });
    connect(picture, &QPushButton::clicked, this, [this] { openWithRight(clinical::ImageBank, "ab_view_image"); });
    connect(pen, &QPushButton::clicked, this, &TF_checkup::openLightPen);
    connect(folder, &QPushButton::clicked, this, &TF_checkup::startCamera);
    connect(m_waitingGrid, &QTableWidget::cellDoubleClicked, this, [this] { chooseFromDayList(m_waitingGrid); });
    connect(m_seenGrid, &QTableWidget::cellDoubleClicked, this, [this] { chooseFromDayList(m_seenGrid); });
    // Fires for keys as well as the mouse, so the fields follow the cursor; Show_Bimar_Checkup
    // blocks it while it refills the grid.
    connect(m_visitGrid, &QTableWidget::currentCellChanged, this, [this] { showCurrentVisit(); });
    // Emitted on Enter and when the box loses focus, so stepping through sizes does not write each
    // one.
    connect(DBE_checkup_font_size, &QSpinBox::editingFinished, this, &TF_checkup::fontSizeLeft);
    setEditing(false);
}

// Runs at opening and after openList returns. Names sort first and codes break ties, so equal
// names keep a steady order.
void TF_checkup::fillLookups() {
    fillCombo(DBLCB_name_hadese, codeNames(m_db, "hadese", "code_hadese", "name_hadese", {}, "name_hadese, code_hadese"));
    fillCombo(DBLCB_name_natije_morajeh, codeNames(m_db, "natije_morajeh", "code_natije_morajeh", "name_natije_morajeh",
                                                   {}, "name_natije_morajeh, code_natije_morajeh"));
}

void TF_checkup::Refresh_Morajeat_Checkup(const QString& date) {
    const auto lists = dayLists(m_db, date, m_state.restriction("restricted_code_pezeshk"));
    // A date that is not ten characters long leaves the lists and counters as they were.
    if (!lists) return;
    fillDayGrid(m_waitingGrid, lists->waiting);
    fillDayGrid(m_seenGrid, lists->seen);
    // The cursor rests on the waiting patient admitted last.
    if (!lists->waiting.empty()) m_waitingGrid->setCurrentCell(int(lists->waiting.size()) - 1, 0);
    if (!lists->seen.empty()) m_seenGrid->setCurrentCell(0, 0);
    // The three numbers need not add up: with 3 waiting and 2 seen, all is 4 when one patient is
    // in both lists.
    L_Bimaran_Entezar->setText(QString::number(lists->waiting.size()));
    L_BImaran_Visit_shodeh->setText(QString::number(lists->seen.size()));
    L_Tedad_Bimaran_Emroz->setText(QString::number(lists->all));
}

void TF_checkup::refreshDay() { Refresh_Morajeat_Checkup(m_state.Program_Tarikh.trimmed()); }

// Reads the patient's rows from the database again at each call. Grid row i must stay m_visits[i],
// because currentVisit finds the row by index; hence both are replaced together and the grid must
// not be sorted alone.
void TF_checkup::Show_Bimar_Checkup(qint64 code) {
    if (code == 0) return;
    m_visits = visitRows(m_db, code);
    // Changing the rows can move the current cell. With signals on, showCurrentVisit could run
    // against a half-filled grid; the one call at the end takes the place of those.
    m_visitGrid->blockSignals(true);
    m_visitGrid->setRowCount(int(m_visits.size()));
    for (int i = 0; i < int(m_visits.size()); ++i) {
        const VisitRow& r = m_visits[i];
        m_visitGrid->setItem(i, 0, new QTableWidgetItem(r.tarikh));
        m_visitGrid->setItem(i, 1, new QTableWidgetItem(r.name_hadese));
        m_visitGrid->setItem(i, 2, new QTableWidgetItem(r.name_natije_morajeh));
        m_visitGrid->setItem(i, 3, new QTableWidgetItem(r.name_darman));
    }
    // Rows come oldest first, so with 5 visits the cursor goes to row 4, the latest.
    if (!m_visits.empty()) m_visitGrid->setCurrentCell(int(m_visits.size()) - 1, 0);
    m_visitGrid->blockSignals(false);
    L_Tedad_Moyaneh_Bimar->setText(QString::number(m_visits.size()));
    m_shown = code;
    showHeader();
    // Called even without visits, when it empties the fields left from the previous patient.
    showCurrentVisit();
}

// m_patient is the read copy that save passes to saveDesk, so its row_version and the note in the
// box belong together. For a code without a bimaran row it becomes empty: the labels and the note
// clear, the message is shown, and edit will refuse.
void TF_checkup::showHeader() {
    if (m_shown == 0) return;
    m_patient = patientHeader(m_db, m_shown);
    const PatientHeader p = m_patient.value_or(PatientHeader{});
    E_Code_Bimar->setText(QString::number(m_shown));
    m_name->setText(p.name);
    m_insurer->setText(p.insurer);
    m_marital->setText(p.marital);
    m_tavalod->setText(p.tavalod);
    m_tarikhTahol->setText(p.tarikh_tahol);
    m_sen->setText(p.sen.isEmpty() ? QString() : p.sen + QStringLiteral(" ساله"));
    DBM_tozihat_checkup->setPlainText(p.note);
    if (!m_patient) clinical::tell(this, NotInPatientList);
}

// The pointer goes into m_visits and is good only until Show_Bimar_Checkup replaces that vector.
// Null when there is no current row.
const VisitRow* TF_checkup::currentVisit() const {
    const int r = m_visitGrid->currentRow();
    return r >= 0 && r < int(m_visits.size()) ? &m_visits[r] : nullptr;
}

void TF_checkup::showCurrentVisit() {
    const VisitRow* v = currentVisit();
    // A default row is used when there is none: codes of 0 choose the blank entries, the texts are
    // empty and the mark is off.
    const VisitRow none;
    const VisitRow& r = v ? *v : none;
    selectCode(DBLCB_name_hadese, r.code_hadese);
    selectCode(DBLCB_name_natije_morajeh, r.code_natije_morajeh);
    DBE_sharh_darman->setText(r.sharh_darman);
    DBMemo_tozihat->setPlainText(r.tozihat);
    DBCB_not_finished->setChecked(r.seen);
    m_visitDate->setText(r.tarikh);
}

void TF_checkup::chooseFromDayList(QTableWidget* g) {
    m_state.Code_Bimar_Entekhabi = dayGridPatient(g);
    if (m_state.Code_Bimar_Entekhabi != 0) Show_Bimar_Checkup(m_state.Code_Bimar_Entekhabi);
}

// The shared selection is cleared before the search, and a result of 0 leaves the desk on its
// present patient.
void TF_checkup::pick() {
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = checkupDeskHooks().pickPatient(m_state, this);
    if (code != 0) {
        E_Code_Bimar->setText(QString::number(code));
        Show_Bimar_Checkup(code);
    }
    E_Code_Bimar->setFocus();
}

// The one switch between looking and editing: m_editing and the widgets change together here. The
// two notes turn read-only instead of disabled, so long texts can still be scrolled and copied
// while locked.
void TF_checkup::setEditing(bool on) {
    m_editing = on;
    BB_Save->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(DBLCB_name_hadese), static_cast<QWidget*>(DBLCB_name_natije_morajeh),
                       static_cast<QWidget*>(DBE_sharh_darman), static_cast<QWidget*>(DBCB_not_finished)})
        w->setEnabled(on);
    DBMemo_tozihat->setReadOnly(!on);
    DBM_tozihat_checkup->setReadOnly(!on);
    // The row being edited stays the current one until it is saved.
    m_visitGrid->setEnabled(!on);
}

void TF_checkup::edit() {
    // F7 and its button work as a toggle: pressed again during an edit, they save.
    if (m_editing) {
        save();
        return;
    }
    const QString refusal = editRefusal(m_state, currentVisit());
    if (!refusal.isEmpty()) {
        clinical::tell(this, refusal);
        return;
    }
    // saveDesk writes the patient row too, so an edit without a loaded header could not be saved.
    if (!m_patient) {
        clinical::tell(this, NotInPatientList);
        return;
    }
    setEditing(true);
}

// Writes the edit, then locks the fields and reads everything again, after a successful save and
// after a stale row alike.
void TF_checkup::save() {
    // BB_Save is disabled while locked, but the F8 action is not, so it is stopped here.
    if (!m_editing) return;
    const VisitRow* read = currentVisit();
    // Copied now because Show_Bimar_Checkup below replaces m_visits, after which read must not be
    // used.
    const qint64 edited = read ? read->code_morajeh : 0;
    if (read && m_patient) {
        VisitEdit e;
        e.code_hadese = DBLCB_name_hadese->currentData().toLongLong();
        e.code_natije_morajeh = DBLCB_name_natije_morajeh->currentData().toLongLong();
        e.seen = DBCB_not_finished->isChecked();
        e.sharh_darman = DBE_sharh_darman->text();
        e.tozihat = DBMemo_tozihat->toPlainText();
        try {
            saveDesk(m_db, m_state, *read, e, *m_patient, DBM_tozihat_checkup->toPlainText());
        } catch (const StaleRowError&) {
            // Someone else saved first, so nothing was written. The reload below then shows the
            // stored values in place of what was typed.
            clinical::tell(this, rowversion::staleMessage());
        }
    }
    setEditing(false);
    // Brings the present row versions; a second save under the old ones would be refused as stale.
    Show_Bimar_Checkup(m_shown);
    // The desk stays on the visit row just saved.
    for (int i = 0; i < int(m_visits.size()); ++i)
        if (edited != 0 && m_visits[i].code_morajeh == edited) {
            m_visitGrid->setCurrentCell(i, 0);
            break;
        }
    // The completion mark may have moved the patient from one list to the other.
    refreshDay();
}

void TF_checkup::openWithRight(const clinical::ClinicalWindow& w, const char* right) {
    if (!m_state.right(QString::fromLatin1(right))) {
        clinical::tell(this, NoRight);
        return;
    }
    checkupDeskHooks().openClinical(w, m_state, this, m_shown);
}

void TF_checkup::openLightPen() { checkupDeskHooks().openClinical(clinical::RecordSheets, m_state, this, m_shown); }

void TF_checkup::startCamera() {
    // The camera takes the patient and the name the desk shows.
    m_state.Code_Bimar_Entekhabi = m_shown;
    if (m_patient) m_state.Name_Bimar_Entekhabi = m_patient->name;
    if (!m_state.right("ab_view_image")) {
        clinical::tell(this, NoRight);
        return;
    }
    if (m_shown == 0) {
        clinical::tell(this, ChoosePatient);
        return;
    }
    QString message;
    // False with no text needs no message; with a text, it is the reason to show.
    if (!checkupDeskHooks().startCamera(m_db, m_state, m_shown, &message) && !message.isEmpty())
        clinical::tell(this, message);
}

void TF_checkup::openList(const QString& windowClass) {
    checkupDeskHooks().openList(m_state, this, windowClass);
    // The hook is expected to return once the list is closed; only then do the boxes pick up new
    // or renamed entries.
    fillLookups();
    // The grid's names follow the list; a row being edited keeps what the doctor chose.
    if (!m_editing && m_shown != 0) {
        // Reloading puts the cursor on the last visit. With row 0 of 3 chosen it would jump to row
        // 2, so the row is kept and set again if it still exists.
        const int row = m_visitGrid->currentRow();
        Show_Bimar_Checkup(m_shown);
        if (row >= 0 && row < m_visitGrid->rowCount()) m_visitGrid->setCurrentCell(row, 0);
    }
}

void TF_checkup::Set_Font_Size_Checkup(int size) {
    if (!fontSizeApplies(size)) return;
    for (QPlainTextEdit* e : {DBM_tozihat_checkup, DBMemo_tozihat}) {
        QFont f = e->font();
        f.setPointSize(size);
        e->setFont(f);
    }
}

void TF_checkup::fontSizeLeft() {
    const int size = DBE_checkup_font_size->value();
    // Compared with the stored value first, so leaving the box unchanged writes nothing.
    if (size != checkupFontSize(m_db)) setCheckupFontSize(m_db, size);
    Set_Font_Size_Checkup(size);
}

bool TF_checkup::eventFilter(QObject* o, QEvent* e) {
    // Returning true ends the event here, so the box does not also select the text under the
    // mouse.
    if (o == E_Code_Bimar && e->type() == QEvent::MouseButtonDblClick) {
        pick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TF_checkup::closeEvent(QCloseEvent* e) {
    // Closing does not ask: an open edit is saved as it stands. If the row is stale, the message
    // appears and the window closes anyway.
    if (m_editing) save();
    // Covers a size whose editingFinished has not arrived before the close.
    if (DBE_checkup_font_size->value() != checkupFontSize(m_db)) setCheckupFontSize(m_db, DBE_checkup_font_size->value());
    QWidget::closeEvent(e);
}

}  // namespace clinic::patients::checkup
