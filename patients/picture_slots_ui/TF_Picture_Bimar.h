#pragma once
// A patient's fifteen picture slots as thumbnails: each filled from a chosen picture file
// and shown on the whole screen by a click.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::patients::pictureslots {

class TF_Picture_Bimar : public QDialog {
public:
    explicit TF_Picture_Bimar(AppState& state, QWidget* parent = nullptr);

    // Shows the patient's slots (a code below 1 is ignored).
    void Load_Picture_Bimar(qint64 code);
    void fillSlot(int slot);
    void showSlot(int slot);
    qint64 patient() const { return m_patient; }

    // Tests replace the patient picker (the chosen code, 0 none), the open dialog (the chosen
    // file, empty when cancelled) and the way the viewer is shown; empty restores the real ones.
    using Picker = std::function<qint64(AppState&, QWidget*)>;
    using FileChooser = std::function<QString(QWidget*)>;
    using ModalRunner = std::function<void(QDialog&)>;
    static void setHooks(Picker picker, FileChooser chooser, ModalRunner runner);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choosePatient();
    AppState& m_state;
    qint64 m_patient = 0;
    bool m_shown = false;
    QLineEdit* m_code;
    QLabel* m_name;
    QList<QLabel*> m_images;
    QList<QPushButton*> m_buttons;
};

}  // namespace clinic::patients::pictureslots
