/*
 * Carries a party from Add or a table row through editing to storage, and handles its deletion and
 * the register's searches. newParty() and editedParty() build the row that store() takes; store()
 * tells an addition from an edit by the key _stored_code, inserting when it is missing or 0 and
 * otherwise updating under that code and the version read. It writes the new code and version back
 * into the row, so the same row can be stored again. remove() deletes only after referenceCount()
 * finds nothing, and registerClause() prepares the conditions that search() appends to its SELECT.
 */
#include "accounts/parties/PartyRegister.h"
#include "core/text/Digits.h"
#include "core/db/Conditions.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/text/TextChecks.h"
#include "core/errors/InputError.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/Money.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::accounts::parties {

namespace {
// Keys of a row in edit that are not columns: the code offered at Add (additions only)
// and the code the row was read with (edits only).
const QString kProposed = QStringLiteral("_proposed");
const QString kStoredCode = QStringLiteral("_stored_code");

const CodeRequest kCodes{"moshtari", "code_moshtari"};

// Brings a value to the form its column is bound in, for insert and update alike. A missing or
// empty flag becomes 0, even where the table's own default is 1, because the column is always
// named in the INSERT; newParty() therefore has to supply such defaults.
QVariant bound(const QString& column, const QVariant& v) {
    if (moneyColumns().contains(column)) return Money::fromVariant(v).toVariant();
    if (flagColumns().contains(column)) return v.toBool() ? 1 : 0;
    // An empty kind, class or job is stored as 0, not NULL; text that is not a whole number also
    // converts to 0.
    if (column == "daraje" || column == "code_tabagheh" || column == "code_job")
        return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(0) : QVariant(v.toLongLong());
    return v;
}

// Who added a row and when stays as it was added.
bool keptOnEdit(const QString& column) {
    // The party code is kept too: another code typed into a row in edit is not written, and the
    // update finds its row by the stored code.
    return column == "code_moshtari" || column == "code_user" || column == "tarikh" || column == "insert_time";
}

qint64 insertRow(Database& db, PartyRow& row) {
    const qint64 proposed = row.value(kProposed).toLongLong();
    const qint64 typed = row.value("code_moshtari").toLongLong();
    // A code box left at the proposal counts as not typed. With 41 proposed and left alone, but
    // taken by another workstation meanwhile, the allocator may give 42, and a detail code of "41"
    // then becomes "42". With 500 typed, 500 is used as it stands.
    const bool allocate = typed <= 0 || typed == proposed;
    const QString tafzil = row.value("code_tafzil").toString().trimmed();
    // The detail code offered with the proposed code follows the code stored; a party saved
    // without one takes its code, so the ledger can always book to it.
    const bool tafzilFollows = tafzil.isEmpty() || (allocate && tafzil == QString::number(proposed));
    qint64 code = typed;
    // The code and both lists are made inside the lambda, so a repeated attempt starts with a
    // fresh code and empty lists. The row in edit is changed only after the insert has succeeded.
    withRetry(db, [&] {
        code = allocate ? allocateCode(db, kCodes) : typed;
        QStringList cols;
        QVariantList values;
        for (const QString& c : registerColumns()) {
            if (c == "edit_time") continue;
            QVariant v = row.value(c);
            if (c == "code_moshtari") v = code;
            if (c == "code_tafzil" && tafzilFollows) v = QString::number(code);
            cols << c;
            values << bound(c, v);
        }
        db.exec("INSERT INTO moshtari (" + cols.join(',') + ") VALUES (" + placeholders(int(cols.size())) + ")",
                values);
    });
    if (tafzilFollows) row.insert("code_tafzil", QString::number(code));
    row.insert("code_moshtari", code);
    row.remove(kProposed);
    // From here on the row counts as an edit: the next store() updates this code, starting from
    // version 0.
    row.insert(kStoredCode, code);
    row.insert(rowversion::Column, 0);
    return code;
}

// Table and column are joined into the SQL text, so they must be constants of the code; only the
// value is bound.
qint64 countWhere(Database& db, const QString& table, const QString& column, const QVariant& value) {
    return db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + "=?", {value}, 0).toLongLong();
}
}  // namespace

QString refusal(const AppState& state, Action action) {
    switch (action) {
    case Action::Add: return state.right("AB_insert_moshtari") ? QString() : texts::NoAddRight;
    case Action::Edit: return state.right("AB_edit_moshtari") ? QString() : texts::NoEditRight;
    case Action::Delete: return state.right("AB_del_moshtari") ? QString() : texts::NoDeleteRight;
    }
    return {};
}

void requireRight(const AppState& state, Action action) {
    const QString r = refusal(state, action);
    if (!r.isEmpty()) throw InputError(r);
}

