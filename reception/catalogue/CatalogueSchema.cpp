/*
 * Builds column declarations as text and passes them, table by table, to schema::ensureTable, with
 * the indexes handed to schema::ensureIndex once their table has been asked for. The helpers at
 * the top turn a name and a default into a NOT NULL column, so a row written without that column
 * still gets a value. catalogueTables covers the tariff rows, the copy clipboard, the insurer
 * conditions, the restrictions and the link codes; pickerTables covers the basket. The column
 * names must agree with ServiceRow, which reads and binds a tariff row by them.
 */
#include "reception/catalogue/CatalogueSchema.h"
#include "core/db/Schema.h"

namespace clinic::reception::catalogue {

namespace {
// {FLAG} is not a marker of QString::arg, so it stays in the text for the schema layer, as do
// {MONEY}, {ID} and {STAMP}. flag("active", 1) gives "active {FLAG} DEFAULT 1 NOT NULL".
QString flag(const QString& name, int def = 0) { return QStringLiteral("%1 {FLAG} DEFAULT %2 NOT NULL").arg(name).arg(def); }
QString integer(const QString& name, qint64 def = 0) { return QStringLiteral("%1 INTEGER DEFAULT %2 NOT NULL").arg(name).arg(def); }
// def goes between the single quotes as it is, so it must not contain a quote itself. Left out, it
// gives DEFAULT ''; text("barcode", 50, "0") gives "barcode VARCHAR(50) DEFAULT '0' NOT NULL".
QString text(const QString& name, int width, const QString& def = {}) {
    return QStringLiteral("%1 VARCHAR(%2) DEFAULT '%3' NOT NULL").arg(name).arg(width).arg(def);
}
QString money(const QString& name) { return QStringLiteral("%1 {MONEY} DEFAULT 0 NOT NULL").arg(name); }
QString real(const QString& name) { return QStringLiteral("%1 DOUBLE PRECISION DEFAULT 0 NOT NULL").arg(name); }

// The priced columns every tariff row carries, in the catalogue's order.
QStringList amountColumns() {
    // The same eleven amounts are the Money fields of ServiceRow. The clipboard table below spells
    // them out in its own order, so a new amount has to be added there separately.
    return {money("r_azad"), money("r_bimar"), money("r_bimeh"), money("r_mabeh"), money("r_takhfif"),
            money("r_pezeshk"), money("r_yaraneh"), money("r_mokammel"), money("r_bed"), money("R_D"), money("R_A")};
}
}  // namespace

void catalogueTables(Database& db) {
    // One row per service, insurer and department. code_darman is unique over the whole
    // table (each copy of a service has its own code); the copies share code_ertebat.
    QStringList cols = {
        "code_darman INTEGER NOT NULL PRIMARY KEY",
        text("name_darman", 100),
        integer("code_bimeh"), integer("code_bakhsh"), integer("code_tabagheh_darman"),
        text("code_ertebat", 10, "0"),
        integer("radif"),
        text("barcode", 50, "0"),
        "code_daro SMALLINT DEFAULT 1 NOT NULL",
        integer("code_noa_khedmat", 22),
    };
    cols += amountColumns();
    // With the two groups above, this completes the order of ServiceRow::columnNames(). post_time
    // has no NOT NULL here, and ServiceRow::values() binds a null for a row without a time.
    cols += {
        real("zarib_k"), real("zarib_k_masraf"), real("zarib_k_labratvar"),
        integer("meghdar"),
        flag("motakhases"), flag("not_finished"), integer("code_alarm"), flag("nazarsanji"),
        flag("active", 1), flag("not_bimeh"), flag("adam_mohasebe_dar_karkerd"),
        integer("sub_code_1"), integer("sub_code_2"), integer("sub_code_3"),
        text("code_kol", 10), text("code_goroh", 10), text("code_moein", 10), text("code_tafzil", 10),
        integer("code_user"), "post_time {STAMP}",
    };
    schema::ensureTable(db, "darmanha", cols);
    // The tariff window lists one insurer (and department, category) by code; the picker
    // lists one department's active rows of one insurer; copies are matched by link code.
    schema::ensureIndex(db, "ix_darmanha_bimeh_bakhsh", "darmanha", "code_bimeh, code_bakhsh, code_tabagheh_darman, code_darman");
    schema::ensureIndex(db, "ix_darmanha_bakhsh_bimeh", "darmanha", "code_bakhsh, code_bimeh, active");
    // The link code leads, so the copies of one service lie together and can then be narrowed by
    // insurer and department.
    schema::ensureIndex(db, "ix_darmanha_ertebat", "darmanha", "code_ertebat, code_bimeh, code_bakhsh");
    schema::ensureIndex(db, "ix_darmanha_name", "darmanha", "name_darman");

    // The clipboard of Copy and Past, kept per user so that one workstation's copy does not
    // replace another's.
    QStringList clip = {
        "id {ID}", integer("code_user_copy"),
        integer("code_darman"), flag("active", 1), flag("not_bimeh"), text("name_darman", 100),
        text("code_ertebat", 10, "0"), integer("code_bimeh"), integer("code_bakhsh"), integer("code_tabagheh_darman"),
        money("r_azad"), money("r_bimar"), money("r_bimeh"), money("r_mabeh"), money("r_takhfif"), money("r_pezeshk"),
        real("zarib_k"), integer("meghdar"), "code_daro SMALLINT DEFAULT 1 NOT NULL", integer("radif"),
        integer("code_noa_khedmat", 22), money("R_A"), money("R_D"), text("barcode", 50, "0"),
        money("r_mokammel"), money("r_yaraneh"), money("r_bed"), flag("motakhases"), flag("not_finished"),
        flag("nazarsanji"), integer("code_alarm"), real("zarib_k_masraf"), real("zarib_k_labratvar"),
    };
    // code_darman is an ordinary column here, not the key: several users may hold a copy of the
    // same service at once. Apart from id and code_user_copy, the columns are those of
    // copiedColumns().
    schema::ensureTable(db, "darmanha_copy_past", clip);
    schema::ensureIndex(db, "ix_darmanha_copy_past_user", "darmanha_copy_past", "code_user_copy, id");

    // A condition belongs to one tariff row through code_darman, the code the tariff window looks
    // it up by, hence the index on it.
    schema::ensureTable(db, "darmanha_sharayet_bimeh", {
        "id {ID}", integer("code_darman"), text("code_ertebat", 10), integer("code_bimeh"), integer("code_bakhsh"),
        money("saghfe_r"), integer("sen"), integer("sal"), integer("sabegheh"), integer("tekrar"),
        text("sharh", 500), integer("code_user_insert"), "insert_time {STAMP}", integer("code_user_edit"),
        "edit_time {STAMP}",
    });
    schema::ensureIndex(db, "ix_darmanha_sharayet_darman", "darmanha_sharayet_bimeh", "code_darman");

    // There is no code_darman here: a restriction refers to a service through the link code its
    // copies share, not to a single tariff row.
    schema::ensureTable(db, "darmanha_restriction", {
        "id {ID}", text("code_ertebat", 10), integer("days"), integer("repeat_num"), integer("code_bimeh"),
        text("description", 500),
    });
    schema::ensureIndex(db, "ix_darmanha_restriction_ertebat", "darmanha_restriction", "code_ertebat");

    // The link code itself is the primary key, so the database refuses a second row for the same
    // code.
    schema::ensureTable(db, "list_code_ertebat", {
        "code_ertebat VARCHAR(10) NOT NULL PRIMARY KEY", text("name_darman", 255), money("r_azad"), flag("selected"),
    });
}

void pickerTables(Database& db) {
    // The basket of several services: one per user at one workstation.
    schema::ensureTable(db, "darmanha_select", {
        "id {ID}", integer("code_darman"), integer("tedad", 1), integer("code_pezeshk"), integer("code_bimeh"),
        integer("code_bakhsh"), integer("code_tabagheh_darman"), integer("code_user_insert"),
        text("computer_name", 100), "insert_time {STAMP}", text("code_ertebat", 10), text("barcode", 50),
        text("sharh_darman", 200), text("UR", 20), text("UL", 20), text("LL", 20), text("LR", 20),
    });
    // User and workstation lead the index because together they pick out one basket; insert_time
    // then orders its lines.
    schema::ensureIndex(db, "ix_darmanha_select_user", "darmanha_select", "code_user_insert, computer_name, insert_time");
}

}  // namespace clinic::reception::catalogue
