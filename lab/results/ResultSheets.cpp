/*
 * Builds and prints the result sheet of one order. sheetData reads the header, the settings and
 * the results into a ReportData, renderSheet puts that through the one template, and printSheet
 * previews it and asks whether it came out right. The layouts share one query and differ in their
 * flags, the page size and the sort order. printSheet raises the print count only after a Yes, and
 * a failed rendering ends in a message without the question.
 */
#include "lab/results/ResultSheets.h"
#include "core/display/NumberDirection.h"
#include "core/date/DateText.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "lab/definitions/TestNames.h"
#include "lab/results/OrderResults.h"
#include "lab/results/ResultTexts.h"

namespace clinic::lab::results {

QString sheetTemplate() { return QStringLiteral("lab/results/natijeh.html"); }

// An order with no printable results still gives a sheet: the header fields are set and the list
// of classes is empty.
report::ReportData sheetData(Database& db, const AppState& state, qint64 order, SheetLayout layout) {
    report::ReportData d;
    const Row h = orderHeader(db, order);
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("address", settingText(db, "setting", "address"));
    d.set("print_time", date::dateTimeText(Clock::now()));
    d.set("code_noskheh", order);
    d.set("tarikh", h.text("tarikh"));
    d.set("name_pezeshk", h.text("name_pezeshk"));
    d.set("name_bimar", (h.text("name_bimar") + ' ' + h.text("famil_bimar")).trimmed());
    d.set("name_gens", h.text("name_gens"));
    // A null age prints blank, so it cannot be read as age 0.
    d.set("sen", h.value("sen").isNull() ? QString() : h.text("sen"));
    d.set("shomare_nobat", h.text("shomare_nobat"));
    d.set("name_user", state.Program_Name_User);
    // The A4 and A5 sheets carry the centre's title, the flags and the closing lines; layout 3
    // keeps the normal text and unit; layouts 4 and 5 the result alone.
    const bool full = layout == SheetLayout::A4 || layout == SheetLayout::A5;
    d.setFlag("full", full);
    d.setFlag("show_flag", full);
    d.setFlag("show_normal", full || layout == SheetLayout::Short);

    // Every class with a result prints, each with its own non-empty results.
    const QString order_by = layout == SheetLayout::ResultOnlyByTest ? "r.parent_radif, r.child_radif, r.id" : "r.child_radif, r.id";
    // The class code sorts first because the loop below closes a group whenever that code changes.
    // COALESCE in the WHERE turns a null result into '' so that it is dropped with the blank ones,
    // and the LEFT JOINs keep results that have no unit or class.
    const Rows rows = db.rows(
        "SELECT r.code_tabagheh, r.child_radif, r.Natije_Azmayesh, r.Natije_Normal, r.Alert, u.name_unit, t.Name_Tabagheh_Darman "
        "FROM natije_azmayeshat r LEFT JOIN Unit_Azmayeshat u ON u.code_unit=r.code_unit "
        "LEFT JOIN tabagheh_darman t ON t.Code_Tabagheh_Darman=r.code_tabagheh "
        "WHERE r.code_noskheh=? AND TRIM(COALESCE(r.Natije_Azmayesh, '')) <> '' ORDER BY COALESCE(r.code_tabagheh, 0), " + order_by,
        {order});
    const QHash<qint64, QString> names = lab::definitions::testNames(db);
    std::vector<report::ReportData> classes;
    std::vector<report::ReportData> lines;
    auto close = [&](const Row& first) {
        report::ReportData c;
        c.set("name_tabagheh", first.text("Name_Tabagheh_Darman"));
        c.setList("results", lines);
        classes.push_back(std::move(c));
        lines.clear();
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        report::ReportData l;
        l.set("name", names.value(r.integer("child_radif"), QString::number(r.integer("child_radif"))));
        l.set("result", r.text("Natije_Azmayesh"));
        l.set("normal", display::leftToRightText(r.text("Natije_Normal")));
        l.set("unit", r.text("name_unit"));
        l.set("alert", r.text("Alert"));
        lines.push_back(std::move(l));
        // Looks one row ahead: with class codes 2, 2, 5 the second row closes a class of two lines
        // and the third, being last, closes a class of one.
        if (i + 1 == rows.size() || rows[i + 1].integer("code_tabagheh") != r.integer("code_tabagheh")) close(r);
    }
    d.setList("classes", classes);
    return d;
}

report::Rendered renderSheet(Database& db, const AppState& state, qint64 order, SheetLayout layout) {
    report::Rendered r = report::renderFile(report::templatePath(sheetTemplate()), sheetData(db, state, order, layout));
    if (layout == SheetLayout::A5) r.page.size = QPageSize(QPageSize::A5);
    return r;
}

// A null count is taken as 0, so the first confirmed printout stores 1.
void countPrintout(Database& db, qint64 order) {
    db.exec("UPDATE noskhehha SET tedad_print=COALESCE(tedad_print, 0) + 1 WHERE code_noskheh=?", {order});
}

bool printSheet(Database& db, const AppState& state, qint64 order, SheetLayout layout,
                const std::function<bool(const QString&)>& ask) {
    const report::Rendered r = renderSheet(db, state, order, layout);
    if (!r.ok) {
        report::host().message(r.error);
        return false;
    }
    report::host().preview(r);
    if (!ask(texts::printedCorrectly())) return false;
    countPrintout(db, order);
    return true;
}

}  // namespace clinic::lab::results
