#include "patients/entry_ui/EntryAids.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/display/DigitBox.h"
#include "core/state/AppState.h"
#include "patients/PatientCodes.h"
#include "patients/entry/EntryRules.h"
#include "core/lookup/LookupCombo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>

namespace clinic::patients::entry {

namespace {
// A whole number as it is being typed: none while it is no whole number; Persian and
// Arabic-Indic digits are digits.
std::optional<qint64> typedWhole(const QString& t) {
    try {
        return clinic::text::readCode(t, {});
    } catch (const InputError&) {
        return std::nullopt;
    }
}
}  // namespace

namespace {
// White while a box has the focus, sky blue otherwise.
const char* kColoured[] = {"tarikh", "code_bimar", "name", "famil", "pedar", "tavalod", "sen", "shsh", "code_meli",
                           "sh_bimeh", "tarikh_etebar_daftar", "tel", "tel2", "mobil", "address", "address2", "sharh",
                           "elat_morajeh", "sms_number", "email", "moaref", "sh_kargozini", "bedehi",
                           "darsad_bimar", "saghfe_bimeh"};
const char* kColours = "QLineEdit { background: #A6CAF0 } QLineEdit:focus { background: white }";
const char* kDateBoxes[] = {"tavalod", "tarikh_etebar_daftar"};

}  // namespace

void placeBeside(QWidget* box, QWidget* extra) {
    QLayout* lay = box->parentWidget() ? box->parentWidget()->layout() : nullptr;
    if (auto* row = qobject_cast<QBoxLayout*>(lay)) {
        row->insertWidget(row->indexOf(box), extra);
        return;
    }
    auto* grid = qobject_cast<QGridLayout*>(lay);
    if (!grid) return;
    int r = 0, c = 0, rs = 1, cs = 1;
    grid->getItemPosition(grid->indexOf(box), &r, &c, &rs, &cs);
    grid->removeWidget(box);
    auto* cell = new QWidget;
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(extra);
    h->addWidget(box, 1);
    grid->addWidget(cell, r, c, rs, cs);
}

EntryAids::EntryAids(EntryHost host, QObject* parent) : QObject(parent), m_host(std::move(host)) {
    for (auto it = m_host.editors.begin(); it != m_host.editors.end(); ++it) {
        m_names.insert(it.value(), it.key());
        it.value()->installEventFilter(this);
    }
    for (const char* n : kColoured)
        if (QWidget* w = m_host.editors.value(n)) w->setStyleSheet(kColours);

    // The insurer's code box: typing a code chooses the insurer, choosing shows its code.
    if (auto* insurer = dynamic_cast<clinic::LookupCombo*>(m_host.editors.value("code_bimeh"))) {
        m_insurerCode = new QLineEdit;
        m_insurerCode->setObjectName("DBE_code_bimeh_b");
        m_insurerCode->setToolTip(QString::fromUtf8("كد بيمه"));
        m_insurerCode->setMaximumWidth(60);
        m_insurerCode->setStyleSheet(kColours);
        m_insurerCode->setReadOnly(!insurer->isEnabled());
        m_insurerCode->setText(QString::number(insurer->code()));
        placeBeside(insurer, m_insurerCode);
        m_names.insert(m_insurerCode, InsurerCodeBox);
        m_insurerCode->installEventFilter(this);
        connect(insurer, &QComboBox::currentIndexChanged, this, [this, insurer] {
            insurer->setToolTip(insurer->currentText());   // the insurer's full name
            if (m_insurerCode->text().trimmed() != QString::number(insurer->code()))
                m_insurerCode->setText(QString::number(insurer->code()));
        });
        connect(m_insurerCode, &QLineEdit::textEdited, this, [insurer](const QString& t) {
            if (const std::optional<qint64> c = typedWhole(t)) insurer->setCode(*c);
        });
    }
    if (QWidget* w = m_host.editors.value("darsad_bimar")) w->setToolTip(QString::fromUtf8("درصد پرداختي بيمار از بيمه "));
    if (QWidget* w = m_host.editors.value("saghfe_bimeh")) w->setToolTip(QString::fromUtf8("سقف بيمه"));

    // Numbers only where a number is kept: letters never reach a national code or a phone
    // (the caller's number is appended after a comma, and a phone may carry "-").
    // The digit box folds Persian and Arabic-Indic digits to Latin ones as they are typed.
    struct Digits {
        const char* name;
        int most;
        const char* extra;
    };
    for (const Digits& d : {Digits{"code_meli", 15, ""}, Digits{"unid", 15, ""}, Digits{"mobil", 0, ",+ "},
                            Digits{"sms_number", 0, ",+ "}, Digits{"tel", 0, ",+ ()-"}, Digits{"tel2", 0, ",+ ()-"}})
        if (auto* e = qobject_cast<QLineEdit*>(m_host.editors.value(d.name)))
            display::takeDigitTextOnly(e, d.most, QString::fromLatin1(d.extra));
    // The age follows the birth date as it is typed, not only when the age box is entered.
    if (auto* birth = qobject_cast<QLineEdit*>(m_host.editors.value("tavalod")))
        connect(birth, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!editing()) return;
            if (const auto years = ageWhileTyping(t, m_host.state.Program_Tarikh_Shift))
                setText("sen", QString::number(*years));
        });

    for (const char* n : kDateBoxes) {
        auto* e = qobject_cast<QLineEdit*>(m_host.editors.value(n));
        if (!e) continue;
        // Only typing adds slashes; a row shown or loaded keeps its date as stored.
        auto last = std::make_shared<QString>(e->text());
        connect(e, &QLineEdit::textChanged, this, [last](const QString& t) { *last = t; });
        connect(e, &QLineEdit::textEdited, this, [this, e, last](const QString& t) {
            const QString before = *last;
            *last = t;
            if (!editing()) return;
            if (const auto slashed = withDateSlash(before, t)) {
                e->setText(*slashed);
                e->setCursorPosition(int(slashed->size()));
            }
        });
    }
}

