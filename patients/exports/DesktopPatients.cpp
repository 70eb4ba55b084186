/*
 * Copies listed patients out to the desktop table bimaran and takes rows of that table in as new
 * patients. The export hands a row builder to the shared list exporter and fills two columns that
 * the patient table does not have. The two imports share startImport and insertPatient, and each
 * writes its patients in one transaction; they differ in how a row is matched and where its code
 * comes from. The desktop table's column list drives both directions, so a column added there is
 * also read from and written to the patient table unless sharedColumns drops it.
 */
#include "patients/exports/DesktopPatients.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "messaging/caller_id/PhoneKeys.h"
#include "patients/PatientCodes.h"
#include "patients/PatientColumns.h"
#include "patients/PatientStore.h"
#include "patients/exports/ListedPatients.h"
#include "core/db/Conditions.h"

namespace clinic::patients::desktop {

namespace {

// The desktop columns that are patient columns too (all but the courtesy name and the mark).
QStringList sharedColumns() {
    QStringList cols = desktop_db::bimaranTable().names();
    cols.removeAll("name_famil");
    cols.removeAll("trans");
    return cols;
}

// A desktop value as the patient table stores it; columns the registry does not know pass as they are.
QVariant asStored(const QString& col, const QVariant& v) {
    const Column* c = column(col);
    return c ? storable(*c, v) : v;
}

// Builds the column and value lists in step, so position n of one belongs to position n of the
// other. The three search keys are made from the names as stored, not from the raw desktop text,
// so they agree with the name columns of the same row. The phone keys are a second write after the
// INSERT, which is why callers hold a transaction around this.
void insertPatient(Database& db, const Row& from, qint64 code) {
    QStringList cols{"code_bimar", NameKey, FamilKey, PedarKey};
    QVariantList vals{code, searchKey(asStored("name", from.value("name")).toString()),
                      searchKey(asStored("famil", from.value("famil")).toString()),
                      searchKey(asStored("pedar", from.value("pedar")).toString())};
    for (const QString& c : sharedColumns()) {
        // The code is already first in the list, and naming a column twice would make the INSERT
        // fail. A column the desktop row lacks stays out of the statement, so the table's default
        // applies instead of an explicit null.
        if (c == "code_bimar" || !from.has(c)) continue;
        cols << c;
        vals << asStored(c, from.value(c));
    }
    db.exec("INSERT INTO bimaran (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")",
            vals);
    messaging::callerid::writePatientPhoneKeys(db, code);
}

// Warning, question, right and file: what both imports ask before they read a row.
std::unique_ptr<Database> startImport(AppState& state, const desktop_db::DesktopUi& ui) {
    ui.inform(desktop_db::msg::ImportWarning);
    if (!ui.ask(desktop_db::msg::ImportQuestion)) return nullptr;
    // The right is tested after the question, so a user without it sees the warning and the
    // question first. Each null return makes the import end with ran still false.
    if (!state.right("admin")) { ui.inform(desktop_db::msg::NoRight); return nullptr; }
    std::unique_ptr<Database> side = desktop_db::openForImport(state, ui);
    if (side) desktop_db::ensure(*side, desktop_db::bimaranTable());
    return side;
}

}  // namespace

QString courtesyName(qint64 code_gens, const QString& name, const QString& famil) {
    if (code_gens == 1) return QStringLiteral(" جناب آقاي ") + name + ' ' + famil;
    if (code_gens == 2) return QStringLiteral(" سركار خانم ") + name + ' ' + famil;
    return {};
}

