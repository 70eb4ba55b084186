#pragma once
// A spin box that takes Persian and Arabic-Indic digits as readily as Latin ones. QSpinBox reads
// typed text in the widget's locale, so on a machine whose regional format is not Persian a
// "۱۲" typed into it is refused key by key; this box folds the digits as they are typed and
// shows and reads its number in Latin digits, like the digit boxes, whatever the machine's
// regional format.
#include <QSpinBox>

namespace clinic::display {

class DigitSpinBox : public QSpinBox {
public:
    explicit DigitSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};

}  // namespace clinic::display
