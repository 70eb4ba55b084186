#pragma once
// Boxes that take digits. A receptionist types Persian digits as often as Latin ones; the box
// takes both and holds Latin digits (folded as they are typed), so whatever reads the box,
// stores it or sends it sees one form. Letters are not taken at all: "a2" cannot become 1.
//
// A number box keeps the signs of a fraction or a grouping as typed ("/", ".", "٫", ",", "٬",
// "،"): Persian users write one and a half as «1/5» or «۱٫۵», and a box that dropped the sign
// would hand the reader 15. Kept, the box's reader (core/text/NumberInput.h) refuses the text
// naming the box, or reads a grouping of thousands where the box takes one.
#include <QValidator>

class QLineEdit;

namespace clinic::display {

// The signs a number box keeps for its reader to judge.
QString numberSigns();

class DigitsValidator : public QValidator {
public:
    // maxDigits 0: any number of digits. `extra`: further characters the box takes (e.g. "-").
    // keepNumberSigns: the box holds a number, and keeps numberSigns() as typed; off for a
    // string of digits kept as text (a national code, a phone), where they are not taken.
    explicit DigitsValidator(QObject* parent, int maxDigits = 0, const QString& extra = {},
                             bool keepNumberSigns = true);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int m_maxDigits;
    QString m_extra;
};

// A number with a fraction ("72.5", "۷۲٫۵"): digits folded as typed, the Persian or Arabic
// decimal separator taken as the point. The other signs of numberSigns() and a second point
// stay as typed, for the reader to refuse.
class DecimalValidator : public QValidator {
public:
    explicit DecimalValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

// Puts a DigitsValidator on a box that holds a number (a count, a code, an age).
void takeDigitsOnly(QLineEdit* box, int maxDigits = 0, const QString& extra = {});
// Puts a DigitsValidator on a box that holds a string of digits kept as text (a national code,
// a phone number): only digits and `extra` are taken.
void takeDigitTextOnly(QLineEdit* box, int maxDigits = 0, const QString& extra = {});
// Puts a DecimalValidator on the box.
void takeDecimalOnly(QLineEdit* box);

}  // namespace clinic::display
