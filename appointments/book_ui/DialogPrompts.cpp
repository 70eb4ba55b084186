/*
 * Supplies the default questions, messages and pickers behind prompts(), and forwards ask and tell
 * to whatever is installed there at the time of the call.
 */
#include "appointments/book_ui/DialogPrompts.h"
#include "appointments/cancel_ui/TF_cancel_vaght_dehi.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "patients/registry_ui/PatientWindows.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"

namespace clinic::appointments::dialogs {

// Built on the first call and kept for the process, so a member replaced through the returned
// reference stays replaced until it is set back.
Prompts& prompts() {
    static Prompts p = [] {
        Prompts d;
        d.ask = [](QWidget* w, const QString& q) { return prompting::ask(w, q); };
        d.tell = [](QWidget* w, const QString& t) { prompting::tell(w, t); };
        d.reason = [](AppState& s, QWidget* w) { return TF_cancel_vaght_dehi::ask(s, w); };
        d.pickPatient = [](AppState& s, QWidget* w) { clinic::patients::pickPatient(s, w); };
        d.quickSearchPatient = [](AppState& s, QWidget* w) {
            patients::quickSearchPatient(s, w, {s.Sh_Kargozini_Jostejo, s.Sh_Bimeh_Jostejo, s.Kart_Jostejo});
        };
        d.pickService = [](AppState& s, QWidget* w) { reception::picker::TF_Select_Darman::pick(s, w); };
        return d;
    }();
    return p;
}

bool ask(QWidget* parent, const QString& question) { return prompts().ask(parent, question); }
void tell(QWidget* parent, const QString& text) { prompts().tell(parent, text); }

// The hook is found by name and its result is ignored.
void statusLine(AppState& state, const QString& text) { modules::callHook("SMS_Status", state, {text}); }

}  // namespace clinic::appointments::dialogs
