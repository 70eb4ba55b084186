/*
 * Compares what a batch of lines would take out of the document's store with what the store holds,
 * and turns any excess into one question. confirmIssue drives it: issueShortfalls nets the lines
 * per goods and reads the saved stock, overIssueQuestion words the result, and the caller's
 * callback decides.
 */
#include "warehouse/documents/IssueCheck.h"

#include "core/money/ExactSum.h"
#include "warehouse/documents/DocumentKinds.h"

#include <QHash>

namespace clinic::warehouse {

namespace {
// A question naming hundreds of goods would not fit a message box.
constexpr size_t kGoodsNamed = 10;
}  // namespace

std::vector<IssueShortfall> issueShortfalls(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines,
                                            qint64 replacing) {
    // QHash has no stable iteration order, so this list keeps the goods in the order they first
    // appear.
    std::vector<qint64> order;
    QHash<qint64, Quantity> net;   // what the goods' lines take out, less what they bring in
    for (const LineInput& in : lines) {
        if (in.codeKala <= 0) continue;
        if (!net.contains(in.codeKala)) order.push_back(in.codeKala);
        // A first access starts from zero; lines with qout 5 and qin 2 of one goods net to 3.
        net[in.codeKala] += in.qout - in.qin;
    }
    std::vector<IssueShortfall> out;
    if (order.empty()) return out;
    const Row h = db.first("SELECT Code_Anbar, Code_Noa_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {idAnbarHdr});
    // A missing header or a kind without kardex yields no shortfalls, so confirmIssue goes on
    // without asking.
    if (h.isEmpty() || !kindInfo(db, int(h.integer("Code_Noa_Anbar"))).kardex) return out;
    // The store's stock of every goods in one statement ("all goods" may add thousands of
    // lines); the line being replaced still counts in the saved stock and is left out.
    QHash<qint64, Quantity> stock;
    for (const Row& r : db.rows("SELECT Code_Kala, " + money::unitsSum("(qin - qout)") +
                                    " AS s FROM anbar_itm WHERE Code_Anbar = ? AND kardex <> 0 AND ID_Anbar_Itm <> ?"
                                    " GROUP BY Code_Kala",
                                {h.integer("Code_Anbar"), replacing}))
        stock.insert(r.integer("Code_Kala"), money::unitsValue(r.value("s")));
    for (qint64 code : order) {
        const Quantity issued = net.value(code);
        if (issued <= Quantity()) continue;
        // Goods without a counted line in this store have no entry and read as zero. Held 3 and
        // issued 5 leaves -2 and is reported; held 5 and issued 5 leaves 0 and is not.
        const Quantity held = stock.value(code);
        const Quantity after = held - issued;
        if (after < Quantity()) out.push_back(IssueShortfall{held, issued, after, code});
    }
    return out;
}

QString overIssueQuestion(const std::vector<IssueShortfall>& shortfalls) {
    if (shortfalls.size() == 1) return overIssueQuestion(shortfalls.front());
    QString text = QStringLiteral(" موجودي كالا در انبار كافي نيست ؛");
    const size_t named = std::min(shortfalls.size(), kGoodsNamed);
    for (size_t i = 0; i < named; ++i) {
        const IssueShortfall& s = shortfalls[i];
        text += QStringLiteral("\n كد كالا ") + QString::number(s.codeKala) + QStringLiteral(" : موجودي : ") +
                s.stock.toPlainText() + QStringLiteral("  خروج : ") + s.issued.toPlainText() +
                QStringLiteral("  مانده پس از ثبت : ") + s.after.toPlainText();
    }
    // With 12 shortfalls, ten are named and this line counts the other 2.
    if (shortfalls.size() > named)
        text += QStringLiteral("\n و ") + QString::number(shortfalls.size() - named) + QStringLiteral(" كالاي ديگر");
    return text + QStringLiteral("\n آيا ثبت شود ؟ ");
}

bool confirmIssue(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines, const ConfirmIssue& ask,
                  qint64 replacing) {
    const std::vector<IssueShortfall> shortfalls = issueShortfalls(db, idAnbarHdr, lines, replacing);
    // The callback runs only when something is short; an empty callback then counts as a refusal.
    return shortfalls.empty() || (ask && ask(overIssueQuestion(shortfalls)));
}

}  // namespace clinic::warehouse
