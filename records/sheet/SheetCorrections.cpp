/*
 * Builds SQL text only; running it and binding values is left to the caller. correctionsOfLines
 * sets each of a whole sheet's four amounts against ownLinesSum and keeps the sheets that a chosen
 * visit line leads to.
 */
#include "records/sheet/SheetCorrections.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetMoney.h"

#include <QStringList>

namespace clinic::records::sheet {

QString ownLinesSum(const QString& s, const QString& column) {
    return "COALESCE((SELECT SUM(l." + column + ") FROM morajeat l WHERE l.code_noskheh = " + s +
           ".code_noskheh AND l.code_bimar = " + s + ".code_bimar), 0) + COALESCE((SELECT SUM(l." + column +
           ") FROM morajeat l WHERE " + paymentLineOf("l", s) + " AND l.code_bimar = " + s + ".code_bimar), 0)";
}

// A sheet with r_bed 120 whose lines hold 100 gives a row with r_bed 20. EXISTS, unlike a join,
// keeps one row per sheet however many of its lines match `where`.
QString correctionsOfLines(const QString& where) {
    QStringList beyond;
    for (const char* c : {"r_bed", "r_bes", "r_mabeh", "r_takhfif"}) {
        const QString column = QString::fromLatin1(c);
        beyond << "COALESCE(s." + column + ", 0) - (" + ownLinesSum("s", column) + ") AS " + column;
    }
    return "SELECT s.code_bimar, s.code_bakhsh, s.code_pezeshk, s.code_bimeh, s.tarikh, " + beyond.join(", ") +
           " FROM noskhehha s WHERE s." + QString::fromLatin1(kWholeSheet) +
           " <> 0 AND EXISTS (SELECT 1 FROM morajeat m WHERE m.code_bimar = s.code_bimar AND (m.code_noskheh ="
           " s.code_noskheh OR (" + paymentLineOf("m", "s") + " AND NOT EXISTS (SELECT 1 FROM morajeat o WHERE"
           " o.code_noskheh = s.code_noskheh AND o.code_bimar = s.code_bimar)))" + where + ")";
}

}  // namespace clinic::records::sheet
