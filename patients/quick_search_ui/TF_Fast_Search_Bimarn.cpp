/*
 * A dialog that finds a patient by a few boxes, registers a new one in short form when needed, and
 * hands the choice back through AppState. The constructor builds the widgets, fills the boxes from
 * the caller's inputs and runs the first search before the window is shown. Searches end in
 * showFilter or showRows, which fill m_model; the current row's patient code is kept in m_list.
 * Registration runs through registerWith from the button, the search and the Enter key. Whichever
 * way the window closes, done turns the kept code into the result that quickSearchPatient reads.
 */
#include "patients/quick_search_ui/TF_Fast_Search_Bimarn.h"
#include "core/display/SelectGridRow.h"
#include "core/display/ShownListRow.h"
#include "core/display/BoxColours.h"
#include "core/display/GridLayoutFile.h"
#include "core/db/Database.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "patients/PatientColumns.h"
#include "patients/PatientListStatus.h"
#include "patients/entry/EntryRules.h"
#include "core/text/Digits.h"
#include "core/lookup/LookupCombo.h"
#include "patients/registry_ui/PatientListModel.h"
#include "patients/registry_ui/PatientWindows.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace clinic::patients {

using ui::selectGridRow;

using namespace patients;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
// Function-local statics: one replacement for each kind of dialog, shared by all windows of the
// process and empty until setDialogHooks fills it.
std::function<void(const QString&)>& informHook() { static std::function<void(const QString&)> f; return f; }
std::function<bool(const QString&)>& askHook() { static std::function<bool(const QString&)> f; return f; }
// Box, caption, and the patient column it is written to (whose width limits the box).
const char* kBoxes[][3] = {{"E_Name", "نام", "name"}, {"E_Famil", "نام خانوادگي", "famil"},
                           {"E_Pedar", "نام پدر", "pedar"}, {"E_Code_Meli", "کد ملی", "code_meli"},
                           {"E_Tavalod", "تاريخ تولد", "tavalod"}, {"E_Sh_Bimeh", "شماره بيمه", "sh_bimeh"},
                           {"E_Sh_kargozini", "شماره كارگزيني", "sh_kargozini"}, {"E_barcode", "باركد", "barcode"},
                           {"E_Mobil", "موبایل", "Mobil"}, {"E_Address", "آدرس", "address"},
                           {"E_Bimari_Khas", "بيماري خاص", "bimari_khas"}};
}  // namespace

// inform and ask look at the hooks at each call, so passing empty functions brings the real
// prompts back. The hooks outlive any window; what they capture must live as long.
void TF_Fast_Search_Bimarn::setDialogHooks(std::function<void(const QString&)> inform,
                                           std::function<bool(const QString&)> ask) {
    informHook() = std::move(inform);
    askHook() = std::move(ask);
}

void TF_Fast_Search_Bimarn::inform(const QString& t) {
    if (informHook()) informHook()(t);
    else prompting::tell(this, t, {.title = windowTitle()});
}

bool TF_Fast_Search_Bimarn::ask(const QString& t) {
    if (askHook()) return askHook()(t);
    return prompting::ask(this, t, {.title = windowTitle()});
}

