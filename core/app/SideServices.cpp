#include "core/app/SideServices.h"
#include "core/state/AppState.h"

namespace clinic {

namespace autosms {
Look lookFor(bool sending) { return sending ? Look{false, 8} : Look{true, 10}; }

bool toggle(AppState& state) {
    state.Program_Auto_SMS = !state.Program_Auto_SMS;
    return state.Program_Auto_SMS;
}

QString hintFor(bool sending) {
    return sending ? QStringLiteral(" قطع ارسال اتوماتيك پيامك ") : QStringLiteral(" وصل ارسال اتوماتيك پيامك ");
}
}  // namespace autosms

namespace refresh {
QString startText(const QString& time) {
    return QStringLiteral(" bimaran,darmanha,pezeshkan open close  ...       ") + time;
}
QString doneText(const QString& time) { return QStringLiteral(" bimaran,darmanha,pezeshkan was updated      ") + time; }
}  // namespace refresh

bool mayDebug(const AppState& state) { return state.Program_admin; }

}  // namespace clinic
