/*
 * Adds the slashes while a date is typed: 1403 becomes 1403/ and 1403/05 becomes 1403/05/.
 */
#include "reception/search/DateTyping.h"
#include <QLineEdit>

namespace clinic::search {

void typeDatesAsDigits(QLineEdit* box) {
    // textEdited does not fire for setText, so the added slash cannot re-enter this handler.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
        if ((t.size() == 4 || t.size() == 7) && box->cursorPosition() == t.size()) box->setText(t + '/');
    });
}

}  // namespace clinic::search
