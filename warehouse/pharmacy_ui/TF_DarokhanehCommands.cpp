// The pharmacy desk's commands and box steps: what each key, button and box does.
#include "warehouse/pharmacy/PharmacyLines.h"
#include "records/lookup/RecordLookups.h"
#include "warehouse/pharmacy/PharmacyPrints.h"
#include "warehouse/pharmacy/PharmacySearch.h"
#include "warehouse/pharmacy/PharmacyTexts.h"
#include "warehouse/pharmacy_ui/DeskPrompts.h"
#include "warehouse/pharmacy_ui/TF_Darokhaneh.h"
#include <QCloseEvent>
#include "core/app/OpenDesk.h"
#include "core/display/DateBox.h"
#include "core/display/ShownListRow.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/errors/ShowRefusals.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/lookup/LookupCombo.h"

#include <QCheckBox>
#include <algorithm>
#include <array>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace clinic::warehouse {

namespace t = warehouse::pharmacy::texts;

namespace {
QString amountText(const Money& m) { return m.toDisplayText(); }
QString amountText(const QVariant& v) { return Money::fromVariant(v).toDisplayText(); }
// A code, age or page typed into a header box; a text that is none is refused naming the box.
qint64 number(const QLineEdit* e, const QString& caption) {
    // The box's object name goes along with the text, so that an InputError raised here can name
    // the box it came from; postHeader uses that name to find the box and put the cursor in it.
    return clinic::text::readCode(e->text(), caption, 0, e->objectName());
}
// The same for a look-up as Enter leaves a box: a text that is no code finds nothing.
qint64 lookupCode(const QLineEdit* e) {
    try {
        // No caption and no box name are handed over, because the error is swallowed below: a text
        // that can't be read gives 0, which the callers look up like any other code.
        return clinic::text::readCode(e->text(), {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
// A count typed into the desk: a whole number a line can hold, never a fraction cut short.
std::optional<qint64> typedCount(const QString& typed) {
    // Empty, unreadable and negative texts all end as nullopt, so the callers need a single test.
    // "12" gives 12 and "-3" gives nullopt; 0 passes as a count.
    try {
        const std::optional<qint64> v = clinic::text::readCode(typed, {});
        if (v && *v >= 0) return v;
    } catch (const InputError&) {
    }
    return std::nullopt;
}
// Zero stands for "no code" throughout the sheet, so its box is shown empty and not with a 0 in
// it.
QString numberText(qint64 n) { return n == 0 ? QString() : QString::number(n); }
}  // namespace

// Runs a command that may be refused by an exception and hands over two callbacks: one shows a
// message on this window, the other brings the form back to the stored sheet. Commands passed here
// set a flag or a field as their last step, so the caller can tell afterwards whether they got
// through.
void TF_Darokhaneh::run(const std::function<void()>& command) {
    errors::runShowingRefusals(command, {[this](const QString& m) { warehouse::pharmacy::prompts::tell(this, m); },
                                         [this] {
                                             // A sheet with number 0 is not stored yet and can't
                                             // be read again, so what m_sheet holds is shown as it
                                             // is.
                                             if (m_sheet.code_noskheh != 0)
                                                 if (auto s = warehouse::pharmacy::loadSheet(m_db, m_sheet.code_noskheh)) m_sheet = *s;
                                             showSheet();
                                         },
                                         {}});
}

// Browsing also gives Adding here, so callers must know that a sheet is being changed: saveSheet
// tests changing() first, and the line entries test m_linesEditable.
warehouse::pharmacy::Mode TF_Darokhaneh::mode() const {
    return m_deskState == DeskState::Editing ? warehouse::pharmacy::Mode::Editing : warehouse::pharmacy::Mode::Adding;
}

// ---------------------------------------------------------------- showing

void TF_Darokhaneh::fillSheets(const Rows& rows) {
    // While m_filling is set, sheetChosen, lineCellChanged and amountLeft return at once, so
    // filling a grid or box by code isn't taken for the user's own change.
    m_filling = true;
    m_sheets->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 8; ++c) {
            const QString col = QString::fromLatin1(
                std::array<const char*, 8>{"code_noskheh", "tarikh", "code_bimar", "name_bimar", "r_noskheh",
                                           "r_bimar", "r_bimeh", "r_azad_kol"}[c]);
            const QVariant v = rows[r].value(col);
            // Columns whose name starts with r_ hold amounts and are shown as money; the others
            // are shown as they were read.
            auto* item = new QTableWidgetItem(col.startsWith("r_") ? amountText(v) : v.toString());
            // The first column also keeps the raw sheet number, which sheetRows reads back as the
            // row's key. Without it no row could be matched to its sheet.
            if (c == 0) item->setData(Qt::UserRole, v);
            m_sheets->setItem(r, c, item);
        }
    m_filling = false;
}

// Gives m_list the two look-ups it works with: from a sheet number to its row (-1 when not listed)
// and from a row to its sheet number (nullopt when there is no such row). Both read the grid when
// called, so they stay right after a refill.
ShownList::Rows TF_Darokhaneh::sheetRows() {
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        if (row < 0 || row >= m_sheets->rowCount() || !m_sheets->item(row, 0)) return std::nullopt;
        return m_sheets->item(row, 0)->data(Qt::UserRole).toLongLong();
    };
    // keyAt is copied into this lambda, since the local one is gone once the function returns.
    return {[this, keyAt](qint64 code) {
                for (int r = 0; r < m_sheets->rowCount(); ++r)
                    if (keyAt(r) == code) return r;
                return -1;
            },
            keyAt};
}

// The move of the cursor is muted by m_filling and sheetChosen is then called once by hand, so the
// form is loaded a single time, even when the row number is the same as before but the sheet on it
// is another.
void TF_Darokhaneh::landSheet(int row) {
    m_filling = true;
    ui::showListRow(m_sheets, row);
    m_filling = false;
    // The landed row's sheet shows in the form; with none the form is empty.
    sheetChosen();
}

void TF_Darokhaneh::listSheets(std::function<Rows()> read) {
    // The search is kept as a function and not as its rows, because backToBrowsing runs it again
    // after a save, cancel or delete. It must therefore own the values it needs and not read the
    // search boxes later.
    m_listRead = std::move(read);
    // A new list starts on its first sheet.
    m_list.clearKey();
    const Rows rows = m_listRead();
    fillSheets(rows);
    // While a sheet is being added or edited the new list still appears, but sheetChosen returns
    // early, so the sheet on the form is not replaced.
    landSheet(rows.empty() ? -1 : 0);
}

void TF_Darokhaneh::sheetChosen() {
    // A sheet being added or edited lives in m_sheet, and loading another one over it would lose
    // what was typed.
    if (m_filling || changing()) return;
    const int r = m_sheets->currentRow();
    // Emptied before loading, so that no current row, or a sheet that can't be loaded any more,
    // leaves an empty form and not the previous sheet.
    m_sheet = {};
    m_list.setKey(sheetRows().keyAt(r));
    if (const auto key = m_list.key())
        if (auto s = warehouse::pharmacy::loadSheet(m_db, *key)) m_sheet = *s;
    showSheet();
}

// Writes m_sheet into every box, so anything typed but not yet taken over by readForm is
// overwritten. Callers that must keep typed values run readForm first, as insuranceNumberEntered
// does.
void TF_Darokhaneh::showSheet() {
    m_filling = true;
    m_code->setText(numberText(m_sheet.code_noskheh));
    m_fileNumber->setText(m_sheet.sh_parvandeh);
    m_insurerCode->setText(numberText(m_sheet.code_bimeh));
    m_insurer->setCode(m_sheet.code_bimeh);
    m_insuranceNumber->setText(m_sheet.sh_bimeh);
    m_age->setText(numberText(m_sheet.sen));
    m_sex->setCode(m_sheet.code_gens);
    m_page->setText(numberText(m_sheet.shomare_safeh_noskheh));
    m_sheetDate->setText(m_sheet.tarikh_noskheh);
    m_validity->setText(m_sheet.tarikh_etebar_daftar);
    m_doctorCode->setText(numberText(m_sheet.code_pezeshk));
    m_doctorName->setText(m_sheet.code_pezeshk ? Name_Pezeshk_With_Code(m_db, m_sheet.code_pezeshk) : QString());
    m_patientName->setText(m_sheet.code_bimar ? records::Name_Kamel_Bimar_With_Code(m_db, m_sheet.code_bimar) : QString());
    // The flag is a plain bool and does not nest: showLines sets it and clears it on its own, so
    // it has to run after the boxes are filled and not among them.
    m_filling = false;
    showTotals();
    showLines();
}

void TF_Darokhaneh::showTotals() {
    const warehouse::pharmacy::Sheet& s = m_sheet;
    // Values and names are matched by position, so both arrays must keep the same order and
    // length. Each name needs its box in m_totals: a missing one would come back as a null pointer
    // and be used.
    const Money values[] = {s.r_noskheh, s.r_azad_kol, s.r_bimeh, s.r_bimar, s.r_bimar_kol,
                            s.r_mabeh,   s.r_takhfif,  s.r_bed,   s.r_bes,   s.r_mandeh};
    const char* const names[] = {"r_noskheh", "r_azad_kol", "r_bimeh", "r_bimar", "r_bimar_kol",
                                 "r_mabeh",   "r_takhfif",  "r_bed",   "r_bes",   "r_mandeh"};
    for (int i = 0; i < 10; ++i) m_totals.value(QString::fromLatin1(names[i]))->setText(amountText(values[i]));
}

void TF_Darokhaneh::showLines() {
    m_filling = true;
    // A sheet that isn't stored yet has no lines to read, so the grid is emptied.
    const Rows rows = m_sheet.code_noskheh ? warehouse::pharmacy::sheetLines(m_db, m_sheet.code_noskheh) : Rows{};
    m_lines->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& l = rows[r];
        auto* free = new QTableWidgetItem;
        free->setCheckState(l.flag("not_bimeh") ? Qt::Checked : Qt::Unchecked);
        // The tick's item carries what identifies the line: its code_morajeh, the row_version it
        // was read with and its drug code. lineCellChanged and addFromPicker hand these back when
        // they post a change, so the three roles must stay the same in all places.
        free->setData(Qt::UserRole, l.integer("code_morajeh"));
        free->setData(Qt::UserRole + 1, l.integer("row_version"));
        free->setData(Qt::UserRole + 2, l.integer("code_darman"));
        m_lines->setItem(r, 0, free);
        const QString texts[] = {l.text("radif"), l.text("code_darman"), l.text("name_darman"), l.text("tedad_darman"),
                                 amountText(l.value("r_azad")), amountText(l.value("r_bimar")),
                                 amountText(l.value("r_bimeh"))};
        for (int c = 1; c < 8; ++c) {
            auto* item = new QTableWidgetItem(texts[c - 1]);
            // Column 4, the count, is the one text column left open to typing; texts is counted
            // from 0, so column 4 shows texts[3], tedad_darman.
            if (c != 4) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_lines->setItem(r, c, item);
        }
    }
    m_filling = false;
}

void TF_Darokhaneh::setLinesEditable(bool on) {
    // The flag is kept beside the grid's edit triggers because the entry boxes and the picker test
    // it too, and they don't go through the grid's editor.
    m_linesEditable = on;
    m_lines->setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// The code box and the drop-down are two ways to the same insurer, so they are locked and freed
// together. Editing holds the sheet's insurer fixed; adding and browsing leave it open.
void TF_Darokhaneh::setInsurerEditable(bool on) {
    m_insurerCode->setReadOnly(!on);
    m_insurer->setEnabled(on);
}

// Takes the header boxes into m_sheet. It throws InputError at the first number it can't read, and
// the fields before that one are then already changed. The patient's code and the amounts are not
// read here: the patient steps and amountLeft put them into m_sheet directly.
void TF_Darokhaneh::readForm() {
    warehouse::pharmacy::Sheet& s = m_sheet;
    s.sh_parvandeh = m_fileNumber->text().trimmed();
    // The insurer comes from the code box and not from the drop-down, so a choice in the drop-down
    // counts once enterPressed has copied its code over.
    s.code_bimeh = number(m_insurerCode, QStringLiteral("بيمه"));
    s.sh_bimeh = m_insuranceNumber->text().trimmed();
    s.sen = number(m_age, QStringLiteral("سن"));
    s.code_gens = m_sex->code();
    s.shomare_safeh_noskheh = number(m_page, QStringLiteral("صفحه"));
    s.tarikh_noskheh = m_sheetDate->date();
    s.tarikh_etebar_daftar = m_validity->date();
    s.code_pezeshk = number(m_doctorCode, QStringLiteral("پزشك"));
}

// Stores the header in three steps: check the dates, read the boxes, save. It returns true only
// when the save came back without a refusal; saveSheet and postLines go no further otherwise.
bool TF_Darokhaneh::postHeader() {
    // A date that is no day of the calendar is never stored.
    if (!display::datesAcceptable({m_sheetDate, m_validity},
                                  [this](const QString& m) { warehouse::pharmacy::prompts::tell(this, m); }))
        return false;
    try {
        readForm();
    } catch (const InputError& e) {
        warehouse::pharmacy::prompts::tell(this, e.message());
        if (auto* box = findChild<QLineEdit*>(e.field())) box->setFocus();
        return false;
    }
    // Stays false both when the save returns a refusal and when it is stopped by an exception,
    // since the line that sets it is then not reached.
    bool saved = false;
    run([&] {
        const QString refusal = warehouse::pharmacy::saveSheet(m_db, m_state, mode(), m_sheet);
        if (!refusal.isEmpty()) return warehouse::pharmacy::prompts::tell(this, refusal);
        saved = true;
    });
    showSheet();
    return saved;
}

// The common end of saving, cancelling, dropping and deleting: unlocks the insurer, locks the
// lines, reads the list again and lands on a row. What m_sheet holds on entry decides the row
// aimed at.
void TF_Darokhaneh::backToBrowsing() {
    // This must come before landSheet, because sheetChosen does nothing while a sheet is being
    // changed and the form would keep the old contents.
    m_deskState = DeskState::Browsing;
    setLinesEditable(false);
    setInsurerEditable(true);
    m_name->hide();
    m_famil->hide();
    // The list the user was looking at, read again, on the sheet worked on (or, with none
    // stored, the row the user was on); a sheet gone (deleted) leaves the row that took its
    // place current.
    if (m_sheet.code_noskheh > 0) m_list.setKey(m_sheet.code_noskheh);
    const int row = m_list.reload(sheetRows(), [this] {
        // Until a search has been made there is no kept list, and the department's newest sheets
        // are read.
        Rows rows = m_listRead ? m_listRead() : warehouse::pharmacy::newestSheets(m_db, m_settings.department);
        // A sheet just added that the list's conditions leave out is listed at its end, so the
        // sheet on the form is the current row.
        const std::optional<qint64> keep = m_list.key();
        // For example, with 120 as the key and a search that gives 118 and 119, sheet 120 is read
        // by its number and added as a third row. A deleted sheet finds nothing by its number, so
        // no row is added for it.
        const bool listed = keep && std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
                                return r.integer("code_noskheh") == *keep;
                            });
        if (keep && !listed)
            for (Row& r : warehouse::pharmacy::sheetByNumber(m_db, QString::number(*keep))) rows.push_back(std::move(r));
        fillSheets(rows);
    });
    landSheet(row);
}

