/*
 * Carries a laboratory order's header from memory to its noskhehha row and back, and removes a
 * whole order. loadOrder fills the struct and keeps a snapshot of what was read; saveHeader
 * compares against that snapshot, writes the differences under the row version, carries shared
 * fields to the lines, lets computeTotals settle the sums and loads the header again. A header
 * with code 0 goes through an insert that also gives it a code and turn. Deleting and abandoning
 * take the same "laborder:" key, then clear result rows, payment line, lines and header in that
 * order. Refusals come back as text, stale data as exceptions.
 */
#include "core/audit/AuditLog.h"
#include "core/text/NumberInput.h"
#include "core/date/DateText.h"
#include "core/date/TypedDate.h"
#include "core/text/Digits.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Conditions.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "lab/definitions/TestNames.h"
#include "lab/orders/LabOrders.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/SheetPaymentLine.h"
#include "lab/orders/OrderValues.h"
#include "records/lookup/RecordLookups.h"
#include "records/sheet/SheetColumns.h"
#include "records/sheet/SheetMoney.h"
#include "records/visit/VisitMonth.h"
#include "core/money/ExactSum.h"
#include <algorithm>
#include <utility>

namespace clinic::lab::orders {

using detail::cut;
using detail::flag;
using detail::money;

qint64 labDepartment(Database& db) { return lab::definitions::labDepartment(db); }

std::optional<OrderHeader> newOrder(Database& db, const AppState& state) {
    // Nothing is reserved in the database here: code_noskheh and code_nobat stay 0, which later
    // sends saveHeader down its insert path and makes assignTurn give a number. An order dropped
    // before its first save therefore uses up neither.
    if (!state.right("ab_insert_noskheh")) return std::nullopt;
    OrderHeader h;
    h.tarikh = h.tarikh_noskheh = h.tarikh_etebar_daftar = state.Program_Tarikh;
    h.code_user_insert = state.Program_Code_User;
    h.insert_time = Clock::now();
    h.code_bakhsh = labDepartment(db);
    return h;
}

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// A date as the header stores it: the day it names in "yyyy/mm/dd" (Persian or Arabic-Indic
// digits and "14020517" alike), else the text with its digits folded, never Persian digits.
QString day(const QString& typed) {
    // fromTyped gives an empty text when it finds no day. The typed text is then kept, folded and
    // trimmed, so an unreadable or empty date is not refused at this point.
    const QString d = date::fromTyped(typed);
    return cut(d.isEmpty() ? toLatinDigits(typed).trimmed() : d, 10);
}

// The columns the header's own save writes: everything but the line sums, payable and
// balance (those follow the lines) and the stamps.
Values headerValues(const OrderHeader& h) {
    // Used for both sides of the comparison: headerFromRow takes its snapshot through this list
    // and saveHeader builds the new values from it, so trimming and digit folding alone never
    // count as a change. A column added here must also be read in headerFromRow, or the snapshot
    // holds the struct's default instead of the stored value. The three amounts that can be typed
    // are left out because typedAmounts decides on them.
    return {
        {"code_bimar", h.code_bimar}, {"code_bimeh", h.code_bimeh}, {"sh_bimeh", cut(toLatinDigits(h.sh_bimeh.trimmed()), 50)},
        {"code_pezeshk", h.code_pezeshk}, {"code_bakhsh", h.code_bakhsh}, {"tarikh", day(h.tarikh)},
        {"tarikh_noskheh", day(h.tarikh_noskheh)}, {"tarikh_etebar_daftar", day(h.tarikh_etebar_daftar)},
        {"shomare_safeh_noskheh", h.shomare_safeh_noskheh}, {"sen", h.sen}, {"code_gens", h.code_gens},
        {"bardar", flag(h.bardar)}, {"orzhansi", flag(h.orzhansi)}, {"sh_parvandeh", cut(toLatinDigits(h.sh_parvandeh.trimmed()), 15)},
        {"sabegheh_bimari", cut(h.sabegheh_bimari, 50)}, {"tarikh_Javab", day(h.tarikh_Javab)},
        {"tarikh_Sabt_Javab", day(h.tarikh_Sabt_Javab)}, {"code_sal", h.code_sal}, {"code_mah", h.code_mah},
        {"code_nobat", h.code_nobat}, {"shomare_nobat", h.shomare_nobat},
    };
}

qint64 digits(const QString& text, int from, int count) {
    const QString part = text.mid(from, count);
    bool ok = false;
    const qint64 v = part.toLongLong(&ok);
    // The error names the field "tarikh" and shows just the piece that failed, so a bad month is
    // reported as the month and not as the whole date.
    if (!ok) throw InputError(text::notAWholeNumberText(part), "tarikh");
    return v;
}

}  // namespace

