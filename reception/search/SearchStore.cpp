/*
 * Reads and writes the small tables around the visit search, leaving the visit lines themselves
 * alone except for their largest code. lookupChoices fills the window's combo boxes from a fixed
 * table of sources, narrowed by the user's department restriction. The two switches are read when
 * the window opens and written back when a tick differs. searchTables must have made
 * morajeat_filter before clearFilterRow can reset a row in it.
 */
#include "reception/search/SearchStore.h"
#include "reception/search/RangeConditions.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"

namespace clinic::reception::search {

void searchTables(Database& db) {
    QStringList cols = {"program_code_user INTEGER NOT NULL", "computer_name VARCHAR(100) NOT NULL",
                        "tarikh_from VARCHAR(10)", "tarikh_to VARCHAR(10)", "tarikh_emroz VARCHAR(10)",
                        "code_user INTEGER", "code_shift INTEGER", "program_code_shift INTEGER"};
    // Adds one name and one amount column for each of the numbers 0 to 30, so name_pay_0 and
    // r_pay_0 up to name_pay_30 and r_pay_30: 31 pairs, 62 columns beside the eight above.
    for (int i = 0; i <= 30; ++i) cols << QStringLiteral("name_pay_%1 VARCHAR(100)").arg(i)
                                        << QStringLiteral("r_pay_%1 {MONEY}").arg(i);
    // One row per user and workstation: two desks searching at once keep their own sums.
    schema::ensureTable(db, "morajeat_filter", cols, {"PRIMARY KEY (program_code_user, computer_name)"});
}

namespace {
// One lookup and where its choices come from. The texts go into the SQL as they stand, so they
// must stay fixed literals. Where there is no condition, where is an empty string and not a null
// pointer, because its first character is read.
struct LookupSource {
    const char* column;    // of morajeat
    const char* table;
    const char* code;
    const char* name;
    const char* where;     // fixed condition, no values
};
// Each column appears once, as the search stops at the first match. code_user and code_sandogh
// both draw on users, so a code_sandogh choice is a user's code.
const LookupSource sources[] = {
    {"code_bimeh", "bimeha", "code_bimeh", "name_bimeh", "active <> 0"},
    {"code_bakhsh", "bakhshha", "code_bakhsh", "name_bakhsh", ""},
    {"code_pezeshk", "pezeshkan", "code_pezeshk", "name_pezeshk", "active <> 0"},
    {"code_dastyar", "dastyaran", "code_dastyar", "name_dastyar", ""},
    {"code_yaraneh", "yaraneha", "code_yaraneh", "name_yaraneh", ""},
    {"code_mokammel", "mokammelha", "code_mokammel", "name_mokammel", ""},
    {"code_darman", "darmanha", "code_darman", "name_darman", ""},
    {"code_shift", "shiftha", "code_shift", "name_shift", ""},
    {"code_user", "users", "code_user", "name_user", "active <> 0"},
    {"code_sandogh", "users", "code_user", "name_user", "active <> 0"},
    {"code_pay", "pay", "code_pay", "name_pay", ""},
    {"code_gens", "gens", "code_gens", "name_gens", ""},
    {"code_nesbat", "nesbat", "code_nesbat", "name_nesbat", ""},
    {"code_mahale_khedmat", "mahale_khedmat", "code_mahale_khedmat", "name_mahale_khedmat", ""},
    {"code_tabagheh", "tabagheh", "code_tabagheh", "name_tabagheh", ""},
    {"code_job", "job", "code_job", "name_job", ""},
    {"code_moaref", "moaref", "code_moaref", "name_moaref", ""},
    {"code_bimari", "bimari", "code_bimari", "name_bimari", ""},
    {"code_hadese", "hadese", "code_hadese", "name_hadese", ""},
    {"code_natije_morajeh", "natije_morajeh", "code_natije_morajeh", "name_natije_morajeh", ""},
    {"code_ranandeh", "ranandeh", "code_ranandeh", "name_ranandeh", ""},
};
}  // namespace

// Finds the source by column, checks the table and then runs one query. An unknown column, a
// missing table or a missing code or name column gives an empty list instead of an SQL error.
std::vector<LookupChoice> lookupChoices(Database& db, const AppState& state, const QString& column) {
    std::vector<LookupChoice> out;
    for (const LookupSource& s : sources) {
        if (column != QLatin1String(s.column)) continue;
        const QString table = QString::fromLatin1(s.table);
        if (!db.tableExists(table)) return out;
        const QStringList have = db.columns(table);
        const QString code = QString::fromLatin1(s.code), name = QString::fromLatin1(s.name);
        if (!have.contains(code) || !have.contains(name)) return out;
        reception::visit::ListFilter where;
        // The condition is dropped when the table has no active column; this test covers that
        // column alone, so a where naming another one would need its own check.
        if (*s.where && have.contains("active")) where.add(QString::fromLatin1(s.where));
        if (column == "code_bakhsh") {
            // A restricted user is offered only his departments.
            if (const qint64 d = state.restriction("restricted_code_bakhsh"); d > 0) {
                where.add("code_bakhsh=?", {d});
            } else if (const QList<qint64> ds = reception::visit::departmentCodes(state.restrictionText("restricted_code_bakhshha"));
                       !ds.isEmpty()) {
                addIn(where, "code_bakhsh", QVariantList(ds.begin(), ds.end()));
            }
        }
        // WHERE 1=1 lets the collected conditions be appended whether there are none or several.
        // Services are sorted by name, the other lookups by code.
        const QString sql = "SELECT " + code + " AS c, " + name + " AS n FROM " + table + " WHERE 1=1" + where.where +
                            " ORDER BY " + (column == "code_darman" ? name : code);
        for (const Row& r : db.rows(sql, where.params)) out.push_back({r.integer("c"), r.text("n")});
        return out;
    }
    return out;
}

StoredSwitches readSwitches(Database& db) {
    const Row r = db.first("SELECT adam_mohasebe_dar_karkerd, adam_namayesh_sandogh_dar_karkerd FROM settinga");
    return {r.integer("adam_mohasebe_dar_karkerd") != 0, r.integer("adam_namayesh_sandogh_dar_karkerd") != 0};
}

// Without a WHERE the update reaches every row of settinga, and changes nothing if the table is
// empty.
void saveSwitches(Database& db, const StoredSwitches& s) {
    db.exec("UPDATE settinga SET adam_mohasebe_dar_karkerd=?, adam_namayesh_sandogh_dar_karkerd=?",
            {s.adamMohasebeDarKarkerd ? 1 : 0, s.adamNamayeshSandoghDarKarkerd ? 1 : 0});
}

// MAX over an empty table yields NULL, which toLongLong turns into 0.
qint64 largestVisitCode(Database& db) {
    return db.scalar("SELECT MAX(code_morajeh) FROM morajeat").toLongLong();
}

// Deleting and inserting anew resets every other column to NULL without listing them, and both
// steps take effect together at commit. The key is user plus workstation, so rows of other desks
// stay as they are.
void clearFilterRow(Database& db, const AppState& state) {
    Transaction t(db);
    db.exec("DELETE FROM morajeat_filter WHERE program_code_user=? AND computer_name=?",
            {state.Program_Code_User, state.Computer_Name});
    db.exec("INSERT INTO morajeat_filter (program_code_user, computer_name) VALUES (?,?)",
            {state.Program_Code_User, state.Computer_Name});
    t.commit();
}

}  // namespace clinic::reception::search
