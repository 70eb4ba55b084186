/*
 * Turns finished share amounts and signature captions into HTML tables to be placed after a
 * printed list; it computes no share of its own.
 */
#include "reception/work_share/ShareBlock.h"
#include "core/report/FixedLayout.h"
#include "reception/printed_lists/ListBasics.h"

namespace clinic::reception::workshare {

using report::escaped;

// With paid 1000, insured 600, laboratory 200 and 12.5 percent, the rows read 1000 * 12.5 %= 125,
// 600 * 12.5 %= 75 and (1600 _ 200) * 12.5 %= 175.
QString shareBlockHtml(const ShareAmounts& a, bool grouped) {
    auto m = [grouped](Money v) { return escaped(grouped ? v.toDisplayText() : v.toPlainText()); };
    const QString p = printedlists::percentText(a.percent);
    // Puts its text into the markup as it is, so whatever needs escaping must be escaped before it
    // gets here, as m does for the amounts.
    auto cell = [](const QString& t) { return QStringLiteral("<td>%1</td>").arg(t); };
    auto line = [&](const QStringList& cells) {
        QString r = QStringLiteral("<tr>");
        for (const QString& c : cells) r += cell(c);
        return r + QStringLiteral("</tr>");
    };
    QString html = QStringLiteral("<br/><table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">");
    html += line({QStringLiteral("كل كاركرد"), m(a.total()), QStringLiteral("لابراتوار"), m(a.lab)});
    html += line({m(a.paid), QStringLiteral("*"), p, QStringLiteral("%="), m(a.paidShare)});
    html += line({m(a.insured), QStringLiteral("*"), p, QStringLiteral("%="), m(a.insuredShare)});
    html += line({QStringLiteral("(") + m(a.total()) + QStringLiteral(" _ ") + m(a.lab) + QStringLiteral(")"),
                  QStringLiteral("*"), p, QStringLiteral("%="), m(a.payable) + QStringLiteral("  قابل پرداخت")});
    return html + QStringLiteral("</table>");
}

// Captions carry people's names, hence the escaping; each one becomes a cell, in the order given.
QString signaturesHtml(const QStringList& captions) {
    QString html = QStringLiteral("<br/><table width=\"100%\" cellpadding=\"16\"><tr>");
    for (const QString& c : captions) html += QStringLiteral("<td align=\"center\">%1</td>").arg(escaped(c));
    return html + QStringLiteral("</tr></table>");
}

}  // namespace clinic::reception::workshare