// The length alone picks the layout, after folding and trimming. "1402/05/17" has ten characters:
// positions 0 to 3 give 1402 and positions 5 and 6 give 5. The day is not read, since the counter
// runs by month.
TurnPeriod turnPeriod(const QString& tarikh) {
    const QString t = toLatinDigits(tarikh).trimmed();
    if (t.size() == 8) return {digits(t, 0, 2), digits(t, 3, 2)};
    if (t.size() == 10) return {digits(t, 0, 4), digits(t, 5, 2)};
    return {};
}

// Worked through: 11 × 1402 = 15422, plus 5, minus 1012 gives 14415. With 11 as the factor, month
// 12 of 1402 gives 14422 and month 1 of 1403 gives 14422 too, so the number does not identify an
// order without its month.
QString admissionNumber(qint64 code_sal, qint64 code_mah, qint64 code_nobat) {
    // 11, not 12: the printed numbers already in use were made this way.
    return QString::number(11 * code_sal + code_mah - 1012) + "-" + QString::number(code_nobat);
}

qint64 nextTurn(Database& db, qint64 code_bakhsh, qint64 code_sal, qint64 code_mah) {
    const QString where = "code_bakhsh = ? AND code_sal = ? AND code_mah = ?";
    const QVariantList params{code_bakhsh, code_sal, code_mah};
    // Within a caller's transaction the allocation belongs to that transaction, so the counter and
    // the header row that uses it are committed together. Opening a separate one here would
    // separate the two.
    if (db.transactionDepth() > 0)
        return allocateCode(db, {"noskhehha", "code_nobat", CodeDirection::Up, 1, where, params});
    Transaction tx(db);   // a proposal only: the lock is let go at once
    return allocateCode(db, {"noskhehha", "code_nobat", CodeDirection::Up, 1, where, params});
}

// Expects a full noskhehha row. lineShares is not a column of it and stays unfilled, so a header
// whose payable is to be computed must come from loadOrder.
OrderHeader headerFromRow(const Row& r) {
    OrderHeader h;
    h.code_noskheh = r.integer("code_noskheh");
    h.code_bimar = r.integer("code_bimar");
    h.code_bimeh = r.integer("code_bimeh");
    h.sh_bimeh = r.text("sh_bimeh");
    h.code_pezeshk = r.integer("code_pezeshk");
    h.code_bakhsh = r.integer("code_bakhsh");
    h.tarikh = r.text("tarikh");
    h.tarikh_noskheh = r.text("tarikh_noskheh");
    h.tarikh_etebar_daftar = r.text("tarikh_etebar_daftar");
    h.shomare_safeh_noskheh = r.integer("shomare_safeh_noskheh");
    h.sen = r.integer("sen");
    h.code_gens = r.integer("code_gens");
    h.bardar = r.flag("bardar");
    h.orzhansi = r.flag("orzhansi");
    h.sh_parvandeh = r.text("sh_parvandeh");
    h.sabegheh_bimari = r.text("sabegheh_bimari");
    h.tarikh_Javab = r.text("tarikh_Javab");
    h.tarikh_Sabt_Javab = r.text("tarikh_Sabt_Javab");
    h.code_sal = r.integer("code_sal");
    h.code_mah = r.integer("code_mah");
    h.code_nobat = r.integer("code_nobat");
    h.shomare_nobat = r.text("shomare_nobat");
    h.r_azad_kol = money(r, "r_azad_kol");
    h.r_bimar_kol = money(r, "r_bimar_kol");
    h.r_noskheh = money(r, "r_noskheh");
    h.r_bimeh = money(r, "r_bimeh");
    h.r_bimar = money(r, "r_bimar");
    h.r_mabeh = money(r, "r_mabeh");
    h.r_takhfif = money(r, "r_takhfif");
    h.r_bed = money(r, "r_bed");
    h.r_yaraneh = money(r, "r_yaraneh");
    h.r_mokammel = money(r, "r_mokammel");
    h.r_bes = money(r, "r_bes");
    h.r_mandeh = money(r, "r_mandeh");
    h.r_mabeh_dasti = r.flag("r_mabeh_dasti");
    h.r_takhfif_dasti = r.flag("r_takhfif_dasti");
    h.r_bes_dasti = r.flag("r_bes_dasti");
    // The baseline for typedAmounts: an amount still equal to its loaded copy is not written by
    // the header save, even if line saves have moved the stored one since.
    h.loaded_r_mabeh = h.r_mabeh;
    h.loaded_r_takhfif = h.r_takhfif;
    h.loaded_r_bes = h.r_bes;
    h.tedad_print = r.integer("tedad_print");
    h.insert_time = r.value("insert_time").toDateTime();
    h.edit_time = r.value("edit_time").toDateTime();
    h.code_user_insert = r.integer("code_user_insert");
    h.code_user_edit = r.integer("code_user_edit");
    // Must follow the field assignments above, because headerValues reads the struct and not the
    // row.
    for (const auto& [column, value] : headerValues(h)) h.asRead.insert(column, value);
    h.row_version = r.integer("row_version");
    return h;
}

