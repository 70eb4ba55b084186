#pragma once
// Quick-admission presets the desk reads: the visit service of a doctor row number per
// insurer (typed row number at the desk), and the preset visit line behind each of the
// 21 shortcut keys (Ctrl+1 to Ctrl+9 are keys 1 to 9, Ctrl+F1 to Ctrl+F12 are 11 to 22).
// The windows that maintain them write through here too.
#include "core/db/Database.h"
#include <QKeyCombination>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::reception::presets {

// ---- doctors' visit services -------------------------------------------------------
struct VisitService {
    qint64 id = 0;             // 0: not stored yet
    qint64 radif_pezeshk = 0;  // the doctor's row number (pezeshkan.radif)
    qint64 code_bimeh = 0;
    qint64 code_bakhsh = 0;
    qint64 code_darman = 0;
    qint64 row_version = 0;    // as read
};

std::vector<VisitService> visitServices(Database& db);   // by doctor row number
// Inserts (id 0) or updates the row read at row.row_version and returns its id. A second
// row for the same doctor row number and insurer is refused with msg::DuplicateVisitService
// (InputError); a row another workstation changed or deleted since it was read throws
// StaleRowError, for the delete too.
qint64 saveVisitService(Database& db, const VisitService& row);
void deleteVisitService(Database& db, const VisitService& row);

// What the desk books for a doctor row number and the patient's insurer: the doctor of
// that row number and the one visit service stored for it. Without a doctor or without
// exactly one service, `refusal` holds the message to show and nothing is to be booked.
struct QuickVisit {
    qint64 code_pezeshk = 0;
    qint64 code_bimeh = 0;
    qint64 code_bakhsh = 0;
    qint64 code_darman = 0;
};
struct QuickVisitLookup {
    std::optional<QuickVisit> visit;
    QString refusal;
};
QuickVisitLookup visitByDoctorRow(Database& db, qint64 radif_pezeshk, qint64 code_bimeh);

// ---- shortcut-key presets ----------------------------------------------------------
struct ShortcutPreset {
    int code_key = 0;
    qint64 code_darman = 0, code_pezeshk = 0, code_dastyar = 0, tedad_darman = 1;
    qint64 code_bimeh = 0, code_bakhsh = 0, code_mokammel = 0, code_yaraneh = 0, code_takhasos = 0;
    QString sharh_darman;
    qint64 row_version = 0;    // as read
};

// The 21 key codes in order: 1..9, 11..22.
std::vector<int> presetKeyCodes();
// The key code of a key press (Ctrl+1 gives 1, Ctrl+F1 gives 11); 0 for any other key.
// Digits of the number pad count like the others; Shift or Alt make it another key.
int presetKeyCode(QKeyCombination key);

std::vector<ShortcutPreset> shortcutPresets(Database& db);   // by key code
std::optional<ShortcutPreset> presetOfKey(Database& db, int code_key);
// Writes the columns of the key's row that differ from the row read at p.row_version and
// moves p.row_version on (the rows of the 21 keys exist; none is added). A key another
// workstation saved since it was read throws StaleRowError; nothing is written then.
void savePreset(Database& db, ShortcutPreset& p);

// ---- what the service picker handed back -------------------------------------------
// A visit service takes the insurer, department and service under the picker's cursors.
void takePickedService(const AppState& state, VisitService& row);
// A preset takes insurer, department, service, doctor, assistant and specialty, and the
// description "insurer - department - service - doctor - assistant" of their names;
// its count, supplementary insurer and subsidy stay as they were typed.
void takePickedService(const AppState& state, ShortcutPreset& p);

namespace msg {
inline const QString NoDoctorWithRow = QStringLiteral(" . هيچ پزشكي با اين شماره رديف پيدا نشد ");
inline const QString NotOneVisitService =
    QStringLiteral(".  تعداد ويزيت هاي پزشك براي بيمه مورد نظر يا وجود ندارد يا بيش از يك مورد است  ");
QString duplicateVisitService(qint64 radif_pezeshk, qint64 code_bimeh);
}  // namespace msg

}  // namespace clinic::reception::presets
