#include "core/schema/CoreTables.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupCatalogue.h"

namespace clinic::coreschema {

// creates tables: pezeshkan pezeshkan_darsad_bakhsh dastyaran dastyaran_darsad_bakhsh bakhshha bimeha
// creates tables: mokammelha yaraneha noa_anbar anbar babat babat_item pay bank vazeiat_cheque noa_cheque
// creates tables: tabagheh_darman noa_bastari range moaref darmanha_Alarm bimaran_moaref nesbat
// creates tables: mahale_khedmat Tahsilat bimari hadese natije_morajeh pos_bank link_program
void lookupTables(Database& db) {
    for (const lookups::LookupTableDef& def : lookups::lookupCatalogue()) {
        if (def.createdElsewhere) continue;
        QStringList cols;
        for (const lookups::LookupColumn& c : def.columns) {
            if (c.name.compare(def.keyColumn, Qt::CaseInsensitive) == 0)
                cols << c.name + (def.identityKey ? " {ID}" : " INTEGER NOT NULL PRIMARY KEY");
            else
                cols << c.ddl();
        }
        QStringList constraints;
        if (!def.uniqueTogether.isEmpty()) constraints << "UNIQUE (" + def.uniqueTogether.join(", ") + ")";
        schema::ensureTable(db, def.table, cols, constraints);
        if (!def.parentColumn.isEmpty())
            schema::ensureIndex(db, "ix_" + def.table.toLower() + "_parent", def.table, def.parentColumn);
    }

    // The payment kinds every desk relies on: 1 cash, 2 cheque, 3 card, 4 refund.
    if (db.scalar("SELECT count(*) FROM pay").toInt() == 0) {
        const QList<QPair<int, QString>> kinds = {{1, "نقدي"}, {2, "چك"}, {3, "كارت"}, {4, "برگشتي"}};
        for (const auto& k : kinds)
            db.exec("INSERT INTO pay (Code_Pay, Name_Pay, active) VALUES (?, ?, 1)", {k.first, k.second});
    }
}

void chequeKindsAndStatuses(Database& db) {
    const struct {
        const char* table;
        const char* code;
        const char* name;
        QList<QPair<int, QString>> rows;
    } seeds[] = {
        {"noa_cheque", "code_noa", "name_noa", {{1, "دريافتي"}, {2, "پرداختي"}}},
        {"vazeiat_cheque", "code_vazeiat", "name_vazeiat",
         {{1, "در جريان وصول"}, {2, "وصول شده"}, {3, "برگشتي"}}},
    };
    for (const auto& seed : seeds) {
        const QString table = QString::fromLatin1(seed.table);
        if (db.scalar("SELECT count(*) FROM " + table).toInt() > 0) continue;
        for (const auto& r : seed.rows)
            db.exec("INSERT INTO " + table + " (" + seed.code + ", " + seed.name + ") VALUES (?, ?)", {r.first, r.second});
    }
}

}  // namespace clinic::coreschema
