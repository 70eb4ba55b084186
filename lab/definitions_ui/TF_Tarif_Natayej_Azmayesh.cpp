/*
 * Lists the normal-range definitions of one test row and edits one of them at a time in a set of
 * boxes. A number that is typed, picked or handed over in the shared state ends up in
 * Load_Normal_Azmayesh, which refills m_rows and the grid under one common index; showCurrent then
 * copies the current row into the boxes. add and edit prepare m_edit and turn m_editing on, save
 * builds the record from m_edit and the boxes, writes it and reloads, and cancel shows the stored
 * row again.
 */
#include "lab/definitions_ui/TF_Tarif_Natayej_Azmayesh.h"
#include "core/text/TypedNumber.h"
#include "core/display/NumberDirection.h"
#include "core/errors/InputError.h"
#include "core/lookup/LookupCombo.h"
#include "core/state/AppState.h"
#include "lab/definitions/TestNames.h"
#include "lab/prompts_ui/Prompts.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::lab {

using namespace lab::definitions;

namespace {
const QString kCaption = QStringLiteral("تعريف نتايج نرمال آزمايشات  بر اساس شماره ردیف کد بیمه ۱۰");
const QString kEmptyRadif = QStringLiteral(". رديف خالي مي باشد ");
const QString kNoDefinition = QStringLiteral(" .  هيچ تعريفي موجود نيست  ");
const QString kNoGroup = QStringLiteral(". لطفا") + QChar('"') + QStringLiteral(" جنسيت و وضعيت را مشخص نمائيد ");
const QString kAskAdd = QStringLiteral("  آيا مورد جديد اضافه شود ؟  ");

QLineEdit* box(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}
}  // namespace