TF_Fast_Search_Bimarn::TF_Fast_Search_Bimarn(AppState& state, const QuickSearchInputs& inputs, QWidget* parent)
    : QDialog(parent), m_state(state), m_inputs(inputs) {
    setObjectName("TF_Fast_Search_Bimarn");
    setWindowTitle(u("جستجوي و اضافه كردن سريع بيمار"));
    setLayoutDirection(Qt::RightToLeft);
    Database& db = *m_state.db;
    // Both belong to this run of the window. Taghir_Bimaran is read again in done, where a true
    // left from earlier would reread the patient list for nothing; the doctor row stays 0 unless
    // one is entered here.
    m_state.Taghir_Bimaran = false;
    m_state.Radif_Pezeshk_Entekhabi = 0;
    m_settings = loadQuickSettings(db);

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->setObjectName("Panel_Top");
    // Six caption and box pairs fit in a grid row. E_Address has i = 9, so it stands in row 1 with
    // its caption in column 6 and its box in column 7. Eleven boxes fill rows 0 and 1, which
    // leaves row 2 to the combos and buttons.
    int i = 0;
    for (const auto& b : kBoxes) {
        auto* e = new QLineEdit;
        e->setObjectName(b[0]);
        // No more than the column keeps: what is typed is what is stored.
        if (const Column* c = column(QString::fromLatin1(b[2])); c && c->width > 0) e->setMaxLength(c->width);
        m_boxes.insert(b[0], e);
        // The filter carries both the Enter road and the focus colours; a box without it would
        // have neither.
        e->installEventFilter(this);
        auto* label = new QLabel(u(b[1]));
        top->addWidget(label, i / 6, (i % 6) * 2);
        top->addWidget(e, i / 6, (i % 6) * 2 + 1);
        // The extra boxes are made even when the setting hides them, so looking up any name of
        // kBoxes in m_boxes gives a widget.
        const bool extra = QString(b[0]) == "E_Mobil" || QString(b[0]) == "E_Address" || QString(b[0]) == "E_Bimari_Khas";
        if (extra && !m_settings.Address_Mobil_Dar_Paziresh_Sari) { e->hide(); label->hide(); }
        ++i;
    }
    DBLCB_name_gens = new clinic::LookupCombo(db, "gens", "code_gens", "name_gens");
    DBLCB_name_gens->setObjectName("DBLCB_name_gens");
    DBLCB_name_gens->setCode(m_settings.code_gens);
    DBLCB_name_bimeh = new clinic::LookupCombo(db, "bimeha", "code_bimeh", "name_bimeh");
    DBLCB_name_bimeh->setObjectName("DBLCB_name_bimeh");
    DBLCB_name_bimeh->setCode(m_settings.code_bimeh);
    top->addWidget(new QLabel(u("جنسيت")), 2, 0);
    top->addWidget(DBLCB_name_gens, 2, 1);
    top->addWidget(new QLabel(u("بيمه")), 2, 2);
    top->addWidget(DBLCB_name_bimeh, 2, 3);
    for (QWidget* c : {static_cast<QWidget*>(DBLCB_name_gens), static_cast<QWidget*>(DBLCB_name_bimeh)})
        c->installEventFilter(this);
    E_Radif_Pezeshk = new QLineEdit;
    E_Radif_Pezeshk->setObjectName("E_Radif_Pezeshk");
    // Shown under the same setting that makes chooseAndClose stop at this box; the two must go
    // together, or the focus would be sent to a hidden box.
    E_Radif_Pezeshk->setVisible(m_settings.sabte_sarie_visit_pezeshk);
    E_Radif_Pezeshk->installEventFilter(this);
    top->addWidget(E_Radif_Pezeshk, 2, 4);
    auto* find = new QPushButton(u("جستجو"));
    find->setObjectName("BB_Find_Bimar");
    auto* save = new QPushButton(u("ذخیره"));
    save->setObjectName("BB_Save");
    save->setToolTip(u("ذخيره (F8)"));   // F8 is the pop-up's N1, which the button repeats
    auto* full = new QPushButton("...");
    full->setObjectName("B_List_Bimaran");
    full->setToolTip(u("مشخصات کامل بیمار"));
    top->addWidget(find, 2, 5);
    top->addWidget(save, 2, 6);
    top->addWidget(full, 2, 7);
    root->addLayout(top);

    m_model = new PatientListModel(db, {{"code_bimar", u("كد")}, {"name", u("نام")}, {"famil", u("نام خانوادگي")},
                                        {"pedar", u("نام پدر")}, {"sh_bimeh", u("شماره بيمه")},
                                        {"sh_kargozini", u("شماره كارگزيني")}, {"code_meli", u("کد ملی")},
                                        {"tel", u("تلفن")}, {"tarikh", u("ثبت")},
                                        {"tarikh_etebar_daftar", u("اعتبار دفتر")}, {"Mobil", u("موبایل")}},
                                   this);
    // No list before the first search. m_listOpen, set by showRows and showFilter, tells a search
    // without matches from no search at all.
    m_model->closeList();
    DBG_Bimaran = new QTableView;
    DBG_Bimaran->setObjectName("DBG_Bimaran");
    DBG_Bimaran->setModel(m_model);
    DBG_Bimaran->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Bimaran->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Set before sorting is enabled, because setSortingEnabled sorts at once by the header's
    // indicator; section -1 picks no column.
    DBG_Bimaran->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    DBG_Bimaran->setSortingEnabled(true);
    // The sorted title is bold (the model's), without the toolkit's arrow; a hand over the titles.
    DBG_Bimaran->horizontalHeader()->setSortIndicatorShown(false);
    // The table's own highlight would make every title bold while a row is current.
    DBG_Bimaran->horizontalHeader()->setHighlightSections(false);
    DBG_Bimaran->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    DBG_Bimaran->installEventFilter(this);
    root->addWidget(DBG_Bimaran, 1);
    resize(1000, 560);

    connect(find, &QPushButton::clicked, this, [this] { findPatient(); });
    connect(save, &QPushButton::clicked, this, [this] { registerPatient(); });
    connect(full, &QPushButton::clicked, this, &TF_Fast_Search_Bimarn::openFullForm);
    // The columns as this workstation last saved them (N5).
    display::restoreGridLayout(*DBG_Bimaran->horizontalHeader(), m_state.Program_Path, FastSearchGridLayout);
    // Hidden again after the restore, since a saved Qt header state carries the arrow's visibility
    // with it.
    DBG_Bimaran->horizontalHeader()->setSortIndicatorShown(false);
    // Must follow the layouts: it reaches the controls through findChildren, so a widget added
    // later would have no pop-up.
    buildPopup();
    connect(DBG_Bimaran, &QTableView::doubleClicked, this, [this] { chooseAndClose(); });
    // Connected after setModel, which gives the view a new selection model. The patient's code is
    // kept rather than the row number, because a sort moves rows while the code still names the
    // same person.
    connect(DBG_Bimaran->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return m_list.clearKey();
        if (const PatientRecord* r = m_model->record(i.row())) {
            m_list.setKey(r->code());
            setWindowTitle(u(" جستجو ثبت سریع ") + r->text("name") + " " + r->text("famil") + "  " + r->text("code_meli"));
        }
    });
    // A title sort reads the rows into the grid anew, which leaves no row current: the patient
    // the user was on stays current wherever the sort puts him, so closing hands back him.
    connect(m_model, &PatientListModel::sorted, this, [this] { ui::showListRow(DBG_Bimaran, m_list.land(listRows())); });
    // Search while typing, only with sabte_sarie_bimar and once both names hold text. Only the
    // family name starts it, so a later change to the first name alone leaves the list as it was.
    connect(m_boxes.value("E_Famil"), &QLineEdit::textChanged, this, [this] {
        if (!m_settings.sabte_sarie_bimar) return;
        const QuickBoxes b = boxes();
        if (b.name.trimmed().isEmpty() || b.famil.trimmed().isEmpty()) return;
        showFilter(typingFilter(*m_state.db, b, m_inputs));
    });
    {
        // The birth date puts in its slashes as the registry's date boxes do: a slash typed
        // where one was put in is the same slash, and only growth adds one, so "1365/04/12"
        // and "13650412" (Latin or Persian digits) give one date.
        QLineEdit* birth = m_boxes.value("E_Tavalod");
        // The text before the keystroke. QLineEdit emits textEdited ahead of textChanged, so the
        // edit handler still finds the old text here; text set by code emits textChanged alone and
        // is noted without getting slashes. Both lambdas outlive the constructor, hence the shared
        // pointer.
        auto last = std::make_shared<QString>(birth->text());
        connect(birth, &QLineEdit::textChanged, this, [last](const QString& t) { *last = t; });
        connect(birth, &QLineEdit::textEdited, this, [birth, last](const QString& t) {
            const QString before = *last;
            *last = t;
            if (const auto slashed = entry::withDateSlash(before, t)) {
                birth->setText(*slashed);
                birth->setCursorPosition(int(slashed->size()));
            }
        });
    }

    // Tab goes the road Enter goes.
    const std::vector<QWidget*> boxRoad = road();
    // Links each box to the next. Without this the combos, made after all the boxes, would come
    // last instead of after E_Code_Meli. Both widgets of a pair must already be in this window, so
    // the layouts come first.
    for (size_t k = 1; k < boxRoad.size(); ++k) setTabOrder(boxRoad[k - 1], boxRoad[k]);

    // Showing: the card text fills the boxes and the card search runs.
    const QuickBoxes primed = primedBoxes(m_inputs, m_settings);
    m_boxes.value("E_Code_Meli")->setText(primed.code_meli);
    m_boxes.value("E_Sh_kargozini")->setText(primed.sh_kargozini);
    m_boxes.value("E_barcode")->setText(primed.barcode);
    m_boxes.value("E_Sh_Bimeh")->setText(primed.sh_bimeh);
    if (hasPrimedSearch(m_inputs)) {
        showFilter(primedFilter(db, m_inputs));
        // Whether to ask depends on the number of rows found, so the card search runs first. A yes
        // updates the numbers and then repeats that search, so the grid shows the rows as they are
        // afterwards.
        if (offersInsuranceUpdate(m_inputs, size_t(m_model->rowCount())) && ask(insuranceUpdateQuestion()))
            updateInsuranceNumbers();
    }
    // The window is not shown yet, so no widget has the focus to ask about: the list found
    // decides where the caret starts.
    if (m_listOpen && m_model->rowCount() > 0) DBG_Bimaran->setFocus();
    else m_boxes.value("E_Name")->setFocus();
}

