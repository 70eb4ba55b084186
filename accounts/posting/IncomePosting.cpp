#include "accounts/posting/IncomePosting.h"
#include "accounts/ledger/Ledger.h"
#include "core/app/PostLogin.h"
#include "core/audit/AuditLog.h"
#include "core/date/DateText.h"
#include "core/time/Clock.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"

namespace clinic::accounts::income {

IncomeAccount incomeAccount(Database& db) {
    const Row r = db.first(
        "SELECT Code_Hesab_Daramad, Code_Tafzil_Daramad, Code_Babat_Daramad, Code_Babat_Item_Daramad FROM setting");
    IncomeAccount a;
    a.codeHesab = r.value("code_hesab_daramad").toLongLong();
    // An empty setting is an empty detail code, never NULL: older databases hold NULL there.
    a.codeTafzil = r.value("code_tafzil_daramad").toString().trimmed();
    if (a.codeTafzil.isNull()) a.codeTafzil = QStringLiteral("");
    a.codeBabat = r.value("code_babat_daramad").toLongLong();
    a.codeBabatItem = r.value("code_babat_item_daramad").toLongLong();
    return a;
}

Money dayIncome(Database& db, const QString& tarikh) {
    return money::unitsValue(db.scalar("SELECT " + money::unitsSum("r_bes") + " FROM morajeat WHERE tarikh=?", {tarikh}));
}

namespace {
// The day's income row: automatic, and not a warehouse document's row (those are automatic
// too). One per date and account; the detail code plays no part, so a NULL or changed
// detail code can neither let a second row in nor hide the first.
const char* kIncomeKind = "sabte_auto=1 AND code_fac=0";
const QString kAutomaticRowKey = QStringLiteral(" FROM hesab WHERE ") + kIncomeKind + " AND code_hesab=?";

bool isPosted(Database& db, const IncomeAccount& a, const QString& tarikh) {
    return !db.first("SELECT id" + kAutomaticRowKey + " AND tarikh=? LIMIT 1", {a.codeHesab, tarikh}).isEmpty();
}
}  // namespace

QStringList daysToPost(Database& db, const IncomeAccount& a, const QString& yesterday) {
    QStringList days;
    const QString latest =
        db.scalar("SELECT MAX(tarikh)" + kAutomaticRowKey + " AND tarikh<?", {a.codeHesab, yesterday})
            .toString();
    if (!latest.isEmpty()) {
        const Rows missed = db.rows(
            "SELECT tarikh FROM morajeat WHERE tarikh>? AND tarikh<? GROUP BY tarikh HAVING " + money::unitsSum("r_bes") +
                " > 0 ORDER BY tarikh",
            {latest, yesterday});
        for (const Row& r : missed) days << r.text("tarikh");
    }
    days << yesterday;
    return days;
}

std::optional<Money> postDay(Database& db, const AppState& state, const IncomeAccount& a, const QString& tarikh) {
    try {
        // The day is locked before the test, so a second login waits and then finds the row
        // (SQLite: BEGIN IMMEDIATE; PostgreSQL: a lock on the date). The unique index stays
        // behind it for any writer that skips the lock.
        Transaction tx(db);
        dialect::lockKey(db, QStringLiteral("income-posting:") + tarikh);
        const Money amount = dayIncome(db, tarikh);
        if (amount <= Money() || isPosted(db, a, tarikh)) return std::nullopt;
        LedgerRow row;
        row.tarikh = tarikh;
        row.bes = amount;
        row.codeHesab = a.codeHesab;
        row.codePay = 1;
        row.codeTafzil = a.codeTafzil;
        row.codeBabat = a.codeBabat;
        row.codeBabatItem = a.codeBabatItem;
        row.codeUserInsert = state.Program_Code_User;
        row.sharh = descriptionOf(tarikh);
        row.sabteAuto = true;
        appendLedgerRow(db, state, row);
        tx.commit();
        return amount;
    } catch (const DbError& e) {
        if (!isUniqueViolation(e)) throw;
        return std::nullopt;   // another workstation posted the day first
    }
}

QString descriptionOf(const QString& tarikh) { return QStringLiteral(" در آمد پذيرش ") + tarikh; }

QString postedText(const QString& tarikh, const Money& amount) {
    return QStringLiteral("  ثبت سند مالي بابت دريافتي  در تاريخ   ") + tarikh + QStringLiteral("   به مبلغ  ") +
           amount.toPlainText() + QStringLiteral("  انجام شد ");
}

int postIncome(Database& db, const AppState& state, const QString& yesterday) {
    const IncomeAccount a = incomeAccount(db);
    int posted = 0;
    for (const QString& day : daysToPost(db, a, yesterday)) {
        if (const auto amount = postDay(db, state, a, day)) {
            ++posted;
            notice::show(postedText(day, *amount));
        }
    }
    return posted;
}

void registerIncomePosting() {
    modules::setHook(IncomePostingHook, [](AppState& state, const QVariantList& args) -> QVariant {
        // The second argument (the user) is the logged-in user the row carries anyway.
        if (!state.db || args.isEmpty()) return 0;
        return postIncome(*state.db, state, args.first().toString());
    });
}

void automaticRowIndex(Database& db) {
    // The first form of the guard keyed the detail code too, which a NULL detail code slipped
    // past (NULLs never clash in a unique index).
    db.exec("DROP INDEX IF EXISTS ux_hesab_auto_income");
    // Two logins at once could post a day twice before the guard: the later row of such a
    // pair stays in the ledger as an ordinary row, so the index can be built and no amount
    // is lost.
    db.exec(QStringLiteral("UPDATE hesab SET sabte_auto=0 WHERE ") + kIncomeKind +
            " AND EXISTS (SELECT 1 FROM hesab o WHERE o.sabte_auto=1 AND o.code_fac=0"
            " AND o.tarikh=hesab.tarikh AND o.code_hesab=hesab.code_hesab AND o.id<hesab.id)");
    // A partial index: only income rows are kept to one per date and account; hand-made and
    // warehouse rows of the same key stay free. Both engines accept this form.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_hesab_income_day ON hesab (tarikh, code_hesab) WHERE ") +
            kIncomeKind);
}

