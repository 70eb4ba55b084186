#pragma once
// The grouped summaries of the admission window's "سرجمع QR" menu and the departments' work
// of a day: each checks the right inside, reads the last search's filter (never rewriting
// it), builds its rows, previews its fixed layout (printing is the preview's own) and, for
// doctors, departments and months, goes on to the chart.
#include "core/export/DataTable.h"
#include "core/report/FixedLayout.h"
#include "reception/charts/ChartData.h"
#include "reception/search/ReportFilter.h"

#include <functional>

namespace clinic::reception::admission {
struct DeskView;
}

namespace clinic::reception::summaries {

enum class ChartAfter { None, Offered, Always };

struct DeskSummary {
    QString name;       // the menu item's component name ("N12")
    QString caption;    // as the menu shows it
    int order = 0;      // position in the menu
    QString refusal;    // shown without the right
    QString notice;     // shown before the work, empty for none
    QString title;
    QStringList fields;  // the printed columns
    unsigned header = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::function<DataTable(Database&, const Conditions&)> rows;
    ChartAfter chartAfter = ChartAfter::None;
    charts::ChartData (*chart)(const DataTable&, const search::ReportParams&) = nullptr;
    bool workingDate = false;   // the working date printed in the heading
    bool traced = false;        // its conditions go to the trace
    bool sqlLog = false;        // and to the SQL text log while debugging
};

// The summaries that print one list of grouped rows.
const QList<DeskSummary>& deskSummaries();
const DeskSummary* findDeskSummary(const QString& name);

// The layout of one of them over the search's parameters.
report::FixedLayout layoutOf(const DeskSummary& s, const search::ReportParams& p, const QString& centre);

// The search's filter these summaries read: the last search, or none (every line).
search::ReportFilter lastFilter(const AppState& state);

// Runs one of them; false when refused.
bool runDeskSummary(admission::DeskView& v, const DeskSummary& s);

}  // namespace clinic::reception::summaries