// The texts as typed, untrimmed; callers trim where it matters. With the extra boxes switched off
// their three fields stay unset, so nothing from a hidden box reaches a registration.
QuickBoxes TF_Fast_Search_Bimarn::boxes() const {
    QuickBoxes b;
    auto t = [this](const char* n) { return m_boxes.value(n)->text(); };
    b.name = t("E_Name"); b.famil = t("E_Famil"); b.pedar = t("E_Pedar"); b.code_meli = t("E_Code_Meli");
    b.tavalod = t("E_Tavalod"); b.sh_bimeh = t("E_Sh_Bimeh"); b.sh_kargozini = t("E_Sh_kargozini");
    b.barcode = t("E_barcode");
    if (m_settings.Address_Mobil_Dar_Paziresh_Sari) {
        b.mobil = t("E_Mobil"); b.address = t("E_Address"); b.bimari_khas = t("E_Bimari_Khas");
    }
    b.code_gens = DBLCB_name_gens->code();
    b.code_bimeh = DBLCB_name_bimeh->code();
    return b;
}

// For rows already read, such as likely duplicates or a patient just added. Selecting the first
// row sets the new key through currentRowChanged; with no rows the key stays empty, and closing
// then passes no patient.
void TF_Fast_Search_Bimarn::showRows(Rows rows) {
    m_list.clearKey();   // a new list: its first row, or none
    m_model->setRows(std::move(rows));
    m_listOpen = true;
    if (m_model->rowCount() > 0) selectGridRow(DBG_Bimaran, 0);
}

