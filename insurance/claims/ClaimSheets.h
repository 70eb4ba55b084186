#pragma once
// The sheets a claim file holds and their claimable lines, read in two set-based queries.
#include "core/db/Database.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <vector>

namespace clinic::insurance::claims {

// A search over `noskhehha` (alias n): a condition with ? placeholders and their bound
// values, and the list's order. The registry passes its own; the default takes every sheet.
struct SheetFilter {
    QString where = "1 = 1";
    QVariantList params;
    QString orderBy = "n.code_noskheh";
};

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
