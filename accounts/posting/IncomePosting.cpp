#include "accounts/posting/IncomePosting.h"
#include "accounts/ledger/Ledger.h"
#include "core/app/PostLogin.h"
#include "core/db/CodeAllocator.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"

namespace clinic::income {

IncomeAccount incomeAccount(Database& db) {
    const Row r = db.first(
        "SELECT Code_Hesab_Daramad, Code_Tafzil_Daramad, Code_Babat_Daramad, Code_Babat_Item_Daramad FROM setting");
    IncomeAccount a;
    a.codeHesab = r.value("code_hesab_daramad").toLongLong();
    a.codeTafzil = r.value("code_tafzil_daramad").toString().trimmed();
    a.codeBabat = r.value("code_babat_daramad").toLongLong();
    a.codeBabatItem = r.value("code_babat_item_daramad").toLongLong();
    return a;
}

Money dayIncome(Database& db, const QString& tarikh) {
    return money::unitsValue(db.scalar("SELECT " + money::unitsSum("r_bes") + " FROM morajeat WHERE tarikh=?", {tarikh}));
}

namespace {
const char* kAutomaticRowKey = " FROM hesab WHERE sabte_auto=1 AND code_hesab=? AND code_tafzil=?";

bool isPosted(Database& db, const IncomeAccount& a, const QString& tarikh) {
    return !db.first(QStringLiteral("SELECT id") + kAutomaticRowKey + " AND tarikh=? LIMIT 1",
                    {a.codeHesab, a.codeTafzil, tarikh})
        .isEmpty();
}
}  // namespace

QStringList daysToPost(Database& db, const IncomeAccount& a, const QString& yesterday) {
    QStringList days;
    const QString latest =
        db.scalar(QStringLiteral("SELECT MAX(tarikh)") + kAutomaticRowKey + " AND tarikh<?", {a.codeHesab, a.codeTafzil, yesterday})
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
        // SQLite takes the write lock at the start (BEGIN IMMEDIATE), so a second login waits
        // and then finds the row; on PostgreSQL the unique index refuses the second row.
        Transaction tx(db);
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
    // Two logins at once could post a day twice before this index existed: the later row
    // of such a pair stays in the ledger as an ordinary row, so the index can be built and
    // no amount is lost.
    db.exec(
        "UPDATE hesab SET sabte_auto=0 WHERE sabte_auto=1 AND EXISTS (SELECT 1 FROM hesab o WHERE o.sabte_auto=1 "
        "AND o.tarikh=hesab.tarikh AND o.code_hesab=hesab.code_hesab AND o.code_tafzil=hesab.code_tafzil "
        "AND o.id<hesab.id)");
    // A partial index: only automatic rows are kept to one per date, account and detail
    // code; hand-made rows of the same key stay free. Both engines accept this form.
    db.exec(
        "CREATE UNIQUE INDEX IF NOT EXISTS ux_hesab_auto_income ON hesab (tarikh, code_hesab, code_tafzil) "
        "WHERE sabte_auto = 1");
}

}  // namespace clinic::income
