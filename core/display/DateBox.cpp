#include "core/display/DateBox.h"

#include <QAbstractButton>
#include <QApplication>
#include "core/date/TypedDate.h"
#include "core/display/FocusEntry.h"

#include <QRegularExpressionValidator>
#include <QTimer>
#include "core/prompts/Prompts.h"

namespace clinic::display {

namespace {
// Digits (Latin, Persian, Arabic) and the separators a date is typed with; nothing else.
const QRegularExpression kDateChars(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}\\x{0660}-\\x{0669}/.\\-]{0,10}"));

bool isYearAlone(const QString& t) {
    static const QRegularExpression year(QStringLiteral("^1[0-9]{3}$"));
    return year.match(t).hasMatch();
}
}  // namespace

QString wrongDateText(const QString& caption, const QString& text) {
    return QStringLiteral(" تاريخ اشتباه است : ") + caption + QStringLiteral(" : ") + text;
}

std::function<void(QWidget*, const QString&)>& DateBox::tellHook() {
    static std::function<void(QWidget*, const QString&)> hook = [](QWidget* box, const QString& message) {
        clinic::prompting::warn(box ? box->window() : nullptr, message, {.title = box ? box->window()->windowTitle() : QString()});
    };
    return hook;
}

DateBox::DateBox(QWidget* parent) : DateBox(QString(), parent) {}

DateBox::DateBox(const QString& caption, QWidget* parent) : QLineEdit(parent), m_caption(caption) {
    setMaxLength(10);
    setValidator(new QRegularExpressionValidator(kDateChars, this));
    // A date reads left to right like the numbers it is made of.
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setPlaceholderText(QStringLiteral("1400/01/01"));
}

QString DateBox::date() const {
    const QString t = text().trimmed();
    if (m_yearAlone && t.size() == 4) {
        const QString year = date::fromTyped(t + "/01/01").left(4);
        if (isYearAlone(year)) return year;
    }
    return date::fromTyped(t);
}

bool DateBox::isAcceptable() const { return text().trimmed().isEmpty() || !date().isEmpty(); }

QString DateBox::refusal() const {
    return isAcceptable() ? QString() : wrongDateText(m_caption.isEmpty() ? objectName() : m_caption, text().trimmed());
}

void DateBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (m_refusing || isReadOnly() || !userEntered(e)) return;
    if (text().trimmed().isEmpty() && m_fill) setText(m_fill());
    // After the click that brought the focus has placed its caret.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && !text().isEmpty()) selectAll();
    });
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Focus that only goes away for a while (another window, a menu, a message) is no leaving.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // Going to a cancel button is giving the entry up: refusing the date there would keep the
    // user from ever cancelling (the saved value comes back, and saving checks dates again).
    if (cancelsEntry(QApplication::focusWidget())) return;
    leave();
}

bool datesAcceptable(std::initializer_list<DateBox*> boxes, const std::function<void(const QString&)>& tell) {
    for (DateBox* box : boxes) {
        if (!box || box->isAcceptable()) continue;
        const QString message = box->refusal();
        if (tell) tell(message);
        else if (DateBox::tellHook()) DateBox::tellHook()(box, message);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return false;
    }
    return true;
}

bool cancelsEntry(const QWidget* w) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b) return false;
    if (b->property("cancelsEntry").toBool()) return true;
    const QString n = b->objectName();
    return n == QLatin1String("BB_Cancel") || n == QLatin1String("SB_Cancel") || n == QLatin1String("BB_Cancel_Search") ||
           n == QLatin1String("N_Cancel");
}

void DateBox::leave() {
    if (m_refusing || isReadOnly()) return;
    const QString t = text().trimmed();
    if (t.isEmpty()) return;
    const QString d = date();
    if (!d.isEmpty()) {
        if (d != text()) {
            setText(d);
            // Those who keep what the user types hear of the date as written back.
            emit textEdited(d);
        }
        return;
    }
    m_refusing = true;
    const QString message = refusal();
    if (tellHook()) tellHook()(this, message);
    emit dateRefused(message);
    setFocus(Qt::OtherFocusReason);
    selectAll();
    m_refusing = false;
}

}  // namespace clinic::display
