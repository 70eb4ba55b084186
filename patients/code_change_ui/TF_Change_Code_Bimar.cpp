/*
 * Shows a patient's current code beside a proposed new one and hands the typed text to
 * codechange::change. Show_Change_Code_Bimar fills the caption, direction and current code before
 * the window is shown, because showEvent reads the direction to make its proposal and ok() reads
 * the current code back from E_From. The window closes itself only after a successful change, and
 * the new code is then read from it.
 */
#include "patients/code_change_ui/TF_Change_Code_Bimar.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "patients/code_change/CodeChange.h"
#include "patients/code_change_ui/WindowDriver.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::patients {

using namespace patients;

TF_Change_Code_Bimar::TF_Change_Code_Bimar(Database& db, AppState& state, Inform inform, Ask ask, QWidget* parent)
    : QDialog(parent), m_db(db), m_state(state), m_inform(std::move(inform)), m_ask(std::move(ask)) {
    setObjectName("TF_Change_Code_Bimar");
    setWindowTitle(QString::fromUtf8("تغییر کد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    E_From = new QLineEdit(this);
    E_From->setObjectName("E_From");
    E_From->setReadOnly(true);
    E_From->setToolTip(QString::fromUtf8("از کد"));
    E_TO = new QLineEdit(this);
    E_TO->setObjectName("E_TO");
    E_TO->setToolTip(QString::fromUtf8("به کد"));
    row->addWidget(E_From);
    row->addWidget(E_TO);
    lay->addLayout(row);
    auto* bottom = new QHBoxLayout;
    CB_Max = new QCheckBox("Max", this);
    CB_Max->setObjectName("CB_Max");
    // The box only displays the direction chosen by the command; the user can't switch it, yet
    // showEvent takes the direction from it.
    CB_Max->setEnabled(false);
    BB_Ok = new QPushButton("OK", this);
    BB_Ok->setObjectName("BB_Ok");
    // Without this, Enter in E_TO could also press the button through the dialog, and ok() would
    // run a second time.
    BB_Ok->setAutoDefault(false);
    bottom->addWidget(CB_Max);
    bottom->addStretch(1);
    bottom->addWidget(BB_Ok);
    lay->addLayout(bottom);
    connect(BB_Ok, &QPushButton::clicked, this, &TF_Change_Code_Bimar::ok);
    connect(E_TO, &QLineEdit::returnPressed, this, [this] {
        if (!E_TO->text().isEmpty()) ok();
    });
}

// Each showing replaces the content of E_TO with a fresh proposal, so a value set before the
// window is shown is lost.
void TF_Change_Code_Bimar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    E_TO->setText(QString::number(codechange::proposal(m_db, CB_Max->isChecked())));
    E_TO->setFocus();
}

void TF_Change_Code_Bimar::ok() {
    qint64 from = 0;
    try {
        from = clinic::text::readCode(E_From->text(), QStringLiteral("كد فعلي"), 0, {});
    } catch (const InputError& e) {
        m_inform(e.message());
        return;
    }
    const codechange::Result r = codechange::change(m_db, m_state, from, E_TO->text(), m_ask);
    if (!r.message.isEmpty()) m_inform(r.message);
    // After Taken, Declined or Gone the window stays open with the typed code, and m_newCode
    // remains 0, which the caller reads as "no change".
    if (r.outcome == codechange::Outcome::Changed) {
        m_newCode = r.newCode;
        accept();
    }
}

namespace codechange {

void setWindowDriver(std::function<void(TF_Change_Code_Bimar&)> d) { windowDriver<TF_Change_Code_Bimar>() = std::move(d); }

qint64 Show_Change_Code_Bimar(Database& db, AppState& state, qint64 code_bimar, const QString& name, bool to_permanent,
                              TF_Change_Code_Bimar::Inform inform, TF_Change_Code_Bimar::Ask ask, QWidget* parent) {
    TF_Change_Code_Bimar w(db, state, std::move(inform), std::move(ask), parent);
    w.setWindowTitle(windowCaption(code_bimar, name));
    w.CB_Max->setChecked(to_permanent);
    w.E_From->setText(QString::number(code_bimar));
    runModal(w);
    return w.newCode();
}

}  // namespace codechange

}  // namespace clinic::patients