// ---------------------------------------------------------------- commands

void TF_Darokhaneh::addSheet() {
    if (!warehouse::pharmacy::mayWrite(m_state, warehouse::pharmacy::Mode::Adding)) return;   // refused without a word
    if (!warehouse::pharmacy::prompts::ask(this, t::AddQuestion)) return;
    // Nothing of the desk has changed up to here, so an empty result leaves the user browsing as
    // before.
    std::optional<warehouse::pharmacy::Sheet> s = warehouse::pharmacy::newSheet(m_db, m_state);
    if (!s) return;
    m_sheet = *s;
    // From here on sheetChosen leaves the form alone, so a move in the list can't replace the new
    // sheet.
    m_deskState = DeskState::Adding;
    m_tabs->setCurrentWidget(m_detailPage);
    showSheet();
    setLinesEditable(true);
    setInsurerEditable(true);
    m_fileNumber->setFocus();
}

void TF_Darokhaneh::editSheet() {
    if (m_sheet.code_noskheh == 0 || changing()) return;
    if (!warehouse::pharmacy::mayWrite(m_state, warehouse::pharmacy::Mode::Editing)) return warehouse::pharmacy::prompts::tell(this, t::NoRight);
    if (!warehouse::pharmacy::prompts::ask(this, t::EditQuestion)) return;
    // This runs on m_sheet before the state changes; the form is already showing the sheet, so it
    // is not filled again.
    warehouse::pharmacy::startEdit(m_state, m_sheet);
    m_deskState = DeskState::Editing;
    setLinesEditable(true);
    setInsurerEditable(false);
    m_totals.value("r_mabeh")->setFocus();
}

