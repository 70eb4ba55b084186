// The laboratory desk's header and line commands, over the order rules.
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "lab/prompts_ui/CellEditor.h"
#include "lab/prompts_ui/Prompts.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <tuple>

namespace clinic::lab {

namespace {
// Saving a header can meet an admission date the turn counter cannot read.
template <typename F> bool guarded(QWidget* w, F f) {
    try {
        return f();
    } catch (const InputError& e) {
        lab::prompts::tell(w, QString::fromUtf8(e.what()));
        return false;
    }
}
}  // namespace

// The header save; a refusal, or an admission date the turn counter cannot read, is told.
// A header saved at another workstation since it was read is told and shown as stored.
bool TF_Azmayeshgah::saveHeaderTold() {
    try {
        return guarded(this, [&] {
            const lab::orders::HeaderSave s = lab::orders::saveHeader(m_db, m_state, m_hdr);
            if (!s.saved()) lab::prompts::tell(this, s.refusal);
            return s.saved();
        });
    } catch (const StaleRowError& e) {
        lab::prompts::tell(this, e.message());
        setMode(Mode::Browse);
        showNameBoxes(false);
        m_inLines = false;
        if (m_code > 0) showOrder(m_code);
        return false;
    }
}

void TF_Azmayeshgah::cmdAdd() {
    if (headerOpen()) return;
    const std::optional<lab::orders::OrderHeader> h = lab::orders::newOrder(m_db, m_state);
    if (!h) return;   // without the right to insert sheets nothing happens
    if (!lab::prompts::ask(this, lab::orders::addQuestion())) return;
    m_hdr = *h;
    m_code = 0;
    m_lines.clear();
    showHeader();
    DBG_Lines->setRowCount(0);
    L_Tedad_Satr->setText("0");
    setMode(Mode::Insert);
    focusBox(DBE_Sh_Parvandeh);
}

void TF_Azmayeshgah::cmdEdit() {
    if (headerOpen() || m_code <= 0) return;
    if (!lab::prompts::ask(this, lab::orders::editQuestion())) return;
    if (!lab::orders::startEdit(m_state, m_hdr)) return lab::prompts::tell(this, lab::orders::notPermittedText());
    setMode(Mode::Edit);
    focusBox(DBE_Tarikh_Javab);
}

bool TF_Azmayeshgah::cmdSave() {
    if (!headerOpen()) return false;
    if (!readHeader()) return false;
    const bool ok = saveHeaderTold();
    if (!ok) return false;
    m_code = m_hdr.code_noskheh;
    m_unsaved = 0;
    setMode(Mode::Browse);
    showNameBoxes(false);
    relist();
    return true;
}

bool TF_Azmayeshgah::mayLeave() {
    if (!headerOpen()) return true;
    switch (lab::prompts::choose(this, lab::orders::saveQuestion())) {
    case prompting::Choice::Yes: return cmdSave();
    case prompting::Choice::Cancel: return false;   // back to the order as it stands
    case prompting::Choice::No: break;
    }
    cmdCancel();
    return !headerOpen();
}

bool TF_Azmayeshgah::dropUnsaved() {
    const QString refusal = lab::orders::abandonOrder(m_db, m_state, m_unsaved);
    if (!refusal.isEmpty()) {
        lab::prompts::tell(this, refusal);
        return false;
    }
    m_unsaved = 0;
    m_code = 0;
    setMode(Mode::Browse);
    showNameBoxes(false);
    relist();
    return true;
}

void TF_Azmayeshgah::done(int r) {
    if (!mayLeave()) return;
    QDialog::done(r);
}

void TF_Azmayeshgah::closeEvent(QCloseEvent* e) {
    if (!mayLeave()) return e->ignore();
    QDialog::closeEvent(e);
}

void TF_Azmayeshgah::cmdCancel() {
    if (!headerOpen()) return;
    // An order added here was stored when its first test went in, with the payment line that
    // test wrote; cancelling it before it was ever saved leaves none of it, as declining to
    // save it on closing does.
    if (m_unsaved != 0 && m_unsaved == m_code) {
        dropUnsaved();
        return;
    }
    setMode(Mode::Browse);
    showNameBoxes(false);
    // The list read again: on the order worked on, or the one the user was on.
    relist();
}

void TF_Azmayeshgah::cmdDelete() {
    if (headerOpen() || m_code <= 0) return;
    if (!m_state.right("ab_del_noskheh")) return lab::prompts::tell(this, lab::orders::notPermittedText());
    if (!lab::prompts::askRemoving(this, lab::orders::deleteQuestion())) return;
    QString refusal;
    try {
        refusal = lab::orders::deleteOrder(m_db, m_state, m_hdr, m_lines);
    } catch (const StaleRowError& e) {
        // Changed at another workstation since it was shown: shown again as it now stands.
        lab::prompts::tell(this, e.message());
        return relist();
    }
    if (!refusal.isEmpty()) return lab::prompts::tell(this, refusal);
    m_code = 0;
    relist();
}

void TF_Azmayeshgah::reloadTariff() {
    // Lines are priced from the order's insurer as it stands; a header without an insurer
    // keeps pricing as it was.
    if (insurer() > 0) m_hdr.code_bimeh = insurer();
    if (!m_filling && m_code > 0) loadLines();
}

void TF_Azmayeshgah::insurerPicked() {
    if (!headerOpen()) return;
    DBE_Code_Bimeh->setText(DBLCB_Name_Bimeh->currentData().toString());
    reloadTariff();
    if (m_lines.empty() || m_code <= 0 || !lab::prompts::askRemoving(this, lab::orders::repriceQuestion())) return;
    // The new insurer is saved with the header first: the lines are priced from it.
    if (!readHeader()) return;
    const bool saved = saveHeaderTold();
    if (!saved) return;
    const lab::orders::Repricing r = lab::orders::repriceOrder(m_db, m_state, m_code);
    if (!r.refusal.isEmpty()) lab::prompts::tell(this, r.refusal);
    else if (!r.missing.empty()) lab::prompts::tell(this, lab::orders::noTariffRowText());
    takeFresh();
    loadLines();
}

// Entering the lines: a header being typed is saved (it takes its number) and stays open.
void TF_Azmayeshgah::enterLines() {
    if (m_inLines) return;
    m_inLines = true;
    reloadTariff();
    if (!headerOpen()) return;
    const bool adding = m_mode == Mode::Insert;
    const bool saved = readHeader() && saveHeaderTold();
    if (!saved) {
        m_inLines = false;
        return;
    }
    m_code = m_hdr.code_noskheh;
    if (adding) m_unsaved = m_code;
    m_filling = true;
    DBE_Code_Noskheh->setText(QString::number(m_code));
    DBE_Shomare_Nobat->setText(m_hdr.shomare_nobat);
    m_filling = false;
    setMode(Mode::Edit);
    // An order without tests opens its first line, so the first number typed lands in it.
    if (m_lines.empty()) linesEnter();
}

void TF_Azmayeshgah::linesEnter() {
    const int r = DBG_Lines->currentRow();
    if (r >= 0 && r + 1 < DBG_Lines->rowCount()) {
        DBG_Lines->setCurrentCell(r + 1, 1);
        return;
    }
    // At the end of the list a new line; only a saved header takes lines.
    if (m_code <= 0) return;
    if (!m_lines.empty() && m_lines.back().code_morajeh == 0) {
        DBG_Lines->setCurrentCell(int(m_lines.size()) - 1, 1);
        return;
    }
    lab::orders::OrderLine line;
    line.code_noskheh = m_code;
    m_lines.push_back(line);
    m_filling = true;
    const int row = DBG_Lines->rowCount();
    DBG_Lines->setRowCount(row + 1);
    auto* f = new QTableWidgetItem;
    f->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    f->setCheckState(Qt::Unchecked);
    DBG_Lines->setItem(row, 0, f);
    DBG_Lines->setItem(row, 1, new QTableWidgetItem);
    for (int c = 2; c < DBG_Lines->columnCount(); ++c) {
        auto* i = new QTableWidgetItem;
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        DBG_Lines->setItem(row, c, i);
    }
    m_filling = false;
    DBG_Lines->setCurrentCell(row, 1);
}

void TF_Azmayeshgah::lineItemChanged(QTableWidgetItem* item) {
    if (m_filling || !item) return;
    // A cell editor hands its text over while still open: a message about the test (not
    // found, refused) would close the editor under it. The line is priced once the editor
    // is gone, on the line the text was typed into.
    if (lab::prompts::CellEditor::open(DBG_Lines)) {
        const QPersistentModelIndex at(DBG_Lines->model()->index(item->row(), item->column()));
        const qint64 code_morajeh = item->row() < int(m_lines.size()) ? m_lines[size_t(item->row())].code_morajeh : -1;
        QMetaObject::invokeMethod(this, [this, at, code_morajeh] {
            // The lines were read again meanwhile (another line there now): the text is not its.
            if (!at.isValid() || at.row() >= int(m_lines.size()) || m_lines[size_t(at.row())].code_morajeh != code_morajeh)
                return;
            lineChanged(DBG_Lines->item(at.row(), at.column()));
        }, Qt::QueuedConnection);
        return;
    }
    lineChanged(item);
}

void TF_Azmayeshgah::lineChanged(QTableWidgetItem* item) {
    if (m_filling || !item) return;
    const int row = item->row();
    if (row < 0 || row >= int(m_lines.size())) return;
    lab::orders::OrderLine& line = m_lines[size_t(row)];
    if (item->column() == 1) {
        qint64 radif = 0;
        try {
            radif = text::readCode(item->text(), QStringLiteral("رديف"), 0, {});
        } catch (const InputError& e) {
            return lab::prompts::tell(this, e.message());
        }
        if (radif == 0 || radif == line.radif) return;
        priceAndSave(row, radif);
    } else if (item->column() == 0) {
        const bool free = item->checkState() == Qt::Checked;
        if (free == line.not_bimeh) return;
        line.not_bimeh = free;
        if (line.radif > 0) priceAndSave(row, line.radif);
    }
}

// A test typed or a line made free: priced and saved with its result rows; the header shows
// the new totals.
void TF_Azmayeshgah::priceAndSave(int row, qint64 radif) {
    lab::orders::OrderLine line = m_lines[size_t(row)];
    line.code_noskheh = m_code;
    const lab::orders::Pricing p = lab::orders::priceLine(m_db, m_hdr, line, radif);
    if (!p.priced()) {
        lab::prompts::tell(this, p.message);
        return;
    }
    const lab::orders::LineSave s =
        lab::orders::saveLine(m_db, m_state, line, [this] { return lab::prompts::askRemoving(this, lab::orders::dropResultsQuestion()); });
    if (!s.refusal.isEmpty()) lab::prompts::tell(this, s.refusal);
    if (s.saved()) m_lines[size_t(row)] = line;
    takeFresh();
    const int keep = row;
    loadLines();
    if (keep < DBG_Lines->rowCount()) DBG_Lines->setCurrentCell(keep, 1);
}

void TF_Azmayeshgah::deleteLine() {
    const int r = DBG_Lines->currentRow();
    if (r < 0 || r >= int(m_lines.size())) return;
    if (m_lines[size_t(r)].code_morajeh == 0) {
        m_lines.erase(m_lines.begin() + r);
        DBG_Lines->removeRow(r);
        return;
    }
    if (!lab::prompts::askRemoving(this, lab::orders::deleteQuestion())) return;
    const QString refusal = lab::orders::deleteLine(m_db, m_state, m_lines[size_t(r)].code_morajeh);
    if (!refusal.isEmpty()) return lab::prompts::tell(this, refusal);
    takeFresh();
    loadLines();
}

// The header's amounts as the lines left them after a line was saved or deleted. The header's
// own columns and the version stay as this desk read them (a line save does not move the
// header's version; another desk's header save does, and then this desk's save is refused),
// and so do the amounts typed into its boxes.
void TF_Azmayeshgah::takeFresh() {
    const std::optional<lab::orders::OrderHeader> fresh = lab::orders::loadOrder(m_db, m_code);
    if (!fresh) return;
    lab::orders::OrderHeader h = m_hdr;
    h.r_azad_kol = fresh->r_azad_kol;
    h.r_bimar_kol = fresh->r_bimar_kol;
    h.r_noskheh = fresh->r_noskheh;
    h.r_bimeh = fresh->r_bimeh;
    h.r_bimar = fresh->r_bimar;
    h.r_yaraneh = fresh->r_yaraneh;
    h.r_mokammel = fresh->r_mokammel;
    h.lineShares = fresh->lineShares;
    h.r_bed = fresh->r_bed;
    h.r_mandeh = fresh->r_mandeh;
    for (auto [amount, loaded, stored, typed] :
         {std::tuple{&h.r_mabeh, &h.loaded_r_mabeh, fresh->r_mabeh, m_hdr.r_mabeh_dasti && headerOpen()},
          {&h.r_takhfif, &h.loaded_r_takhfif, fresh->r_takhfif, m_hdr.r_takhfif_dasti && headerOpen()},
          {&h.r_bes, &h.loaded_r_bes, fresh->r_bes, m_hdr.r_bes_dasti && headerOpen()}}) {
        *loaded = stored;
        if (!typed) *amount = stored;
    }
    if (headerOpen()) lab::orders::computeBalance(h);
    m_hdr = h;
    m_filling = true;
    refreshAmounts();
    m_filling = false;
}

// Leaving a typed header amount: it is taken as typed and payable and balance follow.
void TF_Azmayeshgah::manualAmounts(QLineEdit* box) {
    if (!headerOpen() || m_filling) return;
    Money typed;
    try {
        typed = Money::parse(box->text());   // commas group thousands only: "1,5" is refused
    } catch (const MoneyError& e) {
        lab::prompts::tell(this, QString::fromUtf8(e.what()));
        m_filling = true;
        refreshAmounts();
        m_filling = false;
        return;
    }
    if (box == DBE_Amount.value("r_mabeh") && typed != m_hdr.r_mabeh) {
        m_hdr.r_mabeh = typed;
        m_hdr.r_mabeh_dasti = true;
    } else if (box == DBE_Amount.value("r_takhfif") && typed != m_hdr.r_takhfif) {
        m_hdr.r_takhfif = typed;
        m_hdr.r_takhfif_dasti = true;
    } else if (box == DBE_Amount.value("r_bes") && typed != m_hdr.r_bes) {
        m_hdr.r_bes = typed;
        m_hdr.r_bes_dasti = true;
    }
    lab::orders::computeBalance(m_hdr);
    m_filling = true;
    refreshAmounts();
    m_filling = false;
}

}  // namespace clinic::lab
