/*
 * Turns the sums of a date range into the lines of web vouchers 1 and 2, with one Builder whose
 * Rules switch the parts on and off. Doctors' shares are credited against one debited total;
 * insurers, deposits and payment kinds are debited and gathered in m_income, which is credited as
 * one line at the end. Goods documents carry both of their sides themselves. Accounts and names
 * come from AccountLookup, whose refusal is read after the lines are written, so a refused build
 * counts on the caller's transaction to undo them.
 */
#include "accounts/vouchers/WebVoucher.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/GoodsDocuments.h"
#include "accounts/vouchers/PaymentExclusion.h"
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

namespace clinic::accounts::vouchers {

namespace {

// Card money comes in through the bank deposits, so its payment kind is left out where the
// deposits are written.
constexpr int kCardPayment = 3;

// The defaults are the rules of target 1; buildExactShareVoucher() turns every switch off for
// target 2.
struct Rules {
    int codeSystem = 1;
    bool whole = true;        // amounts cut to whole numbers (toward zero)
    bool exclusion = true;    // the setting's payment kinds left out
    bool deposits = true;     // bank deposit lines, card payments skipped
    bool goods = true;        // warehouse document lines
};

class Builder {
public:
    // Constructing m_lines already deletes the system's earlier lines, so a Builder may only be
    // made inside the transaction and after the checks that can refuse early.
    Builder(Database& db, AppState& state, const Rules& rules, const QString& from, const QString& to)
        : m_db(db), m_state(state), m_rules(rules), m_from(from), m_to(to), m_acc(db),
          m_lines(db, rules.codeSystem, from, to) {}

    // The income line must follow insurers(), deposits() and paymentKinds(), since these fill
    // m_income. With 300 from insurers, 500 deposited and 200 in other payment kinds, it credits
    // 1000.
    VoucherResult run(const PaymentExclusion& excluded) {
        m_excluded = excluded;
        doctors();
        insurers();
        if (m_rules.deposits) deposits();
        paymentKinds();
        if (m_income > Money()) {
            line(QStringLiteral("  درآمد مرکز   ") + m_from, m_acc.centreIncome(), "0", {}, m_income);
        }
        // The warehouse answers with its documents; none while it is not built.
        if (m_rules.goods) {
            goodsDocuments(1);
            goodsDocuments(2);
        }
        VoucherResult r;
        // Asked for last, when every lookup the lines needed has been made. A refusal makes
        // buildVoucher() leave without a commit, and it also sets rowsWritten back to 0.
        r.refusal = m_acc.refusal();
        r.rowsWritten = m_lines.written();
        return r;
    }

private:
    Money amount(const QVariant& v) const { return amount(Money::fromVariant(v)); }
    // With whole set, 1999.9 becomes 1999; otherwise the amount passes through unchanged.
    Money amount(const Money& m) const { return m_rules.whole ? m.rounded(Rounding::Down) : m; }
    // The percentage is taken before the cut to a whole amount: 30 percent of 1255 is 376.5,
    // written as 376 for target 1 and as 376.5 for target 2.
    Money share(const QVariant& sum, const Money& pct) const {
        const Money s = Money::fromVariant(sum).percent(pct, Rounding::Down);
        return m_rules.whole ? s.rounded(Rounding::Down) : s;
    }
    QString range() const { return " WHERE tarikh BETWEEN ? AND ?"; }
    QVariantList rangeParams(const QVariantList& more = {}) const { return QVariantList{m_from, m_to} + more; }

    // The one way lines reach the table. A line with neither side above zero is dropped, so a zero
    // sum leaves no row. An empty group puts the description into name_system too, and radif keeps
    // its default of 1, so the order of the calls decides the order of the rows.
    void line(const QString& description, const AccountCodes& a, const QString& source, Money debit, Money credit,
              const QString& group = {}) {
        if (debit <= Money() && credit <= Money()) return;
        m_lines.add({.nameSystem = group.isEmpty() ? description : group, .description = description, .kol = a.kol,
                     .goroh = a.goroh, .moein = a.moein, .tafzil = a.tafzil, .source = source, .debit = debit,
                     .credit = credit});
    }

