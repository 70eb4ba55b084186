#include "records/schema/RecordTables.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "records/patient/PatientColumns.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetMoney.h"
#include "records/visit/VisitColumns.h"
#include "records/visit/VisitMonth.h"

// The DDL of the patient table, the prescription sheets and the visit lines, each piece as
// the desk that first needed it wrote it. On a new database the pieces of a table run in the
// order they always ran, so its columns stand in the same order; on an older database every
// piece finds its columns and indexes made already and adds nothing.
namespace clinic::records::tables {

namespace {
QString trigramSchema(Database& db) {
    return db.scalar("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                     "WHERE e.extname = 'pg_trgm'").toString();
}

// Orders of the older program: a missing department counts as department 0, and a turn it
// handed out twice (it read the maximum without a lock) goes to the later order as the
// month's next free counter; the label printed for it stays as printed. Done before the
// unique index of the turns, which such rows would refuse.
void settleOlderTurns(Database& db) {
    db.exec("UPDATE noskhehha SET code_bakhsh = 0 WHERE code_bakhsh IS NULL AND code_nobat > 0");
    const Rows twice = db.rows("SELECT code_bakhsh, code_sal, code_mah, code_nobat FROM noskhehha WHERE code_nobat > 0 "
                               "GROUP BY code_bakhsh, code_sal, code_mah, code_nobat HAVING COUNT(*) > 1 "
                               "ORDER BY code_bakhsh, code_sal, code_mah, code_nobat");
    for (const Row& g : twice) {
        const QVariantList month{g.value("code_bakhsh"), g.value("code_sal"), g.value("code_mah")};
        const Rows orders = db.rows("SELECT code_noskheh FROM noskhehha WHERE code_bakhsh = ? AND code_sal = ? "
                                    "AND code_mah = ? AND code_nobat = ? ORDER BY code_noskheh",
                                    month + QVariantList{g.value("code_nobat")});
        for (size_t i = 1; i < orders.size(); ++i) {
            const qint64 next = db.scalar("SELECT MAX(code_nobat) FROM noskhehha WHERE code_bakhsh = ? AND code_sal = ? "
                                          "AND code_mah = ?", month, 0).toLongLong() + 1;
            db.exec("UPDATE noskhehha SET code_nobat = ? WHERE code_noskheh = ?",
                    {next, orders[i].value("code_noskheh")});
        }
    }
}
}  // namespace

// ---- bimaran -------------------------------------------------------------------------------

void birthdayIndex(Database& db) {
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "tavalod VARCHAR(10)",
                                        "Mobil VARCHAR(50)"});
    // Written exactly as the birthday selection compares it, so both engines use it; it
    // carries what the selection reads, in its order, so the day's patients come from the
    // index alone rather than from rows scattered over the whole table.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bimaran_tavalod_month_day ON bimaran ((%1), code_bimar, Mobil, tavalod)")
                .arg(patient::BirthdayMonthDay));
}

void phoneKeyColumns(Database& db) {
    schema::ensureColumns(db, "bimaran", {"tel VARCHAR(50)", "Tel2 VARCHAR(50)", "Mobil VARCHAR(50)",
                                          "tel_key VARCHAR(20)", "tel2_key VARCHAR(20)", "mobil_key VARCHAR(20)"});
    for (const char* k : patient::PhoneKeyColumns) schema::ensureIndex(db, QStringLiteral("ix_bimaran_") + k, "bimaran", k);
}