void TF_Darokhaneh::saveSheet() {
    // The lines are locked before the header is stored, so none can be posted while a message is
    // open. A refused save unlocks them again and leaves the state as it was, so the user goes on
    // with the same sheet.
    setLinesEditable(false);
    if (!changing()) return;
    if (postHeader()) backToBrowsing();
    else setLinesEditable(true);
}

bool TF_Darokhaneh::mayLeave() {
    if (!changing()) return true;
    switch (warehouse::pharmacy::prompts::choose(this, t::SaveQuestion)) {
    case prompting::Choice::Yes: saveSheet(); break;
    case prompting::Choice::No: dropSheet(); break;
    case prompting::Choice::Cancel: return false;   // back to the sheet as it stands
    }
    // The state is asked again and not assumed: a save or a removal that was refused leaves the
    // desk changing, and the window must then stay open.
    return !changing();
}

void TF_Darokhaneh::dropSheet() {
    // A sheet being edited keeps what was stored; one being added was never confirmed, so
    // nothing of it stays (its header is stored once its first drug is entered).
    if (m_deskState != DeskState::Adding || m_sheet.code_noskheh == 0) return cancelSheet();
    // Kept apart from m_sheet, because the refusal callback in run may load m_sheet anew.
    const qint64 code = m_sheet.code_noskheh;
    bool gone = false;
    run([&] {
        const QString refusal = warehouse::pharmacy::abandonNewSheet(m_db, m_state, code);
        if (!refusal.isEmpty()) return warehouse::pharmacy::prompts::tell(this, refusal);
        gone = true;
    });
    if (!gone) return;
    // Cleared so that backToBrowsing doesn't take the removed sheet as its key; the list then
    // returns to the row the user was on before adding.
    m_sheet = {};
    backToBrowsing();
}

