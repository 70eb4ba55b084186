#pragma once
// Boxes that take digits. A receptionist types Persian digits as often as Latin ones; the box
// takes both and holds Latin digits (folded as they are typed), so whatever reads the box,
// stores it or sends it sees one form. Letters are not taken at all: "a2" cannot become 1.
#include <QValidator>

class QLineEdit;

namespace clinic::display {

class DigitsValidator : public QValidator {
public:
    // maxDigits 0: any number of digits. `extra`: further characters the box takes (e.g. "-").
    explicit DigitsValidator(QObject* parent, int maxDigits = 0, const QString& extra = {});
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    int m_maxDigits;
    QString m_extra;
};

// A number with a fraction ("72.5", "۷۲٫۵"): digits folded as typed, the Persian or Arabic
// decimal separator taken as the point, one point at most.
class DecimalValidator : public QValidator {
public:
    explicit DecimalValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

// Puts a DigitsValidator on the box.
void takeDigitsOnly(QLineEdit* box, int maxDigits = 0, const QString& extra = {});
// Puts a DecimalValidator on the box.
void takeDecimalOnly(QLineEdit* box);

}  // namespace clinic::display
