#include "core/display/DigitSpinBox.h"
#include "core/text/Digits.h"

namespace clinic::display {

DigitSpinBox::DigitSpinBox(QWidget* parent) : QSpinBox(parent) {
    // One form for showing and reading, apart from the machine's regional format.
    QLocale latin = QLocale::c();
    latin.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(latin);
}

QValidator::State DigitSpinBox::validate(QString& input, int& pos) const {
    // Folding keeps the length: the caret stays where it was.
    input = toLatinDigits(input);
    return QSpinBox::validate(input, pos);
}

int DigitSpinBox::valueFromText(const QString& text) const { return QSpinBox::valueFromText(toLatinDigits(text)); }

void DigitSpinBox::fixup(QString& input) const {
    input = toLatinDigits(input);
    QSpinBox::fixup(input);
}

}  // namespace clinic::display
