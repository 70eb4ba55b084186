/*
 * Rewrites the stored amounts of whole sheets in an order that matters: free lines lose their
 * shares, line payables follow, sheets sum their lines, and balances come last. The patients are
 * read before all of it, because the differences that pick them are gone after the updates.
 */
#include "records/sheet/SheetPayableStep.h"
#include "core/money/ExactSum.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetMoney.h"

namespace clinic::records::sheet {

namespace {
// Two stored amounts differ by at least one ten-thousandth.
QString differs(const QString& a, const QString& b) {
    // Half the smallest step, so 100.0001 differs from 100 while floating-point noise does not.
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) >= 0.00005").arg(a, b);
}
}  // namespace

QList<qint64> bringToOnePayable(Database& db, const QString& sheetCondition) {
    const QString sheets = QStringLiteral("(noskhehha.%1 <> 0 AND %2)").arg(QString::fromLatin1(kWholeSheet), sheetCondition);
    const QString ofSheets = " AND code_noskheh IN (SELECT code_noskheh FROM noskhehha WHERE " + sheets + ")";
    const QString lineRule = QStringLiteral("(COALESCE(r_azad, 0) - COALESCE(r_bimeh, 0) - COALESCE(r_takhfif, 0)"
                                            " - COALESCE(r_yaraneh, 0) - COALESCE(r_mokammel, 0) + COALESCE(r_mabeh, 0))");
    // The sum is taken in units and divided by 10000 to return to the columns' scale; a sheet
    // without lines gets 0.
    auto linesSum = [](const QString& expr) {
        return QStringLiteral("COALESCE((SELECT %1 FROM morajeat m WHERE m.code_noskheh = noskhehha.code_noskheh), 0)"
                              " / 10000.0")
            .arg(money::unitsSum(expr));
    };
    const QString sheetRule =
        payableSql(linesSum(lineShareSql("m")), QStringLiteral("noskhehha.r_mabeh"), QStringLiteral("noskhehha.r_takhfif"));

    // The patients first: those of a sheet whose payable moves or one of whose lines' does.
    QList<qint64> patients;
    // A free line can agree with the line rule while it still holds shares, so those shares are
    // tested on their own.
    for (const Row& r : db.rows("SELECT DISTINCT code_bimar FROM noskhehha WHERE " + sheets + " AND code_bimar > 0 AND (" +
                                differs("noskhehha.r_bed", sheetRule) +
                                " OR EXISTS (SELECT 1 FROM morajeat WHERE morajeat.code_noskheh = noskhehha.code_noskheh"
                                " AND (" + differs("r_bed", lineRule) +
                                " OR (COALESCE(not_bimeh, 0) <> 0 AND (COALESCE(r_yaraneh, 0) <> 0"
                                " OR COALESCE(r_mokammel, 0) <> 0)))))"))
        patients << r.integer("code_bimar");

    db.exec("UPDATE morajeat SET r_yaraneh = 0, r_mokammel = 0, row_version = row_version + 1 WHERE COALESCE(not_bimeh, 0)"
            " <> 0 AND (COALESCE(r_yaraneh, 0) <> 0 OR COALESCE(r_mokammel, 0) <> 0)" + ofSheets);
    db.exec("UPDATE morajeat SET r_bed = " + lineRule + ", row_version = row_version + 1 WHERE " +
            differs("r_bed", lineRule) + ofSheets);
    db.exec("UPDATE noskhehha SET r_yaraneh = " + linesSum("m.r_yaraneh") + ", r_mokammel = " +
            linesSum("m.r_mokammel") + ", r_bed = " + sheetRule + " WHERE " + sheets);
    // A statement of its own, because r_bed on the right side of the previous UPDATE would still
    // be the old value.
    db.exec("UPDATE noskhehha SET r_mandeh = COALESCE(r_bed, 0) - COALESCE(r_bes, 0) WHERE " + sheets);
    return patients;
}

}  // namespace clinic::records::sheet