void patientTable(Database& db) {
    QStringList cols;
    for (const patient::Column& c : patient::columns()) cols << patient::ddl(c);
    cols << QString(patient::NameKey) + " VARCHAR(50)" << QString(patient::FamilKey) + " VARCHAR(50)"
         << QString(patient::PedarKey) + " VARCHAR(50)";
    schema::ensureTable(db, "bimaran", cols);

    const bool pg = db.engine() == Engine::Postgres;
    // Prefix searches on the folded names walk these (text_pattern_ops lets LIKE 'x%' use
    // them whatever the database's collation).
    const QString pattern = pg ? " text_pattern_ops" : "";
    schema::ensureIndex(db, "ix_bimaran_name_key", "bimaran", QString(patient::NameKey) + pattern);
    schema::ensureIndex(db, "ix_bimaran_famil_key", "bimaran", QString(patient::FamilKey) + pattern);
    for (const char* c : {"code_meli", "unid", "Mobil", "sh_kargozini", "sh_bimeh", "barcode", "tel", "shsh"})
        schema::ensureIndex(db, QString("ix_bimaran_") + QString(c).toLower(), "bimaran", c);
    // The registry's list order (newest file date first) and its range filters. On SQLite
    // the index also carries the name keys: a search for a common name walks this order and
    // tests the names in the index, reading a patient's row only when it matches.
    schema::ensureIndex(db, "ix_bimaran_tarikh", "bimaran",
                        pg ? "tarikh DESC NULLS LAST, code_nesbat, code_bimar"
                           : "tarikh DESC, code_nesbat, code_bimar, name_key, famil_key, pedar_key");
    schema::ensureIndex(db, "ix_bimaran_last_tarikh", "bimaran", "last_tarikh");
    schema::ensureIndex(db, "ix_bimaran_bedehi", "bimaran", "bedehi");
    schema::ensureIndex(db, "ix_bimaran_pezeshk", "bimaran", "code_pezeshk");
    schema::ensureIndex(db, "ix_bimaran_moaref", "bimaran", "code_moaref");
}

void searchIndexes(Database& db) {
    if (db.engine() == Engine::Sqlite) {
        // Substring search of three characters or more: a trigram index kept in step with
        // bimaran by triggers, whoever writes the row.
        db.exec("CREATE VIRTUAL TABLE IF NOT EXISTS bimaran_fts USING fts5(name_key, famil_key, pedar_key, "
                "Mobil, code_meli, unid, content='bimaran', content_rowid='code_bimar', tokenize='trigram')");
        const QString cols = "name_key, famil_key, pedar_key, Mobil, code_meli, unid";
        const QString newVals = "new.name_key, new.famil_key, new.pedar_key, new.Mobil, new.code_meli, new.unid";
        const QString oldVals = "old.name_key, old.famil_key, old.pedar_key, old.Mobil, old.code_meli, old.unid";
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_ai AFTER INSERT ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(rowid, " + cols + ") VALUES (new.code_bimar, " + newVals + "); END");
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_ad AFTER DELETE ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(bimaran_fts, rowid, " + cols + ") VALUES ('delete', old.code_bimar, " +
                oldVals + "); END");
        db.exec("CREATE TRIGGER IF NOT EXISTS bimaran_fts_au AFTER UPDATE OF code_bimar, " + cols +
                " ON bimaran BEGIN "
                "INSERT INTO bimaran_fts(bimaran_fts, rowid, " + cols + ") VALUES ('delete', old.code_bimar, " +
                oldVals + "); INSERT INTO bimaran_fts(rowid, " + cols + ") VALUES (new.code_bimar, " + newVals +
                "); END");
        db.exec("INSERT INTO bimaran_fts(bimaran_fts) VALUES ('rebuild')");
        return;
    }
    // PostgreSQL: pg_trgm (postgresql-contrib). Creating the extension needs a privileged
    // role; without it the searches still work, by scanning.
    QString ext = trigramSchema(db);
    if (ext.isEmpty()) {
        try {
            Transaction sp(db);
            db.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public");
            sp.commit();
        } catch (const DbError&) {
        }
        ext = trigramSchema(db);
    }
    if (ext.isEmpty()) return;
    const QString ops = "\"" + ext + "\".gin_trgm_ops";
    for (const char* c : {"name_key", "famil_key", "pedar_key", "Mobil", "code_meli", "unid"})
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_bimaran_trgm_%1 ON bimaran USING gin (%2 %3)")
                    .arg(QString(c).toLower(), c, ops));
}

void patientIndexes(Database& db) {
    rowversion::addColumn(db, {"bimaran"});
    schema::ensureIndex(db, "ix_bimaran_insert_time", "bimaran", "insert_time");
    // The birthday run looks patients up by the month and day of birth, the imaging transfer
    // finds the patients still to send from the newest code down.
    schema::ensureIndex(db, "ix_bimaran_birth_day", "bimaran", "substr(tavalod,5,6)");
    schema::ensureIndex(db, "ix_bimaran_transferred", "bimaran", "transferred, code_bimar");
}

