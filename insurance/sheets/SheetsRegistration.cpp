/*
 * Registers the quick totals as a named operation, then the window for a patient's sheets.
 */
#include "insurance/sheets/SheetsRegistration.h"
#include "insurance/sheets/Sheets.h"
#include "insurance/sheets_ui/TForm_Noskhehha.h"

namespace clinic::insurance::sheets {

void registerSheets() {
    registerSheetOperations();
    registerSheetWindow();
}

}  // namespace clinic::insurance::sheets
