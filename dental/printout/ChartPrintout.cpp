#include "dental/printout/ChartPrintout.h"

#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "dental/printout/ChartPrintTexts.h"

namespace clinic::dental {

namespace {
const QString NoRowName = QStringLiteral("---------------------------");

// Row 0's fixed items d11 .. d15, printed while planned.
const char* const FixedItemTexts[5] = {
    " جرمگیری  انجام شود ",
    " مشاوره جراحی لثه انجام شود ",
    " مشاوره پروتز انجام شود ",
    " مشاوره ارتودنسی انجام شود  ",
    " مشاوره پزشکی انجام شود",
};
}  // namespace

ChartPrint chartPrint(Database& db, AppState& state, const ChartKey& key) {
    dental::chart::ChartStore store(db, state);
    // Printing never creates a chart: a key without rows prints nothing.
    if (!store.exists(key)) {
        ChartPrint p;
        p.key = key;
        return p;
    }
    // The note row exists for every chart the window shows, so loading writes nothing.
    return chartPrint(db, state, store.load(key, [] { return true; }));
}

ChartPrint chartPrint(Database& db, AppState& state, const dental::chart::Chart& c, std::optional<bool> adult) {
    ChartPrint p;
    p.key = c.key;
    p.found = true;
    dental::chart::ChartStore store(db, state);
    p.sharh = c.note.sharh;
    p.adult = adult.value_or(c.note.adult);
    p.rowNames.fill(NoRowName);
    for (const dental::chart::Kind& k : store.kinds())
        if (k.code >= 1 && k.code <= 6) p.rowNames[k.code - 1] = k.name;
    // A done tooth (and a done item) counts as not planned.
    for (int i = 0; i < 5; ++i)
        if (dental::chart::isPlanned(c.rows[0].cell(11 + i))) p.fixedItems[i] = QString::fromUtf8(FixedItemTexts[i]);
    for (int r = 1; r <= 6; ++r) {
        for (int q = 1; q <= 4; ++q) {
            std::array<bool, 8> teeth{};
            for (int pos = 1; pos <= 8; ++pos) teeth[pos - 1] = dental::chart::isPlanned(c.rows[r].cell(q * 10 + pos));
            p.texts[r - 1][q - 1] = quadrantPrintText(teeth, c.rows[r].extra[q - 1].value_or(0), p.adult);
        }
    }
    p.name_bimar = store.patientName(c.key.patient);
    p.name_pezeshk = store.doctorName(c.key.doctor);
    p.onvan = settingText(db, QStringLiteral("setting"), QStringLiteral("onvan"));
    return p;
}

report::Rendered renderChartPrint(const ChartPrint& p) {
    report::ReportData d;
    d.set(QStringLiteral("name_bimar"), p.name_bimar);
    d.set(QStringLiteral("name_pezeshk"), p.name_pezeshk);
    d.set(QStringLiteral("code_bimar"), p.key.patient);
    d.set(QStringLiteral("code_pezeshk"), p.key.doctor);
    d.set(QStringLiteral("onvan"), p.onvan);
    d.set(QStringLiteral("tarikh"), p.key.date);
    d.set(QStringLiteral("sharh"), p.sharh);
    d.set(QStringLiteral("print_time"), report::printedAt());
    // Rows 1 to 6: the name (QRL_r_0) and the quadrants around the cross (QRL_r_1 .. QRL_r_4).
    std::vector<report::ReportData> rows(6);
    for (int r = 0; r < 6; ++r) {
        rows[r].set(QStringLiteral("name"), p.rowNames[r]);
        // Embedded left to right, so "-EZ[3]" keeps its order and brackets on the RTL page.
        for (int q = 1; q <= 4; ++q)
            rows[r].set(QStringLiteral("q%1").arg(q), QChar(0x202A) + p.texts[r][q - 1] + QChar(0x202C));
    }
    d.setList(QStringLiteral("rows"), rows);
    for (int i = 0; i < 5; ++i) d.set(QStringLiteral("QRL_0_1%1").arg(i + 1), p.fixedItems[i]);
    // A fixed form: the shipped layout, never a user copy.
    return report::renderFile(report::shippedPath(QStringLiteral("dental/print_tarhe_dandan_bimar.html")), d);
}

namespace {
bool preview(const ChartPrint& p) {
    if (!p.found) return false;
    const report::Rendered page = renderChartPrint(p);
    if (!page.ok) {
        report::host().message(page.error);
        return false;
    }
    return report::host().preview(page);
}
}  // namespace

bool printChart(Database& db, AppState& state, const ChartKey& key) { return preview(chartPrint(db, state, key)); }

bool printChart(Database& db, AppState& state, const dental::chart::Chart& shown, std::optional<bool> adult) {
    return preview(chartPrint(db, state, shown, adult));
}

void registerChartPrintout() {
    modules::setHook(QStringLiteral("Print_Tarhe_Dandan"), [](AppState& state, const QVariantList& args) -> QVariant {
        if (!state.db || args.size() < 3) return false;
        return printChart(*state.db, state, ChartKey{args.at(0).toLongLong(), args.at(1).toLongLong(), args.at(2).toString()});
    });
}

}  // namespace clinic::dental