void removeRepeatedIncome(Database& db) {
    // Older versions could post one day's income again at each login before the once-per-day
    // guard; building the guard kept the extra rows as ordinary credits, so the income
    // account showed the day two or three times. Such a row is the program's own: the same
    // date, account, detail code, heading, payment kind, description and credit as the day's
    // automatic row, no debit. A person never wrote it, so it goes; one that was put into a
    // voucher since (a voucher number) stays and gets its reversing debit instead. Each step
    // is written to the audit log.
    const QString same =
        "d.sabte_auto=0 AND d.code_fac=0 AND d.id<>a.id AND d.tarikh=a.tarikh AND d.code_hesab=a.code_hesab"
        " AND COALESCE(d.code_tafzil,'')=COALESCE(a.code_tafzil,'') AND COALESCE(d.bed,0)=0 AND d.bes=a.bes"
        " AND COALESCE(d.sharh,'')=COALESCE(a.sharh,'') AND COALESCE(d.code_pay,0)=COALESCE(a.code_pay,0)"
        " AND COALESCE(d.code_babat,0)=COALESCE(a.code_babat,0)"
        " AND COALESCE(d.code_babat_item,0)=COALESCE(a.code_babat_item,0)";
    const Rows repeated = db.rows(
        "SELECT d.id, d.tarikh, d.code_hesab, d.code_tafzil, d.bes, d.sharh, d.code_pay, d.code_babat, d.code_babat_item,"
        " d.shomare_sanad FROM hesab d JOIN hesab a ON a.sabte_auto=1 AND a.code_fac=0 AND " + same +
        " ORDER BY d.tarikh, d.id");
    if (repeated.empty()) return;
    Transaction tx(db);   // the rows and their audit rows together
    const QString today = date::today();
    const QString now = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    for (const Row& r : repeated) {
        const qint64 id = r.integer("id");
        const QString tarikh = r.text("tarikh");
        const Money amount = Money::fromVariant(r.value("bes"));
        const QString what = QStringLiteral(" درآمد پذيرش ثبت شده تکراري تاريخ ") + tarikh + QStringLiteral(" حساب ") +
                             QString::number(r.integer("code_hesab")) + QStringLiteral(" مبلغ ") + amount.toPlainText();
        if (r.integer("shomare_sanad") == 0) {
            db.exec("DELETE FROM hesab WHERE id=?", {id});
            Add_Record_List_Del_Edit(db, today, 0, now, QStringLiteral("حذف") + what, audit::Delete,
                                     QStringLiteral("ارتقای برنامه: رديف ") + QString::number(id) +
                                         QStringLiteral(" از ثبت خودکار تکراري نسخه قبل حذف شد"),
                                     audit::Accounting, id);
            continue;
        }
        // Reversed once only: a later upgrade finds the reversing row and leaves the pair be.
        const QString reversalText = QStringLiteral("برگشت رديف ") + QString::number(id) + QStringLiteral(" تکراري");
        if (db.scalar("SELECT COUNT(*) FROM hesab WHERE tarikh=? AND code_hesab=? AND bes=0 AND bed=? AND sharh LIKE ?",
                      {tarikh, r.integer("code_hesab"), amount.toVariant(), reversalText + "%"})
                .toLongLong() > 0)
            continue;
        const qint64 reversal = db.insertReturningId(
            "INSERT INTO hesab (tarikh, code_hesab, code_tafzil, bed, bes, sharh, code_pay, code_babat, code_babat_item,"
            " shomare_sanad, code_fac, sabte_auto, adam_namayesh_dar_tafkik_be_hesab, insert_time)"
            " VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, ?)",
            {tarikh, r.integer("code_hesab"), r.text("code_tafzil"), amount.toVariant(),
             reversalText + r.text("sharh").left(200),
             r.integer("code_pay"), r.integer("code_babat"), r.integer("code_babat_item"), Clock::now()},
            "id");
        Add_Record_List_Del_Edit(db, today, 0, now, QStringLiteral("برگشت") + what, audit::Edit,
                                 QStringLiteral("ارتقای برنامه: رديف ") + QString::number(id) +
                                     QStringLiteral(" در سند ") + QString::number(r.integer("shomare_sanad")) +
                                     QStringLiteral(" است؛ رديف برگشت ") + QString::number(reversal) +
                                     QStringLiteral(" نوشته شد"),
                                 audit::Accounting, 0);
    }
    tx.commit();
}

}  // namespace clinic::accounts::income