TF_Tarif_Natayej_Azmayesh::TF_Tarif_Natayej_Azmayesh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Tarif_Natayej_Azmayesh");
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    // The panels window runs this dialog as a local variable, so Qt must not delete it when it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The names are read once, so a test renamed while the window is open keeps its old name here.
    m_names = testNames(m_db);

    auto* top = new QHBoxLayout;
    BitBtn_Select_Azmayesh = new QPushButton(QStringLiteral("انتخاب آزمايش :"), this);
    BitBtn_Select_Azmayesh->setObjectName("BitBtn_Select_Azmayesh");
    E_Radif = box(this, "E_Radif");
    CB_Zan_Ya_Mard = new QCheckBox(QStringLiteral("زن يا مرد"), this);
    CB_Zan_Ya_Mard->setObjectName("CB_Zan_Ya_Mard");
    CB_Zan_Bardar = new QCheckBox(QStringLiteral("زن بار دار"), this);
    CB_Zan_Bardar->setObjectName("CB_Zan_Bardar");
    DBLCB_Gens = new LookupCombo(m_db, "gens", "code_gens", "name_gens", {}, this);
    DBLCB_Gens->setObjectName("DBLCB_Gens");
    // The sex box starts at the settings row's sex; the choice is never written back.
    DBLCB_Gens->setCurrentIndex(std::max(0, DBLCB_Gens->findData(settingsSex(m_db))));
    top->addWidget(BitBtn_Select_Azmayesh);
    top->addWidget(E_Radif);
    top->addWidget(DBLCB_Gens);
    top->addWidget(CB_Zan_Ya_Mard);
    top->addWidget(CB_Zan_Bardar);

    L_Name_Azmayesh = new QLabel(this);
    L_Name_Azmayesh->setObjectName("L_Name_Azmayesh");

    auto* form = new QFormLayout;
    DBE_Low = box(this, "DBE_Low");
    DBE_High = box(this, "DBE_High");
    DBE_N_Min = box(this, "DBE_N_Min");
    DBE_N_Max = box(this, "DBE_N_Max");
    DBE_Sharh_Normal = box(this, "DBE_Sharh_Normal");
    DBE_Sharh_Normal->setMaxLength(250);
    DBLCB_Unit = new QComboBox(this);
    DBLCB_Unit->setObjectName("DBLCB_Unit");
    // Entry 0 carries a null value and stands for "no unit". save turns that null into an empty
    // optional, and the unit names collected in Load_Normal_Azmayesh start at entry 1 because of
    // it.
    DBLCB_Unit->addItem(QString(), QVariant());
    for (const Unit& u : units(m_db)) DBLCB_Unit->addItem(u.name, u.code);
    DBE_Natijeh_Pishfarz = box(this, "DBE_Natijeh_Pishfarz");
    DBE_Natijeh_Pishfarz->setMaxLength(50);
    form->addRow("Low", DBE_Low);
    form->addRow("High", DBE_High);
    form->addRow("Min", DBE_N_Min);
    form->addRow("Max", DBE_N_Max);
    form->addRow("Normal", DBE_Sharh_Normal);
    form->addRow("Unit", DBLCB_Unit);
    form->addRow("Def :", DBE_Natijeh_Pishfarz);

    DBG_Normal = new QTableWidget(this);
    DBG_Normal->setObjectName("DBG_Normal");
    DBG_Normal->setColumnCount(9);
    // The headings must stay in the order of the cells list in Load_Normal_Azmayesh, which fills
    // the columns by position.
    DBG_Normal->setHorizontalHeaderLabels({QStringLiteral("جنسيت"), QStringLiteral("باردار"), "Low", "High", "Min", "Max", "Unit",
                                           "Normal", "Def"});
    DBG_Normal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_Normal->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_Normal->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_Normal->verticalHeader()->hide();

    auto* buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so the call both creates the button and stores it.
    // With auto-default off, Enter on a focused button does not press it.
    auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(BitBtn_Add, "BitBtn_Add", QStringLiteral("جديد F5"));
    button(BitBtn_Delete, "BitBtn_Delete", QStringLiteral("حذف F6"));
    button(BitBtn_Edit, "BitBtn_Edit", QStringLiteral("ويرايش F7"));
    button(BitBtn_Save, "BitBtn_Save", QStringLiteral("ثبت F8"));
    button(BitBtn_Cancel, "BitBtn_Cancel", QStringLiteral("انصراف F9"));

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(L_Name_Azmayesh);
    main->addLayout(form);
    main->addLayout(buttons);
    main->addWidget(DBG_Normal, 1);

    connect(BitBtn_Select_Azmayesh, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::chooseTest);
    connect(CB_Zan_Ya_Mard, &QCheckBox::toggled, this, [this] { groupTicked(CB_Zan_Ya_Mard, CB_Zan_Bardar); });
    connect(CB_Zan_Bardar, &QCheckBox::toggled, this, [this] { groupTicked(CB_Zan_Bardar, CB_Zan_Ya_Mard); });
    connect(BitBtn_Add, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::add);
    connect(BitBtn_Delete, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::remove);
    connect(BitBtn_Edit, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::edit);
    connect(BitBtn_Save, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::save);
    connect(BitBtn_Cancel, &QPushButton::clicked, this, &TF_Tarif_Natayej_Azmayesh::cancel);
    // Outside edit mode the boxes follow the cursor; during an edit a cursor move must not
    // overwrite what is being typed.
    connect(DBG_Normal, &QTableWidget::currentCellChanged, this, [this] { if (!m_editing) showCurrent(); });
    for (QWidget* w : std::initializer_list<QWidget*>{E_Radif, DBE_Low, DBE_High, DBE_N_Min, DBE_N_Max, DBE_Sharh_Normal, DBLCB_Unit})
        w->installEventFilter(this);
    // Must come after all the boxes and buttons exist, since it switches nearly every one of them.
    setEditing(false);
    resize(820, 560);
}

// The handed-over row is loaded on the first show only, so hiding and showing the window again
// keeps the row the user went to. Zero or less means no row was handed over.
void TF_Tarif_Natayej_Azmayesh::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_shown) return;
    m_shown = true;
    const qint64 radif = m_state.lab.Child_Radif_Entekhabi;
    if (radif > 0) showRadif(radif);
}

// The number goes through E_Radif because save and remove reload by the text in that box, not by a
// remembered number.
void TF_Tarif_Natayej_Azmayesh::showRadif(qint64 radif) {
    E_Radif->setText(QString::number(radif));
    Load_Normal_Azmayesh(E_Radif->text());
}