void TF_Darokhaneh::done(int r) {
    if (!mayLeave()) return;
    QDialog::done(r);
}

void TF_Darokhaneh::closeEvent(QCloseEvent* e) {
    if (!mayLeave()) return e->ignore();
    // QDialog's own closeEvent goes on through reject() to done(), which calls mayLeave a second
    // time. The desk is browsing by then, so the question isn't asked twice.
    QDialog::closeEvent(e);
}

// Gives up header values and amounts that are not stored yet. Lines are stored as they are
// entered, so those already posted stay on the sheet.
void TF_Darokhaneh::cancelSheet() {
    if (!changing()) return;
    if (m_sheet.code_noskheh != 0)
        if (auto s = warehouse::pharmacy::loadSheet(m_db, m_sheet.code_noskheh)) m_sheet = *s;
    backToBrowsing();
}

void TF_Darokhaneh::deleteSheet() {
    if (m_sheet.code_noskheh == 0) return;
    if (!m_state.right("ab_del_noskheh")) return warehouse::pharmacy::prompts::tell(this, t::NoRight);
    if (!warehouse::pharmacy::prompts::ask(this, t::DeleteQuestion)) return;
    run([&] {
        const QString refusal = warehouse::pharmacy::deleteSheet(m_db, m_state, m_sheet.code_noskheh);
        if (!refusal.isEmpty()) warehouse::pharmacy::prompts::tell(this, refusal);
    });
    // Gone, the sheet leaves its place to the next; refused, it stays current.
    backToBrowsing();
}

