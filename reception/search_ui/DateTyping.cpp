#include "reception/search_ui/DateTyping.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"

#include <QLineEdit>

namespace clinic::reception::search {

void typeDatesAsDigits(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        // A receptionist used to typing the separator types it after the one put in for
        // him: it is taken as that same separator, not a second one.
        if (t.endsWith(QLatin1String("//")) && box->cursorPosition() == t.size()) {
            box->setText(t.chopped(1));
            return;
        }
        if ((t.size() == 4 || t.size() == 7) && box->cursorPosition() == t.size()) box->setText(t + '/');
    });
}

QString typedDay(const QLineEdit* box) {
    const QString day = date::fromTyped(box->text());
    return day.isEmpty() ? toLatinDigits(box->text()).trimmed() : day;
}

}  // namespace clinic::reception::search
