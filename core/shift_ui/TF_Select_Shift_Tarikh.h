#pragma once
// The window that makes the user pick a shift whose hours contain the current time and,
// after a double click on the clock, change the working date. Its result goes into the
// login state when it closes; validated() says whether the choice was accepted.
#include "core/shift/ShiftChoice.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace clinic {
struct AppState;
}

namespace clinic::shift {

class TF_Select_Shift_Tarikh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Select_Shift_Tarikh(AppState& state, QWidget* parent = nullptr);

    bool validated() const { return m_validated; }
    // Where messages go (a message box by default; tests collect them).
    void setMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }

    // Checks the date and the shift; closes the window when both are right.
    void Validate_Shift_Tarikh();
    QString typedDate() const;

    QComboBox* shiftPicker() const { return DBLCB_Shift; }
    QLineEdit* dateBox() const { return E_Tarikh; }
    QLabel* clockLabel() const { return L_Saat; }
    QPushButton* confirmButton() const { return BB_Taeid; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showClock();
    const ShiftRow* chosenShift() const;
    void say(const QString& text);

    AppState& m_state;
    std::vector<ShiftRow> m_shifts;
    ExitTimes m_exits;
    bool m_validated = false;
    std::function<void(const QString&)> m_message;

    QLabel* L_Saat = nullptr;
    QComboBox* DBLCB_Shift = nullptr;
    QLineEdit* E_Tarikh = nullptr;
    QTimer* Timer_Saat = nullptr;
    QPushButton* BB_Taeid = nullptr;
};

}  // namespace clinic::shift