std::optional<OrderHeader> loadOrder(Database& db, qint64 code_noskheh) {
    const Row r = db.first("SELECT * FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    if (r.isEmpty()) return std::nullopt;
    OrderHeader h = headerFromRow(r);
    // Summed from the lines at each load, not taken from the header's stored totals, so the
    // payable worked out on screen starts from the lines as they are now.
    h.lineShares = money::unitsValue(db.scalar("SELECT " + money::unitsSum(records::sheet::lineShareSql("m")) +
                                                   " FROM morajeat m WHERE m.code_noskheh = ?",
                                               {code_noskheh}));
    return h;
}

namespace {

// The header amounts typed since the header was read: each with its mark. Extra and discount
// change in memory only when typed; the paid amount also follows the payable on screen
// (computeBalance), so only its mark says that it was typed.
Values typedAmounts(OrderHeader& h) {
    struct Amount {
        const char* column;
        Money OrderHeader::*value;
        Money OrderHeader::*loaded;
        bool OrderHeader::*dasti;
        bool followsPayable;
    };
    // The pointers to members let one loop treat the three amounts alike. The last field is true
    // just for r_bes, the one amount that computeBalance may change without any typing.
    static const Amount amounts[] = {
        {"r_mabeh", &OrderHeader::r_mabeh, &OrderHeader::loaded_r_mabeh, &OrderHeader::r_mabeh_dasti, false},
        {"r_takhfif", &OrderHeader::r_takhfif, &OrderHeader::loaded_r_takhfif, &OrderHeader::r_takhfif_dasti, false},
        {"r_bes", &OrderHeader::r_bes, &OrderHeader::loaded_r_bes, &OrderHeader::r_bes_dasti, true},
    };
    Values out;
    for (const Amount& a : amounts) {
        // A discount read as 0 and now 5,000 yields r_takhfif = 5000 and r_takhfif_dasti = 1. A
        // paid amount that moved from 6,000 to 7,000 with its mark off is skipped, as it merely
        // followed the payable. An amount marked earlier but equal to its loaded copy is skipped
        // too. Setting the mark on the header does not alter the result of a second call, which
        // saveHeader relies on.
        if (h.*a.value == h.*a.loaded || (a.followsPayable && !(h.*a.dasti))) continue;
        h.*a.dasti = true;
        out.push_back({a.column, (h.*a.value).toVariant()});
        out.push_back({QString(a.column) + "_dasti", 1});
    }
    return out;
}

// A header without a turn takes one (at its first save; editing never renumbers).
void assignTurn(Database& db, OrderHeader& h) {
    // The year and month are stored with the counter, so a later change of the admission date
    // leaves all three, and the printed number, as they were. Callers hold a transaction, so
    // nextTurn keeps its lock until the header is written. The department must be set beforehand,
    // since it selects the counter.
    if (h.code_nobat > 0) return;
    const TurnPeriod p = turnPeriod(h.tarikh);
    h.code_sal = p.code_sal;
    h.code_mah = p.code_mah;
    h.code_nobat = nextTurn(db, h.code_bakhsh, p.code_sal, p.code_mah);
    h.shomare_nobat = admissionNumber(h.code_sal, h.code_mah, h.code_nobat);
}

// The audit row's description: which order, by whom.
QString auditText(const OrderHeader& h, bool deleted) {
    return (deleted ? QStringLiteral(" حذف پذيرش آزمايشگاه شماره : ") : QStringLiteral(" ويرايش پذيرش آزمايشگاه شماره : ")) +
           QString::number(h.code_noskheh) + QStringLiteral("  شماره پذيرش : ") + h.shomare_nobat +
           QStringLiteral("  كد بيمار : ") + QString::number(h.code_bimar);
}

// The order's lines and result rows follow the header's patient, doctor and date (and the
// date's month, which the lines keep beside it).
void carryToLines(Database& db, const OrderHeader& h) {
    // The WHERE clause limits the update to lines that differ, so the version of a matching line
    // is not raised and a window showing it does not go stale. The IS NULL tests are needed
    // because <> against NULL is not true in SQL. COALESCE keeps the line's month when the date
    // yields none.
    db.exec("UPDATE morajeat SET code_bimar = ?, code_pezeshk = ?, tarikh = ?, code_mah = COALESCE(?, code_mah), "
            "row_version = row_version + 1 "
            "WHERE code_noskheh = ? AND (code_bimar <> ? OR code_pezeshk <> ? OR tarikh <> ? "
            "OR code_bimar IS NULL OR code_pezeshk IS NULL OR tarikh IS NULL)",
            {h.code_bimar, h.code_pezeshk, day(h.tarikh), records::visit::monthValue(day(h.tarikh)), h.code_noskheh,
             h.code_bimar, h.code_pezeshk, day(h.tarikh)});
    // Result rows also carry the admission number, which matters when an edit has just given the
    // order its first turn.
    db.exec("UPDATE natije_azmayeshat SET code_bimar = ?, tarikh = ?, shomare_nobat = ? WHERE code_noskheh = ?",
            {h.code_bimar, day(h.tarikh), h.shomare_nobat, h.code_noskheh});
}

}  // namespace

// An empty refusal also covers the case where nothing had to be written. Both writing paths end by
// loading the header again, which renews the snapshot, the version and the loaded amounts that the
// next save compares with.
HeaderSave saveHeader(Database& db, const AppState& state, OrderHeader& h) {
    if (h.code_noskheh == 0) {
        if (!state.right("ab_insert_noskheh")) return {notPermittedText()};
        OrderHeader w;
        // The work is done on the copy w, and h is replaced only after the save has gone through,
        // so a failed attempt leaves no code, turn or stamp on the header on screen.
        withRetry(db, [&] {
            w = h;   // each attempt starts from the header as typed
            w.code_noskheh = records::New_Code_Noskheh_Max(db);
            assignTurn(db, w);
            if (w.code_user_insert == 0) w.code_user_insert = state.Program_Code_User;
            if (!w.insert_time.isValid()) w.insert_time = Clock::now();
            // Taken after assignTurn, because the year, month, counter and admission number are
            // among these values.
            Values v = headerValues(w);
            const Values typed = typedAmounts(w);
            v.insert(v.end(), typed.begin(), typed.end());
            v.insert(v.begin(), {"code_noskheh", w.code_noskheh});
            // The order, not its lines, is what the patient owes: its typed extra, discount and
            // paid amount live on the order.
            v.push_back({QString::fromLatin1(records::sheet::kWholeSheet), 1});
            v.push_back({"code_user_insert", w.code_user_insert});
            v.push_back({"insert_time", w.insert_time});
            QStringList cols;
            QVariantList params;
            for (const auto& [c, val] : v) { cols << c; params << val; }
            db.exec("INSERT INTO noskhehha (" + cols.join(", ") + ") VALUES (" + placeholders(int(cols.size())) + ")",
                    params);
            // The row has to exist first: the totals are worked out for a stored order, by its
            // code.
            computeTotals(db, state, w.code_noskheh);
        });
        h = *loadOrder(db, w.code_noskheh);
        return {};
    }

    // Only the columns changed since the header was read are written, under its version.
    const auto changes = [&] {
        // Built afresh on each call. It runs once to see whether there is anything to save, and
        // again after assignTurn so that a newly given turn is written with the rest.
        const Values now = headerValues(h);
        QStringList columns;
        QVariantMap toSave;
        for (const auto& [column, value] : now) {
            columns << column;
            toSave.insert(column, value);
        }
        rowversion::Changes out = rowversion::changed(
            columns, [&](const QString& c) { return h.asRead.value(c); }, [&](const QString& c) { return toSave.value(c); });
        for (const auto& [column, value] : typedAmounts(h)) out.push_back({column, value});
        return out;
    };
    // Tested before the right and before assignTurn: saving an untouched header needs no edit
    // right and does not number a sheet that has no turn.
    if (changes().empty()) return {};
    if (!state.right("ab_edit_noskheh")) return {notPermittedText()};

    Transaction tx(db);
    assignTurn(db, h);
    rowversion::Edit e;
    e.row = {"noskhehha", "code_noskheh", h.code_noskheh, h.row_version};
    e.changes = changes();
    // The stamps set by startEdit win. The logged-in user and the present time fill in where the
    // header has none.
    e.stamps = {{"code_user_edit", h.code_user_edit ? QVariant(h.code_user_edit) : QVariant(state.Program_Code_User)},
                {"edit_time", h.edit_time.isValid() ? h.edit_time : Clock::now()}};
    // Each changed column is listed with its old and new value, so an age corrected from 30 to 31
    // reads "sen=[30 > 31]". It reads e.changes when called, so the changes must be in place by
    // then.
    e.audit = [&] {
        QStringList details;
        for (const rowversion::Change& c : e.changes)
            details << c.column + "=[" + rowversion::comparable(h.asRead.value(c.column)) + " > " +
                           rowversion::comparable(c.value) + "]";
        Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, date::dateTimeText(Clock::now()),
                                 auditText(h, false), audit::Edit, details.join(','), audit::Laboratory, 0);
    };
    // The version check comes first, so a stale header throws before the lines are touched. The
    // totals come last, after the lines have taken the new patient and date, and all of it stands
    // or falls with the one commit.
    rowversion::update(db, e);
    carryToLines(db, h);
    computeTotals(db, state, h.code_noskheh);
    tx.commit();
    h = *loadOrder(db, h.code_noskheh);
    return {};
}

