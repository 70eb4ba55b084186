// The laboratory desk's keyboard entry: Enter moves from box to box in a fixed order (and
// is swallowed), boxes are white while they have the focus, and some boxes act on Enter.
#include "lab/desk_ui/TF_Azmayeshgah.h"
#include "core/text/NumberInput.h"
#include "core/display/FocusEntry.h"
#include "core/state/AppState.h"
#include "lab/prompts_ui/CellEditor.h"
#include "lab/prompts_ui/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>

namespace clinic::lab {

using namespace lab::desk;

void TF_Azmayeshgah::focusBox(QWidget* w) {
    if (!w) return;
    if (w->parentWidget() && PageControl1->isAncestorOf(w) && TS_Detail->isAncestorOf(w))
        PageControl1->setCurrentWidget(TS_Detail);
    // The desk moving to an answer date is an entry of it: after a question or a picker has
    // just closed, the focus arrives only as the window comes back, which reads as no entry.
    if (m_mode == Mode::Edit && (w == DBE_Tarikh_Javab || w == DBE_Tarikh_Sabt_Javab)) {
        auto* b = static_cast<QLineEdit*>(w);
        if (b->text().trimmed().isEmpty()) b->setText(m_state.Program_Tarikh);
    }
    w->setFocus(Qt::OtherFocusReason);
    if (w == DBG_Lines) enterLines();
}

bool TF_Azmayeshgah::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && e->type() == QEvent::FocusIn && w != DBG_Lines) {
        if (!m_palettes.contains(w)) m_palettes.insert(w, w->palette());
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        w->setPalette(p);
        // Entering a date of the answer while the header is edited fills in the working date; a
        // new order being typed keeps them empty until the answer is there.
        if (display::userEntered(e) && m_mode == Mode::Edit && (w == DBE_Tarikh_Javab || w == DBE_Tarikh_Sabt_Javab)) {
            auto* b = static_cast<QLineEdit*>(w);
            if (b->text().trimmed().isEmpty()) b->setText(m_state.Program_Tarikh);
        }
        if (display::userEntered(e) && (w == E_Az_Tarikh || w == E_Ta_Tarikh))
            static_cast<QLineEdit*>(w)->setText(m_state.Program_Tarikh);
        // Typing replaces what the box held (an age of 0 would otherwise become 040).
        if (auto* b = qobject_cast<QLineEdit*>(w); b && !b->isReadOnly())
            QTimer::singleShot(0, b, [b] { if (b->hasFocus()) b->selectAll(); });
    } else if (w && e->type() == QEvent::FocusIn && w == DBG_Lines && display::userEntered(e)) {
        enterLines();
    } else if (w && e->type() == QEvent::FocusOut) {
        if (m_palettes.contains(w)) w->setPalette(m_palettes.take(w));
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (w == DBE_Shomare_Safeh_Noskheh && typedCode(DBE_Code_Bimar) != 0) showNameBoxes(false);
            if (w == DBE_Code_Bimeh || w == DBLCB_Name_Bimeh) {
                syncInsurerName();
                reloadTariff();
            }
            if (w == DBE_Code_Pezeshk) syncDoctorName();
            if (w == E_Code_Noskheh_Find) E_Code_Noskheh_Find->clear();
            if (w == E_Shomare_Nobat_Find) E_Shomare_Nobat_Find->clear();
            // The grid's own cell editor taking the focus is still work in the lines.
            if (w == DBG_Lines && !DBG_Lines->isAncestorOf(QApplication::focusWidget())) m_inLines = false;
            for (const char* c : {"r_mabeh", "r_takhfif", "r_bes", "r_bimar"})
                if (w == DBE_Amount.value(c)) manualAmounts(static_cast<QLineEdit*>(w));
        }
    } else if (o == DBG_Lines && e->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
               static_cast<QKeyEvent*>(e)->modifiers().testFlag(Qt::ControlModifier)) {
        deleteLine();
        return true;
    } else if (e->type() == QEvent::KeyPress && lab::prompts::isEnterKey(e)) {
        if (enterPressed(o)) return true;
    }
    return QDialog::eventFilter(o, e);
}

