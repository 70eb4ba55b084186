/*
 * Books, edits, deletes and lists the manual debit and credit rows of `hesab`. Writes to the table
 * check the user's right first and throw InputError without it; new rows then go through
 * appendLedgerRow, while edits and deletes go through rowversion with the version the caller read.
 * The lists share selectList and add their own conditions and order to it. A debit passes to its
 * credit through four values in state.accounts: handOverToCredit fills them, and takeHandOver
 * reads and empties them, so the first must run before the second.
 */
#include "accounts/ledger/LedgerEntry.h"
#include "core/auth/NoRight.h"
#include "core/date/DateText.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

#include <limits>

namespace clinic::accounts::ledger {

QString noRightText() { return clinic::noRightText(); }
QString badDateText() { return QStringLiteral(" تاريخ صحيح نيست  "); }

Side sideOf(const AppState& state) {
    return state.accounts.Bed_Bes_Bedehkar ? Side::Debit : Side::Credit;
}

namespace {
void require(const AppState& state, const char* right) {
    if (!state.right(QString::fromLatin1(right))) throw InputError(noRightText());
}
}  // namespace

void requireOpen(const AppState& state) { require(state, "AB_Hesabdari"); }
void requireInsert(const AppState& state) { require(state, "AB_insert_hesab"); }
void requireEdit(const AppState& state) { require(state, "AB_edit_hesab"); }
void requireDelete(const AppState& state) { require(state, "AB_del_hesab"); }

// Only prepares the row; nothing is stored. Its id stays 0, which is what makes saveManualRow
// insert it, and that call checks the insert right again.
LedgerRow newManualRow(const AppState& state) {
    requireInsert(state);
    LedgerRow row;
    row.tarikh = state.Program_Tarikh;
    row.codeTafzil = state.accounts.Code_Tafzil_Entekhabi.trimmed();
    row.codePay = 1;
    row.codeBabat = 1;
    row.codeUserInsert = state.Program_Code_User;
    row.codeShift = state.Program_Code_Shift;
    return row;
}

QString amountTooLargeText() {
    // The largest amount the program keeps exactly (four decimals in a 64-bit number).
    const Money largest = Money::whole(std::numeric_limits<int64_t>::max() / Money::Scale);
    // The division drops the fraction, so the limit named is a whole amount: with four decimals,
    // 9223372036854775807 / 10000 gives 922337203685477.
    return QStringLiteral(" مبلغ حساب بیش از حد مجاز است؛ بیشترین مبلغ %1 است ").arg(largest.toDisplayText());
}

// Text that fails to parse and amounts of zero or less end in the same message; only an amount too
// large to keep gets its own. So "abc" and "-5" are refused alike, although the second parses.
Money amountOf(const QString& typed) {
    Money m;
    if (!typed.trimmed().isEmpty() && !Money::tryParse(typed.trimmed(), m)) {
        // Digits that only overflow are no "zero or less": the user is told the limit.
        try {
            // Called for its exception alone: tryParse tells only that the text failed, while the
            // message thrown here tells why.
            Money::parse(typed);
        } catch (const MoneyError& e) {
            if (e.message() == Money::tooLargeText()) throw InputError(amountTooLargeText());
        }
        throw InputError(amountRefusedText());
    }
    // An empty box skips the parsing above and leaves m at zero, so it is refused here too.
    if (m <= Money()) throw InputError(amountRefusedText());
    return m;
}

// The row is taken by value: the zeroed side and the converted digits stay in this copy, and the
// caller's row keeps what was typed. The checks come before either write, so a refused row changes
// nothing in the table.
qint64 saveManualRow(Database& db, const AppState& state, Side side, LedgerRow row) {
    if (row.id == 0) requireInsert(state);
    else requireEdit(state);
    // The window's side decides which amount counts; the other is always 0.
    if (side == Side::Debit) row.bes = Money();
    else row.bed = Money();
    // Must follow the zeroing of the other side, since a row with both amounts set would be
    // refused. On the debit side, bed 500 with bes 200 is therefore stored as 500 and 0.
    checkAmounts(row);
    // Every report reads the date as text: a mistyped one would sort and filter wrongly, and
    // one in Persian digits would leave every search; its digits are stored in Latin ones.
    row.tarikh = toLatinDigits(row.tarikh);
    if (!date::isValid(row.tarikh.trimmed())) throw InputError(badDateText(), "tarikh");
    // A row booked by hand never counts as automatic, whatever the caller left in sabteAuto.
    if (row.id == 0) {
        row.codeHesab = 0;
        row.sabteAuto = false;
        return appendLedgerRow(db, state, row);
    }
    rowversion::Edit edit;
    edit.row = {"hesab", "id", row.id, row.version};
    // Only what the entry window may change is listed. The warehouse document, the automatic mark,
    // the inserting user, the shift and the insert time are left out, so changing them in the row
    // has no effect on an edit.
    edit.changes = {{"tarikh", row.tarikh.trimmed()},
                    {"code_tafzil", toLatinDigits(row.codeTafzil).trimmed()},
                    {"bed", row.bed.toVariant()},
                    {"bes", row.bes.toVariant()},
                    {"sharh", row.sharh},
                    {"code_pay", row.codePay},
                    {"code_babat", row.codeBabat},
                    {"code_babat_item", row.codeBabatItem},
                    {"shomare_sanad", row.shomareSanad},
                    {"adam_namayesh_dar_tafkik_be_hesab", row.adamNamayesh ? 1 : 0}};
    edit.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", Clock::now()}};
    rowversion::update(db, edit);
    return row.id;
}

bool deleteRow(Database& db, const AppState& state, qint64 id, std::optional<qint64> version) {
    requireDelete(state);
    // The version read goes along with the ID, so a row changed in the meantime is not deleted
    // unseen. A row already gone gives false, not an error.
    return rowversion::remove(db, {"hesab", "id", id, version}) == rowversion::DeleteResult::Deleted;
}

void setHiddenFromBreakdown(Database& db, const AppState& state, qint64 id, bool hidden) {
    requireEdit(state);
    // Raising row_version along with the flag makes a copy of the row read earlier stale, so a
    // later edit from that copy cannot put the old flag back.
    db.execute("UPDATE hesab SET adam_namayesh_dar_tafkik_be_hesab=?, row_version=row_version+1 WHERE id=?",
               {hidden ? 1 : 0, id});
}

std::vector<PartyName> partyNames(Database& db) {
    std::vector<PartyName> out;
    for (const Row& r : db.rows("SELECT code_tafzil, name_moshtari FROM moshtari WHERE code_tafzil IS NOT NULL"
                                " AND code_tafzil <> '' ORDER BY name_moshtari, code_moshtari"))
        out.push_back({r.text("code_tafzil").trimmed(), r.text("name_moshtari")});
    return out;
}

// An empty or unknown code gives a Party with found false and no error. When several parties share
// a code, the lowest code_moshtari decides the name and the flag.
Party partyOf(Database& db, const QString& codeTafzil) {
    Party p;
    // Party codes are kept in Latin digits; the box takes any.
    const QString code = toLatinDigits(codeTafzil).trimmed();
    if (code.isEmpty()) return p;
    // The flag's column may be absent from moshtari. Naming it would then make the query fail, so
    // it is left out and the party counts as not hidden.
    const bool hasFlag = db.columns("moshtari").contains("adam_namayesh_dar_tafkik_be_hesab");
    const Row r = db.first(QStringLiteral("SELECT name_moshtari") +
                               (hasFlag ? ", adam_namayesh_dar_tafkik_be_hesab" : "") +
                               " FROM moshtari WHERE code_tafzil=? ORDER BY code_moshtari",
                           {code});
    if (r.isEmpty()) return p;
    p.found = true;
    p.name = r.text("name_moshtari");
    p.hiddenFromBreakdown = hasFlag && r.flag("adam_namayesh_dar_tafkik_be_hesab");
    return p;
}

// The names of the look-ups, all the accounts' own or the core's.
QString selectList(Database&) {
    // Each name is a subquery rather than a join: a code without a match still keeps its ledger
    // row, and MAX yields one value when a code occurs twice, where a join would list the row
    // twice.
    auto name = [&](const QString& table, const QString& nameCol, const QString& on, const QString& as) {
        return QStringLiteral(", (SELECT MAX(x.") + nameCol + ") FROM " + table + " x WHERE " + on + ") AS " + as;
    };
    // Ends right after the table, with no WHERE, so callers must add their conditions first and
    // their order after them. They rely on the alias h.
    return QStringLiteral("SELECT h.*") + name("moshtari", "name_moshtari", "x.code_tafzil=h.code_tafzil", "name_hesab") +
           name("pay", "name_pay", "x.code_pay=h.code_pay", "name_pay") +
           name("babat", "name_babat", "x.code_babat=h.code_babat", "name_babat") +
           name("babat_item", "name_babat_item", "x.code_babat_item=h.code_babat_item", "name_babat_item") +
           name("users", "name_user", "x.code_user=h.code_user_insert", "name_user_insert") + " FROM hesab h";
}

namespace {
// With strictDebit false, a row whose two amounts are both 0 is listed among the debits:
// openingList and search show it, allRows does not. Credits need an amount above 0 in each list.
QString sideCondition(Side side, bool strictDebit) {
    if (side == Side::Credit) return QStringLiteral(" WHERE h.bed=0 AND h.bes>0");
    return strictDebit ? QStringLiteral(" WHERE h.bes=0 AND h.bed>0") : QStringLiteral(" WHERE h.bes=0 AND h.bed>=0");
}
}  // namespace

Rows openingList(Database& db, Side side) {
    return db.rows(selectList(db) + sideCondition(side, false) + " ORDER BY h.id DESC LIMIT 1000");
}

Rows allRows(Database& db, Side side) {
    return db.rows(selectList(db) + sideCondition(side, true) + " ORDER BY h.tarikh, h.id");
}

Row listRow(Database& db, qint64 id) { return db.first(selectList(db) + " WHERE h.id=?", {id}); }

// Two bounds give a period with both days included, while a single bound, whichever box it is in,
// means that one day and not an open period. With only fromDate 1402/01/05, rows of 1402/01/06 are
// not found. Without bounds the date is not restricted.
Conditions conditionsOf(const Filter& f) {
    Conditions c;
    // Bounds typed in Persian digits find what Latin ones do.
    auto bound = [](const QString& typed) {
        // Text that cannot be read as a date is still compared, in Latin digits, instead of being
        // dropped, which would widen the search to all dates.
        const QString day = date::fromTyped(typed);
        return day.isEmpty() ? toLatinDigits(typed).trimmed() : day;
    };
    const QString from = bound(f.fromDate), to = bound(f.toDate);
    if (!from.isEmpty() && !to.isEmpty())
        c.add("h.tarikh BETWEEN ? AND ?", {from, to});
    else if (!from.isEmpty() || !to.isEmpty())
        c.equal("h.tarikh", from.isEmpty() ? to : from);
    // Compared as text: a code that is not a number simply finds nothing.
    if (!f.codeTafzil.trimmed().isEmpty()) c.equal("h.code_tafzil", toLatinDigits(f.codeTafzil).trimmed());
    if (f.codePay > 0) c.equal("h.code_pay", f.codePay);
    if (f.codeBabat > 0) c.equal("h.code_babat", f.codeBabat);
    // Typed % and _ stay wildcards here, as the ledger search always took them.
    if (!f.sharh.trimmed().isEmpty())
        c.add("h.sharh LIKE ?", {QStringLiteral("%") + f.sharh.trimmed() + QStringLiteral("%")});
    return c;
}

Rows search(Database& db, Side side, const Filter& f) {
    const Conditions c = conditionsOf(f);
    // sideCondition brings the WHERE, so the filter's " AND ..." parts must come after it.
    return db.rows(selectList(db) + sideCondition(side, false) + c.andClause() + " ORDER BY h.tarikh, h.id", c.values());
}

QString periodCaption(const Filter& f) {
    // Bounds typed in Persian digits find what Latin ones do.
    auto bound = [](const QString& typed) {
        const QString day = date::fromTyped(typed);
        return day.isEmpty() ? toLatinDigits(typed).trimmed() : day;
    };
    const QString from = bound(f.fromDate), to = bound(f.toDate);
    // A search with a single bound covers one day and gets no period caption.
    if (from.isEmpty() || to.isEmpty()) return {};
    return QStringLiteral(" گزارش حساب  از  :  [ ") + from + QStringLiteral(" ] ") + QStringLiteral("تا ") +
           QStringLiteral(" [ ") + to + QStringLiteral(" ] ");
}

QString openingCaption(Side side) {
    return side == Side::Debit ? QStringLiteral(" ثبت بدهكاري و 1000 مورد آخر حسابها ")
                               : QStringLiteral("  ثبت بستانكاري و 1000 مورد آخر حسابها ");
}

QString searchCaption(Side side, int count) {
    return (side == Side::Debit ? QStringLiteral("  تعداد حسابهاي بدهكار           تعداد موارد :  ")
                                : QStringLiteral("  تعدا حسابهاي بستانكار            تعداد موارد :  ")) +
           QString::number(count);
}

QString allCaption() { return QStringLiteral(" ليست همه حسابها "); }

// Stores nothing in the database, and when it returns false any earlier hand-over values stay as
// they were.
bool handOverToCredit(Database& db, AppState& state, const LedgerRow& debit) {
    if (debit.shomareSanad <= 0 || debit.bed <= Money()) return false;
    const QString date = debit.tarikh.left(10);
    // Every debit of the voucher number on that date, not only this row.
    const Money total = Money::fromVariant(
        db.scalar("SELECT SUM(bed) FROM hesab WHERE shomare_sanad=? AND tarikh=?", {debit.shomareSanad, date}));
    state.accounts.Mablagh_Bed_Bes = total;
    state.accounts.Tarikh_Bed_Bes = date;
    state.accounts.Shomare_Sanad_Bed_Bes = debit.shomareSanad;
    state.accounts.Sharh_Bed_Bes = debit.sharh;
    return true;
}

QString creditAddedText() { return QStringLiteral(" اضافه شدن سند بستانكار "); }

CreditFromDebit takeHandOver(Database& db, AppState& state) {
    CreditFromDebit out;
    const Money amount = state.accounts.Mablagh_Bed_Bes;
    const qint64 number = state.accounts.Shomare_Sanad_Bed_Bes;
    const QString date = state.accounts.Tarikh_Bed_Bes;
    // All three values are needed to act. The description may be empty, as it is only copied into
    // the credit.
    if (amount <= Money() || number <= 0 || date.isEmpty()) return out;
    out.active = true;
    const QString sharh = state.accounts.Sharh_Bed_Bes;
    // Used once: a later credit window starts without the prefilled row.
    state.accounts.Mablagh_Bed_Bes = Money();
    state.accounts.Shomare_Sanad_Bed_Bes = 0;
    state.accounts.Tarikh_Bed_Bes.clear();
    state.accounts.Sharh_Bed_Bes.clear();
    out.voucherRows = db.rows(selectList(db) + " WHERE h.shomare_sanad=? ORDER BY h.id", {number});
    // Here active is already true and the values are cleared, so a voucher whose rows have since
    // been deleted gives an active result without a credit row.
    if (out.voucherRows.empty()) return out;
    // The party is left empty for the user to fill in, and the id stays 0, so saving the completed
    // row inserts it.
    LedgerRow credit;
    credit.tarikh = date;
    credit.codePay = 1;
    credit.codeBabat = 1;
    credit.bes = amount;
    credit.shomareSanad = number;
    credit.sharh = sharh;
    credit.codeUserInsert = state.Program_Code_User;
    credit.codeShift = state.Program_Code_Shift;
    out.credit = credit;
    return out;
}

}  // namespace clinic::accounts::ledger
