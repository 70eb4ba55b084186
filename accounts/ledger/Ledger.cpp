/*
 * Writes and reads single rows of the ledger table `hesab`. appendLedgerRow first has checkAmounts
 * refuse a row that is not purely debit or credit, then fills blank fields from AppState and the
 * clock and inserts. ledgerRow goes the other way, from an id through fromRow back to a LedgerRow.
 */
#include "accounts/ledger/Ledger.h"
#include "core/text/Digits.h"
#include "core/db/Stamp.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::accounts {

namespace ledger {

QString amountRefusedText() { return QStringLiteral("     مبلغ حساب بايد بزگتر از صفر باشد      "); }

void checkAmounts(const LedgerRow& row) {
    // One side must be above zero and the other exactly zero: 500/0 and 0/500 pass, while 0/0,
    // 500/500 and -500/0 are refused.
    const bool debit = row.bed > Money() && row.bes.isZero();
    const bool credit = row.bes > Money() && row.bed.isZero();
    // The error names the field to correct: 0/0 points at "bed", 500/200 at "bes".
    if (!debit && !credit) throw InputError(amountRefusedText(), row.bes.isZero() ? "bed" : "bes");
}

LedgerRow fromRow(const Row& r) {
    LedgerRow out;
    out.id = r.integer("id");
    out.tarikh = r.text("tarikh");
    out.codeHesab = r.integer("code_hesab");
    out.codeTafzil = r.text("code_tafzil");
    out.bed = Money::fromVariant(r.value("bed"));
    out.bes = Money::fromVariant(r.value("bes"));
    out.sharh = r.text("sharh");
    out.codePay = r.integer("code_pay");
    out.codeBabat = r.integer("code_babat");
    out.codeBabatItem = r.integer("code_babat_item");
    out.shomareSanad = r.integer("shomare_sanad");
    out.codeFac = r.integer("code_fac");
    out.sabteAuto = r.flag("sabte_auto");
    out.adamNamayesh = r.flag("adam_namayesh_dar_tafkik_be_hesab");
    out.codeUserInsert = r.integer("code_user_insert");
    out.codeShift = r.integer("code_shift");
    out.insertTime = dateTimeOf(r.value("insert_time"));
    out.codeUserEdit = r.integer("code_user_edit");
    out.editTime = dateTimeOf(r.value("edit_time"));
    // Queries that do not select row_version may use this too; `version` then keeps its default.
    if (r.has("row_version")) out.version = r.integer("row_version");
    return out;
}

}  // namespace ledger

qint64 appendLedgerRow(Database& db, const AppState& state, const LedgerRow& row) {
    accounts::ledger::checkAmounts(row);
    // A blank field means "as of now": an invalid time takes the clock, an empty date the working
    // date, and a user or shift of 0 the current one from AppState.
    const QDateTime at = row.insertTime.isValid() ? row.insertTime : Clock::now();
    // A detail code is text, never NULL: every per-party reading compares it, and NULL equals
    // nothing.
    QString tafzil = toLatinDigits(row.codeTafzil).trimmed();
    // Trimming a null QString leaves it null, and Qt binds that as SQL NULL; an empty string that
    // is not null is stored as text.
    if (tafzil.isNull()) tafzil = QStringLiteral("");
    return db.insertReturningId(
        "INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sharh, code_pay, code_babat, code_babat_item,"
        " shomare_sanad, code_fac, sabte_auto, adam_namayesh_dar_tafkik_be_hesab, code_user_insert, insert_time,"
        " code_shift) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {row.tarikh.isEmpty() ? state.Program_Tarikh : toLatinDigits(row.tarikh), row.codeHesab, tafzil,
         row.bed.toVariant(), row.bes.toVariant(), row.sharh, row.codePay, row.codeBabat, row.codeBabatItem,
         row.shomareSanad, row.codeFac, row.sabteAuto ? 1 : 0, row.adamNamayesh ? 1 : 0,
         row.codeUserInsert ? row.codeUserInsert : state.Program_Code_User, at,
         row.codeShift ? row.codeShift : state.Program_Code_Shift},
        "id");
}

std::optional<LedgerRow> ledgerRow(Database& db, qint64 id) {
    const Row r = db.first("SELECT * FROM hesab WHERE id=?", {id});
    // An unknown id gives nullopt, so callers can tell a missing row from one with empty fields.
    if (r.isEmpty()) return std::nullopt;
    return accounts::ledger::fromRow(r);
}

}  // namespace clinic::accounts
