#pragma once
// The print-row prompt of the patient's paper record card: which row the next entry goes
// on. Radif_Parvandeh_Entekhabi() is -1 until a row is confirmed; an empty box or a text
// that is not a whole number is refused and the prompt
// stays open. Callers print rows 0 to 27 (cardrow) and nothing otherwise.
#include <QDialog>
#include <functional>

class QLineEdit;

namespace clinic::report {

class TF_Radif_Parvandeh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Radif_Parvandeh(QWidget* parent = nullptr);

    int Radif_Parvandeh_Entekhabi() const { return m_row; }
    // BB_Taeid and Enter in the box.
    void confirm();
    // The refusal of an empty box goes here (a message box unless replaced, e.g. by tests).
    std::function<void(const QString&)> tell;

private:
    QLineEdit* m_box = nullptr;
    int m_row = -1;
};

// Asks the row modally; -1 when the prompt was closed without one.
int askCardRow(QWidget* parent);

}  // namespace clinic::report
