/*
 * Adds the record-sheet window to the module registry under its name, with a factory that builds
 * one for a given state and parent.
 */
#include "patients/record_sheets_ui/RecordSheets.h"
#include "core/module/Registry.h"
#include "patients/record_sheets_ui/TF_Ghalam_Noori.h"

namespace clinic::patients::recordsheets {

void registerRecordSheets() {
    modules::addWindow(QStringLiteral("TF_Ghalam_Noori"),
                       [](AppState& s, QWidget* parent) -> QWidget* { return new TF_Ghalam_Noori(s, parent); });
}

}  // namespace clinic::patients::recordsheets