void admissionPatientColumns(Database& db) {
    schema::ensureTable(db, "bimaran", {
        "code_bimar INTEGER NOT NULL", "name VARCHAR(50)", "famil VARCHAR(50)", "Active {FLAG} DEFAULT 1 NOT NULL",
        "code_bimeh INTEGER", "darsad_bimar INTEGER", "saghfe_bimeh {MONEY}", "tarikh_bimeh_from VARCHAR(10)",
        "tarikh_bimeh_to VARCHAR(10)", "code_tabagheh INTEGER", "code_job INTEGER", "code_mahale_khedmat INTEGER",
        "code_nesbat INTEGER", "Code_Gens INTEGER", "sh_kargozini VARCHAR(30)", "sh_hologram VARCHAR(30)",
        "barcode VARCHAR(50)", "sh_bimeh VARCHAR(50)", "tavalod VARCHAR(10)", "sen INTEGER", "code_meli VARCHAR(20)",
        "mobil VARCHAR(20)", "tel VARCHAR(30)",
        "bedehi {MONEY} DEFAULT 0", "s_r_bed {MONEY} DEFAULT 0", "s_r_bes {MONEY} DEFAULT 0",
        "bedehi_roz {MONEY} DEFAULT 0", "Last_Tarikh VARCHAR(10)",
    }, {"PRIMARY KEY (code_bimar)"});
}

// ---- noskhehha -----------------------------------------------------------------------------

void wholeSheetColumns(Database& db) {
    // The same types as the sheets' own steps, so whichever runs first makes them.
    schema::ensureTable(db, "noskhehha", {
        "code_noskheh INTEGER NOT NULL", "code_bimar INTEGER", "code_pezeshk INTEGER", "code_bimeh INTEGER",
        "code_bakhsh INTEGER", "tarikh VARCHAR(10)", "r_bed {MONEY} DEFAULT 0", "r_bes {MONEY} DEFAULT 0",
        "code_morajeh_pardakht INTEGER DEFAULT 0", QString::fromLatin1(sheet::kWholeSheet) + " {FLAG} DEFAULT 0",
    }, {"PRIMARY KEY (code_noskheh)"});
    // A patient's sheets are found through the sheets' own index on (code_bimar, tarikh_noskheh).
}

void pharmacySheetColumns(Database& db) {
    schema::ensureTable(db, "noskhehha", {
        "code_noskheh INTEGER NOT NULL", "code_bakhsh INTEGER", "tarikh VARCHAR(10)", "tarikh_noskheh VARCHAR(10)",
        "tarikh_etebar_daftar VARCHAR(10)", "sh_parvandeh VARCHAR(15)", "code_bimeh INTEGER", "sh_bimeh VARCHAR(50)",
        "code_bimar INTEGER", "sen INTEGER", "code_gens INTEGER", "shomare_safeh_noskheh INTEGER",
        "code_pezeshk INTEGER",
        "r_azad_kol {MONEY} DEFAULT 0", "r_bimar_kol {MONEY} DEFAULT 0", "r_noskheh {MONEY}", "r_bimar {MONEY}",
        "r_bimeh {MONEY}", "r_mabeh {MONEY} DEFAULT 0", "r_takhfif {MONEY} DEFAULT 0", "r_bed {MONEY} DEFAULT 0",
        "r_bes {MONEY} DEFAULT 0", "r_mandeh {MONEY} DEFAULT 0",
        "bardar {FLAG} DEFAULT 0", "orzhansi {FLAG} DEFAULT 0",
        "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER", "edit_time {STAMP}",
    }, {"PRIMARY KEY (code_noskheh)"});
    schema::ensureIndex(db, "ix_noskhehha_bakhsh", "noskhehha", "code_bakhsh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_sh_bimeh", "noskhehha", "sh_bimeh");
    // The visit line that carries what the patient paid for the sheet; 0 for none.
    schema::ensureColumns(db, "noskhehha", {"code_morajeh_pardakht INTEGER DEFAULT 0"});
}

void admissionSheetColumns(Database& db) {
    // Admission keeps a sheet in step with its line.
    schema::ensureTable(db, "noskhehha", {
        "code_noskheh INTEGER NOT NULL", "code_bimar INTEGER", "code_pezeshk INTEGER", "code_bimeh INTEGER",
        "code_bakhsh INTEGER", "code_noa_khadamat INTEGER", "tarikh VARCHAR(10)",
    }, {"PRIMARY KEY (code_noskheh)"});
}