// The receipt is built from the database by sheet number, so header values typed but not yet saved
// don't appear on it. The same holds for printAmounts.
void TF_Darokhaneh::printReceipt() {
    if (m_sheet.code_noskheh == 0) return;
    const QString error = warehouse::pharmacy::printNow(warehouse::pharmacy::renderReceipt(m_db, m_sheet.code_noskheh),
                                             QStringLiteral("ghabz_darokhaneh_") + QString::number(m_sheet.code_noskheh));
    if (!error.isEmpty()) warehouse::pharmacy::prompts::tell(this, error);
}

void TF_Darokhaneh::printAmounts() {
    if (m_sheet.code_noskheh == 0) return;
    const QString error = warehouse::pharmacy::printNow(warehouse::pharmacy::renderAmountsOnSheet(m_db, m_sheet.code_noskheh),
                                             QStringLiteral("Rial_On_Noskheh_") + QString::number(m_sheet.code_noskheh));
    if (!error.isEmpty()) warehouse::pharmacy::prompts::tell(this, error);
}

// ---------------------------------------------------------------- lines

void TF_Darokhaneh::postLines(const std::vector<warehouse::pharmacy::LineInput>& lines) {
    // Lines are posted under a sheet number, so a new sheet has its header stored first. If that
    // is refused, no line is posted and the sheet stays on the form.
    if (m_sheet.code_noskheh == 0 && !postHeader()) return;
    run([&] {
        const warehouse::pharmacy::LinePost p = warehouse::pharmacy::postLines(m_db, m_state, mode(), m_sheet.code_noskheh, lines);
        if (!p.posted()) warehouse::pharmacy::prompts::tell(this, p.refusal);
    });
    // The sheet is read again after a refusal too, so the grid goes back to the stored lines and a
    // rejected count or tick doesn't stay on the screen.
    if (auto s = warehouse::pharmacy::loadSheet(m_db, m_sheet.code_noskheh)) {
        // The screen keeps what is typed in the header; the totals come from the lines.
        const warehouse::pharmacy::Sheet typed = m_sheet;
        m_sheet = *s;
        if (changing()) {
            // These two fields belong to the change in progress and are carried over the reload,
            // which would otherwise replace them with the stored ones. The header boxes are not
            // refilled here, and readForm takes them up again at the next save.
            m_sheet.code_user_edit = typed.code_user_edit;
            m_sheet.edit_time = typed.edit_time;
        }
    }
    showTotals();
    showLines();
}

// Opens the drug picker with the sheet's insurer and the line department passed through the shared
// state. Callers read the choice from that state straight after, and clear Name_Darman_Entekhabi
// beforehand so that an old choice isn't taken for a new one.
void TF_Darokhaneh::handDrugPicker() {
    m_state.Code_Bimeh_Entekhabi = m_sheet.code_bimeh;
    m_state.reception.Code_Bakhsh_Entekhabi = m_settings.lineDepartment();
    m_state.Select_Darman_Ba_Pezeshk = false;
    desks::openDesk(m_state, this, "TF_Select_Darman", {});
    // Set back to true at once, as the flag is shared by the whole program and false is meant for
    // this one opening.
    m_state.Select_Darman_Ba_Pezeshk = true;
}