    // One query sums each doctor's r_bes and r_bimeh over the range. The exclusion text is joined
    // straight after the BETWEEN, and its parameters follow from and to, so the two must stay in
    // the same order.
    void doctors() {
        const QString exclusion = m_rules.exclusion ? m_excluded.condition() : QString();
        const Rows rows = m_db.rows("SELECT code_pezeshk, sum(r_bes) AS s_r_bes, sum(r_bimeh) AS s_r_bimeh FROM morajeat" +
                                        range() + exclusion + " GROUP BY code_pezeshk ORDER BY code_pezeshk",
                                    rangeParams(m_rules.exclusion ? m_excluded.params() : QVariantList{}));
        Money total;
        for (const Row& r : rows) {
            const qint64 code = r.integer("code_pezeshk");
            // Lines without a doctor (payments taken at the cash desk) have no share to pay;
            // they still count in the payment-kind lines.
            if (code <= 0) continue;
            // The share is cut once per doctor, on the sum and not on each visit. Three visits of
            // 33.5 at 50 percent give 50.25, cut to 50; cutting each visit's 16.75 first would
            // give 48.
            const Money cash = share(r.value("s_r_bes"), m_acc.cashPercent(code));
            const Money insurance = share(r.value("s_r_bimeh"), m_acc.insurancePercent(code));
            const QString key = QString::number(code);
            if (cash > Money())
                line(QStringLiteral(" کارکرد ") + m_acc.doctorLabel(code, true) + " " + m_from, m_acc.doctorCash(code),
                     key, {}, cash, QStringLiteral(" نقد پزشکان "));
            if (insurance > Money())
                line(QStringLiteral(" کارکرد ") + m_acc.doctorLabel(code, false) + " " + m_from,
                     m_acc.doctorInsurance(code), key, {}, insurance, QStringLiteral("  بیمه پزشکان "));
            // The total adds the shares after their cut, so 376 cash and 120 insurance credited to
            // a doctor bring 496 to the debited total line. Summing uncut shares could leave the
            // two sides apart.
            total += cash + insurance;
        }
        if (total > Money())
            line(QStringLiteral(" سرجمع کارکرد پزشکان  ") + m_from, m_acc.doctorsTotal(), "0", total, {},
                 QStringLiteral("  سرجمع کلیه پزشکان "));
    }

    void insurers() {
        const QString exclusion = m_rules.exclusion ? m_excluded.condition() : QString();
        for (const Row& r : m_db.rows("SELECT code_bimeh, sum(r_bimeh) AS s_r_bimeh FROM morajeat" + range() + exclusion +
                                          " GROUP BY code_bimeh ORDER BY code_bimeh",
                                      rangeParams(m_rules.exclusion ? m_excluded.params() : QVariantList{}))) {
            const Money a = amount(r.value("s_r_bimeh"));
            // Skipped before the name and account lookups, which are made only for sums that give
            // a line.
            if (a <= Money()) continue;
            const qint64 code = r.integer("code_bimeh");
            line(QStringLiteral(" کارکرد بیمه ") + m_acc.insurerName(code) + " " + m_from, m_acc.insurer(code),
                 QString::number(code), a, {});
            // Adds the same cut amount that was debited, so the income credit matches the debit
            // lines.
            m_income += a;
        }
    }

    // Deposits are grouped by bank and filtered by date alone; the payment-kind exclusion does not
    // apply to this table.
    void deposits() {
        for (const Row& r : m_db.rows("SELECT code_bank, sum(mablagh) AS s_mablagh FROM Variz_Be_Hesab_Banki" + range() +
                                          " GROUP BY code_bank ORDER BY code_bank",
                                      rangeParams())) {
            const Money a = amount(r.value("s_mablagh"));
            if (a <= Money()) continue;
            const qint64 code = r.integer("code_bank");
            line(QStringLiteral("  کارکرد پوز یا واریز   ") + m_acc.bankName(code) + " " + m_from, m_acc.bank(code),
                 QString::number(code), a, {});
            m_income += a;
        }
    }

    void paymentKinds() {
        const QString exclusion = m_rules.exclusion ? m_excluded.condition() : QString();
        for (const Row& r : m_db.rows("SELECT code_pay, sum(r_bes) AS s_r_bes FROM morajeat" + range() + exclusion +
                                          " GROUP BY code_pay ORDER BY code_pay",
                                      rangeParams(m_rules.exclusion ? m_excluded.params() : QVariantList{}))) {
            const qint64 code = r.integer("code_pay");
            // Card money already stands in the deposit lines. Counting 500 of it here as well
            // would debit it twice and raise the income by another 500. Without deposits, as in
            // target 2, the card kind keeps its own line.
            if (m_rules.deposits && code == kCardPayment) continue;
            const Money a = amount(r.value("s_r_bes"));
            if (a <= Money()) continue;
            line(QStringLiteral(" کارکرد ") + m_acc.payName(code) + " " + m_from, m_acc.payKind(code),
                 QString::number(code), a, {});
            m_income += a;
        }
    }

