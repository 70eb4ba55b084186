#pragma once
// The patient picker's hand-back: what the registry (as picker) and the quick search hand
// back to their opener when they close, with the alerts about the chosen patient.
//
// Calling contract: set Code_Bimar_Entekhabi (0: the newest hundred; a code: that
// patient), show the picker modally, then read Code_Bimar_Entekhabi (0: nothing chosen),
// Name_Bimar_Entekhabi and Code_Bimeh_Entekhabi.
#include "patients/PatientRecord.h"
#include <QStringList>

namespace clinic {
class Database;
class SettingsRows;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

struct PickerSettings {
    bool alarm_bad_ghol = false, alarm_bad_hesab = false;                // setting
    bool check_Active_Bimar_for_Vaghtdehi = false, check_Active_Bimar_for_Paziresh = false;   // settingb
};
PickerSettings loadPickerSettings(Database& db);
PickerSettings loadPickerSettings(SettingsRows& rows);

// How the window closes. Esc closes without choosing: it hands back 0.
enum class PickerClose { Choose, CloseBox, Escape };

struct PickerOutcome {
    QString alert;            // the alert text of the chosen patient (one message box), empty: none
    QStringList warnings;     // inactive-patient warnings (they never stop the hand-back)
    bool refreshLookup = false;   // patients changed: reopen the shared patient lookup
};

// listOpen: the list is open (false after the clear command). current: the row under the
// cursor, nullptr for an empty list.
PickerOutcome closePicker(Database& db, AppState& state, const PickerSettings& s, bool listOpen,
                          const PatientRecord* current, PickerClose how);

// The alert text built from the chosen row.
QString alertText(const PickerSettings& s, const PatientRecord& r);

}  // namespace clinic::patients
