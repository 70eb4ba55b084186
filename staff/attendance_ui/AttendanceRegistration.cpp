#include "staff/attendance_ui/AttendanceRegistration.h"
#include "core/log/Notice.h"
#include "core/module/ModalWindows.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "staff/attendance/AttendanceStore.h"
#include "staff/attendance_ui/TF_Vorod_Va_Khoroj.h"

namespace clinic::staff {

void registerAttendance() {
    // The main window's N_In_Out and BB_In_Out_Person open it after the view right.
    modules::registerModalWindow<TF_Vorod_Va_Khoroj>("TF_Vorod_Va_Khoroj");
    // Add_In_Out_Person_Finger(code_person, saat, tarikh) -> 0: an entry once per minute.
    modules::setHook("Add_In_Out_Person_Finger", [](AppState& state, const QVariantList& args) -> QVariant {
        if (args.size() < 3 || !state.db) return 0;
        if (staff::attendance::addMovement(*state.db, state, args[0].toLongLong(), args[2].toString(), args[1].toString(),
                                    staff::attendance::Fingerprint))
            notice::show(QStringLiteral(". ثبت در ورود خروج انجام  شد    ") + "1");
        return 0;
    });
}

}  // namespace clinic::staff