void claimSheetColumns(Database& db) {
    schema::ensureColumns(db, "noskhehha", {
        "radif INTEGER", "tarikh_noskheh VARCHAR(10)", "RD_Tarikh_Aval VARCHAR(10)", "LD_Tarikh_Akhar VARCHAR(10)",
        "tarikh_etebar_daftar VARCHAR(10)", "shomare_safeh_noskheh INTEGER", "code_goroh_pezeshk VARCHAR(10)",
        "code_gens INTEGER", "code_noa_bimeh VARCHAR(10)", "sh_bimeh VARCHAR(50)", "serialn VARCHAR(50)",
        "DD_Code_Tashkhis VARCHAR(20)", "code_noa_daftarche VARCHAR(10)",
        "r_noskheh {MONEY}", "r_bimar {MONEY}", "r_bimeh {MONEY}",
    });
}

void sheetColumns(Database& db) {
    schema::ensureColumns(db, "noskhehha", {
        "sen INTEGER", "code_noa_markaz VARCHAR(10)", "code_takhasos INTEGER", "code_shobeh INTEGER",
        "code_shift SMALLINT", "insert_time {STAMP}", "code_user_insert INTEGER", "edit_time {STAMP}",
        "code_user_edit INTEGER", "sharh VARCHAR(150)", "sh_hologram VARCHAR(50)", "name_sarparast VARCHAR(50)",
        "send_web {FLAG} DEFAULT 0", "send_web_sharh VARCHAR(500)",
        "r_azad_kol {MONEY} DEFAULT 0", "r_bimar_kol {MONEY} DEFAULT 0", "r_mabeh {MONEY} DEFAULT 0",
        "r_takhfif {MONEY} DEFAULT 0", "r_bed {MONEY} DEFAULT 0", "r_bes {MONEY} DEFAULT 0",
        "r_mandeh {MONEY} DEFAULT 0", "r_pezeshk {MONEY} DEFAULT 0", "r_mokammel {MONEY} DEFAULT 0",
        "r_yaraneh {MONEY} DEFAULT 0",
        // The laboratory's order header.
        "sh_parvandeh VARCHAR(15)", "tarikh_Javab VARCHAR(10)", "tarikh_Sabt_Javab VARCHAR(10)",
        "sabegheh_bimari VARCHAR(50)", "bardar {FLAG} DEFAULT 0", "orzhansi {FLAG} DEFAULT 0",
        "tedad_print INTEGER DEFAULT 0", "code_sal INTEGER", "code_mah INTEGER", "code_nobat INTEGER",
        "shomare_nobat VARCHAR(10)",
    });
    // The registry's searches: a period of sheet dates, a period of admission dates, a patient.
    schema::ensureIndex(db, "ix_noskhehha_tarikh_noskheh", "noskhehha", "tarikh_noskheh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_tarikh", "noskhehha", "tarikh, code_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_bimar", "noskhehha", "code_bimar, tarikh_noskheh");
    schema::ensureIndex(db, "ix_noskhehha_sh_bimeh", "noskhehha", "sh_bimeh");
    // The laboratory desk's list: the newest orders of its department.
    schema::ensureIndex(db, "ix_noskhehha_bakhsh", "noskhehha", "code_bakhsh, code_noskheh");
    // The laboratory desk finds orders by inpatient file number and by admission number.
    schema::ensureIndex(db, "ix_noskhehha_sh_parvandeh", "noskhehha", "sh_parvandeh");
    schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat");
    // Two desks may hold one sheet or order: its save and its deletion check the version read.
    rowversion::addColumn(db, {"noskhehha"});
}

void orderColumns(Database& db) {
    // An extra, discount or paid amount typed by hand keeps its value when the lines change.
    schema::ensureColumns(db, "noskhehha", {
        "r_mabeh_dasti {FLAG} DEFAULT 0", "r_takhfif_dasti {FLAG} DEFAULT 0", "r_bes_dasti {FLAG} DEFAULT 0",
    });
    settleOlderTurns(db);
    // Two workstations never hand out one turn of a department's month. Sheets carry no turn
    // (NULL, or 0 from older writers), which the index leaves out.
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS ux_noskhehha_nobat ON noskhehha "
            "(code_bakhsh, code_sal, code_mah, code_nobat) WHERE code_nobat > 0");
    // The laboratory desk's look-ups by admission number and by inpatient file number.
    schema::ensureIndex(db, "ix_noskhehha_shomare_nobat", "noskhehha", "shomare_nobat, code_sal, code_mah");
    schema::ensureIndex(db, "ix_noskhehha_parvandeh", "noskhehha", "sh_parvandeh, code_noskheh");
}

