#include "core/lookup_tables/FixedCodes.h"
#include "core/db/Dialect.h"

namespace clinic::lookups {

const std::vector<FixedCode>& fixedCodes() {
    static const std::vector<FixedCode> codes = {
        {"bimeha", "code_bimeh", "name_bimeh", 1, QStringLiteral("آزاد")},
        {"bimeha", "code_bimeh", "name_bimeh", 10, QStringLiteral("آزاد - تعرفه مرجع")},
        {"mokammelha", "code_mokammel", "name_mokammel", 1, QStringLiteral("ندارد")},
        {"yaraneha", "code_yaraneh", "name_yaraneh", 1, QStringLiteral("ندارد")},
    };
    return codes;
}

bool isFixedCode(const QString& table, qint64 code) {
    for (const FixedCode& f : fixedCodes())
        if (f.code == code && f.table.compare(table, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void ensureFixedCodes(Database& db) {
    Transaction tx(db);
    for (const FixedCode& f : fixedCodes()) {
        if (!db.tableExists(f.table)) continue;
        // The code is the key: two workstations opening a new database at once write it once.
        db.exec("INSERT INTO " + f.table + " (" + f.codeColumn + ", " + f.nameColumn + ") VALUES (?, ?)" +
                    dialect::onConflictNothing({f.codeColumn}),
                {f.code, f.name});
    }
    tx.commit();
}

}  // namespace clinic::lookups
