#pragma once
// The image aks_bimar_person of the registry's details tab: shows the current patient's
// portrait, stretched to its frame, with the pop-up menu that adds, replaces or deletes it.
#include "patients/portrait/Portrait.h"

#include <QLabel>
#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::patients::portrait {

class PortraitBox : public QLabel {
    Q_OBJECT
public:
    using Inform = std::function<void(const QString&)>;
    using Ask = std::function<bool(const QString&)>;
    // currentCode: the patient the commands act on (0: none, e.g. a patient not yet saved).
    PortraitBox(AppState& state, std::function<qint64()> currentCode, Inform inform, Ask ask,
                QWidget* parent = nullptr);

    // Loads the current patient's portrait; hidden when there is none.
    void showCurrent();
    void addPicture();      // "اضافه تصوير"
    void deletePicture();   // "حذف تصوير"

    // The picture-file dialog; tests answer it with a file (empty: cancelled).
    static void setFileChooser(std::function<QString(QWidget*, const QString& filter)> choose);

private:
    AppState& m_state;
    std::function<qint64()> m_code;
    Inform m_inform;
    Ask m_ask;
    Shown m_shown;   // the portrait on show: a save or delete is refused once it changed elsewhere
};

}  // namespace clinic::patients::portrait
