#pragma once
// Tables the loans and prints read that desks outside this test program own (patients,
// units), with just the columns read here, and a few documents.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

inline void ensureNeighbourTables(Database& db) {
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                        "famil VARCHAR(50)"});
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
