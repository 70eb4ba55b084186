/*
 * Serves six small code and name tables with one set of functions, driven by the rows of kDefs. A
 * call finds its ListDef by kind and builds its SQL from the names in it. Writes run in a
 * transaction, and writeRow and deleteRow return a refusal text, where empty means done. For the
 * two code lists, a count over the patients' stored codes blocks deleting or renumbering an entry
 * in use.
 */
#include "patients/pick_lists/PickListTables.h"
#include "core/text/Digits.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace clinic::patients::picklists {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The values follow the field order of ListDef. Rows are found by their kind and not by position,
// but the first row is also what listDef returns when no kind matches.
const ListDef kDefs[] = {
    {ListKind::Address, "TF_bimaran_addrerss", "آدرس بيماران", "bimaran_address", "code_address", "name_address",
     "نام آدرس", "", true, "address"},
    {ListKind::Address2, "TF_bimaran_address2", "ادرس  محل كار بيماران", "bimaran_address2", "code_address2",
     "name_address2", "نام آدرس محل كار", "", true, "Address2"},
    {ListKind::Sharh, "TF_bimaran_sharh", "شرح", "bimaran_sharh", "code_sharh", "name_sharh", "نام شرح", "", true,
     "sharh"},
    {ListKind::ElatMorajeh, "TF_bimaran_elat_morajeh", "علت مراجعه", "bimaran_elat_morajeh", "code_elat", "name_elat",
     "نام علت مراجعه", "", false, "elat_morajeh"},
    {ListKind::Tabagheh, "TF_Tabagheh", "طبقه", "tabagheh", "code_tabagheh", "name_tabagheh", "نام ", "كد", true,
     "code_tabagheh"},
    {ListKind::Job, "TF_job", "شغل", "job", "code_job", "name_job", "نام", "كد", true, "code_job"},
};

QString col(const char* c) { return QString::fromLatin1(c); }
}  // namespace

const ListDef& listDef(ListKind kind) {
    for (const ListDef& d : kDefs)
        if (d.kind == kind) return d;
    return kDefs[0];
}

bool isCodeList(ListKind kind) { return kind == ListKind::Tabagheh || kind == ListKind::Job; }

// creates tables: bimaran_address bimaran_address2 bimaran_sharh bimaran_elat_morajeh tabagheh job
void createPickListTables(Database& db) {
    // The two create functions split kDefs by isCodeList, so a new row there gets its table from
    // exactly one of them: names of up to 200 characters here, 50 for the code lists.
    for (const ListDef& d : kDefs)
        if (!isCodeList(d.kind))
            schema::ensureTable(db, d.table, {col(d.codeColumn) + " INTEGER NOT NULL PRIMARY KEY",
                                              col(d.nameColumn) + " VARCHAR(200) DEFAULT ''"});
}

void createCodeListTables(Database& db) {
    for (const ListDef& d : kDefs)
        if (isCodeList(d.kind))
            schema::ensureTable(db, d.table, {col(d.codeColumn) + " INTEGER NOT NULL PRIMARY KEY",
                                              col(d.nameColumn) + " VARCHAR(50) DEFAULT ''"});
}

// Table and column names below come from kDefs, never from the user.
std::vector<ListRow> readRows(Database& db, ListKind kind) {
    const ListDef& d = listDef(kind);
    std::vector<ListRow> out;
    for (const Row& r : db.rows("SELECT " + col(d.codeColumn) + ", " + col(d.nameColumn) + " FROM " + col(d.table) +
                                (d.ordered ? " ORDER BY " + col(d.codeColumn) : QString())))
        out.push_back({r.integer(d.codeColumn), r.text(d.nameColumn)});
    return out;
}

qint64 addPickRow(Database& db, ListKind kind, const QString& name) {
    const ListDef& d = listDef(kind);
    Transaction tx(db);
    // An empty table gives 0 + 1 = 1, and codes 1, 2 and 7 give 8. Gaps are not filled, but the
    // number of a deleted last row is given out again. The read and the insert share the
    // transaction because the new code depends on the maximum just read.
    const qint64 code =
        db.scalar("SELECT COALESCE(MAX(" + col(d.codeColumn) + "), 0) + 1 FROM " + col(d.table)).toLongLong();
    db.exec("INSERT INTO " + col(d.table) + " (" + col(d.codeColumn) + ", " + col(d.nameColumn) + ") VALUES (?, ?)",
            {code, name});
    tx.commit();
    return code;
}

namespace {
qint64 holders(Database& db, const ListDef& d, qint64 code) {
    // For a pick list patientColumn holds copied text and not a code, so there is nothing to count
    // and its rows can always be deleted.
    if (!isCodeList(d.kind)) return 0;
    return db.scalar("SELECT count(*) FROM bimaran WHERE " + col(d.patientColumn) + "=?", {code}).toLongLong();
}
}  // namespace

QString inUseMessage() { return u(" این کد برای بیمار ثبت شده است و قابل حذف یا تغییر نیست "); }

QString writeRow(Database& db, ListKind kind, std::optional<qint64> original, const QString& codeText,
                 const QString& name) {
    const ListDef& d = listDef(kind);
    bool number = false;
    // Digits are converted and outer blanks dropped before parsing, so " ۱۲ " is read as 12. An
    // empty text does not parse and is refused as no number.
    const qint64 code = toLatinDigits(codeText).trimmed().toLongLong(&number);
    if (!number) return u(" كد بايد عدد باشد ");
    Transaction tx(db);
    // Both checks are skipped when the code stays the same, so a class in use can still be
    // renamed. Changing 5 to 7 needs 7 to be free and no patient holding 5; a new row needs only a
    // free code. Both refusals return before anything is written.
    if (!original || *original != code) {
        if (db.scalar("SELECT count(*) FROM " + col(d.table) + " WHERE " + col(d.codeColumn) + "=?", {code}).toLongLong() > 0)
            return u(" اين كد قبلا ثبت شده است ");
        if (original && holders(db, d, *original) > 0) return inUseMessage();
    }
    if (original)
        db.exec("UPDATE " + col(d.table) + " SET " + col(d.codeColumn) + "=?, " + col(d.nameColumn) + "=? WHERE " +
                    col(d.codeColumn) + "=?",
                {code, name, *original});
    else
        db.exec("INSERT INTO " + col(d.table) + " (" + col(d.codeColumn) + ", " + col(d.nameColumn) + ") VALUES (?, ?)",
                {code, name});
    tx.commit();
    return {};
}

QString deleteRow(Database& db, ListKind kind, qint64 code) {
    const ListDef& d = listDef(kind);
    Transaction tx(db);
    // The count is taken in the same transaction as the delete. Deleting a code that is not in the
    // table matches no row and still returns the empty text.
    if (holders(db, d, code) > 0) return inUseMessage();
    db.exec("DELETE FROM " + col(d.table) + " WHERE " + col(d.codeColumn) + "=?", {code});
    tx.commit();
    return {};
}

}  // namespace clinic::patients::picklists
