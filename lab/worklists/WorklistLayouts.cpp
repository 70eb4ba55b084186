/*
 * Turns a built list's rows into a rendered report, choosing columns and labels from the list's
 * entry. Text lists share one column set and first pass their rows through withYears; mark lists
 * get columns that follow the entry's flags. Columns refer to row fields by name, so those names
 * must match what worklistRows returns.
 */
#include "lab/worklists/WorklistLayouts.h"
#include "core/report/FixedLayout.h"

namespace clinic::lab::worklists {

using report::ColumnKind;
using report::LayoutColumn;

namespace {

// The age with "ساله" after it, as the text lists print it.
DataTable withYears(const DataTable& rows) {
    // sen_sal is appended as the last field, so the copied values keep their positions. A null age
    // gives an empty text instead of the suffix alone.
    DataTable out(rows.fields() + QStringList{"sen_sal"});
    for (const QVariantList& r : rows.rows()) {
        QVariantList values = r;
        const QVariant sen = r.value(rows.fieldIndex("sen"));
        values << (sen.isNull() ? QString() : sen.toString() + QStringLiteral(" ساله"));
        out.addRow(values);
    }
    return out;
}

QList<LayoutColumn> markColumns(const Worklist& list) {
    QList<LayoutColumn> c;
    if (list.turnRange || list.rowNumber) c << report::rowNumberColumn(QStringLiteral("No"));
    if (list.turnInsteadOfCode) c << LayoutColumn{"shomare_nobat", QStringLiteral("Turn"), ColumnKind::Text};
    else c << LayoutColumn{"code_noskheh", QStringLiteral("Code"), ColumnKind::Text};
    // Hematology 2 therefore starts No, Code, Turn, Name, whereas Na K starts No, Turn, Name.
    if (list.turnRange && !list.turnInsteadOfCode) c << LayoutColumn{"shomare_nobat", QStringLiteral("Turn"), ColumnKind::Text};
    c << LayoutColumn{"name_bimar", QStringLiteral("Name"), ColumnKind::Text, false, 3};
    c << LayoutColumn{"name_gens", QStringLiteral("Sex"), ColumnKind::Text};
    c << LayoutColumn{"sen", QStringLiteral("Age"), ColumnKind::Text};
    // The field number comes from the position in list.columns, not from the count of printed
    // columns. A skipped entry still uses up its number, which keeps later captions over their own
    // fields.
    for (size_t i = 0; i < list.columns.size(); ++i)
        if (!list.columns[i].caption.isEmpty())
            c << LayoutColumn{QStringLiteral("radif_%1").arg(i + 1), list.columns[i].caption, ColumnKind::Text};
    // A caption the layout prints over an empty column (no field behind it).
    for (const QString& caption : list.blankColumns) c << LayoutColumn{"", caption, ColumnKind::Text};
    return c;
}

QList<LayoutColumn> textColumns() {
    return {
        LayoutColumn{"code_noskheh", QStringLiteral("Code"), ColumnKind::Text},
        LayoutColumn{"name_bimar", QStringLiteral("Name"), ColumnKind::Text, false, 3},
        LayoutColumn{"name_gens", QStringLiteral("Sex"), ColumnKind::Text},
        LayoutColumn{"sen_sal", QStringLiteral("Age"), ColumnKind::Text, false, 1.5},
        report::rowNumberColumn(QStringLiteral("No")),
        LayoutColumn{"shomare_nobat", QStringLiteral("Turn"), ColumnKind::Text},
        LayoutColumn{"all_test", QStringLiteral("Tests"), ColumnKind::Text, false, 6},
    };
}

}  // namespace

QString turnRangeText(const TurnRange& turns) {
    // Only an empty list gives an empty label; if just one end is missing, the joining text is
    // still printed.
    if (turns.first.isEmpty() && turns.last.isEmpty()) return {};
    return turns.first + QStringLiteral("  To: ") + turns.last;
}

report::Rendered worklistLayout(const Worklist& list, const DataTable& rows, const WorklistRange& range,
                                const TurnRange& turns) {
    report::FixedLayout l;
    l.title = list.title;
    l.totalsLine = false;
    l.labels = {{QStringLiteral("تاريخ از"), boundDay(range.dateFrom)}, {QStringLiteral("تا"), boundDay(range.dateTo)}};
    if (list.kind == ListKind::Text) {
        l.labels << report::LayoutLabel{QStringLiteral("Turn"), turnRangeText(turns)};
        l.columns = textColumns();
        return report::renderLayout(l, withYears(rows));
    }
    if (list.turnRange) l.labels << report::LayoutLabel{QStringLiteral("Turn"), turnRangeText(turns)};
    // Entries without a caption count too: Serology has nine, so it is landscape although eight
    // are printed. Text lists have already returned and keep the default orientation.
    if (list.columns.size() > 8) l.orientation = QPageLayout::Landscape;
    l.columns = markColumns(list);
    return report::renderLayout(l, rows);
}

}  // namespace clinic::lab::worklists
