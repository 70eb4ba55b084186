#pragma once
// A sheet that keeps its patient's money on itself (a pharmacy sheet, a laboratory order;
// noskhehha.mandeh_ba_noskheh) owes what it says, its typed addition and discount included,
// not what its lines add up to. A figure summed over visit lines therefore adds, once per
// such sheet, the sheet's correction: its payable and paid amounts less those of its own
// lines and payment lines. The rule is here, with the sheets' and the lines' tables, so the
// patient's balance, the day's work summary and the income reports add the same amount.
#include <QString>

namespace clinic::records::sheet {

// What the sheet's own lines of its patient (its drug or test lines and its payment lines)
// hold of one amount column, as SQL over the sheet alias `sheet`.
QString ownLinesSum(const QString& sheet, const QString& column);

// The correcting rows of the whole sheets one of whose lines is chosen by `where` (a
// condition on visit lines written with the alias m, " AND m.tarikh = ?"): a sheet goes with
// its own drug or test lines, so a day that holds only a later refund or payment of it does
// not owe its addition and discount again; a sheet left without lines goes with its payment
// lines. One row per such sheet with code_bimar, code_bakhsh, code_pezeshk, code_bimeh, tarikh (the sheet's), r_bed
// and r_bes (payable and paid beyond its lines), r_mabeh and r_takhfif (the addition and the
// discount typed on the sheet beyond its lines': the payable's correction is the one less the
// other). A SELECT without brackets; where's values are bound once.
QString correctionsOfLines(const QString& where);

}  // namespace clinic::records::sheet
