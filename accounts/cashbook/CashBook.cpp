#include "accounts/cashbook/CashBook.h"
#include "core/auth/NoRight.h"
#include "core/db/RowVersion.h"
#include "core/date/DateText.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::accounts::cashbook {

void cashBookTable(Database& db) {
    // Reception's day summaries and the bulk wipe may have met a bare table on an older
    // database: ensureTable adds only what is missing.
    schema::ensureTable(db, "hesab_sandogh", {
        "id {ID}",
        "tarikh VARCHAR(10)",
        "sharh VARCHAR(200)",
        "bed {MONEY} DEFAULT 0 NOT NULL",
        "bes {MONEY} DEFAULT 0 NOT NULL",
        "code_pay SMALLINT",
        "code_babat SMALLINT",
        "code_user SMALLINT",
        "code_shift SMALLINT",
        "code_sandogh SMALLINT",
        "insert_time {STAMP}",
        "edit_time {STAMP}",
    });
    // The window opens on one day of one user and shift; every list is ordered by date.
    schema::ensureIndex(db, "ix_hesab_sandogh_day", "hesab_sandogh", "tarikh, code_user, code_shift");
    schema::ensureIndex(db, "ix_hesab_sandogh_tarikh_id", "hesab_sandogh", "tarikh, id");
}

namespace {
// A guarded write that touched nothing: another workstation deleted the row (saying "saved"
// would lose the user's typing unseen) or changed it since it was read (writing over it
// would lose the other's change).
[[noreturn]] void refuseMissedWrite(Database& db, qint64 id) {
    if (!db.first("SELECT id FROM hesab_sandogh WHERE id=?", {id}).has("id"))
        throw InputError(QStringLiteral(" اين مورد حذف شده است "));
    throw StaleRowError(rowversion::staleMessage());
}
}  // namespace

QString noRightText() { return clinic::noRightText(); }
QString badDateText() { return QStringLiteral(" تاريخ صحيح نيست  "); }

bool mayInsert(const AppState& state) { return state.right(QStringLiteral("AB_Insert_Darman")); }
bool mayEdit(const AppState& state) { return state.right(QStringLiteral("AB_Edit_Darman")); }
bool maySearch(const AppState& state) { return state.right(QStringLiteral("AB_Report_darman")); }
bool mayDelete(const AppState& state) { return state.right(QStringLiteral("ab_del_sandogh")); }

CashRow newRow(const AppState& state) {
    if (!mayInsert(state)) throw InputError(noRightText());
    CashRow row;
    row.tarikh = state.Program_Tarikh;
    row.codeUser = state.Program_Code_User;
    row.codeShift = state.Program_Code_Shift;
    return row;
}

qint64 saveRow(Database& db, const AppState& state, CashRow row) {
    if (!(row.id == 0 ? mayInsert(state) : mayEdit(state))) throw InputError(noRightText());
    row.tarikh = row.tarikh.trimmed();
    // Every list and summary filters this text by equality: a mistyped date would vanish.
    if (!date::isValid(row.tarikh)) throw InputError(badDateText(), "tarikh");
    // The two sides are kept apart: a negative amount would move money to the other side unseen.
    if (row.bed < Money()) throw InputError(QStringLiteral(" مبلغ صحيح نيست "), "bed");
    if (row.bes < Money()) throw InputError(QStringLiteral(" مبلغ صحيح نيست "), "bes");
    if (row.id == 0) {
        return db.insertReturningId(
            "INSERT INTO hesab_sandogh (tarikh, sharh, bed, bes, code_babat, code_user, code_shift, insert_time)"
            " VALUES (?,?,?,?,?,?,?,?)",
            {row.tarikh, row.sharh, row.bed.toVariant(), row.bes.toVariant(), row.codeBabat, row.codeUser,
             row.codeShift, Clock::now()},
            "id");
    }
    // Every column is written, changed or not: a save always stamps the row and moves its version.
    rowversion::Edit edit;
    edit.row = {"hesab_sandogh", "id", row.id, row.version};
    edit.changes = {{"tarikh", row.tarikh},         {"sharh", row.sharh},           {"bed", row.bed.toVariant()},
                    {"bes", row.bes.toVariant()},   {"code_babat", row.codeBabat}, {"code_shift", row.codeShift}};
    edit.stamps = {{"edit_time", Clock::now()}};
    try {
        rowversion::update(db, edit);
    } catch (const StaleRowError&) {
        refuseMissedWrite(db, row.id);
    }
    return row.id;
}

bool deleteRow(Database& db, const AppState& state, qint64 id, std::optional<qint64> version) {
    if (!mayDelete(state)) throw InputError(noRightText());
    const auto result = rowversion::remove(db, {"hesab_sandogh", "id", id, version});
    if (result == rowversion::DeleteResult::Missing && version) refuseMissedWrite(db, id);
    return result == rowversion::DeleteResult::Deleted;
}

CashRow rowOf(const Row& r) {
    CashRow row;
    if (r.isEmpty()) return row;
    row.id = r.integer("id");
    row.tarikh = r.text("tarikh");
    row.sharh = r.text("sharh");
    row.bed = Money::fromVariant(r.value("bed"));
    row.bes = Money::fromVariant(r.value("bes"));
    row.codeBabat = r.integer("code_babat");
    row.codeUser = r.integer("code_user");
    row.codeShift = r.integer("code_shift");
    if (r.has(rowversion::Column)) row.version = r.integer(rowversion::Column);
    return row;
}

CashRow readRow(Database& db, qint64 id) { return rowOf(db.first("SELECT * FROM hesab_sandogh WHERE id=?", {id})); }

}  // namespace clinic::accounts::cashbook
