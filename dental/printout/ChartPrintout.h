#pragma once
// The dental chart printout: one A5 page per chart with, for each treatment row, the teeth
// still planned written per quadrant around a cross, the planned fixed items of row 0 and the
// chart's note. It reads the chart by its key and writes nothing.
#include "core/report/ReportRenderer.h"
#include "dental/chart/ChartStore.h"

#include <QString>
#include <array>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

using dental::chart::ChartKey;

struct ChartPrint {
    bool found = false;                 // the chart has rows
    ChartKey key;
    QString name_bimar, name_pezeshk, onvan, sharh;
    bool adult = true;                  // digits for an adult, letters for a child
    std::array<QString, 6> rowNames;    // QRL_1_0 .. QRL_6_0
    std::array<std::array<QString, 4>, 6> texts;   // Matn_Chap_Dandan: QRL_r_q
    std::array<QString, 5> fixedItems;  // QRL_0_11 .. QRL_0_15
};

// Sakht_Matn_Chap_Tarh: the printout's texts from the stored chart (read as the chart
// window loads it).
ChartPrint chartPrint(Database& db, AppState& state, const ChartKey& key);
// The same from the chart as the window holds it: ticks, extra-tooth numbers and a note typed
// since the last Save are printed as shown. adult, when given, is the notation this printout
// takes (the chart window asks it at print time); else the chart's own flag.
ChartPrint chartPrint(Database& db, AppState& state, const dental::chart::Chart& shown, std::optional<bool> adult = {});
// The page (TF_print_tarhe_dandan_bimar).
report::Rendered renderChartPrint(const ChartPrint& p);
// Print_Tarhe_Dandan: the page in the print preview; false when there is no such chart or
// nothing was printed.
bool printChart(Database& db, AppState& state, const ChartKey& key);
bool printChart(Database& db, AppState& state, const dental::chart::Chart& shown, std::optional<bool> adult = {});

// The named hook Print_Tarhe_Dandan {code_bimar, code_pezeshk, tarikh}.
void registerChartPrintout();

}  // namespace clinic::dental