void TF_Darokhaneh::addFromPicker() {
    if (!m_linesEditable) return;
    // handDrugPicker passes on m_sheet's insurer, so one just typed into the box has to be taken
    // over first.
    readForm();
    m_state.service.Name_Darman_Entekhabi.clear();
    handDrugPicker();
    std::vector<warehouse::pharmacy::LineInput> basket = warehouse::pharmacy::basketLines(m_db, m_state, m_state.Code_Takhasos_Entekhabi);
    // Several picked drugs are posted together as the basket gives them. A basket of one, or a
    // desk without multi-select, goes on to the single pick below.
    if (m_settings.multiSelect && basket.size() > 1) return postLines(basket);
    // The single pick changes the drug of the line under the cursor (a new line on an empty list);
    // a picker closed without a choice changes nothing.
    if (!takePickedDrug()) return;
    warehouse::pharmacy::LineInput in;
    in.code_darman = m_state.Code_Darman_Entekhabi;
    const int r = m_lines->currentRow();
    // With a line under the cursor its code_morajeh is sent along, which makes the post a change
    // of that line; without one the field is left unset and a line is added. The free tick is
    // taken from the line, not from the picker.
    if (r >= 0 && m_lines->item(r, 0)) {
        in.code_morajeh = m_lines->item(r, 0)->data(Qt::UserRole).toLongLong();
        in.rowVersion = m_lines->item(r, 0)->data(Qt::UserRole + 1).toLongLong();
        in.not_bimeh = m_lines->item(r, 0)->checkState() == Qt::Checked;
    }
    postLines({in});
}

void TF_Darokhaneh::lineCellChanged(int row, int column) {
    // Only the tick (column 0) and the count (column 4) are the user's to change, and signals
    // raised while showLines fills the grid are left out.
    if (m_filling || !m_linesEditable || (column != 0 && column != 4)) return;
    QTableWidgetItem* key = m_lines->item(row, 0);
    QTableWidgetItem* count = m_lines->item(row, 4);
    if (!key || !count) return;
    warehouse::pharmacy::LineInput in;
    in.code_morajeh = key->data(Qt::UserRole).toLongLong();
    in.rowVersion = key->data(Qt::UserRole + 1).toLongLong();
    in.code_darman = key->data(Qt::UserRole + 2).toLongLong();
    in.not_bimeh = key->checkState() == Qt::Checked;
    const std::optional<qint64> typed = typedCount(count->text());
    if (!typed) {
        warehouse::pharmacy::prompts::tell(this, t::CountNotWhole);
        // Rebuilding the grid puts the stored count back in place of the refused text.
        return showLines();
    }
    in.tedad = *typed;
    // postLines rebuilds the grid, so the item pointers taken above must not be used after this
    // call.
    postLines({in});
}

// ---------------------------------------------------------------- boxes

void TF_Darokhaneh::enterPressed(QObject* box) {
    // Enter walks the header in the order of a paper sheet's entry: file number, insurer,
    // insurance number, age, sex, page, dates, doctor, then bar code, drug name and count. The
    // name boxes come in between when no patient is known.
    if (box == m_fileNumber) m_insurerCode->setFocus();
    else if (box == m_insurerCode) {
        m_insurer->setCode(lookupCode(m_insurerCode));
        m_insurer->setFocus();
    } else if (box == m_insurer) {
        // The reverse of the step above: the drop-down's choice is written to the code box, which
        // is the one readForm reads.
        m_insurerCode->setText(numberText(m_insurer->code()));
        m_insuranceNumber->setFocus();
    } else if (box == m_insuranceNumber) insuranceNumberEntered();
    else if (box == m_name) m_famil->setFocus();
    else if (box == m_famil) m_age->setFocus();
    else if (box == m_age) m_sex->setFocus();
    else if (box == m_sex) sexEntered();
    else if (box == m_page) m_sheetDate->setFocus();
    else if (box == m_sheetDate) m_validity->setFocus();
    else if (box == m_validity) {
        // While a sheet is being changed the doctor is chosen from the doctors' window, which then
        // leads on to the bar code; when browsing, the cursor just moves to the doctor box.
        if (changing()) pickDoctor();
        else m_doctorCode->setFocus();
    } else if (box == m_doctorCode) {
        m_doctorName->setText(Name_Pezeshk_With_Code(m_db, lookupCode(m_doctorCode)));
        m_barCode->setFocus();
    } else if (box == m_barCode) barCodeEntered();
    else if (box == m_drugName) drugNameEntered();
    else if (box == m_count) countEntered();
    else if (box == m_searchPatient) {
        if (m_searchPatient->text().trimmed().isEmpty()) {
            // An empty box opens the patients' window and takes over the chosen code without
            // searching; the next Enter finds the box filled and lists that patient's sheets.
            m_state.Code_Bimar_Entekhabi = 0;
            desks::openDesk(m_state, this, "TF_Bimaran", {});
            if (m_state.Code_Bimar_Entekhabi > 0) m_searchPatient->setText(QString::number(m_state.Code_Bimar_Entekhabi));
        } else {
            // Copied by value, since the search is run again later, when the box may hold
            // something else.
            const QString code = m_searchPatient->text();
            listSheets([this, code] { return warehouse::pharmacy::sheetsOfPatient(m_db, code); });
        }
    } else if (box == m_searchInsurance && !m_searchInsurance->text().trimmed().isEmpty()) {
        const QString number = m_searchInsurance->text().trimmed();
        listSheets([this, number] { return warehouse::pharmacy::sheetsByInsuranceNumber(m_db, number); });
    } else if (box == m_searchSheet && !m_searchSheet->text().trimmed().isEmpty()) {
        const QString number = m_searchSheet->text();
        listSheets([this, number] { return warehouse::pharmacy::sheetByNumber(m_db, number); });
    }
}

