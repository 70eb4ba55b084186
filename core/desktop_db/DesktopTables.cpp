/*
 * Defines the tables of the side database as lists of "name TYPE" strings and brings the file's
 * tables up to them. Definitions are written as groups of names sharing a type, and the expanded
 * order is also the order in which row values must be supplied. Creating and extending a table
 * both work from the same list, so a column added to a definition reaches existing files the next
 * time the table is ensured.
 */
#include "core/desktop_db/DesktopTables.h"
#include "core/db/Database.h"

namespace clinic::desktop_db {

namespace {

// Columns given as groups of one type: "INTEGER: a b c".
TableDef define(const QString& name, std::initializer_list<std::pair<const char*, const char*>> groups) {
    // The group {"INTEGER", "id darsad"} expands to "id INTEGER" and "darsad INTEGER", in the
    // order written.
    TableDef t{name, {}};
    for (const auto& [type, cols] : groups)
        for (const QString& c : QString::fromLatin1(cols).split(' ', Qt::SkipEmptyParts)) t.columns << c + ' ' + type;
    return t;
}

constexpr const char* Int = "INTEGER";
constexpr const char* Text = "TEXT";
constexpr const char* Amount = "NUMERIC";
constexpr const char* Real = "REAL";
// A type may hold spaces, because names() and ensure() read only the first word of a column.
constexpr const char* Flag = "INTEGER DEFAULT 0";

}  // namespace

// Gives the bare names for an INSERT, in the order of columns; row values have to line up with it.
QStringList TableDef::names() const {
    QStringList out;
    for (const QString& c : columns) out << c.section(' ', 0, 0);
    return out;
}

const TableDef& morajeatTable() {
    // Built on the first call and shared afterwards, so the returned reference stays valid while
    // the program runs.
    static const TableDef t = define(
        "morajeat",
        {{Int, "code_morajeh code_bimar code_bimeh code_bakhsh code_pezeshk code_dastyar code_mokammel code_yaraneh "
               "code_darman tedad_darman code_noskheh code_moarefi code_shift code_user_insert sen"},
         {Text, "name_bimar mobil tel name_bimeh name_bakhsh name_pezeshk name_dastyar name_mokammel name_yaraneh "
                "name_darman sharh_darman Code_sharh_darman name_shift name_user_insert tarikh sh_kargozini tavalod "
                "insert_time"},
         {Amount, "r_pezeshk r_azad r_bimar r_bimeh r_mabeh r_takhfif r_mokammel r_yaraneh r_bed r_bes"},
         {Real, "zarib_k"}});
    return t;
}

const TableDef& karkerdPezeshkTable() {
    // Grouping by type sets the order: id, darsad, code_pezeshk, name_pezeshk, then the three
    // amounts. Moving a name to another group shifts the position its value must take.
    static const TableDef t = define("karkerd_pezeshk", {{Int, "id darsad code_pezeshk"},
                                                         {Text, "name_pezeshk"},
                                                         {Amount, "bimeh daryafti labratvar"}});
    return t;
}

const TableDef& bimaranTable() {
    static const TableDef t = define(
        "bimaran",
        {{Int, "code_bimar code_gens code_bimeh code_pezeshk code_yaraneh code_mokammel code_tabagheh code_job "
               "code_mahale_khedmat code_nesbat sen"},
         {Text, "name_famil famil name pedar tavalod sh_bimeh tel tel2 mobil Address Address2 sharh code_meli shsh "
                "sh_kargozini email moaref sms_number tarikh last_tarikh elat_morajeh"},
         {Amount, "bedehi s_r_bed s_r_bes"},
         {Flag, "bad_ghol bad_hesab trans"}});
    return t;
}

const TableDef& anbarItmTable() {
    // The text group comes first here, so code_kala is the twelfth value, after eleven texts.
    static const TableDef t = define(
        "anbar_itm",
        {{Text, "tarikh name_kala sh_bar sharh exp_tarikh Code_Tafzil Name_Moshtari Name_Noa_Anbar Name_Anbar "
                "Insert_Time Edit_Time"},
         {Int, "code_kala Code_Noa_Anbar Code_Anbar ID_Anbar_Itm ID_Anbar_Hdr Num_Anbar_Hdr radif Code_Unit "
               "Code_User_Insert Code_User_Edit"},
         {Real, "hade_taghaza qin qout mandeh"},
         {Amount, "fi jam"},
         {Flag, "kardex"}});
    return t;
}

const TableDef& kalaTable() {
    static const TableDef t = define("kala", {{Int, "code_kala"},
                                              {Text, "name_kala shomareh_fani"},
                                              {Real, "mojodi"},
                                              {Amount, "fi fi_forosh"}});
    return t;
}

// Returned by value because the width depends on the argument: two insurers give 2 + 2 * 5 = 12
// columns, and zero leaves only the first two.
TableDef sarjameBimehPezeshkanTable(int insurers) {
    TableDef t = define("sarjame_bimeh_pezeshkan", {{Int, "code_pezeshk"}, {Text, "name_pezeshk"}});
    for (int k = 1; k <= insurers; ++k) {
        const QString n = QString::number(k);
        t.columns << "code_b" + n + " INTEGER" << "name_b" + n + " TEXT" << "tedad_b" + n + " INTEGER"
                  << "pardakhti_b" + n + " NUMERIC" << "bimeh_b" + n + " NUMERIC";
    }
    return t;
}

void ensure(Database& side, const TableDef& table) {
    if (!side.tableExists(table.name)) {
        side.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, table.columns.join(", ")));
        return;
    }
    // Columns are only added, not dropped or retyped. A file made for five insurers and exported
    // again with three keeps the columns of the fourth and fifth, which the new rows leave NULL.
    const QStringList have = side.columns(table.name);
    for (const QString& c : table.columns)
        if (!have.contains(c.section(' ', 0, 0).toLower()))
            side.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, c));
}

}  // namespace clinic::desktop_db