// Blank text only gives a message and leaves the present list alone. Text that is no whole number
// empties the list instead: "abc" leaves ok false, so the name is blank, m_rows stays empty and
// the user is told there is no definition.
void TF_Tarif_Natayej_Azmayesh::Load_Normal_Azmayesh(const QString& radif) {
    const QString t = radif.trimmed();
    if (t.isEmpty()) { lab::prompts::tell(this, kEmptyRadif); return; }
    m_rows.clear();
    bool ok = false;
    const qint64 r = clinic::text::wholeNumber(t, &ok);
    // A row number that is not a whole number has no definitions.
    if (ok) m_rows = rangesOfTest(m_db, r);
    L_Name_Azmayesh->setText(ok ? m_names.value(r) : QString());
    // Going through zero rows drops the old cells and the old cursor before the new rows are laid
    // out.
    DBG_Normal->setRowCount(0);
    DBG_Normal->setRowCount(int(m_rows.size()));
    // Names come from the entries already in the two combo boxes, which saves a query per row. The
    // sex loop starts at 0, the unit loop at 1 to pass over the blank entry.
    QHash<qint64, QString> sexNames;
    for (int i = 0; i < DBLCB_Gens->count(); ++i) sexNames.insert(DBLCB_Gens->itemData(i).toLongLong(), DBLCB_Gens->itemText(i));
    QHash<qint64, QString> unitNames;
    for (int i = 1; i < DBLCB_Unit->count(); ++i) unitNames.insert(DBLCB_Unit->itemData(i).toLongLong(), DBLCB_Unit->itemText(i));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const NormalRange& n = m_rows[i];
        // A sex code without a name is shown as its number, while a unit code without a name gives
        // an empty cell.
        const QStringList cells = {sexNames.value(n.code_gens, QString::number(n.code_gens)), n.bardar ? "+" : "",
                                   limitText(n.low), limitText(n.high), limitText(n.nMin), limitText(n.nMax),
                                   n.code_unit ? unitNames.value(*n.code_unit) : QString(),
                                   display::leftToRightText(n.sharh_normal), n.natijeh_pishfarz};
        for (int c = 0; c < cells.size(); ++c) DBG_Normal->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (m_rows.empty()) lab::prompts::tell(this, kNoDefinition);
    else DBG_Normal->setCurrentCell(0, 0);
    // Called outright because the cursor signal cannot be relied on: an empty list sets no cell,
    // and save blocks the grid's signals while it reloads.
    showCurrent();
    E_Radif->setFocus();
}

// Null when no row is current or the index lies outside m_rows. The pointer goes straight into
// m_rows, so it is good only until that vector is refilled or a row is erased.
const NormalRange* TF_Tarif_Natayej_Azmayesh::current() const {
    const int i = DBG_Normal->currentRow();
    return i >= 0 && i < int(m_rows.size()) ? &m_rows[i] : nullptr;
}

// With no current row a default NormalRange is shown, so the boxes do not keep the values of the
// row shown before.
void TF_Tarif_Natayej_Azmayesh::showCurrent() {
    const NormalRange empty;
    const NormalRange& n = current() ? *current() : empty;
    DBE_Low->setText(limitText(n.low));
    DBE_High->setText(limitText(n.high));
    DBE_N_Min->setText(limitText(n.nMin));
    DBE_N_Max->setText(limitText(n.nMax));
    DBE_Sharh_Normal->setText(n.sharh_normal);
    // findData gives -1 for a code that is not in the list, and max(0, -1) turns that into entry
    // 0, the blank unit.
    DBLCB_Unit->setCurrentIndex(n.code_unit ? std::max(0, DBLCB_Unit->findData(*n.code_unit)) : 0);
    DBE_Natijeh_Pishfarz->setText(n.natijeh_pishfarz);
}

// Keeps m_editing and the widgets in step, so edit mode should be changed only through here. The
// text boxes become read-only and can still be focused and copied from; a combo box has no such
// mode and is disabled. Disabling the grid keeps the mouse and keyboard from moving the cursor off
// the row being edited.
void TF_Tarif_Natayej_Azmayesh::setEditing(bool on) {
    m_editing = on;
    for (QLineEdit* e : {DBE_Low, DBE_High, DBE_N_Min, DBE_N_Max, DBE_Sharh_Normal, DBE_Natijeh_Pishfarz}) e->setReadOnly(!on);
    DBLCB_Unit->setEnabled(on);
    BitBtn_Save->setEnabled(on);
    BitBtn_Cancel->setEnabled(on);
    BitBtn_Add->setEnabled(!on);
    BitBtn_Edit->setEnabled(!on);
    BitBtn_Delete->setEnabled(!on);
    DBG_Normal->setEnabled(!on);
}

