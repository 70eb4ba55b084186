/*
 * Turns Enter into a search or a step to the insurer list, and keeps the insurer's code box and
 * that list in agreement. The constructor finds the boxes by object name, skips missing ones and
 * installs one event filter for Enter. Typing a code selects in the list, and a change in the list
 * writes its code back.
 */
#include "patients/entry_ui/SearchAids.h"
#include "core/errors/InputError.h"
#include "core/text/NumberInput.h"
#include "core/lookup/LookupCombo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace clinic::patients::entry {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

SearchAids::SearchAids(QWidget* window, std::function<void()> search, QObject* parent)
    : QObject(parent), m_search(std::move(search)) {
    m_personnel = window->findChild<QLineEdit*>("E_sh_kargozini");
    if (m_personnel) {
        m_personnel->setToolTip(u("جستجوي شماره كارگزيني؟"));
        m_personnel->installEventFilter(this);
    }
    if (auto* mobile = window->findChild<QLineEdit*>("E_Mobil")) mobile->setToolTip(u("جستجوي شماره موبايل؟"));
    // A box that is missing or is no LookupCombo gives null here, and then the code box is not
    // wired either.
    auto* insurer = dynamic_cast<clinic::LookupCombo*>(window->findChild<QComboBox*>("DBLCB_name_bimeh"));
    m_insurer = insurer;
    m_relation = window->findChild<QWidget*>("DBLCB_name_nesbat_S");
    if (m_relation) m_relation->installEventFilter(this);
    if (!insurer) return;
    insurer->setToolTip(u("جستجوي بيمه؟"));
    insurer->installEventFilter(this);
    // Closing the drop-down or choosing names the insurer in the hint.
    connect(insurer, &QComboBox::currentIndexChanged, insurer, [insurer] {
        insurer->setToolTip(insurer->code() ? insurer->currentText() : u("جستجوي بيمه؟"));
    });
    // The insurer's code box in front of its list.
    m_insurerCode = window->findChild<QLineEdit*>("DBE_code_bimeh");
    if (!m_insurerCode) return;
    m_insurerCode->installEventFilter(this);
    // textEdited comes only from typing, so the setText below cannot send the code back to the
    // list.
    connect(m_insurerCode, &QLineEdit::textEdited, insurer, [insurer](const QString& t) {
        qint64 c = 0;
        try {
            c = clinic::text::readCode(t, {}, 0, {});
        } catch (const InputError&) {   // a code still being typed names no insurer
        }
        insurer->setCode(c);
    });
    connect(insurer, &QComboBox::currentIndexChanged, this, [this, insurer] {
        const QString t = insurer->code() ? QString::number(insurer->code()) : QString();
        // While the box has the focus its text is left alone, or a half-typed code that names no
        // insurer would be erased.
        if (m_insurerCode->text().trimmed() != t && !m_insurerCode->hasFocus()) m_insurerCode->setText(t);
    });
}

bool SearchAids::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    if (o == m_personnel) {
        // Enter on an empty box is swallowed without searching.
        if (!m_personnel->text().trimmed().isEmpty()) m_search();
        return true;
    }
    // m_insurerCode is set only after the insurer list was found, so m_insurer is not null here.
    if (o == m_insurerCode) {
        m_insurer->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (o == m_insurer || o == m_relation) {
        m_search();
        return true;
    }
    return false;
}

}  // namespace clinic::patients::entry
