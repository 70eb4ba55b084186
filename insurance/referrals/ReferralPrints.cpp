/*
 * Fills two fixed report layouts with the letters a ListFilter selects. Both start from baseLayout
 * and add their own title, insurer label and columns; the simple list prints the result of
 * listLetters as it stands, while the full list builds a new table that places visit lines under
 * their letter. The heading is passed apart from the filter, so the dates printed are those in the
 * heading and do not follow from the rows selected.
 */
#include "insurance/referrals/ReferralPrints.h"
#include "core/report/FixedLayout.h"
#include "core/settings/SettingsReaders.h"

#include <QHash>

namespace clinic::insurance::referrals {

using report::ColumnKind;
using report::FixedLayout;
using report::LayoutColumn;

namespace {

// The captions are UTF-8 literals in Persian, hence the explicit conversion.
LayoutColumn text(const char* field, const char* caption, qreal width = 1) {
    return {field, QString::fromUtf8(caption), ColumnKind::Text, false, width};
}

// Both lists: the centre, the insurer and the dates in the title band; the running sum of the
// amounts at each page's foot (the page's own sum above it).
FixedLayout baseLayout(const PrintHeading& h, const QString& runningCaption) {
    FixedLayout l;
    l.headings = {h.centre};
    // The two dates go in here and the callers prepend the insurer, which therefore stands before
    // them.
    l.labels = {{QStringLiteral("تاريخ "), h.from}, {QStringLiteral("تا"), h.to}};
    l.totalsLine = false;
    l.runningSumCaption = runningCaption;
    return l;
}

}  // namespace

PrintHeading printHeading(Database& db, const AppState& state, qint64 mokammel, const QString& text) {
    PrintHeading h;
    h.centre = settingText(db, "setting", "onvan");
    // With no insurer chosen (0) the name stays empty.
    if (mokammel > 0)
        h.insurer = db.scalar("SELECT name_mokammel FROM mokammelha WHERE code_mokammel = ?", {mokammel}).toString();
    h.from = state.insurance.Tarikh_Az_Gozaresh;
    h.to = state.insurance.Tarikh_Ta_Gozaresh;
    h.text = text;
    return h;
}

report::Rendered renderSimpleList(Database& db, const ListFilter& filter, const PrintHeading& h) {
    FixedLayout l = baseLayout(h, QStringLiteral("جمع مبلغ صفحه"));
    l.title = QStringLiteral("ليست معرفي نامه ها");
    l.headings << h.text;
    l.labels.prepend({QStringLiteral("بيمه تكميلي"), h.insurer});
    l.columns = {text("radif", "رديف", 0.6), text("tarikh_moarefi", "تاريخ "), text("name_bimar", "نام و نام خانوادگي ", 2),
                 text("darsad", "درصد", 0.6), text("shsh", "كد"),
                 {"mablagh", QStringLiteral("مبلغ"), ColumnKind::Money, false, 1.2, true}, text("sharh", "شرح", 2)};
    l.htmlAfter = QStringLiteral("<br/><table width=\"100%\"><tr><td align=\"center\">تنظيم كننده</td>"
                                 "<td align=\"center\">مديريت</td></tr></table>");
    // The column fields above must be names that listLetters selects.
    return report::renderLayout(l, listLetters(db, filter));
}

report::Rendered renderFullList(Database& db, const ListFilter& filter, const PrintHeading& h) {
    FixedLayout l = baseLayout(h, QStringLiteral("جمع"));
    l.title = QStringLiteral("گزارش معرفي");
    l.labels.prepend({QStringLiteral("نوع"), h.insurer});
    const DataTable letters = listLetters(db, filter);
    // Each letter, then its lines in columns of their own (the letter's columns empty on a
    // line's row, so the sums count each letter's amount once).
    const QStringList letterFields = {"radif", "name_bimar", "shsh", "tarikh_moarefi", "mablagh", "sharh", "darsad"};
    const QStringList lineFields = {"code_darman", "name_darman", "r_mokammel"};
    // A row has ten cells, seven for the letter and three for a visit line. This table starts
    // without the money marks of its two sources, so they are set again below.
    DataTable rows(letterFields + lineFields);
    rows.setMoneyField("mablagh");
    rows.setMoneyField("r_mokammel");
    const DataTable lines = listedLines(db, filter);
    // Maps a letter's code to the row numbers of its lines. Rows are appended as the query
    // returned them, so the lines of a letter stay ordered by code_morajeh.
    QHash<qint64, QList<int>> byLetter;
    for (int k = 0; k < lines.rowCount(); ++k) byLetter[lines.value(k, "code_moarefi").toLongLong()] << k;
    for (int r = 0; r < letters.rowCount(); ++r) {
        QVariantList row;
        for (const QString& f : letterFields) row << letters.value(r, f);
        // The empty cells keep the letter's row as wide as the table, in the order of the field
        // lists.
        for (int i = 0; i < lineFields.size(); ++i) row << QVariant();
        rows.addRow(row);
        // A letter with two lines takes three rows; one without lines gets an empty list here and
        // stands alone.
        for (int k : byLetter.value(letters.value(r, "code_moarefi").toLongLong())) {
            QVariantList lr;
            for (int i = 0; i < letterFields.size(); ++i) lr << QVariant();
            for (const QString& f : lineFields) lr << lines.value(k, f);
            rows.addRow(lr);
        }
    }
    l.columns = {text("radif", "رديف", 0.6), text("name_bimar", "نام و نام خانوادگي ", 2), text("shsh", "كد"),
                 text("tarikh_moarefi", "تاريخ "), {"mablagh", QStringLiteral("مبلغ"), ColumnKind::Money, false, 1.2, true},
                 text("sharh", "شرح", 1.5), text("darsad", "درصد", 0.6), text("code_darman", "كد درمان"),
                 text("name_darman", "نام درمان", 2), {"r_mokammel", QStringLiteral("مكمل"), ColumnKind::Money}};
    return report::renderLayout(l, rows);
}

}  // namespace clinic::insurance::referrals
