#include "warehouse/documents/DocumentTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "warehouse/documents/DocumentKinds.h"

namespace clinic::warehouse {

namespace {
struct KindSeed {
    int code;
    const char* name;
    const char* party;   // label of the counterparty field
};
// Names as the main menu shows them; stock counts for 1..7, the pro-forma (8) is no movement.
const KindSeed kSeeds[KindCount] = {
    {1, "ورود - خرید", "فروشنده"},        {2, "خروج  - فروش", "خریدار"},
    {3, "موجودي اول دوره", ""},           {4, "حواله ورود", "تحویل دهنده"},
    {5, "حواله خروج", "تحویل گیرنده"},    {6, "رسید امانی", "امانت دهنده"},
    {7, "خروج امانی", "امانت گیرنده"},    {8, "پیش فاکتور فروش", "خریدار"},
};
}  // namespace

void documentKindTables(Database& db) {
    // The document kinds (noa_anbar) and the stores (anbar) are tables of the settings window,
    // made by the core; the warehouse gives a new centre its first rows.
    schema::ensureTable(db, "anbar_pa", {"code_pa INTEGER NOT NULL PRIMARY KEY", "name_pa VARCHAR(50)"});
    schema::ensureTable(db, "anbar_pb", {"code_pb INTEGER NOT NULL PRIMARY KEY", "name_pb VARCHAR(50)"});

    for (const KindSeed& s : kSeeds) {
        if (db.scalar("SELECT COUNT(*) FROM noa_anbar WHERE Code_Noa_Anbar = ?", {s.code}).toLongLong() > 0) continue;
        db.exec("INSERT INTO noa_anbar (Code_Noa_Anbar, Name_Noa_Anbar, Code_In_Out, Kardex, Onvan_Anbar,"
                " Taraf_Moghabel, Sabt_Sanad) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {s.code, QString::fromUtf8(s.name), directionOfKind(s.code), s.code <= 7 ? 1 : 0,
                 QStringLiteral("انبار"), QString::fromUtf8(s.party), s.code <= 2 ? 1 : 0});
    }
    if (db.scalar("SELECT COUNT(*) FROM anbar").toLongLong() == 0)
        db.exec("INSERT INTO anbar (code_anber, Name_Anbar, active) VALUES (1, ?, 1)", {QStringLiteral("انبار مرکزی")});
}

void documentListIndex(Database& db) {
    schema::ensureIndex(db, "ix_anbar_hdr_kind_id", "Anbar_Hdr", "Code_Noa_Anbar, ID_Anbar_Hdr");
}

void stockIndex(Database& db) {
    // Stock is always summed from the lines: with the quantities in the index, a goods item's
    // stock in a store (and every goods' stock at once) is read from the index alone instead
    // of one table row per line, which on years of lines is the difference between
    // milliseconds and seconds.
    schema::ensureIndex(db, "ix_anbar_itm_stock", "anbar_itm", "Code_Kala, Code_Anbar, kardex, qin, qout");
}

void storeStockIndex(Database& db) {
    // Every goods' stock in one store at once reads that store's lines only, from the index
    // alone; led by the goods code the index holds every store's lines in one run.
    schema::ensureIndex(db, "ix_anbar_itm_store_stock", "anbar_itm", "Code_Anbar, Code_Kala, kardex, qin, qout");
}

void documentVersions(Database& db) { rowversion::addColumn(db, {"Anbar_Hdr"}); }

}  // namespace clinic::warehouse
