#pragma once
// The admission desk's hidden shortcut items: Ctrl+1 to Ctrl+9 and Ctrl+F1 to Ctrl+F12 book
// the preset of their key for a walk-in patient; Ctrl+0 edits the presets and Alt+0 the
// doctors' visit services. They act while the focus is anywhere inside the desk.
#include "reception/admission/DeskContext.h"
#include "reception/shortcuts/ShortcutBooking.h"
#include <QKeySequence>
#include <QObject>

class QWidget;

namespace clinic::reception::shortcuts {

struct KeyItem {
    QString objectName;
    QString caption;
    QKeySequence key;
    int codeKey = 0;
};
// The 21 preset items in key order.
const std::vector<KeyItem>& presetKeyItems();

// Lives as the desk's child "DeskShortcuts"; tests replace its hooks.
class DeskShortcuts : public QObject {
    Q_OBJECT
public:
    DeskShortcuts(admission::DeskContext& ctx, QWidget* desk);

    WalkInAsk askWalkIn;                              // default: the walk-in dialog
    std::function<void(const QString&)> tell;
    std::function<bool()> lineBeingTyped;             // a typed line must be saved first
    std::function<void(qint64 codeMorajeh)> booked;   // the desk shows the new line
    std::function<void(const QString& windowClass)> openModal;   // default: the registered window

    void keyPressed(int codeKey);   // Shortcut_Key_Paziresh
    void editPresets();             // N6
    void editVisitServices();       // N8
    // After the quick patient search: with a doctor row number typed there, books that
    // doctor's visit for the chosen patient (the number is then cleared) and returns true.
    bool visitByDoctorRow(qint64 codeBimar);

private:
    void show(const Booking& b);
    admission::DeskContext& m_ctx;
};

}  // namespace clinic::reception::shortcuts