// The picker is steered through the shared state: the department and the flag are set before pick,
// and the flag is set to true again afterwards. The result also comes back there, so whatever
// positive row the state holds after pick is loaded.
void TF_Tarif_Natayej_Azmayesh::chooseTest() {
    m_state.reception.Code_Bakhsh_Entekhabi = labDepartment(m_db);
    m_state.Select_Darman_Ba_Pezeshk = false;
    reception::picker::TF_Select_Darman::pick(m_state, this);
    m_state.Select_Darman_Ba_Pezeshk = true;
    const qint64 radif = m_state.lab.Child_Radif_Entekhabi;
    if (radif > 0) showRadif(radif);
}

// The two ticks and the sex box are three ways to name one patient group, so a tick switches the
// other two off. When it is removed both are enabled again, with the sex box still at entry 0,
// where the tick had put it.
void TF_Tarif_Natayej_Azmayesh::groupTicked(QCheckBox* ticked, QCheckBox* other) {
    const bool on = ticked->isChecked();
    if (on) {
        // Without the blocker, unticking the other box would run groupTicked again with the roles
        // swapped, in the middle of this call.
        QSignalBlocker b(other);
        other->setChecked(false);
        DBLCB_Gens->setCurrentIndex(0);   // the chosen sex becomes 0
    }
    other->setEnabled(!on);
    DBLCB_Gens->setEnabled(!on);
}

// A patient group must be chosen before a definition can be started. m_edit is reset to a blank
// record so that nothing of an earlier edit gets into the new one; the boxes are cleared because
// they still show the current row.
void TF_Tarif_Natayej_Azmayesh::add() {
    const GroupChoice g{CB_Zan_Ya_Mard->isChecked(), CB_Zan_Bardar->isChecked(), DBLCB_Gens->currentData().toLongLong()};
    if (!g.chosen()) { lab::prompts::tell(this, kNoGroup); return; }
    if (!lab::prompts::ask(this, kAskAdd)) return;
    m_edit = NormalRange{};
    setEditing(true);
    for (QLineEdit* e : {DBE_Low, DBE_High, DBE_N_Min, DBE_N_Max, DBE_Sharh_Normal, DBE_Natijeh_Pishfarz}) e->clear();
    DBLCB_Unit->setCurrentIndex(0);
    DBE_Low->setFocus();
}

// Takes a copy of the whole record, so the fields that have no box, such as the id, are still
// there when save builds on it.
void TF_Tarif_Natayej_Azmayesh::edit() {
    if (!current()) return;
    m_edit = *current();
    setEditing(true);
    DBE_Low->setFocus();
}

