#pragma once
// Money sums that come out the same on both engines. SQLite keeps NUMERIC amounts as
// floating point and would add them as such; summing whole ten-thousandths instead keeps
// every total exact to the fourth decimal, and PostgreSQL gives the same digits.
#include "core/db/Conditions.h"
#include "core/export/DataTable.h"
#include "core/money/Money.h"

#include <QString>
#include <QVariant>

namespace clinic::reception::reporttemplates {

// "SUM(CAST(ROUND(expr*10000) AS BIGINT)) AS alias"; an optional condition sums only the
// lines that meet it (no values: the condition is the caller's fixed text).
QString exactSum(const QString& expr, const QString& alias, const QString& onlyWhen = {});
// An outer query's copy of such a sum as text ("CAST(g.name AS VARCHAR(40)) AS name"): the
// drivers may hand a large numeric back as a double, which is not exact past 2^53.
QString sumAsText(const QString& name);
// The money of a sum read back: NULL (no line) reads as 0.
Money sumValue(const QVariant& tenThousandths);
// The table with the named fields' summed ten-thousandths turned into money (0 for no
// line), under the given field names when there are any (the engines fold unquoted
// aliases differently, so a published name is set here, by position).
DataTable withMoney(const DataTable& t, const QStringList& moneyFields, const QStringList& names = {});

// A sheet that keeps its patient's money on itself owes what it says, its typed addition and
// discount included, so a summary over visit lines adds each such sheet's correction to the
// group the sheet belongs to, as the day's work summary does. The grouped summaries read the
// corrections as a second branch of their statement, row by row, summed with the lines'.
//
// The correction's column for a grouping column of the visit lines (the sheet's department,
// doctor, insurer, patient or date); empty when a sheet has none (a service, a user): its
// correction is then a group of its own, without a key.
QString sheetCorrectionKey(const QString& column);
// One correction row's share of summed amount r_<amount> as alias, in ten-thousandths: its
// payable, addition and discount; 0 for every other amount (what the sheet was paid is its
// payment lines, summed with the lines).
QString sheetCorrectionSum(const QString& amount, const QString& alias);
// "SELECT columns FROM <the corrections of the sheets of filter's lines> c WHERE <it changes
// a figure>": filter's values are bound once, after the lines' own.
QString sheetCorrections(const QStringList& columns, const Conditions& filter);

}  // namespace clinic::reception::reporttemplates
