#pragma once
// The tooth picker: both jaws as rows of tick boxes (the 32 permanent or the 20 primary
// teeth) and four extra-tooth boxes. Each tick adds an entry to the text it hands back;
// every way of closing hands back what was gathered, and a closing that finds an extra-tooth
// box not holding a whole number stays open on that box.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

class TForm_Tooth_Number : public QDialog {
    Q_OBJECT
public:
    // Without a database (state.db null): tooth-code notation, permanent teeth, nothing stored.
    explicit TForm_Tooth_Number(AppState& state, QWidget* parent = nullptr);

    // Dandanha_Entekhabi: the entries gathered so far.
    QString result() const { return m_result; }
    // Shows the permanent boxes for mode 0, the primary ones for any other mode.
    void Show_Dental_Ad_Ch(int mode);
    // The closing steps; false (after the message) when an extra-tooth box must be corrected.
    bool finish();

    // The message of a failed closing; tests replace it.
    std::function<void(const QString&)> tell;

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildPanel();
    void toothTicked(QCheckBox* box, const QString& code);

    AppState& m_state;
    QString m_result;
    bool m_finished = false;
    QFrame* m_panel = nullptr;
    QButtonGroup* m_adultChild = nullptr;
    QButtonGroup* m_uniQua = nullptr;
    std::optional<int> m_changedAdultChild, m_changedUniQua;
    QList<QLineEdit*> m_extra;
};

}  // namespace clinic::dental