// ---- morajeat ------------------------------------------------------------------------------

void pendingIssueColumns(Database& db) {
    schema::ensureTable(db, "morajeat", {
        "code_morajeh INTEGER NOT NULL", "tarikh VARCHAR(10)", "code_daro INTEGER", "barcode VARCHAR(50)",
        "tedad_darman INTEGER", "ID_Anbar_Hdr INTEGER",
    }, {"PRIMARY KEY (code_morajeh)"});
    // Only the pending consumption rows are in it, so the check at the goods register's
    // opening and the issue of a day read a few rows among millions of visit rows. The
    // condition is the pending rule's own text: the engines use a partial index only for a
    // query that carries it.
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_pending_masraf ON morajeat (tarikh, barcode) WHERE " +
            visit::pendingIssueCondition());
    // Deleting a goods document makes its rows pending again.
    schema::ensureIndex(db, "ix_morajeat_anbar_hdr", "morajeat", "ID_Anbar_Hdr");
}

void visitTable(Database& db) {
    // The visit code is the key (no identity: the program numbers it, also negatively).
    schema::ensureTable(db, "morajeat", visit::ddl(), {"PRIMARY KEY (code_morajeh)"});
    // The day's list of a user, shift and department.
    schema::ensureIndex(db, "ix_morajeat_day_user", "morajeat", "tarikh, code_user_insert, code_shift");
    // Lines added since the window opened (list without the day filter).
    schema::ensureIndex(db, "ix_morajeat_user_insert", "morajeat", "code_user_insert, insert_time");
    // A patient's lines, balance and running balance; the two amounts make the balance an
    // index-only read.
    schema::ensureIndex(db, "ix_morajeat_bimar", "morajeat", "code_bimar, tarikh, code_morajeh, r_bed, r_bes");
    // Turns of the day per department or per doctor.
    schema::ensureIndex(db, "ix_morajeat_nobat_bakhsh", "morajeat", "tarikh, code_bakhsh, code_nobat");
    schema::ensureIndex(db, "ix_morajeat_nobat_pezeshk", "morajeat", "tarikh, code_pezeshk, code_nobat");
    // Running numbers per kind of service.
    schema::ensureIndex(db, "ix_morajeat_radif", "morajeat", "code_noa_khedmat, radif_morajeh");
    schema::ensureIndex(db, "ix_morajeat_noskheh", "morajeat", "code_noskheh");
}

void visitIndexes(Database& db) {
    schema::ensureIndex(db, "ix_morajeat_sabt_daem", "morajeat", "code_sabt_daem_darman, tarikh");
    // The main window counts a month of negative payments at every login: only those
    // few rows are indexed, so the count never walks the month's visit lines.
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_negative_payment ON morajeat (tarikh) WHERE r_bes < 0");
    // A settlement's payment line names the line it settles; every other line holds 0,
    // so the lists of settled and unsettled lines never meet a NULL.
    schema::ensureColumns(db, "morajeat", {"cm_linke_sandogh INTEGER DEFAULT 0 NOT NULL"});
    schema::ensureIndex(db, "ix_morajeat_settlement", "morajeat", "cm_linke_sandogh");
    // The window opens and refreshes every few seconds on the day's lines: the cashier's
    // receipts, the payable lines (a few of the day's) and the day's debts per patient are
    // read from indexes of their own instead of every line of the day.
    schema::ensureIndex(db, "ix_morajeat_cashdesk_receipts", "morajeat", "tarikh, code_darman, code_sandogh");
    schema::ensureIndex(db, "ix_morajeat_day_debt", "morajeat", "tarikh, code_bimar, r_bed, r_bes");
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_day_payable ON morajeat (tarikh) WHERE r_bed > 0 AND r_bes = 0");
    schema::ensureColumns(db, "morajeat", {"code_morajeh_odati INTEGER DEFAULT 0 NOT NULL"});
    // Only counter lines carry the returned line's code, and never two for one line.
    db.exec("CREATE UNIQUE INDEX IF NOT EXISTS ux_morajeat_returned ON morajeat (code_morajeh_odati)"
            " WHERE code_morajeh_odati > 0");
    schema::ensureColumns(db, "morajeat",
                          {"not_finished {FLAG} DEFAULT 0", "code_hadese INTEGER", "code_natije_morajeh INTEGER",
                           "sharh_darman VARCHAR(250)", "tozihat VARCHAR(4000)"});
    // The day's visits of one kind, and each listed patient's latest insert time.
    schema::ensureIndex(db, "ix_morajeat_day_kind", "morajeat", "tarikh, code_noa_khedmat, code_bimar");
    schema::ensureIndex(db, "ix_morajeat_bimar_insert", "morajeat", "code_bimar, insert_time");
    // The daily summary's figures read the lines by the time they were written; the
    // consumables store's card and stock the lines of one link code by date; deleting a
    // dental laboratory order clears the line that links to it.
    schema::ensureIndex(db, "ix_morajeat_insert_time", "morajeat", "insert_time");
    schema::ensureIndex(db, "ix_morajeat_ertebat", "morajeat", "code_ertebat, tarikh");
    schema::ensureIndex(db, "ix_morajeat_code_labratvar", "morajeat", "code_labratvar");
}

