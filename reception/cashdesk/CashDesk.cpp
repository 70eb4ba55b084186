/*
 * Records and removes the desk's payments as rows of morajeat, and reads the day's lists and the
 * patient balances that go with them. A payment passes paymentCheck before the cashier is asked,
 * and recordPayment then tests it again while holding the patient's row, so the first answer is
 * provisional. Recording and deleting both lock the patient before changing the line, then call
 * linesChanged, and commit last. keepPaymentOfDeleted is the exception: it writes one line and
 * leaves the transaction and the balance copies to its caller. The codeDarman read by loadSettings
 * is what marks a line as the desk's own.
 */
#include "reception/cashdesk/CashDesk.h"
#include "records/visit/ServiceLines.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/terminal/PaymentTerminal.h"
#include "reception/admission/VisitSave.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitLine.h"
#include "reception/visit/VisitStore.h"
#include "core/audit/AuditLog.h"
#include "core/date/DateText.h"
#include "core/db/RowVersion.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "core/time/Clock.h"
#include "records/lookup/RecordLookups.h"
#include <algorithm>

namespace clinic::reception::cashdesk {

// The amount goes in exactly as passed, so any digit grouping has to be done by the caller.
QString msg::confirm(const QString& amount, qint64 codeBimar) {
    return QStringLiteral(" آيا مبلغ  ") + amount + QStringLiteral("  از كد بيمار   ") + QString::number(codeBimar) +
           QStringLiteral("  دريافت گردد ؟ ");
}

// Stored as the kept line's sharh_darman, the one column keepPaymentOfDeleted fills with the
// deleted line's number.
QString msg::keptPaymentText(qint64 deletedCode) {
    return QStringLiteral(" پرداخت قبض حذف شده  ") + QString::number(deletedCode);
}

QString msg::confirmDelete(qint64 codeMorajeh) {
    return QStringLiteral(" آیا قبض شماره  ") + QString::number(codeMorajeh) + QStringLiteral("  حذف شود ؟ ");
}

namespace {

// Trimming means that a missing name or family name leaves no stray space, and a patient the LEFT
// JOIN did not find gives an empty text.
QString fullName(const Row& r) {
    return (r.text("name") + ' ' + r.text("famil")).trimmed();
}

}  // namespace

std::optional<Money> readPaidAmount(const QString& typed, const QString& field) {
    const std::optional<Money> m = text::readMoney(typed, QStringLiteral("مبلغ"), field);
    // A fraction is found by comparing the amount with its rounded self: 1500 equals its rounding
    // and passes, 1500.5 does not and throws. An empty box has no value to test and goes back as
    // nullopt.
    if (m && m->rounded() != *m) throw InputError(msg::AmountNotWhole, field);
    return m;
}

DeskSettings loadSettings(Database& db) {
    DeskSettings s;
    const Row a = db.first("SELECT code_darman_daryaft_sandogh, Show_List_bedehi_sandogh, code_bakhsh_sandogh,"
                           " auto_save_takhfif_etebari, active_takhfif_etebari FROM settinga");
    s.codeDarman = a.integer("code_darman_daryaft_sandogh");
    s.codeBakhshSandogh = a.integer("code_bakhsh_sandogh");
    s.showList = a.flag("show_list_bedehi_sandogh");
    // Both flags must be set; the automatic saving switch has no effect while the credit discount
    // itself is inactive.
    s.autoCredit = a.flag("auto_save_takhfif_etebari") && a.flag("active_takhfif_etebari");
    s.prepayment = settingFlag(db, "settingb", "Enable_Pish_Pardakht");
    // The setting is kept as text. A missing value falls back on 1, but text that is not a number
    // turns into 0, because toLongLong reports no error here.
    s.codePay = settingText(db, "setting", "code_pay", "1").toLongLong();
    return s;
}

// The switches live in two tables, so one transaction keeps a failure on the second from leaving
// the first changed alone.
void storeSwitches(Database& db, bool showList, bool prepayment) {
    Transaction tx(db);
    setSetting(db, "settinga", "Show_List_bedehi_sandogh", showList ? 1 : 0);
    setSetting(db, "settingb", "Enable_Pish_Pardakht", prepayment ? 1 : 0);
    tx.commit();
}

std::optional<PatientRow> loadPatient(Database& db, qint64 codeBimar) {
    const Row r = db.first("SELECT code_bimar, name, famil, sh_bimeh, mobil, tel, tel2 FROM bimaran WHERE code_bimar=?",
                           {codeBimar});
    // No row means an unknown code. Without this test the caller would get a PatientRow with the
    // asked code and blank names.
    if (!r.has("code_bimar")) return std::nullopt;
    PatientRow p;
    p.code = codeBimar;
    p.name = r.text("name");
    p.famil = r.text("famil");
    p.sh_bimeh = r.text("sh_bimeh");
    p.mobil = r.text("mobil");
    p.tel = r.text("tel");
    p.tel2 = r.text("tel2");
    p.sums = accounts::patientSums(db, codeBimar);
    return p;
}

// A line with even a partial payment drops out, since r_bes must equal 0, and so does a line whose
// r_bes is NULL, which SQL does not count as 0. The LEFT JOINs keep a line whose patient,
// department or doctor row is missing; it is then listed with that name blank.
std::vector<PayableLine> payableLines(Database& db, const QString& tarikh) {
    std::vector<PayableLine> out;
    for (const Row& r : db.rows("SELECT m.code_morajeh, m.code_bimar, m.code_bakhsh, m.code_pezeshk, m.r_bed,"
                                " b.name, b.famil, k.name_bakhsh, p.name_pezeshk FROM morajeat m"
                                " LEFT JOIN bimaran b ON b.code_bimar=m.code_bimar"
                                " LEFT JOIN bakhshha k ON k.code_bakhsh=m.code_bakhsh"
                                " LEFT JOIN pezeshkan p ON p.code_pezeshk=m.code_pezeshk"
                                " WHERE m.tarikh=? AND m.r_bed > 0 AND m.r_bes=0 ORDER BY m.code_morajeh DESC",
                                {tarikh})) {
        PayableLine l;
        l.code_morajeh = r.integer("code_morajeh");
        l.code_bimar = r.integer("code_bimar");
        l.code_bakhsh = r.integer("code_bakhsh");
        l.code_pezeshk = r.integer("code_pezeshk");
        l.name_bimar = fullName(r);
        l.name_bakhsh = r.text("name_bakhsh");
        l.name_pezeshk = r.text("name_pezeshk");
        l.r_bed = Money::fromVariant(r["r_bed"]);
        out.push_back(l);
    }
    return out;
}

// The day is bound twice because the filter handed to balanceRows appears twice in the SQL it
// returns; the number of bound values must follow that fragment. The sums are grouped per patient
// before the names are joined. Lines of 500 owed and 200 paid leave 300 and list the patient,
// while a zero or negative result is removed by HAVING.
std::vector<Debtor> debtors(Database& db, const QString& tarikh) {
    std::vector<Debtor> out;
    for (const Row& r : db.rows("SELECT d.code_bimar, d.s_mandeh, b.name, b.famil FROM"
                                " (SELECT code_bimar, SUM(r_bed)-SUM(r_bes) AS s_mandeh FROM " +
                                    accounts::balanceRows(" AND m.tarikh=?") +
                                    " x GROUP BY code_bimar HAVING SUM(r_bed)-SUM(r_bes) > 0) d"
                                " LEFT JOIN bimaran b ON b.code_bimar=d.code_bimar ORDER BY d.code_bimar DESC",
                                {tarikh, tarikh})) {
        out.push_back({r.integer("code_bimar"), fullName(r), Money::fromVariant(r["s_mandeh"])});
    }
    return out;
}

DayReceipts receipts(Database& db, const QString& tarikh, qint64 codeDarman, qint64 codeSandogh) {
    DayReceipts d;
    for (const Row& r : db.rows("SELECT m.code_morajeh, m.code_bakhsh, m.code_pezeshk, m.code_pay, m.code_bimar, m.r_bes,"
                                " y.Name_Pay, b.name, b.famil FROM morajeat m"
                                " LEFT JOIN pay y ON y.Code_Pay=m.code_pay"
                                " LEFT JOIN bimaran b ON b.code_bimar=m.code_bimar"
                                " WHERE m.tarikh=? AND m.code_darman=? AND m.code_sandogh=?"
                                " ORDER BY m.code_morajeh DESC",
                                {tarikh, codeDarman, codeSandogh})) {
        Receipt x;
        x.code_morajeh = r.integer("code_morajeh");
        x.code_bakhsh = r.integer("code_bakhsh");
        x.code_pezeshk = r.integer("code_pezeshk");
        x.code_pay = r.integer("code_pay");
        x.code_bimar = r.integer("code_bimar");
        x.r_bes = Money::fromVariant(r["r_bes"]);
        x.name_pay = r.text("name_pay");
        x.name_bimar = fullName(r);
        // The total is built from the same rows that are listed, so the two cannot differ. Money
        // handed back lowers it: receipts of 500 and -200 give 300.
        d.total = d.total + x.r_bes;
        d.rows.push_back(x);
    }
    return d;
}

std::vector<accounts::GroupBalance> balancesBy(Database& db, qint64 codeBimar, accounts::BalanceGroup group) {
    std::vector<accounts::GroupBalance> all = accounts::patientBalanceBy(db, codeBimar, group);
    // Groups that are settled go, but negative ones stay, so a credit with one doctor remains
    // visible beside a debt with another.
    std::erase_if(all, [](const accounts::GroupBalance& g) { return g.sums.mandeh() == Money(); });
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return all;
}

// A negative amount needs both rights, because the test for adding lines comes first and applies
// to refunds too. Nothing is read from the database here.
QString paymentRefusal(const AppState& state, const Payment& p) {
    if (!state.right("AB_Insert_Darman")) return msg::NoRight;
    // A negative payment hands money back: the same right as refunding any receipt.
    if (p.amount < Money() && !state.right("ab_esterdad_paziresh_all")) return msg::NoRight;
    return {};
}

bool exceedsBalance(Database& db, const Payment& p) {
    // Paying the exact balance is allowed: with 300 owed, 300 passes and 301 exceeds.
    return p.amount > accounts::mandehBimar(db, p.code_bimar);
}

QString paymentCheck(Database& db, const AppState& state, const Payment& p, bool prepayment) {
    // Rights come first, so a user without them gets that answer and the balance is not queried.
    if (QString no = paymentRefusal(state, p); !no.isEmpty()) return no;
    if (!prepayment && exceedsBalance(db, p)) return msg::OverBalance;
    return {};
}

PaymentResult recordPayment(Database& db, const AppState& state, const DeskSettings& settings, const Payment& p) {
    PaymentResult out;
    out.refusal = paymentRefusal(state, p);
    // A missing patient or a zero amount also ends here, with an empty refusal. A caller must
    // therefore look at code_morajeh, not at the refusal alone, to know whether a line was
    // written.
    if (!out.refusal.isEmpty() || p.code_bimar <= 0 || p.amount == Money()) return out;
    Transaction tx(db);
    // The lock has to precede the balance test. Otherwise two desks could each see 300 owed, each
    // accept 300, and leave the patient 300 in credit with prepayment off.
    rowversion::lock(db, {"bimaran", "code_bimar", p.code_bimar, std::nullopt}, rowversion::LockMode::Write);
    // Again now that the patient is ours: a payment taken meanwhile at another desk counts.
    if (!settings.prepayment && exceedsBalance(db, p)) {
        out.refusal = msg::OverBalance;
        return out;
    }
    reception::visit::VisitLine l;
    l.set("code_morajeh", records::New_Code_Morajeh_Max(db));
    l.set("code_bimar", p.code_bimar);
    l.set("code_bimeh", 0);
    l.set("code_bakhsh", p.code_bakhsh);
    l.set("code_darman", settings.codeDarman);
    l.set("tedad_darman", 1);
    l.set("sharh_darman", msg::PaymentText);
    l.set("code_pezeshk", p.code_pezeshk);
    // Zeroing the money columns comes before r_bes is set; in the reverse order the loop could
    // wipe the payment.
    for (const QString& c : reception::visit::moneyColumns()) l.setMoney(c, Money());
    l.setMoney("r_bes", p.amount);
    // One clock reading serves both columns, so the time of payment and the time of entry agree on
    // a new line.
    const QDateTime now = Clock::now();
    l.set("sandogh_time", now);
    l.set("insert_time", now);
    l.set("code_sandogh", state.Program_Code_User);
    l.set("tarikh", state.Program_Tarikh);
    l.set("code_user_insert", state.Program_Code_User);
    l.set("code_shift", state.Program_Code_Shift);
    l.set("code_shobeh", state.Program_code_shobeh);
    l.set("code_pay", p.code_pay);
    for (const char* c : {"code_sabt_daem_darman", "esterdad", "Not_Finished", "cm_linke_sandogh"}) l.set(c, 0);
    reception::visit::insert(db, l);
    // Called after the insert and before the commit, so the balance copies take in the new line
    // and are saved or dropped together with it.
    reception::balance::linesChanged(db, p.code_bimar);
    accounts::terminal::linkPaymentLine(db, state, p.amount, l.code());
    tx.commit();
    // Set only after the commit, so a non-zero code tells the caller that the payment is stored.
    out.code_morajeh = l.code();
    return out;
}

qint64 keepPaymentOfDeleted(Database& db, qint64 codeDarman, const reception::visit::VisitLine& deleted) {
    // Refund lines are negative and stop here along with lines that took nothing; just a positive
    // amount is carried over.
    if (!(deleted.money("r_bes") > Money())) return 0;
    // A cash desk's payment line (also one that kept an earlier deleted line's payment) goes with
    // its payment; kept again, it would come back under a new number on every delete.
    if (records::visit::isCashDeskLine(deleted.integer("code_darman"), deleted.integer("code_noskheh"), codeDarman)) return 0;
    reception::visit::VisitLine l;
    l.set("code_morajeh", records::New_Code_Morajeh_Max(db));
    l.set("code_bimeh", 0);
    l.set("code_darman", codeDarman);
    l.set("tedad_darman", 1);
    l.set("sharh_darman", msg::keptPaymentText(deleted.code()));
    for (const QString& c : reception::visit::moneyColumns()) l.setMoney(c, Money());
    l.setMoney("r_bes", deleted.money("r_bes"));
    // Every column a day's, shift's, user's or kind's figure selects on comes from the
    // deleted line, so each of them keeps the amount where it was counted.
    for (const char* c : {"code_bimar", "bimar_sarpaei", "code_bakhsh", "code_pezeshk", "code_pay", "tarikh",
                          "code_mah", "code_shift", "code_shobeh", "code_user_insert", "code_sandogh", "insert_time",
                          "sandogh_time"})
        if (!deleted.isNull(c)) l.set(c, deleted.value(c));
    // A line that never passed the desk has no payment time, so its entry time stands in. Using
    // the present time would move an old payment to the moment of the deletion.
    if (deleted.isNull("sandogh_time")) l.set("sandogh_time", deleted.value("insert_time"));
    // The kept line starts as not permanent whatever the deleted line was, so deletePayment can
    // still remove it later.
    for (const char* c : {"code_sabt_daem_darman", "esterdad", "Not_Finished", "cm_linke_sandogh"}) l.set(c, 0);
    reception::visit::insert(db, l);
    return l.code();
}

int deletePayment(Database& db, const AppState& state, const DeskSettings& settings, qint64 codeMorajeh) {
    if (!state.right("ab_del_sandogh")) return 0;
    Transaction tx(db);
    // The line is read before the lock because it alone tells which patient to lock. A line of
    // another service is turned away here, and the DELETE repeats that condition.
    const auto read = reception::visit::load(db, codeMorajeh);
    if (!read || read->integer("code_darman") != settings.codeDarman) return 0;
    const qint64 patient = read->integer("code_bimar");
    rowversion::lock(db, {"bimaran", "code_bimar", patient, std::nullopt}, rowversion::LockMode::Write);
    // The condition stays in the statement: a line made permanent since it was read stays.
    const int n = db.execute("DELETE FROM morajeat WHERE (code_sabt_daem_darman < 1 OR code_sabt_daem_darman IS NULL)"
                             " AND code_morajeh=? AND code_darman=?",
                             {codeMorajeh, settings.codeDarman});
    // Nothing was removed, so the function leaves before the terminal link, the audit row or the
    // balance copies are touched.
    if (n == 0) return 0;
    accounts::terminal::unlinkPaymentLine(db, codeMorajeh);
    const QDateTime now = Clock::now();
    // The row is already gone at this point, so the amount and date in the audit text come from
    // the copy loaded earlier.
    Add_Record_List_Del_Edit(db, state.Program_Tarikh, state.Program_Code_User, date::dateTimeText(now),
                             QStringLiteral("حذف دریافت صندوق ") + QString::number(codeMorajeh) +
                                 QStringLiteral(" بیمار ") + QString::number(patient) + QStringLiteral(" مبلغ ") +
                                 read->money("r_bes").toPlainText() + QStringLiteral(" تاریخ ") + read->text("tarikh"),
                             audit::Delete, QStringLiteral("صندوق"), audit::Reception, codeMorajeh);
    reception::balance::linesChanged(db, patient);
    tx.commit();
    return n;
}

QString amountMask(int length) {
    if (length < 4 || length > 18) return {};
    QString digits(length, QChar('9'));
    // Commas go in from the right, so an insertion does not shift the positions still to come. For
    // length 7 they land at 4 and then 1, giving 9,999,999; for length 6 the loop stops at 0, so
    // no comma leads the text.
    for (int at = length - 3; at > 0; at -= 3) digits.insert(at, ',');
    return digits + ";0;";
}

QString amountHint(const QString& typed) {
    const int n = int(typed.size());
    // An empty mask doubles as the length test, which keeps the limits in one place: "150" comes
    // back as typed, "1234567" as "1,234,567".
    if (amountMask(n).isEmpty()) return typed;
    QString out = typed;
    for (int at = n - 3; at > 0; at -= 3) out.insert(at, ',');
    return out;
}

}  // namespace clinic::reception::cashdesk
