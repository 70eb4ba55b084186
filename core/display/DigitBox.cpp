#include "core/display/DigitBox.h"
#include "core/text/Digits.h"

#include <QLineEdit>

namespace clinic::display {

QString numberSigns() {
    // slash, point, comma, Arabic decimal and thousands separators, Arabic comma
    return QStringLiteral("/.,\u066B\u066C\u060C");
}

DigitsValidator::DigitsValidator(QObject* parent, int maxDigits, const QString& extra, bool keepNumberSigns)
    : QValidator(parent), m_maxDigits(maxDigits), m_extra(keepNumberSigns ? extra + numberSigns() : extra) {}

QValidator::State DigitsValidator::validate(QString& input, int& pos) const {
    // Folding keeps the length: the caret stays where it was.
    input = toLatinDigits(input);
    (void)pos;
    int digits = 0;
    for (const QChar c : input) {
        if (c >= '0' && c <= '9') ++digits;
        else if (!m_extra.contains(c)) return Invalid;
    }
    if (m_maxDigits > 0 && digits > m_maxDigits) return Invalid;
    return Acceptable;
}

void DigitsValidator::fixup(QString& input) const { input = toLatinDigits(input); }

namespace {
QString foldDecimal(const QString& s) {
    QString t = toLatinDigits(s);
    t.replace(QChar(0x066B), '.');   // Arabic decimal separator, as Persian keyboards give it
    return t;
}
}  // namespace

QValidator::State DecimalValidator::validate(QString& input, int& pos) const {
    input = foldDecimal(input);   // one character for one: the caret stays
    (void)pos;
    const QString signs = numberSigns();
    for (const QChar c : input)
        if ((c < '0' || c > '9') && !signs.contains(c)) return Invalid;
    return Acceptable;
}

void DecimalValidator::fixup(QString& input) const { input = foldDecimal(input); }

void takeDecimalOnly(QLineEdit* box) { box->setValidator(new DecimalValidator(box)); }

void takeDigitsOnly(QLineEdit* box, int maxDigits, const QString& extra) {
    box->setValidator(new DigitsValidator(box, maxDigits, extra));
}

void takeDigitTextOnly(QLineEdit* box, int maxDigits, const QString& extra) {
    box->setValidator(new DigitsValidator(box, maxDigits, extra, false));
}

}  // namespace clinic::display