bool TF_Azmayeshgah::enterPressed(QObject* o) {
    // Boxes that only pass the focus on.
    const QList<std::pair<QObject*, QWidget*>> next = {
        {DBE_Tarikh, DBE_Sh_Parvandeh},
        {DBE_Code_Bimeh, DBLCB_Name_Bimeh},
        {DBLCB_Name_Bimeh, DBE_Sh_Bimeh},
        {E_Name_Jadid, E_Famil_Jadid},
        {E_Famil_Jadid, DBE_Sen},
        {DBE_Sen, DBLCB_Gens},
        {DBE_Shomare_Safeh_Noskheh, DBE_Tarikh_Noskheh},
        {DBE_Tarikh_Noskheh, DBE_Tarikh_Etebar_Daftar},
        {DBE_Tarikh_Sabt_Javab, DBE_Code_Pezeshk},
        {DBE_Code_Pezeshk, DBE_Sabegheh_Bimari},
        {DBE_Sabegheh_Bimari, DBG_Lines},
        {DBLCB_Name_Pezeshk, DBG_Lines},
        {DBE_Amount.value("r_noskheh"), DBE_Amount.value("r_bimeh")},
        {DBE_Amount.value("r_bimeh"), DBE_Amount.value("r_bimar")},
        {DBE_Amount.value("r_bimar"), DBE_Amount.value("r_mabeh")},
        {DBE_Amount.value("r_mabeh"), DBE_Amount.value("r_takhfif")},
        {DBE_Amount.value("r_takhfif"), DBE_Amount.value("r_bes")},
        {DBE_Amount.value("r_bes"), DBE_Amount.value("r_mandeh")},
    };
    for (const auto& [from, to] : next)
        if (o == from) {
            if (from == DBE_Code_Pezeshk) syncDoctorName();
            focusBox(to);
            return true;
        }
    if (o == DBE_Sh_Parvandeh) return afterFileNumber(), true;
    if (o == DBE_Sh_Bimeh) return afterInsuranceNumber(), true;
    if (o == DBLCB_Gens) return afterSex(), true;
    if (o == DBE_Tarikh_Etebar_Daftar) return afterValidityDate(), true;
    if (o == DBE_Tarikh_Javab) return afterAnswerDate(), true;
    if (o == DBG_Lines) {
        // Enter in a cell editor reaches the grid before the editor hands its text over (the
        // hand-over is queued, and the line is priced in a call the hand-over queues in turn):
        // move on after both, so that the next number goes into a new line, not over this one.
        if (lab::prompts::CellEditor::open(DBG_Lines))
            lab::prompts::CellEditor::afterHandOver(this, [this] { linesEnter(); });
        else
            linesEnter();
        return true;
    }
    if (o == E_Code_Noskheh_Find) return findOrderNumber(), true;
    if (o == E_Shomare_Nobat_Find) return findAdmissionNumber(), true;
    if (o == E_Sh_Parvandeh_Find) return findFileNumber(), true;
    if (o == E_Code_Bimar_Find) return findPatientCode(), true;
    if (o == E_Az_Tarikh || o == E_Ta_Tarikh) return true;
    return false;
}

void TF_Azmayeshgah::takeAgeAndSex(qint64 code_bimar) {
    m_hdr.code_bimar = code_bimar;
    lab::orders::takeAgeAndSex(m_db, m_hdr);
    DBE_Sen->setText(QString::number(m_hdr.sen));
    DBLCB_Gens->setCurrentIndex(std::max(0, DBLCB_Gens->findData(m_hdr.code_gens)));
}

void TF_Azmayeshgah::afterFileNumber() {
    const QString number = DBE_Sh_Parvandeh->text().trimmed();
    if (!number.isEmpty() && headerOpen()) {
        const lab::orders::PatientMatch m = lab::orders::patientByFileNumber(m_db, number);
        if (m.count > 1) lab::prompts::tell(this, lab::orders::fileNumberCountText(m.count));
        setPatient(m.code_bimar);
        takeAgeAndSex(m.code_bimar);
    }
    focusBox(DBE_Code_Bimeh);
}

void TF_Azmayeshgah::afterInsuranceNumber() {
    const QString number = DBE_Sh_Bimeh->text().trimmed();
    const QString insurerText = DBE_Code_Bimeh->text().trimmed();
    if (!number.isEmpty() && !insurerText.isEmpty() && headerOpen()) {
        qint64 code_bimeh = 0;
        try {
            code_bimeh = text::readCode(insurerText, QStringLiteral("كد بيمه"), 0, {});
        } catch (const InputError&) {
            // Not an insurer's code: the patient is not looked up.
            lab::prompts::tell(this, text::notAWholeNumberText(insurerText));
            return;
        }
        const lab::orders::PatientMatch m = lab::orders::patientByInsuranceNumber(m_db, code_bimeh, number);
        if (m.count > 1) lab::prompts::tell(this, lab::orders::sharedInsuranceNumberText());
        setPatient(m.code_bimar);
        takeAgeAndSex(m.code_bimar);
    }
    // Only "no patient" (0) asks for a new one; a temporary patient keeps his negative code.
    if (typedCode(DBE_Code_Bimar) == 0) {
        showNameBoxes(true);
        focusBox(E_Name_Jadid);
    } else {
        focusBox(DBE_Sen);
    }
}

void TF_Azmayeshgah::afterSex() {
    if (headerOpen() && typedCode(DBE_Code_Bimar) == 0) {
        if (!readHeader()) return;
        const lab::orders::NewPatientOutcome out = lab::orders::createPatient(
            m_db, m_state, m_hdr, E_Name_Jadid->text().trimmed(), E_Famil_Jadid->text().trimmed());
        if (!out.refusal.isEmpty()) {
            lab::prompts::tell(this, out.refusal);
            return;
        }
        if (out.firstCode) lab::prompts::tell(this, lab::orders::firstCodeText());
        m_hdr.code_bimar = out.code_bimar;
        setPatient(out.code_bimar);
    }
    focusBox(DBE_Shomare_Safeh_Noskheh);
}

void TF_Azmayeshgah::afterValidityDate() {
    if (m_mode != Mode::Edit) return focusBox(DBE_Code_Pezeshk);
    pickDoctorButton();
}

void TF_Azmayeshgah::afterAnswerDate() {
    if (DBLCB_Name_Pezeshk->currentText().trimmed().isEmpty()) {
        loadDoctors();
        syncDoctorName();
    }
    focusBox(DBG_Lines);
}

}  // namespace clinic::lab