void TF_Darokhaneh::insuranceNumberEntered() {
    readForm();
    if (changing() && !m_sheet.sh_bimeh.isEmpty() && m_sheet.code_bimeh != 0) {
        const warehouse::pharmacy::PatientMatch match = warehouse::pharmacy::patientByInsuranceNumber(m_db, m_sheet.code_bimeh, m_sheet.sh_bimeh);
        if (match.count > 1) warehouse::pharmacy::prompts::tell(this, t::SharedInsuranceNumber);
        // When several patients share the number the user is told, but the match's patient is
        // still taken, so the name shown has to be checked by eye.
        m_sheet.code_bimar = match.code_bimar;
        warehouse::pharmacy::takeAgeAndSex(m_db, m_sheet);
        showSheet();
    }
    // With no patient known the name boxes appear and Enter leads through them to the sex box,
    // where sexEntered registers the new patient. A known patient skips straight to the age.
    if (m_sheet.code_bimar <= 0) {
        m_name->show();
        m_famil->show();
        m_name->setFocus();
    } else m_age->setFocus();
}

void TF_Darokhaneh::sexEntered() {
    readForm();
    // Registration waits for the sex box because it is the last of the patient's details; readForm
    // has just put the age and sex into m_sheet. A sheet that already has a patient is left alone.
    if (changing() && m_sheet.code_bimar < 1) {
        run([&] {
            const warehouse::pharmacy::NewPatient p =
                warehouse::pharmacy::registerPatient(m_db, m_state, m_sheet, m_famil->text().trimmed(), m_name->text().trimmed());
            if (p.firstCode) warehouse::pharmacy::prompts::tell(this, t::FirstPatientCode);
            if (!p.refusal.isEmpty()) return warehouse::pharmacy::prompts::tell(this, p.refusal);
            // Not reached on a refusal, so the sheet doesn't get a patient's code from a failed
            // registration.
            m_sheet.code_bimar = p.code_bimar;
        });
        m_patientName->setText(m_sheet.code_bimar ? records::Name_Kamel_Bimar_With_Code(m_db, m_sheet.code_bimar) : QString());
    }
    m_page->setFocus();
}

void TF_Darokhaneh::pickPatient() {
    // Set to 0 first, so that a 0 afterwards means that no patient was chosen.
    m_state.Code_Bimar_Entekhabi = 0;
    desks::openDesk(m_state, this, "TF_Bimaran", {});
    if (changing() && m_state.Code_Bimar_Entekhabi != 0) {
        readForm();
        m_sheet.code_bimar = m_state.Code_Bimar_Entekhabi;
        m_patientName->setText(records::Name_Kamel_Bimar_With_Code(m_db, m_sheet.code_bimar));
    }
}

void TF_Darokhaneh::pickDoctor() {
    desks::openDesk(m_state, this, "TF_Tarif_Pezeshk", {});
    if (m_state.Code_Pezeshk_Entekhabi >= 1 && changing()) {
        m_doctorCode->setText(QString::number(m_state.Code_Pezeshk_Entekhabi));
        m_doctorName->setText(Name_Pezeshk_With_Code(m_db, m_state.Code_Pezeshk_Entekhabi));
    }
    m_barCode->setFocus();
}

void TF_Darokhaneh::barCodeEntered() {
    const QString text = m_barCode->text().trimmed();
    const qint64 insurer = m_sheet.code_bimeh;
    // Without a code or an insurer no drug can be looked up by code, and the cursor goes on to the
    // name box.
    if (text.isEmpty() || insurer <= 0) return m_drugName->setFocus();
    m_state.Code_Bimeh_Entekhabi = insurer;
    m_state.reception.Code_Bakhsh_Entekhabi = m_settings.lineDepartment();
    const std::optional<warehouse::pharmacy::Drug> d = warehouse::pharmacy::drugByCode(m_db, insurer, m_settings.department, text);
    if (!d) return;
    // The drug is only remembered here, with its free mark; the line is posted when Enter is
    // pressed in the count box.
    m_pickedDrug = d->code_darman;
    m_pickedFree = d->not_bimeh;
    m_state.Code_Darman_Entekhabi = d->code_darman;
    m_state.service.Not_Bimeh_Entekhabi = d->not_bimeh;
    m_drugName->setText(d->name_darman);
    m_count->setFocus();
}

