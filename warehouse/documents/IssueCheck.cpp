#include "warehouse/documents/IssueCheck.h"

#include <QHash>

namespace clinic::warehouse {

namespace {
// A question naming hundreds of goods would not fit a message box.
constexpr size_t kGoodsNamed = 10;
}  // namespace

std::vector<IssueShortfall> issueShortfalls(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines,
                                            qint64 replacing) {
    std::vector<qint64> order;
    QHash<qint64, Quantity> net;   // what the goods' lines take out, less what they bring in
    for (const LineInput& in : lines) {
        if (in.codeKala <= 0) continue;
        if (!net.contains(in.codeKala)) order.push_back(in.codeKala);
        net[in.codeKala] += in.qout - in.qin;
    }
    std::vector<IssueShortfall> out;
    for (qint64 code : order)
        if (const auto s = issueShortfall(db, idAnbarHdr, code, Quantity(), net.value(code), replacing)) out.push_back(*s);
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
    if (shortfalls.size() > named)
        text += QStringLiteral("\n و ") + QString::number(shortfalls.size() - named) + QStringLiteral(" كالاي ديگر");
    return text + QStringLiteral("\n آيا ثبت شود ؟ ");
}

bool confirmIssue(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines, const ConfirmIssue& ask,
                  qint64 replacing) {
    const std::vector<IssueShortfall> shortfalls = issueShortfalls(db, idAnbarHdr, lines, replacing);
    return shortfalls.empty() || (ask && ask(overIssueQuestion(shortfalls)));
}

}  // namespace clinic::warehouse