void TF_Fast_Search_Bimarn::showFilter(const PatientFilter& f) {
    // Read a page at a time as the grid scrolls: every match is there, however many.
    m_list.clearKey();
    m_model->setFilter(f);
    m_listOpen = true;
    if (m_model->rowCount() > 0) selectGridRow(DBG_Bimaran, 0);
}

// Search, and on no match go straight on to registration with the trimmed names. With matches the
// grid takes the focus, so the next Enter chooses the current row.
void TF_Fast_Search_Bimarn::findPatient() {
    const QuickBoxes b = boxes();
    if (!namesComplete(b)) {
        inform(namesMissingMessage());
        m_boxes.value("E_Name")->setFocus();
        return;
    }
    showFilter(namesFilter(*m_state.db, b, m_inputs));
    if (m_model->rowCount() == 0) {
        // Focus first, since registerWith may stop at a refusal or a question answered no; the
        // user is then back at the first box unless registerWith moved the focus itself.
        m_boxes.value("E_Name")->setFocus();
        registerWith(b.name.trimmed(), b.famil.trimmed(), b.pedar.trimmed());
    } else {
        DBG_Bimaran->setFocus();
    }
}

// Adds without searching first; a person already on file is still caught by the duplicate question
// in registerWith.
void TF_Fast_Search_Bimarn::registerPatient() {
    const QuickBoxes b = boxes();
    registerWith(b.name, b.famil, b.pedar);
}

