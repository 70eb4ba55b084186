/*
 * Turns the letters handed in into a printable report: a text table with one row per letter, a
 * fixed layout over it, and the shared renderer to join the two. The preview call builds that
 * report and passes it straight to the report host.
 */
#include "patients/letters/LetterList.h"
#include "core/date/FaDate.h"
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/time/Clock.h"

namespace clinic::patients::letters {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}

report::Rendered letterListReport(const std::vector<Letter>& letters) {
    // These keys tie the rows to the layout's columns below, so a key renamed here must be renamed
    // there too, and addRow must keep this order.
    DataTable table(QStringList{"shoamreh_nameh", "tarikh", "mozoa_nameh", "sharh", "noa"});
    for (const Letter& l : letters) table.addRow({l.number, l.date, l.party, l.description, kindName(l.kind)});

    // One reading of the clock serves the heading and the summary, so the two cannot differ.
    const TFaDate now(Clock::now());
    const QString date = now.ToDateString(), time = now.ToTimeString();
    report::FixedLayout l;
    l.title = u("ليست نامه ها");
    l.labels = {{u("تاريخ"), date}, {u("ساعت"), time}};
    l.columns = {{"shoamreh_nameh", u("شماره"), report::ColumnKind::Text, false, 1},
                 {"tarikh", u("تاريخ"), report::ColumnKind::Text, false, 1},
                 {"mozoa_nameh", u("صاحب نامه"), report::ColumnKind::Text, false, 2},
                 {"sharh", u("شرح نامه"), report::ColumnKind::Text, false, 4},
                 {"noa", u("نوع"), report::ColumnKind::Text, false, 1}};
    l.totalsLine = false;
    l.summary = {{u("تعداد"), QString::number(letters.size())}, {u("تاريخ"), date + QStringLiteral("  ") + time}};
    report::Rendered r = report::renderLayout(l, table);
    r.pageFooter = u("صفحه : %1");   // the page number alone, as the list prints it
    return r;
}

void previewLetterList(const std::vector<Letter>& letters) { report::host().preview(letterListReport(letters)); }

}  // namespace clinic::patients::letters
