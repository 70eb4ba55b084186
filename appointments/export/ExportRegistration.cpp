#include "appointments/AppointmentsRegistrations.h"
#include "appointments/export/DayExport.h"
#include "core/module/NamedHooks.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

namespace clinic::appointments {

void registerExportAtExit() {
    // The main window's closing step calls it by name, after the backup hour.
    modules::setHook("Export_Auto_Vaght_Dehi_Morajeat", [](AppState& state, const QVariantList&) {
        if (!state.db) return QVariant();
        const DayExportOutcome out = Export_Auto_Vaght_Dehi_Morajeat(
            *state.db, state, paths::programPath(), [](const QString& text) { report::host().message(text); });
        return QVariant(QStringList{out.slotsFile, out.visitsFile});
    });
}

}  // namespace clinic::appointments