QWidget* EntryAids::box(const QString& name) const {
    if (name == QLatin1String(InsurerCodeBox)) return m_insurerCode;
    return m_host.editors.value(name.toLower());
}

QString EntryAids::text(const QString& name) const {
    QWidget* w = box(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = dynamic_cast<clinic::LookupCombo*>(w)) return QString::number(c->code());
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
}

void EntryAids::setText(const QString& name, const QString& t) {
    if (auto* e = qobject_cast<QLineEdit*>(box(name))) e->setText(t);
}

bool EntryAids::eventFilter(QObject* o, QEvent* e) {
    const auto it = m_names.constFind(o);
    if (it == m_names.constEnd()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
        if (!enterStep(*it, text(*it), m_host.rowState())) return false;
        enter(*it, w);
        return true;
    }
    case QEvent::FocusIn:
        entered(*it, w);
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A message box or a menu taking the focus is no leaving of the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // A command button (cancel, save) taking the focus: its command decides, and the
        // receptionist is never held in a box they want to abandon; the box's copies are
        // still made, or a save clicked straight from it would lose them.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            copyOnLeaving(*it);
            return false;
        }
        if (!m_bouncing) left(*it, w);
        return false;
    }
    case QEvent::EnabledChange:
        if (w == m_host.editors.value("code_bimeh") && m_insurerCode) m_insurerCode->setReadOnly(!w->isEnabled());
        return false;
    default:
        return false;
    }
}

namespace {
// The next box may sit below the visible part of its page: scroll it into view, as Tab does.
void focusInView(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    for (QWidget* p = box->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
            scroll->ensureWidgetVisible(box);
            return;
        }
}
}  // namespace

