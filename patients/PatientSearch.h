#pragma once
// The registry's search: up to twenty-seven criteria joined into one filter whose every
// value is bound (a quote in a box finds names with a quote). Name criteria compare the
// folded search keys, so the Arabic and Persian forms of yeh and kaf find each other.
// Substring criteria of three characters or more use the trigram index where the
// database has one.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/db/Row.h"
#include "patients/PatientRecord.h"
#include <QString>
#include <QVariantList>
#include <vector>

namespace clinic::patients {

struct SearchCriteria {
    // Simple tab
    QString name;   bool nameStarts = false;    // E_name with ChB_Name
    QString famil;  bool familStarts = false;   // E_famil with ChB_Famil
    QString pedar, sh_bimeh, code_bimar, shsh, barcode, code_meli, tel, mobil, moaref, sh_kargozini;
    // Advanced tab
    QString tarikhFrom, tarikhTo; bool onLastVisit = false;   // ChB_Tarikh: Last_tarikh instead of tarikh
    QString tavalodFrom, tavalodTo;   // "mm/dd"
    QString senFrom, senTo, bedehiFrom, bedehiTo, tedadFrom, tedadTo;
    // Choices (0: none)
    qint64 code_moaref = 0, code_pezeshk = 0, code_gens = 0, code_tabagheh = 0, code_job = 0, code_bimeh = 0,
           code_nesbat = 0;
    bool bedehkar = false, foreigners = false, notFinished = false;
};

// The orders a patient list is read in. A window hands one on with the list's filter; the
// desk's statements turn it into their own ORDER BY, which may differ per engine.
enum class PatientOrder {
    None,              // as the database reads them
    LastVisit,         // the registry search's: latest visit first, then relation, then code
    Relation,          // one personnel number's family: relation (none first), then code
    Code,              // patient code
    Mobile,            // mobile number
    LargestDebt,       // balance, largest first, then code
    LargestCredit,     // balance, smallest (largest credit) first, then code
    NationalCodeThenSurname,   // national code, folded surname, code
    Surname,           // folded surname, code
    NationalCodeDown,  // national code, largest first, then code (a card's search)
};
// " order by ..." for the order ("" for None).
QString orderClause(Engine e, PatientOrder order);

// The criteria as conditions on table bimaran (unaliased) with their values bound, and the
// ordering.
struct PatientFilter {
    Conditions where;       // criteria only
    PatientOrder order = PatientOrder::None;
    bool impossible = false;   // a number box held no number: nothing can match
    // The same criteria in the form that counts fastest (SQLite: from the trigram index
    // while the list itself walks the date order); empty: as `where`.
    Conditions countWhere;
};
PatientFilter buildFilter(Database& db, const SearchCriteria& c);

// Substring terms (column, typed text; name columns are the folded keys) with the same
// index strategy as the registry's search, ordered as given.
PatientFilter substringFilter(Database& db, const std::vector<std::pair<QString, QString>>& terms,
                              PatientOrder order);

// The columns the patient lists show (the registry's grid, the quick search and the picker):
// a list reads these, not the whole row; a window reads the whole row of the one patient
// it shows in full.
const QStringList& listColumns();

// One page of the list (the list columns WHERE <filter> <order> LIMIT/OFFSET).
Rows searchPage(Database& db, const PatientFilter& f, int limit, int offset = 0);
// The codes of every match in the filter's order (a list's rows beyond the pages read).
std::vector<qint64> matchingCodes(Database& db, const PatientFilter& f);
// The list columns of the given patients, in the order given (a list read again).
Rows listRowsOf(Database& db, const QList<qint64>& codes);
// Number of matches, counted up to `cap` (cap + 1 means "more than cap"). The registry's
// caption counts up to CountCap: a million-row registry answers "1000+" at once.
inline constexpr qint64 CountCap = 1000;
qint64 countMatches(Database& db, const PatientFilter& f, qint64 cap);

// The list before any search: one patient, or the newest hundred.
Rows openingList(Database& db, qint64 code_bimar_entekhabi);
// Debtors (balance above 0, largest first) and creditors (below 0).
PatientFilter debtorsFilter();
PatientFilter creditorsFilter();

// Live search while typing: which change of which box runs the search.
enum class LiveBox { Name, Famil, CodeBimar, CodeMeli, Tel, Mobil, Pedar, ShBimeh, Shsh };
bool liveSearchRuns(LiveBox box, const QString& text);

QString foundCaption(qint64 count, bool more);

// A building block shared with the quick search.
namespace sql {
// The text a search compares: cut to what its column holds (the box's own length, at most
// SearchTextCap characters), whoever hands it over. No patient holds more in that column, the
// box cuts a typed text there too, and a pasted page of text would otherwise cost the
// trigram search minutes.
inline constexpr int SearchTextCap = 100;
QString searchText(const QString& column, const QString& text);
}  // namespace sql

}  // namespace clinic::patients
