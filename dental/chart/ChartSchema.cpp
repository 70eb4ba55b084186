#include "dental/chart/ChartSchema.h"
#include "dental/chart/ChartTeeth.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"

namespace clinic::dental::chart {

namespace {

// The six kinds a new database starts with; the program reads the table, never writes it.
const std::pair<int, const char16_t*> SeedKinds[] = {
    {1, u"ترمیم"},
    {2, u"درمان ریشه"},
    {3, u"کشیدن"},
    {4, u"روکش"},
    {5, u"ایمپلنت"},
    {6, u"جرمگیری و تسطیح ریشه"},
};

QStringList stampColumns() {
    return {"editable {FLAG} DEFAULT 1 NOT NULL", "insert_time {STAMP}", "insert_user INTEGER",
            "edit_time {STAMP}", "edit_user INTEGER", rowversion::columnDdl()};
}

}  // namespace

void chartTables(Database& db) {
    QStringList rows{"id {ID}", "code_bimar INTEGER NOT NULL", "code_pezeshk INTEGER NOT NULL",
                     "tarikh VARCHAR(10) NOT NULL", "code_tarhe_dandan INTEGER NOT NULL"};
    // A tooth cell is tri-state: 0 not in the plan, 1 planned, NULL done. It stays nullable.
    for (int t : teeth()) rows << toothColumn(t) + " SMALLINT DEFAULT 0";
    for (int q = 1; q <= 4; ++q) rows << extraColumn(q) + " SMALLINT";
    for (int t : primaryTeeth()) rows << primaryColumn(t) + " {FLAG} DEFAULT 0 NOT NULL";
    rows << stampColumns();
    schema::ensureTable(db, "tarhe_dandan", rows);
    // One row per kind of a chart: a second workstation creating the same chart collides here.
    schema::ensureIndex(db, "ux_tarhe_dandan_row", "tarhe_dandan",
                        "code_bimar, code_pezeshk, tarikh, code_tarhe_dandan", true);
    // The image hand-over lists the patients of a day's charts.
    schema::ensureIndex(db, "ix_tarhe_dandan_tarikh", "tarhe_dandan", "tarikh, code_bimar");

    schema::ensureTable(db, "tarhe_dandan_sharh",
                        QStringList{"id {ID}", "code_bimar INTEGER NOT NULL", "code_pezeshk INTEGER NOT NULL",
                                    "tarikh VARCHAR(10) NOT NULL", "sharh TEXT", "Adult {FLAG} DEFAULT 1 NOT NULL"}
                            + stampColumns());
    schema::ensureIndex(db, "ux_tarhe_dandan_sharh_key", "tarhe_dandan_sharh", "code_bimar, code_pezeshk, tarikh",
                        true);

    schema::ensureTable(db, "tarhe_dandan_itm",
                        {"code_tarhe_dandan INTEGER NOT NULL", "name_tarhe_dandan VARCHAR(50)"},
                        {"PRIMARY KEY (code_tarhe_dandan)"});
    for (const auto& [code, name] : SeedKinds)
        if (!db.first("SELECT code_tarhe_dandan FROM tarhe_dandan_itm WHERE code_tarhe_dandan=?", {code}).has(
                "code_tarhe_dandan"))
            db.exec("INSERT INTO tarhe_dandan_itm (code_tarhe_dandan, name_tarhe_dandan) VALUES (?, ?)",
                    {code, QString::fromUtf16(name)});
}

}  // namespace clinic::dental::chart
