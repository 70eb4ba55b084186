/*
 * Builds the one table of picker openers that the whole desk shares, on the first call of
 * pickers(). Callers get a reference, so an opener assigned later replaces the default for
 * everyone.
 */
#include "reception/admission/DeskPickers.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "patients/registry_ui/PatientWindows.h"
#include "staff/pickers_ui/StaffPickers.h"
#include "core/state/AppState.h"

namespace clinic::reception::admission {

DeskPickers& pickers() {
    static DeskPickers p = [] {
        DeskPickers d;
        d.patient = [](AppState& s, QWidget* w) { patients::pickPatient(s, w); };
        // The three search values are read from the state when the opener runs, not when the table
        // is built.
        d.quickSearch = [](AppState& s, QWidget* w) {
            patients::quickSearchPatient(s, w, {s.Sh_Kargozini_Jostejo, s.Sh_Bimeh_Jostejo, s.Kart_Jostejo});
        };
        // The rota picks the doctor when the centre gives doctors by turn.
        d.doctor = [](AppState& s, QWidget* w) { staff::pickDeskDoctor(s, w); };
        d.assistant = [](AppState& s, QWidget* w) { staff::pickAssistant(s, w); };
        d.service = [](AppState& s, QWidget* w) { picker::TF_Select_Darman::pick(s, w); };
        return d;
    }();
    return p;
}

}  // namespace clinic::reception::admission
