/*
 * Collects an episode's printed values under the names the template uses and renders them. The
 * clinic's heading comes from the settings, the particulars from bastari with its joined names,
 * and the lines from serviceLines, whose amounts also build the total.
 */
#include "insurance/inpatient/EpisodeBill.h"
#include "insurance/inpatient/ServiceLines.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportTemplates.h"

namespace clinic::insurance::inpatient {

report::ReportData billData(Database& db, qint64 episode) {
    report::ReportData d;
    const Rows s = db.rows("SELECT onvan, address FROM setting");
    d.set("onvan", s.empty() ? QString() : s.front().text("onvan"));
    d.set("address", s.empty() ? QString() : s.front().text("address"));
    d.set("print_time", report::printedAt());
    // The left joins keep the episode when its patient, doctor or insurer has no record. COALESCE
    // guards the full name, since one NULL part would make the whole concatenation NULL.
    const Rows h = db.rows(
        "SELECT b.*, COALESCE(p.name,'') || ' ' || COALESCE(p.famil,'') AS name_bimar, z.name_pezeshk AS name_pezeshk_moalej,"
        " bi.name_bimeh FROM bastari b"
        " LEFT JOIN bimaran p ON p.code_bimar = b.code_bimar"
        " LEFT JOIN pezeshkan z ON z.code_pezeshk = b.code_pezeshk_moalej"
        " LEFT JOIN bimeha bi ON bi.code_bimeh = b.code_bimeh"
        " WHERE b.code_bastari = ?",
        {episode});
    // For an unknown episode code the particulars stay unset, while the lines and the total are
    // still filled in.
    if (!h.empty()) {
        const Row& e = h.front();
        for (const char* c : {"name_bimar", "name_pezeshk_moalej", "tarikh_tarkhis", "saat_tarkhis", "sh_parvandeh", "tarikh",
                              "name_bimeh"})
            d.set(c, e.text(c));
        for (const char* c : {"code_bastari", "code_bimar", "code_pezeshk_moalej", "code_bakhsh_bastari", "code_otagh",
                              "code_takht", "tedad_roz"})
            d.set(c, e.text(c));
    }
    std::vector<report::ReportData> lines;
    Money total;
    int n = 0;
    for (const Row& r : serviceLines(db, episode)) {
        report::ReportData x;
        x.set("radif", ++n);
        x.set("name_darman", r.text("name_darman"));
        x.set("tedad_darman", r.integer("tedad_darman"));
        for (const char* c : {"r_azad", "r_bimeh", "r_bimar", "r_takhfif", "r_bed"}) x.set(c, Money::fromVariant(r[c]));
        // The line's r_bed is added as stored, not multiplied by the count: a line with count 3
        // and r_bed 150 adds 150.
        total += Money::fromVariant(r["r_bed"]);
        lines.push_back(x);
    }
    d.setList("lines", lines);
    d.set("jame_kol", total);
    return d;
}

report::Rendered renderBill(Database& db, qint64 episode) {
    report::Rendered r = report::renderFile(report::templatePath(QString::fromLatin1(kBillTemplate)), billData(db, episode));
    // The footer is set on the rendered result with its two placeholders still open; no page
    // numbers are filled in here.
    r.pageFooter = QStringLiteral("صفحه %1 از %2");
    return r;
}

}  // namespace clinic::insurance::inpatient
