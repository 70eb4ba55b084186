/*
 * Moves tariff rows between the darmanha table and ServiceRow, and keeps the per-user clipboard
 * and the insurer conditions beside them. The SELECT, the INSERT and the comparison of an edit all
 * rest on the order of ServiceRow::columnNames(), which values() has to follow. An edit passes
 * from saveService through updateService to the row-version guard, while new and pasted rows go
 * through insertService inside withRetry and get codes from nextCode where they need one. The
 * administrator's commands update rows directly and raise row_version themselves, so a window
 * holding an older copy is found stale when it saves.
 */
#include "reception/catalogue/Catalogue.h"
#include "reception/catalogue/NameSearch.h"
#include "core/db/CodeAllocator.h"
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/time/Clock.h"

namespace clinic::reception::catalogue {

namespace {

// row_version is asked for on top of the data columns because edits and deletes are checked
// against it; insertService does not write it.
QString selectAll() { return "SELECT " + ServiceRow::columnNames().join(", ") + ", row_version FROM darmanha"; }

std::vector<ServiceRow> toServices(const Rows& rows) {
    std::vector<ServiceRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(ServiceRow::fromRow(r));
    return out;
}

// Names, placeholders and values are matched by position, so a column added to columnNames() needs
// its value at the same place in values().
void insertService(Database& db, const ServiceRow& s) {
    db.exec("INSERT INTO darmanha (" + ServiceRow::columnNames().join(", ") + ") VALUES (" +
                placeholders(int(ServiceRow::columnNames().size())) + ")",
            s.values());
}

// Writes the columns that differ from the row as read, with the editor's stamps, under the
// row-version guard.
void updateService(Database& db, const ServiceRow& read, const ServiceRow& s) {
    const QStringList& names = ServiceRow::columnNames();
    const QVariantList before = read.values(), now = s.values();
    QStringList data, stamps;
    // Starting at 1 relies on the key being the first name. The user and time stamps are kept
    // apart from the data columns, because they differ at nearly every save and would make an
    // untouched row look changed.
    for (int i = 1; i < names.size(); ++i)   // every column but the key
        (names[i] == "code_user" || names[i] == "post_time" ? stamps : data) << names[i];
    // Gives a lookup from column name to value. The inner function holds vals by reference, so it
    // may only be used while before and now are alive.
    auto in = [&](const QVariantList& vals) {
        return [&names, &vals](const QString& c) { return vals[names.indexOf(c)]; };
    };
    rowversion::Edit e;
    e.row = {"darmanha", "code_darman", s.code_darman, read.row_version};
    e.changes = rowversion::changed(data, in(before), in(now));
    for (const QString& c : stamps) e.stamps.push_back({c, in(now)(c)});
    // A save that changes no data column still has to start from the same version: a row read at
    // version 4 and saved from a copy at version 5 is refused as stale.
    if (e.changes.empty() && read.row_version != s.row_version) throw StaleRowError(rowversion::staleMessage());
    rowversion::update(db, e);
}

// A "0" counts as not filled in, so saveService replaces it with the row's own code.
bool blankOrZero(const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == "0"; }

qint64 nextCode(Database& db) { return allocateCode(db, {"darmanha", "code_darman", CodeDirection::Up, 1}); }

}  // namespace

// The insurer is compared even when it is 0, whereas a department or category of 0 drops its
// condition. Setting both motakhases flags asks for zero and non-zero at once, which no row meets.
Conditions buildCatalogueFilter(const CatalogueFilter& f) {
    Conditions s;
    s.equal("code_bimeh", f.code_bimeh);
    if (f.code_bakhsh > 0) s.equal("code_bakhsh", f.code_bakhsh);
    if (f.code_tabagheh_darman > 0) s.equal("code_tabagheh_darman", f.code_tabagheh_darman);
    // The name is compared folded (Persian letter forms), so it keeps its own pattern.
    if (!f.name.trimmed().isEmpty()) s.add(foldedColumn("name_darman") + " like ?", {containsPattern(f.name)});
    // Typed 12 becomes the pattern 12%, which finds 12, 120 and 1234. Digits are made Latin first
    // because saveService stores the link code that way.
    if (!f.code_ertebat.trimmed().isEmpty()) s.add("code_ertebat like ?", {toLatinDigits(f.code_ertebat) + "%"});
    // radif is a number: a text that is not one matches no row, as the typed comparison would.
    if (!f.radif.trimmed().isEmpty()) {
        // Typed ۱۲ is compared as the number 12; 12a leaves ok false and takes the substitute
        // value below.
        bool ok = false;
        const qint64 r = toLatinDigits(f.radif).trimmed().toLongLong(&ok);
        s.equal("radif", ok ? QVariant(r) : QVariant(qint64(-987654321)));
    }
    if (!f.barcode.trimmed().isEmpty()) s.equal("barcode", toLatinDigits(f.barcode));
    if (f.onlyMotakhases) s.add("motakhases <> 0");
    if (f.onlyNotMotakhases) s.add("motakhases = 0");
    return s;
}

std::vector<ServiceRow> listServices(Database& db, const CatalogueFilter& f) {
    const Conditions s = buildCatalogueFilter(f);
    return toServices(db.rows(selectAll() + s.where() + " ORDER BY code_darman", s.values()));
}

SettingsChoice settingsChoice(Database& db) {
    const Row setting = db.first("SELECT code_bakhsh, code_tabagheh_darman FROM setting");
    return {setting.integer("code_bakhsh"), setting.integer("code_tabagheh_darman")};
}

// Here an insurer of 0 means every insurer, unlike in buildCatalogueFilter, so three zeros export
// the whole table. SELECT * also brings columns that ServiceRow does not carry.
DataTable exportServices(Database& db, qint64 code_bimeh, qint64 code_bakhsh, qint64 code_tabagheh_darman) {
    Conditions w;
    if (code_bimeh > 0) w.equal("code_bimeh", code_bimeh);
    if (code_bakhsh > 0) w.equal("code_bakhsh", code_bakhsh);
    if (code_tabagheh_darman > 0) w.equal("code_tabagheh_darman", code_tabagheh_darman);
    QSqlQuery q = db.exec("SELECT * FROM darmanha" + w.where() + " ORDER BY code_darman", w.values());
    return DataTable::fromQuery(q);
}

// Shares the conditions and the ordering with listServices; changing one without the other would
// make the export differ from the list on screen.
DataTable exportServices(Database& db, const CatalogueFilter& f) {
    const Conditions w = buildCatalogueFilter(f);
    QSqlQuery q = db.exec("SELECT * FROM darmanha" + w.where() + " ORDER BY code_darman", w.values());
    return DataTable::fromQuery(q);
}

std::vector<ServiceRow> allServicesByName(Database& db) {
    // The code as second key gives rows of equal name a fixed order.
    return toServices(db.rows(selectAll() + " ORDER BY name_darman, code_darman"));
}

accounts::vouchers::AccountSourceRows serviceAccounts(Database& db, const QList<qint64>& codes) {
    accounts::vouchers::AccountSourceRows out;
    // Returns before the query, so no IN list is built without values.
    if (codes.isEmpty()) return out;
    const Conditions c = Conditions().in("code_darman", codes);
    for (const Row& r : db.rows("SELECT code_darman, name_darman, code_kol, code_goroh, code_moein, code_tafzil FROM darmanha" +
                                    c.where() + " ORDER BY code_darman",
                                c.values()))
        out.push_back({r.integer("code_darman"), r.text("name_darman"), r.text("code_kol"), r.text("code_goroh"),
                       r.text("code_moein"), r.text("code_tafzil")});
    return out;
}

QHash<qint64, QString> serviceNames(Database& db, const QList<qint64>& codes) {
    QHash<qint64, QString> out;
    // The codes are bound slice by slice, which keeps a long list from becoming one statement with
    // too many parameters. Grouping yields one row per code, and a code without a row is simply
    // absent from the result.
    forEachCodeSlice(codes, [&](const QString& marks, const QVariantList& values) {
        for (const Row& r : db.rows("SELECT code_darman, MAX(name_darman) AS name_darman FROM darmanha WHERE code_darman IN (" +
                                        marks + ") GROUP BY code_darman",
                                    values))
            out.insert(r.integer("code_darman"), r.text("name_darman"));
    });
    return out;
}

std::optional<ServiceRow> findService(Database& db, qint64 code_darman) {
    const Row r = db.first(selectAll() + " WHERE code_darman=?", {code_darman});
    // The key column is missing from the result when no row matched, which is how "not found" is
    // told from a row of empty values.
    if (!r.has("code_darman")) return std::nullopt;
    return ServiceRow::fromRow(r);
}

qint64 serviceCount(Database& db) { return db.scalar("SELECT COUNT(*) FROM darmanha").toLongLong(); }

qint64 maxCodeDarman(Database& db) {
    // max() over an empty table is NULL and ends up as 0, so the first service is proposed code 1.
    return db.scalar("SELECT max(code_darman) FROM darmanha", {}, 0).toLongLong();
}

qint64 countVisits(Database& db, qint64 code_darman) {
    return db.scalar("SELECT count(*) FROM morajeat WHERE code_darman=?", {code_darman}, 0).toLongLong();
}

ServiceRow newServiceRow(Database& db, const AppState& state, qint64 code_bimeh, qint64 code_bakhsh,
                         qint64 code_tabagheh_darman) {
    ServiceRow s;   // the member defaults are the catalogue's defaults of a new row
    s.code_darman = maxCodeDarman(db) + 1;
    s.code_bimeh = code_bimeh;
    s.code_bakhsh = code_bakhsh;
    s.code_tabagheh_darman = code_tabagheh_darman;
    s.code_user = state.Program_Code_User;
    s.post_time = Clock::now();
    return s;
}

// Works on a copy, r, and assigns it to the caller's row only after success; a refusal or an
// exception leaves what the user typed as it was.
SaveOutcome saveService(Database& db, const AppState& state, ServiceRow& row, bool isNew, bool codeWasProposed,
                        const ServiceRow* read) {
    ServiceRow r = row;
    // The link, bar-code and account codes are kept in Latin digits however they were typed:
    // the copies of a service are joined and found by them.
    for (QString* t : {&r.code_ertebat, &r.barcode, &r.code_kol, &r.code_goroh, &r.code_moein, &r.code_tafzil})
        *t = toLatinDigits(*t);
    // Has to come before the comparison in updateService, so that a payable changed by the
    // recomputation is written along with the amounts behind it.
    r.recomputePayable();
    r.code_user = state.Program_Code_User;
    r.post_time = Clock::now();
    if (!isNew) {
        Transaction tx(db);
        // Without the row as read, the stored row at the version this one carries stands for it.
        std::optional<ServiceRow> stored;
        if (!read) {
            stored = findService(db, r.code_darman);
            // The stored row may stand in for the missing one only at the same version. Compared
            // with a newer row, this copy's old values would look like edits and overwrite another
            // user's changes.
            if (!stored || stored->row_version != r.row_version) throw StaleRowError(rowversion::staleMessage());
        }
        updateService(db, read ? *read : *stored, r);
        tx.commit();
        // The row is read again for its version after the write, so the caller can save the same
        // row a second time without being taken for stale.
        if (const auto fresh = findService(db, r.code_darman)) r.row_version = fresh->row_version;
        row = r;
        return {true, {}};
    }
    SaveOutcome out;
    withRetry(db, [&] {
        // withRetry may run this body more than once, so each attempt edits its own copy, and one
        // that fails midway leaves r untouched.
        ServiceRow n = r;
        // A code of 0 or less counts as taken without a query. Example: the largest code is 40 and
        // two workstations both propose 41; the first saves 41, the second finds it taken and gets
        // a code from nextCode.
        const bool taken = n.code_darman <= 0 ||
            db.scalar("SELECT count(*) FROM darmanha WHERE code_darman=?", {n.code_darman}).toLongLong() > 0;
        if (taken) {
            // A typed code is never exchanged silently: the attempt ends before any insert, with
            // saved still false and the message set.
            if (n.code_darman > 0 && !codeWasProposed) { out.message = msg::CodeTaken; return; }
            n.code_darman = nextCode(db);
        }
        // Must follow the choice of the code. If 41 was exchanged for 42, a blank link code and
        // bar code become "42", not "41".
        if (blankOrZero(n.code_ertebat)) n.code_ertebat = QString::number(n.code_darman);
        if (blankOrZero(n.barcode)) n.barcode = QString::number(n.code_darman);
        insertService(db, n);
        out.saved = true;
        r = n;
    });
    if (out.saved) row = r;
    return out;
}

// Without readVersion the row is deleted at whatever version it has; the visit count alone can
// then hold it back.
DeleteResult deleteService(Database& db, qint64 code_darman, std::optional<qint64> readVersion) {
    // Locked before the visits are counted; a visit save locks the service row too.
    switch (rowversion::remove(db, {"darmanha", "code_darman", code_darman, readVersion},
                               [&] { return countVisits(db, code_darman); })) {
    case rowversion::DeleteResult::Deleted: return DeleteResult::Deleted;
    case rowversion::DeleteResult::InUse: return DeleteResult::HasVisits;
    case rowversion::DeleteResult::Missing: break;
    }
    return DeleteResult::Missing;
}

// A service with visits does not stop the ones after it. A code whose row is already gone is not
// reported, since the result holds only those kept because of visits.
std::vector<qint64> deleteServices(Database& db, const std::vector<qint64>& codes) {
    std::vector<qint64> kept;
    for (qint64 c : codes)
        if (deleteService(db, c) == DeleteResult::HasVisits) kept.push_back(c);
    return kept;
}

int copyToClipboard(Database& db, const AppState& state, const std::vector<ServiceRow>& rows) {
    const QStringList& cols = copiedColumns();
    // Emptying and refilling share one transaction, so a failed insert leaves the user's former
    // clipboard in place.
    Transaction tx(db);
    db.exec("DELETE FROM darmanha_copy_past WHERE code_user_copy=?", {state.Program_Code_User});
    const QString sql = "INSERT INTO darmanha_copy_past (code_user_copy, " + cols.join(", ") + ") VALUES (?," +
                        placeholders(int(cols.size())) + ")";
    const QStringList& all = ServiceRow::columnNames();
    for (const ServiceRow& s : rows) {
        const QVariantList vals = s.values();
        QVariantList p{state.Program_Code_User};
        // Values are picked by name because the clipboard has its own column list. Each name in
        // copiedColumns() must also be in columnNames(), or indexOf gives -1 and the lookup is out
        // of range.
        for (const QString& c : cols) p << vals[all.indexOf(c)];
        db.exec(sql, p);
    }
    tx.commit();
    return clipboardCount(db, state);
}

int clipboardCount(Database& db, const AppState& state) {
    return db.scalar("SELECT count(*) FROM darmanha_copy_past WHERE code_user_copy=?", {state.Program_Code_User}, 0)
        .toInt();
}

int pasteClipboard(Database& db, const AppState& state, qint64 code_bimeh, qint64 code_bakhsh,
                   qint64 code_tabagheh_darman) {
    // Without an insurer nothing is written and the count is 0.
    if (code_bimeh <= 0) return 0;
    int count = 0;
    withRetry(db, [&] {
        // Reset at each attempt, otherwise a retry would add to the rows counted by the failed
        // one.
        count = 0;
        // Reading by id gives out the new codes in the order the rows were copied. The clipboard
        // is not emptied, so the same rows can be pasted again under another insurer.
        const Rows rows = db.rows("SELECT * FROM darmanha_copy_past WHERE code_user_copy=? ORDER BY id",
                                  {state.Program_Code_User});
        for (const Row& r : rows) {
            ServiceRow s = ServiceRow::fromRow(r);   // columns the clipboard lacks keep their defaults
            s.code_darman = nextCode(db);
            s.code_bimeh = code_bimeh;
            if (code_bakhsh >= 1) s.code_bakhsh = code_bakhsh;
            if (code_tabagheh_darman >= 1) s.code_tabagheh_darman = code_tabagheh_darman;
            s.code_user = state.Program_Code_User;
            s.post_time = Clock::now();
            insertService(db, s);
            ++count;
        }
    });
    return count;
}

// Writes both values to every listed row as given, a 0 included, and without checking versions.
// Raising row_version makes an edit begun earlier fail: a window that read version 7 finds 8. A
// code without a row changes nothing and is not reported.
SaveOutcome setDepartmentAndCategoryOfAll(Database& db, const AppState& state, const std::vector<qint64>& codes,
                                          qint64 code_bakhsh, qint64 code_tabagheh_darman) {
    if (!state.Program_admin) return {false, msg::NoRightShort};
    Transaction tx(db);
    for (qint64 c : codes)
        db.exec("UPDATE darmanha SET code_bakhsh=?, code_tabagheh_darman=?, code_user=?, post_time=?,"
                " row_version=row_version+1 WHERE code_darman=?",
                {code_bakhsh, code_tabagheh_darman, state.Program_Code_User, Clock::now(), c});
    tx.commit();
    return {true, {}};
}

SaveOutcome setSubCodeOfAll(Database& db, const AppState& state, const std::vector<qint64>& codes, int which,
                            qint64 value) {
    if (!state.Program_admin) return {false, msg::NoRightShort};
    // A column name cannot be bound like a value, so the range is checked before the name goes
    // into the SQL text. A wrong number gives an unsaved outcome with an empty message.
    if (which < 1 || which > 3) return {false, {}};
    const QString col = QStringLiteral("sub_code_%1").arg(which);   // one of three fixed names
    Transaction tx(db);
    for (qint64 c : codes)
        db.exec("UPDATE darmanha SET " + col + "=?, code_user=?, post_time=?, row_version=row_version+1 WHERE code_darman=?",
                {value, state.Program_Code_User, Clock::now(), c});
    tx.commit();
    return {true, {}};
}

std::optional<Condition> findCondition(Database& db, qint64 code_darman) {
    // Should a service have several condition rows, the one with the lowest id is used.
    const Row r = db.first("SELECT * FROM darmanha_sharayet_bimeh WHERE code_darman=? ORDER BY id", {code_darman});
    if (!r.has("id")) return std::nullopt;
    Condition c;
    c.id = r.integer("id");
    c.code_darman = r.integer("code_darman");
    c.code_ertebat = r.text("code_ertebat");
    c.code_bimeh = r.integer("code_bimeh");
    c.code_bakhsh = r.integer("code_bakhsh");
    c.saghfe_r = Money::fromVariant(r.value("saghfe_r"));
    c.sen = r.integer("sen");
    c.sal = r.integer("sal");
    c.sabegheh = r.integer("sabegheh");
    c.tekrar = r.integer("tekrar");
    c.sharh = r.text("sharh");
    return c;
}

// The id stays 0, which is what makes saveCondition insert the row rather than update one.
Condition newCondition(const ServiceRow& s) {
    Condition c;
    c.code_darman = s.code_darman;
    c.code_ertebat = s.code_ertebat;
    c.code_bimeh = s.code_bimeh;
    c.code_bakhsh = s.code_bakhsh;
    return c;
}

void saveCondition(Database& db, const AppState& state, Condition& c) {
    Transaction tx(db);
    // Both statements start with these ten values, so their column lists must keep this order;
    // each then appends its own user and time, and the update adds the id last for its WHERE.
    const QVariantList vals{c.code_darman, textValue(toLatinDigits(c.code_ertebat)), c.code_bimeh, c.code_bakhsh, c.saghfe_r.toVariant(),
                            c.sen, c.sal, c.sabegheh, c.tekrar, textValue(c.sharh)};
    if (c.id == 0) {
        QVariantList p = vals;
        p << state.Program_Code_User << Clock::now();
        // The new id goes back into the caller's condition, so saving it again updates this row
        // instead of inserting a second.
        c.id = db.insertReturningId(
            "INSERT INTO darmanha_sharayet_bimeh (code_darman, code_ertebat, code_bimeh, code_bakhsh, saghfe_r, sen, "
            "sal, sabegheh, tekrar, sharh, code_user_insert, insert_time) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            p, "id");
    } else {
        QVariantList p = vals;
        p << state.Program_Code_User << Clock::now() << c.id;
        // The inserting user and time are left out of the update, so they survive later edits.
        db.exec("UPDATE darmanha_sharayet_bimeh SET code_darman=?, code_ertebat=?, code_bimeh=?, code_bakhsh=?, "
                "saghfe_r=?, sen=?, sal=?, sabegheh=?, tekrar=?, sharh=?, code_user_edit=?, edit_time=? WHERE id=?",
                p);
    }
    tx.commit();
}

namespace msg {
QString copyDone(int count) { return QStringLiteral(" . كپي درمانها انجام شد  ") + QString::number(count) + QStringLiteral(" ركورد "); }
QString askSetAllSubCode(int which, qint64 value) {
    return QStringLiteral("كليه ركورد ها  اصلاح شوند ؟ Sub_Code_%1=").arg(which) + QString::number(value);
}
QString caption(int listed) { return QStringLiteral("  تعريف درمانها  تعداد موارد :  ") + QString::number(listed); }
}  // namespace msg

}  // namespace clinic::reception::catalogue