void requireFits(Database& db, const PartyRow& row) {
    static const std::pair<const char*, const char*> texts[] = {
        {"name_moshtari", "نام"},     {"tel", "تلفن"},           {"fax", "فاكس"},         {"mobil", "موبايل"},
        {"email", "ايميل"},           {"web", "وب"},             {"address1", "آدرس 1"},  {"address2", "آدرس 2"},
        {"code_posti1", "كد پستي 1"}, {"code_posti2", "كد پستي 2"}, {"code_meli", "كد ملي"},
        {"tarikh_tavalod", "تاريخ تولد"}, {"sharh", "شرح"},      {"code_tafzil", "كد تفضيلي"},
        {"code_kol", "كد كل"},        {"code_goroh", "كد گروه"}, {"code_moein", "كد معين"}, {"barcode", "باركد"},
    };
    for (const auto& [column, caption] : texts) {
        const QString c = QString::fromLatin1(column);
        // A column the row does not hold is skipped, so a row with only some of the boxes can be
        // checked too.
        if (row.contains(c)) text::requireFits(db, "moshtari", c, row.value(c).toString(), QString::fromUtf8(caption));
    }
}

qint64 proposedCode(Database& db) {
    // MAX over an empty table is NULL, which converts to 0 and gives 1. Gaps are not filled: codes
    // 1, 2 and 7 propose 8. Nothing is reserved by this.
    return db.scalar("SELECT MAX(code_moshtari) FROM moshtari", {}, 0).toLongLong() + 1;
}

PartyRow newParty(Database& db, const AppState& state) {
    const qint64 code = proposedCode(db);
    // The code goes in twice so that insertRow() can later see whether the user changed it. No
    // _stored_code is set, which marks the row as an addition.
    return {{"code_moshtari", code},
            {kProposed, code},
            {"foroshande_kala", 1},
            {"tahvil_girandeh_kala", 1},
            {"hoghogh_payeh", Money().toVariant()},
            {"ezafeh_kar_saati", Money().toVariant()},
            {"kasre_kar_saati", Money().toVariant()},
            {"saat_vord", "08:00"},
            {"saat_khoroj", "14:00"},
            {"shift_shab", 0},
            {"time_karkerd_rozaneh", "08:00"},
            {"adam_namayesh_dar_tafkik_be_hesab", 0},
            {"daraje", 0},
            {"tarikh", state.Program_Tarikh},
            {"code_user", state.Program_Code_User},
            {"insert_time", Clock::now()}};
}

PartyRow editedParty(const AppState&, const Row& r) {
    PartyRow row;
    for (const QString& c : registerColumns()) row.insert(c, r.value(c));
    for (const QString& c : moneyColumns()) row.insert(c, Money::fromVariant(r.value(c)).toVariant());
    // Kept apart from code_moshtari, which may be changed while the row is in edit.
    row.insert(kStoredCode, r.integer("code_moshtari"));
    if (r.has(rowversion::Column)) row.insert(rowversion::Column, r.integer(rowversion::Column));
    // Must follow the column loop, which has just copied the old edit_time.
    row.insert("edit_time", Clock::now());
    return row;
}

qint64 storedCode(const PartyRow& row) { return row.value(kStoredCode).toLongLong(); }

QString tafzilOnEntry(const QString& boxText, qint64 code_moshtari) {
    if (!boxText.trimmed().isEmpty() || code_moshtari <= 0) return boxText;
    return QString::number(code_moshtari);
}

qint64 store(Database& db, const AppState& state, PartyRow& row) {
    // Decides the whole path: the right asked for, whether a name must be present, and insert or
    // update.
    const qint64 stored = storedCode(row);
    requireRight(state, stored <= 0 ? Action::Add : Action::Edit);
    // A party without a name cannot be found in the picker nor told apart in the ledger.
    if ((stored <= 0 || row.contains("name_moshtari")) && row.value("name_moshtari").toString().trimmed().isEmpty())
        throw InputError(texts::EmptyName, "name_moshtari");
    // Phones, codes, days and times are kept in Latin digits however typed: the parties are
    // found, booked and matched by them.
    for (const char* c : {"tel", "fax", "mobil", "code_posti1", "code_posti2", "code_meli", "tarikh_tavalod",
                          "code_tafzil", "code_kol", "code_goroh", "code_moein", "barcode", "saat_vord", "saat_khoroj",
                          "saat_vord_5", "saat_khoroj_5", "time_karkerd_rozaneh"})
        if (row.value(c).typeId() == QMetaType::QString && !row.value(c).isNull()) row.insert(c, toLatinDigits(row.value(c).toString()));
    // Runs after the digits are converted, so the text measured is the text stored.
    requireFits(db, row);
    if (stored <= 0) return insertRow(db, row);
    rowversion::Edit e;
    std::optional<qint64> version;
    if (row.contains(rowversion::Column)) version = row.value(rowversion::Column).toLongLong();
    e.row = {"moshtari", "code_moshtari", stored, version};
    for (const QString& c : registerColumns()) {
        // A column missing from the row is left out of the UPDATE and keeps its value in the
        // table.
        if (keptOnEdit(c) || c == "edit_time" || !row.contains(c)) continue;
        e.changes.push_back({c, bound(c, row.value(c))});
    }
    // For a row from editedParty() this is the moment it was put in edit, not the moment it is
    // saved.
    e.stamps.push_back({"edit_time", row.value("edit_time").isValid() ? row.value("edit_time") : Clock::now()});
    // The row takes the new version; with the old one, its next store() would be refused as stale.
    if (const auto v = rowversion::update(db, e)) row.insert(rowversion::Column, *v);
    return stored;
}

