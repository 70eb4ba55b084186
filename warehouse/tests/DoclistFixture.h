#pragma once
// Tables the document list and prints read that other desks own (parties, ledger, patients,
// stores, classifications, units), with just the columns read here, and a few documents.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

inline void ensureNeighbourTables(Database& db) {
    schema::ensureTable(db, "moshtari", {"code_moshtari INTEGER NOT NULL", "name_moshtari VARCHAR(50)",
                                         "code_tafzil VARCHAR(10)"});
    schema::ensureTable(db, "hesab", {"id_hesab {ID}", "code_tafzil VARCHAR(10)", "bed {MONEY} DEFAULT 0 NOT NULL",
                                      "bes {MONEY} DEFAULT 0 NOT NULL", "code_fac INTEGER DEFAULT 0"});
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                        "famil VARCHAR(50)"});
    schema::ensureTable(db, "anbar", {"code_anber INTEGER NOT NULL PRIMARY KEY", "Name_Anbar VARCHAR(50)",
                                      "active {FLAG} DEFAULT 1 NOT NULL"});
    schema::ensureTable(db, "anbar_pa", {"code_pa INTEGER NOT NULL PRIMARY KEY", "name_pa VARCHAR(50)"});
    schema::ensureTable(db, "anbar_pb", {"code_pb INTEGER NOT NULL PRIMARY KEY", "name_pb VARCHAR(50)"});
    schema::ensureTable(db, "unit", {"code_unit INTEGER NOT NULL PRIMARY KEY", "name_unit VARCHAR(50)"});
}

struct DocRow {
    qint64 id;
    int kind;
    int number;
    QString tarikh;
    QString sharh = ".";
    qint64 anbar = 0;
    QString tafzil = "0";
    QString shH;
    QString kol = "0";
};

inline void addDocument(Database& db, const DocRow& d) {
    db.execute("insert into Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Tarikh, Code_Noa_Anbar, Sharh, Code_Anbar,"
               " Code_Tafzil, sh_h, Jam, Kol, Code_User_Insert) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
               {d.id, d.number, d.tarikh, d.kind, d.sharh, d.anbar, d.tafzil,
                d.shH.isEmpty() ? QVariant() : QVariant(d.shH), d.kol, d.kol});
}

}  // namespace clinic::test
