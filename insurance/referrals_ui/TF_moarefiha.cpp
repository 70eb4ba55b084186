/*
 * Shows one patient's letters, records and deletes them, and on closing offers to link the current
 * one to the visit line. Enter leads from number to issue date to validity date, where it saves;
 * focus then moves to the grid with the new letter current, and a further Enter there closes the
 * window. Accepting and cancelling both pass through done(), which asks the link question once.
 * Patient and insurer are read from the visit line when the window opens. m_letters matches the
 * grid row by row, so both are refilled together.
 */
#include "insurance/referrals_ui/TF_moarefiha.h"
#include "core/date/PartialDate.h"
#include "core/display/DigitBox.h"
#include "core/state/AppState.h"
#include "insurance/referrals/AdmissionLink.h"
#include "insurance/referrals/ReferralDates.h"
#include "insurance/referrals/ReferralTexts.h"
#include "insurance/referrals/Referrals.h"
#include "core/display/ListGrid.h"
#include "insurance/referrals_ui/ReferralWidgets.h"
#include "reception/admission/AdmissionSession.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::insurance::referrals {

TF_moarefiha::TF_moarefiha(AppState& state, qint64 lineCode, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_lineCode(lineCode) {
    setObjectName("TF_moarefiha");
    setWindowTitle(msg::RegisterCaption);
    setLayoutDirection(Qt::RightToLeft);
    useMessageBoxes(this, ask, tell);

    const LineParties line = lineParties(m_db, lineCode);
    m_bimar = line.codeBimar;
    m_mokammel = line.codeMokammel;

    auto makeField = [this](const char* name, int length) {
        QLineEdit* e = entryField(this, name, length);
        e->installEventFilter(this);
        return e;
    };
    DBE_shomare_moarefi = makeField("DBE_shomare_moarefi", 9);
    display::takeDigitsOnly(DBE_shomare_moarefi, 9);
    // The dates are typed "yy/mm/dd"; a full "yyyy/mm/dd" is taken too.
    DBE_tarikh_moarefi = makeField("DBE_tarikh_moarefi", 10);
    DBE_tarikh_etebar_moarefi = makeField("DBE_tarikh_etebar_moarefi", 10);

    DBGrid_Moarefiha = ui::listGrid("DBGrid_Moarefiha",
                                    {QStringLiteral("شماره معرفي نامه"), QStringLiteral("تاريخ معرفي"),
                                     QStringLiteral("تاريخ اعتبار معرفي")},
                                    false, this);
    DBGrid_Moarefiha->installEventFilter(this);
    // Double-click does what Enter in the grid does: it closes the window and so asks the link
    // question.
    connect(DBGrid_Moarefiha, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });

    BB_Del = new QPushButton(QStringLiteral("حذف"), this);
    BB_Del->setObjectName("BB_Del");
    BB_Del->setAutoDefault(false);   // Enter belongs to the fields and the grid, never to the delete
    connect(BB_Del, &QPushButton::clicked, this, [this] { deleteLetter(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("شماره معرفي نامه"), DBE_shomare_moarefi);
    form->addRow(QStringLiteral("تاريخ معرفي"), DBE_tarikh_moarefi);
    form->addRow(QStringLiteral("تاريخ اعتبار معرفي"), DBE_tarikh_etebar_moarefi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(DBGrid_Moarefiha);
    layout->addWidget(BB_Del);
    reload();
    DBE_shomare_moarefi->setFocus();
}

QLineEdit* TF_moarefiha::field(const QString& objectName) const { return findChild<QLineEdit*>(objectName); }

int TF_moarefiha::currentRow() const { return DBGrid_Moarefiha->currentRow(); }
void TF_moarefiha::setCurrentRow(int row) { DBGrid_Moarefiha->setCurrentCell(row, 0); }

// Gives 0 when no row is current; callers check that before they index m_letters by currentRow().
qint64 TF_moarefiha::currentCode() const {
    const int r = currentRow();
    return r >= 0 && r < int(m_letters.size()) ? m_letters[size_t(r)].integer("code_moarefi") : 0;
}

// With letters 7, 9 and 12 listed in that order, reload(9) lands on the second row and reload(0)
// on the last, as does a code that is gone. An empty list leaves no row current.
void TF_moarefiha::reload(qint64 currentCode) {
    m_letters = patientLetters(m_db, m_bimar);
    DBGrid_Moarefiha->setRowCount(int(m_letters.size()));
    int current = int(m_letters.size()) - 1;   // the newest letter, unless one is named
    for (int r = 0; r < int(m_letters.size()); ++r) {
        const Row& l = m_letters[size_t(r)];
        setCells(DBGrid_Moarefiha, r, {l.text("shomare_moarefi"), l.text("tarikh_moarefi"), l.text("tarikh_etebar_moarefi")});
        if (l.integer("code_moarefi") == currentCode) current = r;
    }
    setCurrentRow(current);
}

void TF_moarefiha::abandonTyping() {
    for (QLineEdit* e : {DBE_shomare_moarefi, DBE_tarikh_moarefi, DBE_tarikh_etebar_moarefi}) e->clear();
}

// A refusal leaves the typing in place to be corrected. Success clears it, selects the new letter
// and moves to the grid, where Enter goes on to the link question.
void TF_moarefiha::addLetter() {
    const Typed typed{DBE_shomare_moarefi->text(), date::partial(DBE_tarikh_moarefi->text()),
                      date::partial(DBE_tarikh_etebar_moarefi->text())};
    const Outcome o = insurance::referrals::addLetter(m_db, m_state, typed, m_bimar, m_mokammel);
    if (!o.ok()) {
        tell(o.message);
        return;
    }
    abandonTyping();
    reload(o.code);
    DBGrid_Moarefiha->setFocus();
}

// No list of linked lines is passed, so only the letter's version is compared. The right is tested
// before the question, so that a user without it is not asked to confirm.
void TF_moarefiha::deleteLetter() {
    const qint64 code = currentCode();
    if (!mayDelete(m_state)) {
        tell(msg::NoRight);
        return;
    }
    if (code <= 0 || !ask(deleteQuestion(m_letters[size_t(currentRow())]))) return;
    // The letter as shown: another workstation's change since refuses the delete.
    const Outcome o = insurance::referrals::deleteLetter(m_db, m_state, code, m_letters[size_t(currentRow())].integer("row_version"));
    if (!o.ok()) tell(o.message);
    // After a delete the newest remaining letter becomes current; after a refusal the same letter,
    // if it still exists.
    reload(o.ok() ? 0 : code);
}

// Asks about the current letter. A refusal by admission is told, and the window still closes.
void TF_moarefiha::linkOnClose() {
    if (m_linked) return;
    // Set before the question, so a second close while the box is open does not ask or link again;
    // a No also counts as settled.
    m_linked = true;
    abandonTyping();
    const qint64 code = currentCode();
    if (code <= 0 || !ask(linkQuestion(m_letters[size_t(currentRow())]))) return;
    try {
        linkCurrentLine(m_lineCode, code);
    } catch (const reception::admission::AdmissionRefused& e) {
        tell(e.message());
    }
}

// accept() and reject() both end here, and so does the title bar's close button, so cancelling
// brings the link question too.
void TF_moarefiha::done(int r) {
    linkOnClose();
    QDialog::done(r);
}

// Steers the keys of the three fields and the grid. Returning true keeps Enter and Escape from the
// dialog's own handling, which could press a button or close the window a second time.
bool TF_moarefiha::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Entering a date offers the working date; entering the grid drops what was typed.
        if ((watched == DBE_tarikh_moarefi || watched == DBE_tarikh_etebar_moarefi) &&
            static_cast<QLineEdit*>(watched)->text().trimmed().isEmpty())
            static_cast<QLineEdit*>(watched)->setText(typedForm(m_state.Program_Tarikh.left(10)));
        if (watched == DBGrid_Moarefiha) abandonTyping();
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // In the grid Escape accepts as Enter does; in the fields it rejects.
    if (watched == DBGrid_Moarefiha && (enter || key == Qt::Key_Escape)) {
        accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!enter) return QDialog::eventFilter(watched, event);
    if (watched == DBE_shomare_moarefi) DBE_tarikh_moarefi->setFocus();
    else if (watched == DBE_tarikh_moarefi) DBE_tarikh_etebar_moarefi->setFocus();
    else if (watched == DBE_tarikh_etebar_moarefi) addLetter();
    else return QDialog::eventFilter(watched, event);
    return true;
}

}  // namespace clinic::insurance::referrals