void TF_Darokhaneh::drugNameEntered() {
    const QString text = m_drugName->text().trimmed();
    if (text.isEmpty() || m_sheet.code_bimeh <= 0) return;
    m_state.service.Name_Darman_Jostejo = text;
    m_state.service.Name_Darman_Entekhabi.clear();
    handDrugPicker();
    if (!takePickedDrug()) return;
    m_count->setFocus();
}

void TF_Darokhaneh::countEntered() {
    // A typed name is not enough: m_pickedDrug must come from the bar code or the picker. The
    // lines must also be open, which rules out browsing.
    if (m_drugName->text().trimmed().isEmpty() || m_pickedDrug <= 0 || !m_linesEditable) return;
    const std::optional<qint64> typed = typedCount(m_count->text());
    if (!typed) {
        warehouse::pharmacy::prompts::tell(this, t::CountNotWhole);
        m_count->setFocus();
        return;
    }
    // code_morajeh is left unset, so the drug is entered as a new line whatever line is current in
    // the grid.
    warehouse::pharmacy::LineInput in;
    in.code_darman = m_pickedDrug;
    in.tedad = *typed;
    in.not_bimeh = m_pickedFree;
    postLines({in});
    m_count->clear();
    m_barCode->setFocus();
}

// Takes an amount the user typed into the paid, discount or third box, works the sheet's balance
// out again and shows it. The result stays in m_sheet until the sheet is saved.
void TF_Darokhaneh::amountLeft(QLineEdit* box) {
    if (!changing() || m_filling) return;
    // Commas that group thousands are the amount's own; any other comma is refused.
    const QString typed = box->text().trimmed();
    Money m;
    if (!typed.isEmpty() && !Money::tryParse(typed, m)) {
        warehouse::pharmacy::prompts::tell(this, t::AmountNotNumber);
        // Writes the last accepted amounts back over the refused text; m_sheet hasn't been touched
        // yet.
        return showTotals();
    }
    if (box == m_totals.value("r_mabeh")) m_sheet.r_mabeh = m;
    else if (box == m_totals.value("r_takhfif")) m_sheet.r_takhfif = m;
    else m_sheet.r_bes = m;
    warehouse::pharmacy::rebalance(m_sheet);
    showTotals();
}

// ---------------------------------------------------------------- list tab and catalogue

void TF_Darokhaneh::runReport() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({m_fromDate, m_toDate},
                                  [this](const QString& m) { warehouse::pharmacy::prompts::tell(this, m); }))
        return;
    // The filter is filled once and copied into the kept search, so a later reload uses the same
    // bounds even if the boxes have changed since.
    warehouse::pharmacy::SheetFilter f;
    f.fromDate = m_fromDate->date();
    f.toDate = m_toDate->date();
    f.sh_parvandeh = m_searchFile->text();
    f.code_bimar = m_searchPatient->text();
    listSheets([this, f] { return warehouse::pharmacy::searchSheets(m_db, m_settings.department, f); });
}

void TF_Darokhaneh::openCatalogue() {
    if (!m_state.right("AB_Tarif_Darman")) return warehouse::pharmacy::prompts::tell(this, t::CatalogueNoRight);
    const int r = m_lines->currentRow();
    // The current line's insurer, department, class and drug are put into the shared state before
    // the catalogue opens. Without a current line the state is passed as it stands.
    if (r >= 0 && m_lines->item(r, 0)) {
        const Row line = warehouse::pharmacy::lineServiceCodes(m_db, m_lines->item(r, 0)->data(Qt::UserRole).toLongLong());
        m_state.Code_Bimeh_Entekhabi = line.integer("code_bimeh");
        m_state.reception.Code_Bakhsh_Entekhabi = line.integer("code_bakhsh");
        m_state.service.Tabagheh_Darman_Entekhabi = line.integer("code_tabagheh_darman");
        m_state.Code_Darman_Entekhabi = line.integer("code_darman");
    }
    desks::openDesk(m_state, this, "TF_Tarif_Darman", {});
}

void TF_Darokhaneh::openPicker() {
    m_state.service.Name_Darman_Entekhabi.clear();
    handDrugPicker();
    // The answer isn't needed: a choice fills the name box and waits for the count, and no choice
    // leaves the earlier pick in place.
    takePickedDrug();
}

bool TF_Darokhaneh::takePickedDrug() {
    // However the drug was chosen, it is the one Enter in the count adds next, and the name
    // box shows it.
    if (m_state.service.Name_Darman_Entekhabi.isEmpty() || m_state.Code_Darman_Entekhabi <= 0) return false;
    // The drug and its free mark are copied out of the shared state, because other windows write
    // to the same fields before the count is entered.
    m_pickedDrug = m_state.Code_Darman_Entekhabi;
    m_pickedFree = m_state.service.Not_Bimeh_Entekhabi;
    m_drugName->setText(m_state.service.Name_Darman_Entekhabi);
    return true;
}

}  // namespace clinic::warehouse