void EntryAids::enter(const QString& name, QWidget* w) {
    const std::optional<EnterStep> step = enterStep(name, text(name), m_host.rowState());
    if (name == "code_bimeh")
        m_host.state.patients.Code_Bimeh_Akhar = dynamic_cast<clinic::LookupCombo*>(w)->code();
    if (!step->message.isEmpty()) {
        m_host.inform(step->message);
        w->setFocus();
        return;
    }
    if (step->save) { m_host.save(); return; }
    if (QWidget* next = box(step->next)) focusInView(next);
}

void EntryAids::entered(const QString& name, QWidget* w) {
    AppState& s = m_host.state;
    if (name == "bedehi") {
        if (m_host.balanceEntered) m_host.balanceEntered();
        return;
    }
    if (!editing()) return;
    if (name == "sen" && !text("tavalod").isEmpty()) {
        setText("sen", QString::number(Mohasebe_Sen_Bimar(text("tavalod"), s.Program_Tarikh_Shift)));
        return;
    }
    if (name == "code_bimeh") {
        auto* c = dynamic_cast<clinic::LookupCombo*>(w);
        const qint64 offer = lastInsurerOffer(m_host.rowState(), c->code(), s.patients.Code_Bimeh_Akhar);
        if (offer > 0) c->setCode(offer);
        return;
    }
    const QString q = callerQuestion(name, s.Tel_CallerID);
    if (!q.isEmpty() && m_host.ask(q)) {
        setText(name, withCallerNumber(text(name), s.Tel_CallerID));
        s.Tel_CallerID.clear();
    }
}

void EntryAids::copyOnLeaving(const QString& name) {
    if (!editing()) return;
    const bool adding = m_host.rowState() == RowState::Adding;
    if (name == "code_bimar") {
        if (adding && text("sh_kargozini").isEmpty()) setText("sh_kargozini", personnelFromCode(text("code_bimar")));
    } else if (name == "code_meli") {
        if (adding && text("unid").isEmpty()) setText("unid", text("code_meli"));
    } else if (name == "sen") {
        const qint64 age = typedWhole(text("sen")).value_or(0);
        if (age > 0 && age < 200 && text("tavalod").isEmpty())
            setText("tavalod", Sal_Tavalod_Az_Sen(int(age), m_host.state.Program_Tarikh_Shift));
    }
}

void EntryAids::leaveFocusedBox() {
    const auto it = m_names.constFind(QApplication::focusWidget());
    if (it != m_names.constEnd()) copyOnLeaving(*it);
}

void EntryAids::left(const QString& name, QWidget* w) {
    if (!editing()) return;
    const bool adding = m_host.rowState() == RowState::Adding;
    if (name == "code_bimar" || name == "sen") {
        copyOnLeaving(name);
    } else if (name == "code_meli") {
        if (!adding) return;
        if (nationalCodeTaken(m_host.db, text("code_meli"))) {
            m_host.inform(nationalCodeTakenMessage());
            refocus(w);
        }
        copyOnLeaving(name);
    } else if (name == "tarikh") {
        const QString refusal = fileDateRefusal(text("tarikh"), m_host.state.Program_Tarikh);
        if (!refusal.isEmpty()) {
            m_host.inform(refusal);
            refocus(w);
        }
    } else if (name == "code_bimar_moraf") {
        const ReferrerOutcome r = checkReferrer(m_host.db, text("code_bimar_moraf"), text("code_bimar"));
        for (const QString& m : r.messages) m_host.inform(m);
        if (r.refused) refocus(w);
        else if (!text("code_bimar_moraf").trimmed().isEmpty()) w->setStyleSheet("QLineEdit { background: #FF00FF }");
    }
}

void EntryAids::refocus(QWidget* w) {
    // The focus is on its way to the next box: send it back once it has arrived, without
    // running the checks of the box it passes through.
    m_bouncing = true;
    QTimer::singleShot(0, w, [this, w] {
        w->setFocus(Qt::OtherFocusReason);
        m_bouncing = false;
    });
}

}  // namespace clinic::patients::entry
