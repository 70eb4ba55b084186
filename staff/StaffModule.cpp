#include "staff/StaffModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/Registry.h"
#include "staff/StaffSchema.h"
#include "staff/attendance/AttendanceSchema.h"
#include "staff/attendance_ui/AttendanceRegistration.h"
#include "staff/fingerprint/FingerTables.h"
#include "staff/fingerprint_ui/FingerprintWindows.h"
#include "staff/party_rows/PartyRows.h"
#include "staff/rota_ui/TF_Nobat_Pezeshkan.h"
#include "staff/doctors_ui/TF_Tarif_Pezeshk.h"
#include "staff/work_lists/WorkListsSchema.h"
#include "staff/work_lists_ui/WorkListCommands.h"

namespace clinic::staff {

void registerStaffModule() {
    schema::registerMigrations("staff", {
        {1, "doctor columns of the picker and per-user doctor ticks", staff::tables::doctorColumns},
        {2, "doctors' rota and attendance rows", staff::tables::rotaAndAttendance},
        {20, "rota template; one rota row per date, shift and doctor", staff::tables::rotaTemplate},
        {21, "assistant columns of the picker and per-user assistant ticks", staff::tables::assistantColumns},
        {30, "attendance movement columns and kinds", staff::attendance::movementColumns},
        {40, "fingerprint templates and capture pictures", staff::fingerprint::fingerTables},
        {50, "attendance columns of the work lists; monthly pay rows", staff::worklists::workListTables},
        {60, "row version of the rota and its template",
         [](Database& db) { rowversion::addColumn(db, {"Nobat_Pezeshkan", "nobat_pezeshkan_tarif"}); }},
    });
    // The accounts ask before deleting a party whether attendance or work rows name it.
    staff::partyrows::registerPartyRowsHook();
    MenuEntry e;
    e.menu = menus::Settings;
    e.objectName = "N_Tarif_Sarie_Pezeshkan";
    e.caption = QString::fromUtf8("تعريف سريع پزشكان");
    e.order = 40;
    e.open = [](AppState& state, QWidget* main) { pickDoctor(state, main); };
    modules::addMenuEntry(e);
    // The doctor picker, for the desks that open it by name.
    modules::addWindow("TF_Tarif_Pezeshk", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Tarif_Pezeshk(state, parent);
    });
    // The rota window opens from the settings menu (N_Tarif_Nobat_Dehi_Pezeshkan).
    modules::addWindow("TF_Nobat_Pezeshkan", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Nobat_Pezeshkan(state, parent);
    });
    registerAttendance();
    registerFingerprintStation();
    registerWorkLists();
    // The lookup codes the doctors' rota and its tariffs hold: a lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "nobat_pezeshkan", "code_pezeshk"},
        {"pezeshkan", "nobat_pezeshkan_tarif", "code_pezeshk"},
        {"shiftha", "nobat_pezeshkan", "code_shift"},
        {"shiftha", "nobat_pezeshkan_tarif", "code_shift"},
    });
    // A patient's fingerprints are kept under the patient's code (a member of staff's clockings
    // in In_Out_Person are not).
    patientcodes::addPatientCodeColumns({{"fingers", "code_person"}, {"Fingers_Bmp", "code_person"}});
}

}  // namespace clinic::staff