int Export_Access_Bimaran(Database& db, AppState& state, const desktop_db::DesktopUi& ui,
                          const std::vector<qint64>& listed) {
    const desktop_db::TableDef& table = desktop_db::bimaranTable();
    // The patients are read only when the exporter calls this. It captures by reference, so it
    // must not be kept beyond this call.
    auto rows = [&] {
        QList<QVariantList> out;
        for (const Row& p : listedPatients(db, listed, sharedColumns())) {
            QVariantList r;
            // Values go in the order of the table's own column names, which is how they line up.
            // The 0 for trans is the value the direct import selects as not yet transferred.
            for (const QString& c : table.names()) {
                if (c == "name_famil") r << courtesyName(p.integer("code_gens"), p.text("name"), p.text("famil"));
                else if (c == "trans") r << 0;
                else r << p.value(c);
            }
            out << r;
        }
        return out;
    };
    return desktop_db::exportList(state, ui, "admin", table, rows, desktop_db::msg::ExportQuestion);
}

ImportOutcome Import_Access_Bimaran_Sh_Kargozini(Database& db, AppState& state, const desktop_db::DesktopUi& ui) {
    ImportOutcome out;
    const std::unique_ptr<Database> side = startImport(state, ui);
    if (!side) return out;
    ui.inform(texts::WaitShKargozini);
    const Rows rows = side->rows("SELECT * FROM bimaran");
    Transaction tx(db);
    for (const Row& r : rows) {
        const QString sh = r.text("sh_kargozini").trimmed();
        // Without a personnel number there is nothing to match on, so the row is passed over and
        // counted neither as imported nor as skipped.
        if (sh.isEmpty()) continue;
        // The check uses the connection that does the inserts, so it also sees patients added
        // earlier in this run.
        if (Is_Bimar_With_Sh_Kargozini(db, sh)) { ++out.skipped; continue; }
        // Inside the transaction the allocator hands out the code the row takes.
        insertPatient(db, r, proposeCode(db, CodeSeries::AllCodesUp, 0));
        ++out.imported;
    }
    tx.commit();
    out.ran = true;
    ui.inform(texts::done(out));
    return out;
}

ImportOutcome Import_Access_Bimaran_Bedon_Shart(Database& db, AppState& state, const desktop_db::DesktopUi& ui) {
    ImportOutcome out;
    const std::unique_ptr<Database> side = startImport(state, ui);
    if (!side) return out;
    ui.inform(texts::WaitDirect);
    // NULL needs its own test because trans = 0 is not true for a null mark.
    const Rows rows = side->rows("SELECT * FROM bimaran WHERE trans = ? OR trans IS NULL", {0});
    ui.inform(texts::directCount(int(rows.size())));
    // One transaction on each side: the patients are committed first, so a failure before
    // the marks leaves rows that the next run finds present, skips and marks.
    Transaction tx(db);
    Transaction sideTx(*side);
    for (const Row& r : rows) {
        const qint64 code = r.integer("code_bimar");
        if (code == 0) continue;   // 0 is never a patient: the row stays untransferred
        // Two desktop rows with code 50, a code no patient has, give one imported and one skipped:
        // the second finds the patient the first has just inserted.
        if (Is_Bimar_With_Code(db, QString::number(code))) ++out.skipped;
        else { insertPatient(db, r, code); ++out.imported; }
        // Skipped rows are marked too, so the next run's SELECT no longer returns them.
        side->exec("UPDATE bimaran SET trans = ? WHERE code_bimar = ?", {1, code});
    }
    tx.commit();
    sideTx.commit();
    out.ran = true;
    ui.inform(texts::done(out));
    return out;
}

QString texts::directCount(int rows) {
    return QStringLiteral("Pleare wait to import No condition fix code_bimar \n Record count ") + QString::number(rows);
}

// The two counts can add up to less than the rows read. Of 10 rows with 2 lacking a personnel
// number and 3 already present, the text reports 5 and 3.
QString texts::done(const ImportOutcome& o) {
    return desktop_db::msg::ImportDone + '\n' + QStringLiteral("دريافت شده : ") + QString::number(o.imported) +
           QStringLiteral("   تكراري : ") + QString::number(o.skipped);
}

}  // namespace clinic::patients::desktop
