/*
 * Turns the workstation's picks into lines of a document in three stages: build the lines with
 * current prices, ask for confirmation, then append them all. Nothing is written until the
 * confirmation has been given.
 */
#include "warehouse/quick_entry/PickListHandOver.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/line_entry/GoodsPrices.h"
#include "warehouse/quick_entry/PickList.h"

namespace clinic::warehouse {

QString missingGoodsCodeText(qint64 codeKala) {
    return QStringLiteral(" عدم وجود کد کالا  ") + QString::number(codeKala);
}

HandOverResult Add_Aghlam_Entekhab_Sari(Database& db, AppState& state, qint64 idAnbarHdr, int direction,
                                        const ConfirmIssue& confirm) {
    HandOverResult out;
    // The picks are this workstation's own: read before asking, written after.
    const std::vector<PickRow> picks = PickList(db, state).rows();
    QList<qint64> codes;
    for (const PickRow& p : picks) codes << p.codeKala;
    const QHash<qint64, Money> prices = salePrices(db, codes);
    std::vector<LineInput> lines;
    QStringList missing;
    for (const PickRow& p : picks) {
        LineInput in;
        in.codeKala = p.codeKala;
        in.codeUnit = p.codeUnit;
        // A pick of 3 becomes qin 3 or qout 3; for any other direction both quantities keep their
        // defaults.
        if (direction == DirectionIn) in.qin = Quantity::whole(p.tedad);
        else if (direction == DirectionOut) in.qout = Quantity::whole(p.tedad);
        // Goods without a price entry still become a line, with fi left at its default, and their
        // code is reported in missing.
        if (prices.contains(p.codeKala)) in.fi = prices.value(p.codeKala);
        else missing << missingGoodsCodeText(p.codeKala);
        lines.push_back(in);
    }
    // This returns before missing is copied, so a declined result carries no missing codes and a
    // line count of 0.
    if (!confirmIssue(db, idAnbarHdr, lines, confirm)) {
        out.declined = true;
        return out;
    }
    Transaction tx(db);
    DocumentStore store(db, state);
    for (const LineInput& in : lines) store.appendLine(idAnbarHdr, in);
    tx.commit();
    out.lines = int(lines.size());
    out.missing = missing;
    return out;
}

}  // namespace clinic::warehouse