// The accounts' own rows, and those of the warehouse and the staff desk as they count them.
qint64 referenceCount(Database& db, AppState& state, qint64 code_moshtari) {
    const QString tafzil = db.scalar("SELECT code_tafzil FROM moshtari WHERE code_moshtari=?", {code_moshtari})
                               .toString()
                               .trimmed();
    qint64 n = 0;
    // An empty detail code would match ledger rows that have none themselves and so say nothing
    // about this party. The ledger and the warehouse are counted by detail code, the staff rows
    // and cheques by party code.
    if (!tafzil.isEmpty()) {
        n += countWhere(db, "hesab", "code_tafzil", tafzil);
        n += modules::callHookOn(db, state, modules::hooknames::PartyWarehouseDocuments, {tafzil}).toLongLong();
    }
    n += modules::callHookOn(db, state, modules::hooknames::PartyStaffRows, {code_moshtari}).toLongLong();
    n += countWhere(db, "cheque", "code_moshtary", code_moshtari);
    return n;
}

DeleteOutcome remove(Database& db, AppState& state, qint64 code_moshtari, std::optional<qint64> version) {
    requireRight(state, Action::Delete);
    // The count is handed over as a function, so that it runs within the delete's own transaction
    // and not ahead of it.
    switch (rowversion::remove(db, {"moshtari", "code_moshtari", code_moshtari, version},
                               [&] { return referenceCount(db, state, code_moshtari); })) {
    case rowversion::DeleteResult::Deleted: return DeleteOutcome::Deleted;
    case rowversion::DeleteResult::InUse: return DeleteOutcome::InUse;
    case rowversion::DeleteResult::Missing: return DeleteOutcome::Missing;
    }
    return DeleteOutcome::Missing;
}

accounts::registers::Clause registerClause(const RegisterSearch& s) {
    accounts::registers::Clause c;
    c.contains("name_moshtari", s.name);
    // Telephone, fax, mobile and national code are converted as store() converts them; a number
    // typed in Persian digits would otherwise not match. Names, addresses and notes are stored as
    // typed and searched as typed.
    c.contains("Tel", toLatinDigits(s.tel));
    c.contains("Fax", toLatinDigits(s.fax));
    c.contains("Mobil", toLatinDigits(s.mobil));
    c.contains("Email", s.email);
    c.contains("Web", s.web);
    c.contains("address1", s.address1);
    c.contains("address2", s.address2);
    c.contains("code_meli", toLatinDigits(s.codeMeli));
    c.contains("sharh", s.sharh);
    c.number("daraje", s.daraje);
    c.dateRange("tarikh_tavalod", s.birthFrom, s.birthTo);
    c.dateRange("tarikh", s.tarikhFrom, s.tarikhTo);
    c.code("code_job", s.codeJob);
    c.code("code_tabagheh", s.codeTabagheh);
    c.number("code_moshtari", s.code);
    return c;
}

Rows search(Database& db, const accounts::registers::Clause& where) {
    // The condition 1>0 keeps the statement valid when no box is filled and gives the clause's
    // conditions something to follow. The code settles the order of equal names.
    return db.rows("SELECT * FROM moshtari WHERE 1>0" + where.sql + " ORDER BY name_moshtari, code_moshtari",
                   where.params);
}

Rows everyParty(Database& db) { return db.rows("SELECT * FROM moshtari ORDER BY code_moshtari"); }

Rows oneParty(Database& db, qint64 code_moshtari) {
    // The code is the primary key, so the list holds one row or none.
    return db.rows("SELECT * FROM moshtari WHERE code_moshtari=?", {code_moshtari});
}

QString rowCaption(int count, const Row& current) {
    return texts::RowsCaption + QString::number(count) + "  " + current.text("name_moshtari") + " " +
           current.text("Mobil") + " " + current.text("Tel");
}

}  // namespace clinic::accounts::parties