// The checks run in order: the user's right, the national code, likely duplicates. Each can return
// with the window still open and before addBimarKholase is called. The three names are parameters
// because callers change them: findPatient trims them, and Enter in E_Famil gives "." as the
// father's name. The other values come from the boxes.
void TF_Fast_Search_Bimarn::registerWith(const QString& name, const QString& famil, const QString& pedar) {
    QuickBoxes b = boxes();
    b.name = name; b.famil = famil; b.pedar = pedar;
    if (!m_state.right("ab_insert_bimar_kholase")) {
        inform(u(".  عدم مجوز اضافه كردن بصورت خلاصه  "));
        return;
    }
    // As in the registry: a national code whose check digit is wrong is asked about.
    if (!entry::nationalCodeCheckOk(toLatinDigits(b.code_meli)) && !ask(entry::nationalCodeCheckQuestion())) {
        m_boxes.value("E_Code_Meli")->setFocus();
        return;
    }
    const auto dups = likelyDuplicates(*m_state.db, b);
    // A no puts the likely duplicates in the grid, so the user can choose one of them instead of
    // adding another.
    if (!dups.empty() && !ask(duplicateQuestion(dups))) {
        showRows(dups);
        return;
    }
    const QuickAddResult r = addBimarKholase(*m_state.db, m_state, b);
    // A refusal ends the registration, while the age message is only told and the new patient is
    // then shown.
    if (!r.refusal.isEmpty()) { inform(r.refusal); return; }
    if (!r.ageMessage.isEmpty()) inform(r.ageMessage);
    // Shows the new patient's list and makes its first row current, which gives done a key to hand
    // back.
    showRows(openingList(*m_state.db, r.code));
    DBG_Bimaran->setFocus();
    if (m_settings.sabte_sarie_visit_pezeshk) E_Radif_Pezeshk->setFocus();
    else chooseAndClose();
}

// With sabte_sarie_visit_pezeshk on, choosing a row only moves on to E_Radif_Pezeshk; the Enter
// there is handled in eventFilter, which reads the number and accepts. Without the setting the
// window closes at once.
void TF_Fast_Search_Bimarn::chooseAndClose() {
    if (m_settings.sabte_sarie_visit_pezeshk && !E_Radif_Pezeshk->hasFocus()) {
        E_Radif_Pezeshk->setFocus();
        return;
    }
    accept();
}

// Other widgets share the event filter; only line edits are coloured, the rest are left alone.
void TF_Fast_Search_Bimarn::paintOnFocus(QObject* o, bool in) {
    auto* e = qobject_cast<QLineEdit*>(o);
    if (!e) return;
    // White while typed in; left, sky blue, but the names and the birth date stay white while
    // they hold text (what the search and the registration take), and the doctor row silver.
    QColor colour = Qt::white;
    if (!in) {
        // So E_Name left with text stays white and left empty turns sky blue, while E_Sh_Bimeh
        // turns sky blue either way.
        static const QStringList keepWhite{"E_Name", "E_Famil", "E_Pedar", "E_Tavalod"};
        if (e == E_Radif_Pezeshk) colour = QColor(0xC0, 0xC0, 0xC0);
        else if (!(keepWhite.contains(e->objectName()) && !e->text().isEmpty())) colour = display::SkyBlue;
    }
    display::colourBox(e, colour);
}