void TF_Tarif_Natayej_Azmayesh::save() {
    if (!m_editing) return;
    // The boxes are read into a copy, so when one limit cannot be read m_edit is left as it was
    // and the user can correct the text and save again.
    NormalRange r = m_edit;
    try {
        r.radif = radifFromText(E_Radif->text());
        r.low = limitFromText(DBE_Low->text(), "Low");
        r.high = limitFromText(DBE_High->text(), "High");
        r.nMin = limitFromText(DBE_N_Min->text(), "N_Min");
        r.nMax = limitFromText(DBE_N_Max->text(), "N_Max");
    } catch (const InputError& e) {
        // Nothing is written; the row stays in edit for the user to correct.
        lab::prompts::tell(this, e.message());
        return;
    }
    r.sharh_normal = DBE_Sharh_Normal->text();
    r.code_unit = DBLCB_Unit->currentData().isNull() ? std::nullopt : std::optional<qint64>(DBLCB_Unit->currentData().toLongLong());
    r.natijeh_pishfarz = DBE_Natijeh_Pishfarz->text();
    // The group is taken from the ticks and the sex box as they stand now, not as they were when
    // add checked them.
    GroupChoice{CB_Zan_Ya_Mard->isChecked(), CB_Zan_Bardar->isChecked(), DBLCB_Gens->currentData().toLongLong()}.applyTo(r);
    const auto reload = [&] {
        setEditing(false);
        Load_Normal_Azmayesh(E_Radif->text());
    };
    if (!lab::prompts::written(this, [&] { saveRange(m_db, r); }, reload)) return;
    setEditing(false);
    // Keeps the cursor moves below from running showCurrent once for each step; it is called a
    // single time at the end. The grid itself still fills, since the blocker silences only the
    // table widget's own signals.
    const QSignalBlocker quiet(DBG_Normal);
    // A definition saved without a row number belongs to no test that could be listed, so the list
    // is emptied; loading with a blank box would only give the message and leave the old rows.
    if (r.radif.isNull()) { m_rows.clear(); DBG_Normal->setRowCount(0); showCurrent(); }
    else Load_Normal_Azmayesh(E_Radif->text());
    // The row is found again by id because its place in the reloaded list may differ. If no id
    // matches, the cursor stays where the load put it, on the first row.
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[i].id == r.id) DBG_Normal->setCurrentCell(i, 0);
    showCurrent();
    E_Radif->setFocus();
}

// Nothing typed has reached m_rows, so showing the current row again is enough to undo it.
void TF_Tarif_Natayej_Azmayesh::cancel() {
    setEditing(false);
    showCurrent();
}

// n points into m_rows, so it must not be used after the reload or the erase below. Both end its
// life.
void TF_Tarif_Natayej_Azmayesh::remove() {
    const NormalRange* n = current();
    if (!n || m_editing) return;
    // Result entry reads these rows for every result: a slip of a key must not lose one.
    if (!lab::prompts::askDeleteRow(this)) return;
    if (!lab::prompts::written(this, [&] { deleteRange(m_db, *n); }, [&] { Load_Normal_Azmayesh(E_Radif->text()); })) return;
    const int row = DBG_Normal->currentRow();
    // The vector and the grid lose the same index and so stay parallel. In between they differ by
    // one: with rows 0 to 2 and row 1 going, a cursor passing over row 2 finds only two entries,
    // and current() returns null. The last showCurrent sets the boxes right once both agree.
    m_rows.erase(m_rows.begin() + row);
    DBG_Normal->removeRow(row);
    showCurrent();
}

// Enter walks the boxes in the order Low, High, Min, Max, Normal, Unit, and on the unit it saves
// if an edit is open. Returning true uses the key up, so it does not go on to the box or the
// dialog.
bool TF_Tarif_Natayej_Azmayesh::eventFilter(QObject* o, QEvent* e) {
    if (!lab::prompts::isEnterKey(e)) return QDialog::eventFilter(o, e);
    if (o == E_Radif) Load_Normal_Azmayesh(E_Radif->text());
    else if (o == DBE_Low) DBE_High->setFocus();
    else if (o == DBE_High) DBE_N_Min->setFocus();
    else if (o == DBE_N_Min) DBE_N_Max->setFocus();
    else if (o == DBE_N_Max) DBE_Sharh_Normal->setFocus();
    else if (o == DBE_Sharh_Normal) DBLCB_Unit->setFocus();
    else if (o == DBLCB_Unit) {
        if (m_editing) save();
        E_Radif->setFocus();
    } else return QDialog::eventFilter(o, e);
    return true;
}

// The function keys call the methods directly and not through the buttons, so a disabled button
// does not stop them; save and remove test m_editing themselves.
void TF_Tarif_Natayej_Azmayesh::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F5: add(); return;
    case Qt::Key_F6: remove(); return;
    case Qt::Key_F7: edit(); return;
    case Qt::Key_F8: save(); return;
    case Qt::Key_F9: cancel(); return;
    case Qt::Key_Escape: reject(); return;
    // Left to QDialog, Enter would press the default button, and BitBtn_Select_Azmayesh still has
    // the auto-default that a push button gets inside a dialog.
    case Qt::Key_Return:
    case Qt::Key_Enter: return;   // Enter never closes the window
    default: QDialog::keyPressEvent(e);
    }
}

}  // namespace clinic::lab
