#pragma once
// The list of referral letters: selected by issue date and supplementary insurer, each letter
// with its visit lines, the insurer's share totalled per letter, and row numbers in the
// list's order.
#include "core/export/DataTable.h"
#include "insurance/referrals/Referrals.h"

namespace clinic::insurance::referrals {

// What the list shows. Before the first search it holds every letter.
struct ListFilter {
    bool searched = false;
    QString from, to;      // issue dates, "yyyy/mm/dd"
    qint64 mokammel = 0;   // 0: every insurer
};

// The search's filter from the typed dates ("yy/mm/dd", or full) and the chosen insurer;
// the message when the range is not two dates.
struct SearchOutcome {
    QString message;
    ListFilter filter;
    bool ok() const { return message.isEmpty(); }
};
SearchOutcome searchFilter(const AppState& state, const QString& fromTyped, const QString& toTyped, qint64 mokammel);

// The letters in the list's order: code_moarefi, radif, code_bimar, name_bimar, mablagh, shsh,
// shomare_moarefi, tarikh_moarefi, tarikh_etebar_moarefi, sharh, darsad, code_mokammel, row_version.
DataTable listLetters(Database& db, const ListFilter& filter);

// " تعداد  :" n " برگه معرفي  " "از تاريخ :" from " تا :" to
QString listCaption(int count, const ListFilter& filter);

// The visit lines of a letter: code_moarefi, code_morajeh, code_darman, name_darman, tedad_darman,
// sharh_darman, r_azad, r_bimar, r_bimeh, r_yaraneh, r_mokammel.
DataTable letterLines(Database& db, qint64 code);
// The same columns (and code_moarefi) for every letter of the list, by letter.
DataTable listedLines(Database& db, const ListFilter& filter);

// Each listed letter's amount becomes the insurer's share of its visit lines (0 without lines).
Outcome computeTotals(Database& db, const AppState& state, const ListFilter& filter);
// Each listed letter's row number becomes its place in the list, from 1.
Outcome numberLetters(Database& db, const AppState& state, const ListFilter& filter);

// The columns of a letter the list edits.
const QStringList& editableColumns();
// One edit of a listed letter: a known column, the edit right, a valid value (dates typed as
// in the register, the number as there, amounts as money, whole numbers). Written under the
// letter's row_version as shown (`asRead`): a letter changed or deleted at another workstation
// since is refused with the stale-row message; done, the outcome names the new version.
Outcome editLetter(Database& db, const AppState& state, qint64 code, qint64 asRead, const QString& column,
                   const QVariant& value);

}  // namespace clinic::insurance::referrals