// Call it before saveHeader on a loaded order: the header still carries the stamps of its last
// edit, and the save would write those again instead of the present user and time.
bool startEdit(const AppState& state, OrderHeader& h) {
    if (!state.right("ab_edit_noskheh")) return false;
    h.code_user_edit = state.Program_Code_User;
    h.edit_time = Clock::now();
    return true;
}

QString deleteOrder(Database& db, const AppState& state, const OrderHeader& shown, const std::vector<OrderLine>& lines) {
    if (!state.right("ab_del_noskheh")) return notPermittedText();
    Transaction tx(db);
    // The key the line saves take: a line being saved at another workstation is in, or waits.
    dialect::lockKey(db, "laborder:" + QString::number(shown.code_noskheh));
    const rowversion::RowRef row{"noskhehha", "code_noskheh", shown.code_noskheh, shown.row_version};
    // Gives the stored version, or nothing when the header is gone. The comparison with the shown
    // version waits until after the turn check, so a sheet that is not the laboratory's gets that
    // answer even when it is also stale. The early returns leave the transaction uncommitted.
    const std::optional<qint64> now = rowversion::lock(db, row);
    if (!now) return orderMissingText();
    const Row r = db.first("SELECT code_nobat FROM noskhehha WHERE code_noskheh = ?", {shown.code_noskheh});
    // The desk's searches list every sheet; an insurance sheet's lines are reception's visits
    // and are not deleted from here.
    if (r.integer("code_nobat") <= 0) return notAnOrderText();
    if (*now != shown.row_version) throw StaleRowError(rowversion::staleMessage());
    // The lines as shown: one added, changed or removed elsewhere since refuses the delete.
    const Rows stored = db.rows("SELECT code_morajeh, row_version FROM morajeat WHERE code_noskheh = ? ORDER BY code_morajeh",
                                {shown.code_noskheh});
    // Pairs of line code and version. Shown (10,1), (11,2) against stored (10,1), (11,3) differ,
    // so a changed line stops the delete just as an added or missing one does. Unsaved lines, with
    // code 0, are left out. The stored list arrives sorted by code, so only the shown one needs
    // sorting.
    std::vector<std::pair<qint64, qint64>> seen, kept;
    for (const OrderLine& l : lines)
        if (l.code_morajeh != 0) seen.push_back({l.code_morajeh, l.row_version});
    for (const Row& l : stored) kept.push_back({l.integer("code_morajeh"), l.integer("row_version")});
    std::sort(seen.begin(), seen.end());
    if (seen != kept) throw StaleRowError(rowversion::staleMessage());
    // Written in the same transaction as the deletes, so there is no audit row without a deletion
    // and no deletion without its audit row.
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, date::dateTimeText(Clock::now()),
                             auditText(shown, true), audit::Delete,
                             "Code_Noskheh=[" + QString::number(shown.code_noskheh) + "],Shomare_Nobat=[" +
                                 shown.shomare_nobat + "],Tedad_Satr=[" + QString::number(kept.size()) + "]",
                             audit::Laboratory, shown.code_noskheh);
    db.exec("DELETE FROM natije_azmayeshat WHERE code_noskheh = ?", {shown.code_noskheh});
    // The order's payment line goes with it: the money is no longer taken for anything.
    const qint64 payer = reception::visit::removeSheetPayment(db, shown.code_noskheh);
    db.exec("DELETE FROM morajeat WHERE code_noskheh = ?", {shown.code_noskheh});
    db.exec("DELETE FROM noskhehha WHERE code_noskheh = ?", {shown.code_noskheh});
    // The payment line may belong to another patient than the header shows, so both are refreshed.
    // This comes after the deletes, so the balances no longer count the removed lines, and before
    // the commit, so they change together.
    for (qint64 p : {payer, shown.code_bimar})
        if (p > 0) reception::balance::linesChanged(db, p);
    tx.commit();
    return {};
}