void insurerLineColumns(Database& db) {
    schema::ensureColumns(db, "morajeat", {
        "code_noskheh INTEGER", "not_bimeh {FLAG}", "code_ozve INTEGER", "tedad_jalase INTEGER", "tedad_nahie INTEGER",
    });
    schema::ensureColumns(db, "morajeat", {"not_bimeh {FLAG}"});
    // A member's insurer share in a period: one index range per member.
    schema::ensureIndex(db, "ix_morajeat_bimar_bimeh", "morajeat", "code_bimar, code_bimeh, tarikh");
    // An inpatient episode's service lines are read on every move in its list.
    schema::ensureColumns(db, "morajeat", {"code_bastari INTEGER"});
    schema::ensureIndex(db, "ix_morajeat_bastari", "morajeat", "code_bastari");
    // The totals and the lines of a referral letter read the visit lines by letter.
    schema::ensureColumns(db, "morajeat", {"code_moarefi INTEGER"});
    schema::ensureIndex(db, "ix_morajeat_moarefi", "morajeat", "code_moarefi");
}

void wholeSheetIndex(Database& db) {
    // Few sheets keep their patient's money on themselves, yet every balance, day summary and
    // month's totals asks for them: an index of just those sheets, by patient, spares reading
    // every sheet. The condition is the balance code's own text, as a partial index is used
    // only for a query that states it.
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_noskhehha_whole_sheet ON noskhehha (code_bimar) WHERE ") +
            QString::fromLatin1(sheet::kWholeSheet) + " <> 0");
}

void sheetPaymentChanges(Database& db) {
    // Money taken for a sheet stays as taken: a return refunds on a line of its own, which
    // names the sheet, and the sheet's balance reads every such line with its payment line.
    const QString column = QString::fromLatin1(sheet::kPaymentOf);
    schema::ensureColumns(db, "morajeat", {column + " INTEGER DEFAULT 0 NOT NULL"});
    db.exec("CREATE INDEX IF NOT EXISTS ix_morajeat_sheet_payment ON morajeat (" + column + ") WHERE " + column +
            " <> 0");
}

void emptyMonths(Database& db) {
    // Lines that desks wrote without their month (the laboratory's, the pharmacy's, ...) get
    // it from their date by the rule every save follows, so the month summaries count them;
    // a line with a month, or with a date that names none, stays as it is. One statement per
    // day, on the date index.
    const Rows days = db.rows("SELECT DISTINCT tarikh FROM morajeat WHERE code_mah IS NULL AND tarikh IS NOT NULL");
    for (const Row& d : days) {
        const QVariant month = visit::monthValue(d.text("tarikh"));
        if (month.isNull()) continue;
        db.exec("UPDATE morajeat SET code_mah = ? WHERE code_mah IS NULL AND tarikh = ?", {month, d.value("tarikh")});
    }
}

}  // namespace clinic::records::tables