    // Incoming documents (kind 1): goods debited, the supplier credited; outgoing (kind 2)
    // the other way round.
    void goodsDocuments(int kind) {
        const bool incoming = kind == 1;
        // A hook result that holds no GoodsDocuments turns into an empty list, and the loops below
        // then write nothing.
        const auto docs = modules::callHook(modules::hooknames::GoodsDocumentsBetween, m_state, {kind, m_from, m_to})
                              .value<GoodsDocuments>();
        // The goods' names and accounts, the warehouse's too, for all the lines at once.
        QList<qint64> goods;
        // Each goods code is gathered once, however many lines name it, so that the accounts are
        // asked for in one hook call instead of one per line.
        for (const GoodsDocument& doc : docs)
            for (const GoodsDocumentLine& item : doc.lines)
                if (!goods.contains(item.goods)) goods << item.goods;
        // Must come before the loop below, which asks m_acc for the names and accounts supplied
        // here.
        if (!goods.isEmpty())
            m_acc.supply("kala", "code_kala", "name_kala", goods,
                         modules::callHook(modules::hooknames::GoodsAccounts, m_state, {QVariant::fromValue(goods)})
                             .value<AccountSourceRows>());
        for (const GoodsDocument& doc : docs) {
            for (const GoodsDocumentLine& item : doc.lines) {
                const Money a = amount(item.jam);
                if (a <= Money()) continue;
                const qint64 kala = item.goods;
                const QString d = (incoming ? QStringLiteral("  ورود کالا    ") : QStringLiteral("  خروج کالا    ")) +
                                  m_acc.goodsName(kala) + " " + m_from;
                // An incoming document with one item of 500 debits the goods 500 here, and its
                // party line below credits 500. These amounts stay out of m_income.
                line(d, m_acc.goods(kala), QString::number(kala), incoming ? a : Money(), incoming ? Money() : a);
            }
            const Money a = amount(doc.jam);
            if (a <= Money()) continue;
            // The trimmed party text serves both as the key for the party's name and account and
            // as the line's source in f18.
            const QString tafzil = doc.party.trimmed();
            const QString d = (incoming ? QStringLiteral("  طرف ورود کالا     ") : QStringLiteral("  طرف خروج کالا     ")) +
                              m_acc.partyName(tafzil) + " " + m_from;
            line(d, m_acc.party(tafzil), tafzil, incoming ? Money() : a, incoming ? a : Money());
        }
    }

    Database& m_db;
    AppState& m_state;
    Rules m_rules;
    QString m_from, m_to;
    AccountLookup m_acc;
    VoucherLines m_lines;
    PaymentExclusion m_excluded;
    // Sum of the insurer, deposit and payment-kind debits; run() credits it in one line.
    Money m_income;
};

}  // namespace

VoucherResult buildWebVoucher(Database& db, AppState& state, const QString& from, const QString& to) {
    const PaymentExclusion excluded = readPaymentExclusion(db);
    // Refused before a Builder exists, so nothing has been deleted or written yet.
    if (!excluded.ok()) return {.refusal = excluded.refusal};
    return Builder(db, state, Rules{}, from, to).run(excluded);
}

VoucherResult buildExactShareVoucher(Database& db, AppState& state, const QString& from, const QString& to) {
    const Rules rules{.codeSystem = 2, .whole = false, .exclusion = false, .deposits = false, .goods = false};
    // An empty exclusion will do, because the queries do not consult it while rules.exclusion is
    // false.
    return Builder(db, state, rules, from, to).run({});
}

// Has to run before a confirm, since buildVoucher() refuses a code that has no builder.
// Registering a code again replaces its builder.
void registerWebVoucherTargets() {
    registerVoucherTarget(1, buildWebVoucher);
    registerVoucherTarget(2, buildExactShareVoucher);
}

}  // namespace clinic::accounts::vouchers
