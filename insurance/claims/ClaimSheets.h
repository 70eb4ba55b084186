#pragma once
// The sheets a claim file holds and their claimable lines, read in two set-based queries.
#include "core/db/Conditions.h"
#include "core/db/Database.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

namespace clinic::insurance::claims {

// The orders of a sheet list. The sheet code ends each of them: pages of a long list follow
// one another without gaps or repeats, and equal keys keep a fixed order.
enum class SheetOrder {
    Code,
    NewestFirst,              // highest code first
    SpecialityDoctor,         // speciality, doctor, insurer, sheet date
    ServiceKindSheetDate,     // service kind, sheet date, speciality, doctor, insurer
    RowNumber,                // row number, sheet date, admission date
    EntryUser,                // user who entered it, entry time
    ServiceKindAdmission,     // service kind, admission date, speciality, doctor, insurer
};

// A sort by a title of the sheet list: the list's column (its grid name) and the direction.
struct TitleSort {
    QString column;           // empty: none
    bool descending = false;
};
// After a click on the title of `column`: ascending, or descending when the list is sorted
// ascending on it already.
TitleSort nextTitleSort(const TitleSort& current, const QString& column);

// A search over `noskhehha` (alias n): conditions with their bound values, and the list's
// order. The registry passes its own; the default takes every sheet.
struct SheetFilter {
    Conditions where;          // none: every sheet
    SheetOrder order = SheetOrder::Code;
    TitleSort titleSort;       // over the order, when set

    // The statement's condition ("1 = 1" without conditions) and its values.
    QString condition() const;
    const QVariantList& values() const { return where.values(); }
};

// The sheet's own columns as the sheet list reads them (stored names).
const QStringList& sheetOwnColumns();
// Where each named column stands in rows of r's shape (-1: not read), found once for a whole
// result so that each field is then read by position; valueAt reads one (null for -1).
std::vector<int> positions(const Row& r, const QStringList& names);
QVariant valueAt(const Row& r, int position);
// The ORDER BY expressions of the filter's list. A title sort on a name the list looks up
// in another table orders only a statement that joins those tables (`withNames`: the
// registry's page); elsewhere, and for a column the list does not have, the order holds.
QString orderText(const SheetFilter& filter, bool withNames = false);

// The sheets of the search with every column a claim file writes (lower-case names), and per
// sheet code its claimable lines (`not_bimeh` false or NULL) in `code_morajeh` order, with the
// service's `code_ertebat` and the assistant's `code_takhasos_dastyar` looked up. Sheets of
// insurer 1 (the free tariff, which no insurer pays) are left out and counted. Each sheet's
// totals are those of its claimable lines, a blank first or last service date is the sheet
// date, a blank diagnosis 0 and a blank insurance number the patient's, so that nothing in the
// file waits for the registry's totals command.
struct ClaimSheets {
    Rows sheets;
    QHash<qint64, Rows> lines;
    int freeSheetsLeftOut = 0;
};
ClaimSheets readClaimSheets(Database& db, const SheetFilter& filter);

}  // namespace clinic::insurance::claims