// Sees the keys before the widget does, and returning true ends the event there. Focus changes and
// ordinary keys go on as usual; Enter and Escape are used up here, so Enter never reaches the
// dialog and its buttons.
bool TF_Fast_Search_Bimarn::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) paintOnFocus(o, e->type() == QEvent::FocusIn);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The mark is set before reject, because reject calls done, which reads it.
        if (k->key() == Qt::Key_Escape) { m_escape = true; reject(); return true; }
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return QDialog::eventFilter(o, e);
        if (o == DBG_Bimaran) { chooseAndClose(); return true; }
        if (o == E_Radif_Pezeshk) {
            try {
                // Input that readInteger refuses is told and the window stays open; accept runs
                // only after the number is stored.
                m_state.Radif_Pezeshk_Entekhabi = text::readInteger(E_Radif_Pezeshk->text(), u("رديف پزشك"), 0, {});
            } catch (const InputError& err) {
                inform(err.message());
                return true;
            }
            accept();
            return true;
        }
        const QString name = o->objectName();
        if (name == "E_Famil") {
            // With quick registration on, the typing search has already filled the list, so its
            // row count decides: no row registers at once with "." as the father's name, any row
            // leads to the grid. Otherwise Enter simply moves to the father's name.
            if (m_settings.sabte_sarie_bimar) {
                if (m_model->rowCount() == 0) {
                    m_boxes.value("E_Pedar")->setText(".");
                    registerWith(m_boxes.value("E_Name")->text().trimmed(), m_boxes.value("E_Famil")->text().trimmed(), ".");
                } else {
                    DBG_Bimaran->setFocus();
                }
            } else {
                m_boxes.value("E_Pedar")->setFocus();
            }
            return true;
        }
        // The last box of the road, which depends on whether the extra boxes are shown; Enter
        // there searches.
        if (name == "E_Bimari_Khas" || (name == "E_barcode" && !m_settings.Address_Mobil_Dar_Paziresh_Sari)) {
            findPatient();
            return true;
        }
        // The next box of the road: the widget next in Qt's chain may be a caption, which
        // would take the focus and swallow what is typed next.
        const std::vector<QWidget*> boxes = road();
        // For instance Enter in E_Name goes to E_Famil. A widget outside the road moves nothing,
        // but the key is still used up.
        const auto at = std::find(boxes.begin(), boxes.end(), o);
        if (at != boxes.end() && at + 1 != boxes.end()) (*(at + 1))->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// The one order behind both Tab and Enter. The extra boxes are left out while hidden, since focus
// sent to a hidden box would be lost to the user.
std::vector<QWidget*> TF_Fast_Search_Bimarn::road() const {
    std::vector<QWidget*> out;
    for (const char* n : {"E_Name", "E_Famil", "E_Pedar", "E_Code_Meli"}) out.push_back(m_boxes.value(n));
    out.push_back(DBLCB_name_gens);
    out.push_back(DBLCB_name_bimeh);
    for (const char* n : {"E_Tavalod", "E_Sh_Bimeh", "E_Sh_kargozini", "E_barcode"}) out.push_back(m_boxes.value(n));
    if (m_settings.Address_Mobil_Dar_Paziresh_Sari)
        for (const char* n : {"E_Mobil", "E_Address", "E_Bimari_Khas"}) out.push_back(m_boxes.value(n));
    return out;
}

// Takes keys from widgets without the filter, such as the buttons. Enter is dropped because
// QDialog would otherwise press its default button.
void TF_Fast_Search_Bimarn::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) { m_escape = true; reject(); return; }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(e);
}

// Accept, reject and the title bar's close all come through here, so the result is written in one
// place and before QDialog::done lets exec return.
void TF_Fast_Search_Bimarn::done(int r) {
    // The current row's patient, or nobody: never the first row in place of a row not chosen.
    const std::optional<qint64> key = m_list.key();
    // -1 stands for no key and for a patient no longer in the list; both hand over a null record.
    const int row = key ? m_model->rowOf(*key) : -1;
    quickHandBack(m_state, m_listOpen, row >= 0 ? m_model->record(row) : nullptr, m_escape);
    if (m_state.Taghir_Bimaran) rereadPatientList(*m_state.db, m_state);
    QDialog::done(r);
}

// Gives m_list both directions, code to row and row to code, so it can find its patient again
// after a sort without knowing the model.
ShownList::Rows TF_Fast_Search_Bimarn::listRows() {
    return {[this](qint64 code) { return m_model->rowOf(code); },
            [this](int row) { return m_model->codeAt(row); }};
}

// Runs modally. The result of exec is not looked at: what the closing left in the state is the
// answer, so a caller learns of a cancel only from there.
qint64 quickSearchPatient(AppState& state, QWidget* parent, const QuickSearchInputs& inputs) {
    TF_Fast_Search_Bimarn w(state, inputs, parent);
    w.exec();
    return state.Code_Bimar_Entekhabi;
}

}  // namespace clinic::patients