// Unlike deleteOrder it takes only the code and compares no versions: whatever is stored under the
// order goes, including lines saved after the desk last read it.
QString abandonOrder(Database& db, const AppState& state, qint64 code_noskheh) {
    if (!state.right("ab_insert_noskheh")) return notPermittedText();
    Transaction tx(db);
    // The key the line saves take: a line being saved at another workstation is in, or waits.
    dialect::lockKey(db, "laborder:" + QString::number(code_noskheh));
    // Read after the key is taken, so the header and the line count below include a line save that
    // has just finished.
    const std::optional<OrderHeader> h = loadOrder(db, code_noskheh);
    if (!h) return {};
    if (h->code_nobat <= 0) return notAnOrderText();
    const qint64 lines = db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_noskheh = ?", {code_noskheh}).toLongLong();
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, date::dateTimeText(Clock::now()),
                             auditText(*h, true), audit::Delete,
                             "Code_Noskheh=[" + QString::number(code_noskheh) + "],Shomare_Nobat=[" + h->shomare_nobat +
                                 "],Tedad_Satr=[" + QString::number(lines) + "]",
                             audit::Laboratory, code_noskheh);
    db.exec("DELETE FROM natije_azmayeshat WHERE code_noskheh = ?", {code_noskheh});
    // The payment line written with its first test: no money is left taken for it.
    const qint64 payer = reception::visit::removeSheetPayment(db, code_noskheh);
    db.exec("DELETE FROM morajeat WHERE code_noskheh = ?", {code_noskheh});
    db.exec("DELETE FROM noskhehha WHERE code_noskheh = ?", {code_noskheh});
    for (qint64 p : {payer, h->code_bimar})
        if (p > 0) reception::balance::linesChanged(db, p);
    tx.commit();
    return {};
}

}  // namespace clinic::lab::orders
