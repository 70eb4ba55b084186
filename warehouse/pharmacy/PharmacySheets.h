#pragma once
// The pharmacy's prescription sheets (rows of noskhehha carrying the pharmacy department):
// a new sheet, its header saves, the edit and delete commands with their rights, and the
// sheet totals that follow its lines. Plain operations over the database and the login
// state; the desk window only asks and shows.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QDateTime>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::pharmacy {

struct Settings {
    qint64 department = 0;       // setting.code_bakhsh_darokhaneh; 0 or less: none configured
    bool multiSelect = false;    // setting.show_multi_Select_darman
    // The department stamped on lines: the pharmacy's, or 0 when none is configured.
    qint64 lineDepartment() const { return department > 0 ? department : 0; }
};
Settings loadSettings(Database& db);

// How the sheet on screen is being changed: the rights of its writes follow it. A sheet being
// added is written under ab_insert_noskheh, one being edited under ab_edit_noskheh.
enum class Mode { Adding, Editing };
bool mayWrite(const AppState& state, Mode mode);

struct Sheet {
    qint64 code_noskheh = 0;     // 0: not saved yet (the first save gives it)
    qint64 code_bakhsh = 0;
    QString tarikh, tarikh_noskheh, tarikh_etebar_daftar, sh_parvandeh, sh_bimeh;
    qint64 code_bimeh = 0, code_bimar = 0, sen = 0, code_gens = 0, shomare_safeh_noskheh = 0, code_pezeshk = 0;
    Money r_azad_kol, r_bimar_kol, r_noskheh, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh;
    Money r_yaraneh, r_mokammel;   // the lines' subsidy and supplementary shares, as the lines say
    qint64 code_user_insert = 0, code_user_edit = 0;
    QDateTime insert_time, edit_time;
};

// Sabt_Noskheh_Jadid_Darokhaneh: a new sheet in memory with the working date in its three
// dates, the pharmacy department and zero amounts; nullopt without ab_insert_noskheh.
std::optional<Sheet> newSheet(Database& db, const AppState& state);

std::optional<Sheet> loadSheet(Database& db, qint64 code_noskheh);
Sheet sheetFromRow(const Row& r);

// Posts the header. A new sheet takes its code (largest + 1) inside the transaction that
// inserts it. A stored sheet writes its own columns and the typed addition, discount and
// paid amounts, with payable and balance from its stored line totals; its lines follow its
// patient and doctor. The line totals are never written from the screen. Returns the
// refusal (" عدم مجوز " without the mode's right), empty when saved; `s` is read again.
QString saveSheet(Database& db, const AppState& state, Mode mode, Sheet& s);

// "ويرايش": the edit stamps; false without ab_edit_noskheh.
bool startEdit(const AppState& state, Sheet& s);

// "حذف": refused (" عدم مجوز ") without ab_del_noskheh; the lines and the sheet go together.
QString deleteSheet(Database& db, const AppState& state, qint64 code_noskheh);

// A sheet given up before it was ever saved (the desk closed on a sheet being added and its
// saving declined): the sheet, its lines and its payment lines go in one transaction,
// audited, and its patients' balance copies follow. Needs the right to add sheets, not the
// right to delete them: nothing of it was confirmed.
QString abandonNewSheet(Database& db, const AppState& state, qint64 code_noskheh);

// Serialises the writes of one sheet (its lines and totals) until the transaction ends.
void lockSheet(Database& db, qint64 code_noskheh);

// Jam_Noskheh_Darokhaneh: the sheet's totals from its lines (inside the caller's
// transaction): free prices, insurer and patient shares of all lines and of the insured
// ones, subsidy and supplementary shares, additions and discounts, payable (the lines'
// payables: records::sheet), the paid amount it calls for and the balance.
void computeTotals(Database& db, qint64 code_noskheh);

// After the addition, discount or paid box was left: payable and balance in memory from the
// same payable rule; the typed paid amount stays.
void rebalance(Sheet& s);

}  // namespace clinic::warehouse::pharmacy
