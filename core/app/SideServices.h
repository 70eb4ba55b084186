#pragma once
// Small services of the main window's left panel, as plain functions: the automatic-SMS
// switch, the texts of the lookup refresh, and who may use the debug switch.
#include <QString>

namespace clinic {

struct AppState;

namespace autosms {
// The switch's look: red at size 10 while sending is off, black at size 8 while it is on.
struct Look {
    bool red = false;
    int pointSize = 8;
};
Look lookFor(bool sending);
// A click turns sending off when it is on and on when it is off; returns the new state.
bool toggle(AppState& state);
// The hint shown while the mouse is over the switch.
QString hintFor(bool sending);
}  // namespace autosms

namespace refresh {
// Written into the status line before and after the shared lookups are read again.
QString startText(const QString& time);
QString doneText(const QString& time);
}  // namespace refresh

// The debug switch (trace memo, debug messages) is for administrators only.
bool mayDebug(const AppState& state);

}  // namespace clinic
