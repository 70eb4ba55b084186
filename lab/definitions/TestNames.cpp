/*
 * Reads the laboratory's settings and builds the lookup from row number to test name, which
 * labDepartment narrows when a department is set.
 */
#include "lab/definitions/TestNames.h"
#include <algorithm>

namespace clinic::lab::definitions {

namespace {
// The column name is pasted into the SQL, so pass only fixed names. Without a settings row the
// result is 0.
qint64 settingValue(Database& db, const QString& column) {
    return db.scalar(QStringLiteral("SELECT %1 FROM setting LIMIT 1").arg(column), {}, 0).toLongLong();
}
}  // namespace

qint64 labDepartment(Database& db) { return std::max<qint64>(0, settingValue(db, "code_bakhsh_azmayeshgah")); }
qint64 settingsSex(Database& db) { return settingValue(db, "code_gens"); }

QHash<qint64, QString> testNames(Database& db) {
    QHash<qint64, QString> out;
    const qint64 dept = labDepartment(db);
    const Rows rows = dept > 0
        ? db.rows("SELECT radif, name_darman FROM darmanha WHERE code_bimeh=? AND code_bakhsh=? ORDER BY code_darman",
                  {kCatalogueInsurer, dept})
        : db.rows("SELECT radif, name_darman FROM darmanha WHERE code_bimeh=? ORDER BY code_darman", {kCatalogueInsurer});
    for (const Row& r : rows)
        if (!out.contains(r.integer("radif"))) out.insert(r.integer("radif"), r.text("name_darman"));
    return out;
}

}  // namespace clinic::lab::definitions
