/*
 * Inserts the blank rows that are then filled in through the registry's grids: a sheet that starts
 * from the working day, or a line that copies its first values from the sheet it is added to. The
 * sheet insert is handed to createSheet, while the line is read, numbered and inserted here inside
 * withRetry. Both functions return the code of the new row.
 */
#include "insurance/registry/GridRows.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "insurance/sheets/Sheets.h"
#include "records/lookup/RecordLookups.h"
#include "records/visit/VisitMonth.h"

namespace clinic::insurance::registry {

qint64 addSheetRow(Database& db, const AppState& state) {
    return insurance::sheets::createSheet(db, state,
                               {{"tarikh", state.Program_Tarikh}, {"tarikh_noskheh", state.Program_Tarikh},
                                {"insert_time", Clock::now()}},
                               {});
}

qint64 addLineRow(Database& db, const AppState& state, qint64 codeNoskheh) {
    qint64 code = 0;
    withRetry(db, [&] {
        // Cleared on each run, so a run that finds the sheet gone cannot return the code taken by
        // a run before it.
        code = 0;
        const Rows sheet = db.rows("SELECT code_bimar, code_pezeshk, code_bimeh, code_bakhsh, code_takhasos,"
                                   " tarikh_noskheh FROM noskhehha WHERE code_noskheh = ?",
                                   {codeNoskheh});
        if (sheet.size() != 1) return;
        const Row& s = sheet.front();
        code = settingFlag(db, "settinga", "auto_code_morajeh", true) ? records::New_Code_Morajeh_Max(db)
                                                                       : records::New_Code_Morajeh_Min(db);
        // tarikh, tarikh_noskheh and code_mah all come from the sheet's date, not the working day,
        // so a line added later still falls in its sheet's month.
        db.execute("INSERT INTO morajeat (code_morajeh, code_noskheh, tarikh, code_mah, tarikh_noskheh, code_bimar,"
                   " code_pezeshk, code_takhasos, code_bimeh, code_bakhsh, tedad_darman, code_user_insert, code_shift,"
                   " insert_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                   {code, codeNoskheh, s.value("tarikh_noskheh"),
                    records::visit::monthValue(s.value("tarikh_noskheh").toString()), s.value("tarikh_noskheh"),
                    s.value("code_bimar"),
                    s.value("code_pezeshk"), s.value("code_takhasos"), s.value("code_bimeh"), s.value("code_bakhsh"),
                    state.Program_Code_User, state.Program_Code_Shift, Clock::now()});
    });
    return code;
}

}  // namespace clinic::insurance::registry
