#pragma once
// The statement behind every list of visit lines at the desk: the stored columns, the two
// doctor percentages and the display names joined by lookup (name_bimar, name_darman, ...).
// A lookup table that does not exist yet on this database is left out (its name reads empty).
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/db/RowPages.h"
#include <optional>

namespace clinic::reception::visit {

// The orders a list of visit lines is read in. A window hands one on; the desk turns it into
// the statement's ORDER BY (orderText).
enum class ListOrder {
    ByDate,        // date, then line code
    ByPatient,     // patient, then line code
    ByCode,        // line code
    NewestFirst,   // line code, highest first
};
QString orderText(ListOrder order);
// The order whose text this is; nullopt for another order (a patient's lines, a title sort).
std::optional<ListOrder> listOrderOf(const QString& text);
// What a statement of the list sorts by for a field of the grid: the stored column, or for a
// looked-up name the name itself read beside the line, so every statement (whatever it joins)
// lists the lines in the order a title click shows them.
QString sortExpression(const QString& field);

// "SELECT ... FROM morajeat m ... WHERE 1=1" + the conditions (on alias m) + order. With no
// fields named, every stored column and every lookup name (a receipt or statement prints from
// the row). A grid names the fields it shows and acts on: only those stored columns are read,
// and only the lookups giving one of those names are joined; a field this database lacks is
// left out.
QString listStatement(Database& db, const Conditions& filter, const QString& orderBy,
                      const QStringList& fields = {});
// The same list read a page at a time in the order's own order, each page continuing from
// the last line read: a grid shows a month's lines without reading them all.
RowPages listPages(Database& db, const Conditions& filter, ListOrder order, const QStringList& fields = {});
// The number of listed lines.
qint64 listCount(Database& db, const Conditions& filter);
// Whether the list holds the line.
bool listHas(Database& db, const Conditions& filter, qint64 codeMorajeh);
// The sums of the listed lines (s_r_azad ... s_r_mandeh) as Q_Sum reads them, and their
// number (n_lines).
Row listSums(Database& db, const Conditions& filter);
// Total debt of the listed patients: the sum of the positive per-patient balances.
QVariant listDebtOfPatients(Database& db, const Conditions& filter);

// A department condition of a restricted user ("code_bakhsh=3 or code_bakhsh=5", as the
// users window stores it) read as its department codes; the list filter binds them.
QList<qint64> departmentCodes(const QString& condition);

}  // namespace clinic::reception::visit
