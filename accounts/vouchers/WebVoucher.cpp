#include "accounts/vouchers/WebVoucher.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/PaymentExclusion.h"
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Database.h"

namespace clinic::accounts::vouchers {

namespace {

// Card money comes in through the bank deposits, so its payment kind is left out where the
// deposits are written.
constexpr int kCardPayment = 3;

struct Rules {
    int codeSystem = 1;
    bool whole = true;        // amounts cut to whole numbers (toward zero)
    bool exclusion = true;    // the setting's payment kinds left out
    bool deposits = true;     // bank deposit lines, card payments skipped
    bool goods = true;        // warehouse document lines
};

class Builder {
public:
    Builder(Database& db, const Rules& rules, const QString& from, const QString& to)
        : m_db(db), m_rules(rules), m_from(from), m_to(to), m_acc(db), m_lines(db, rules.codeSystem, from, to) {}

    VoucherResult run(const PaymentExclusion& excluded) {
        m_excluded = excluded;
        doctors();
        insurers();
        if (m_rules.deposits) deposits();
        paymentKinds();
        if (m_income > Money()) {
            line(QStringLiteral("  درآمد مرکز   ") + m_from, m_acc.centreIncome(), "0", {}, m_income);
        }
        if (m_rules.goods && m_db.tableExists("Anbar_Hdr") && m_db.tableExists("anbar_itm")) {
            goodsDocuments(1);
            goodsDocuments(2);
        }
        VoucherResult r;
        r.refusal = m_acc.refusal();
        r.rowsWritten = m_lines.written();
        return r;
    }

private:
    Money amount(const QVariant& v) const {
        const Money m = Money::fromVariant(v);
        return m_rules.whole ? m.rounded(Rounding::Down) : m;
    }
    Money share(const QVariant& sum, const Money& pct) const {
        const Money s = Money::fromVariant(sum).percent(pct, Rounding::Down);
        return m_rules.whole ? s.rounded(Rounding::Down) : s;
    }
    QString range() const { return " WHERE tarikh BETWEEN ? AND ?"; }
    QVariantList rangeParams(const QVariantList& more = {}) const { return QVariantList{m_from, m_to} + more; }

    void line(const QString& description, const AccountCodes& a, const QString& source, Money debit, Money credit,
              const QString& group = {}) {
        if (debit <= Money() && credit <= Money()) return;
        m_lines.add({.nameSystem = group.isEmpty() ? description : group, .description = description, .kol = a.kol,
                     .goroh = a.goroh, .moein = a.moein, .tafzil = a.tafzil, .source = source, .debit = debit,
                     .credit = credit});
    }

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
            const Money cash = share(r.value("s_r_bes"), m_acc.cashPercent(code));
            const Money insurance = share(r.value("s_r_bimeh"), m_acc.insurancePercent(code));
            const QString key = QString::number(code);
            if (cash > Money())
                line(QStringLiteral(" کارکرد ") + m_acc.doctorLabel(code, true) + " " + m_from, m_acc.doctorCash(code),
                     key, {}, cash, QStringLiteral(" نقد پزشکان "));
            if (insurance > Money())
                line(QStringLiteral(" کارکرد ") + m_acc.doctorLabel(code, false) + " " + m_from,
                     m_acc.doctorInsurance(code), key, {}, insurance, QStringLiteral("  بیمه پزشکان "));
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
            if (a <= Money()) continue;
            const qint64 code = r.integer("code_bimeh");
            line(QStringLiteral(" کارکرد بیمه ") + m_acc.insurerName(code) + " " + m_from, m_acc.insurer(code),
                 QString::number(code), a, {});
            m_income += a;
        }
    }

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
        const Rows docs = m_db.rows("SELECT ID_Anbar_Hdr, Jam, Code_Tafzil FROM Anbar_Hdr WHERE Code_Noa_Anbar=? AND "
                                    "Tarikh BETWEEN ? AND ? ORDER BY ID_Anbar_Hdr",
                                    {kind, m_from, m_to});
        if (docs.empty()) return;
        const Rows items = m_db.rows(
            "SELECT i.ID_Anbar_Hdr, i.Code_Kala, i.Jam FROM anbar_itm i JOIN Anbar_Hdr h ON h.ID_Anbar_Hdr=i.ID_Anbar_Hdr "
            "WHERE h.Code_Noa_Anbar=? AND h.Tarikh BETWEEN ? AND ? ORDER BY i.ID_Anbar_Hdr, i.radif",
            {kind, m_from, m_to});
        size_t next = 0;
        for (const Row& doc : docs) {
            const qint64 id = doc.integer("ID_Anbar_Hdr");
            for (; next < items.size() && items[next].integer("ID_Anbar_Hdr") == id; ++next) {
                const Money a = amount(items[next].value("Jam"));
                if (a <= Money()) continue;
                const qint64 kala = items[next].integer("Code_Kala");
                const QString d = (incoming ? QStringLiteral("  ورود کالا    ") : QStringLiteral("  خروج کالا    ")) +
                                  m_acc.goodsName(kala) + " " + m_from;
                line(d, m_acc.goods(kala), QString::number(kala), incoming ? a : Money(), incoming ? Money() : a);
            }
            const Money a = amount(doc.value("Jam"));
            if (a <= Money()) continue;
            const QString tafzil = doc.text("Code_Tafzil").trimmed();
            const QString d = (incoming ? QStringLiteral("  طرف ورود کالا     ") : QStringLiteral("  طرف خروج کالا     ")) +
                              m_acc.partyName(tafzil) + " " + m_from;
            line(d, m_acc.party(tafzil), tafzil, incoming ? Money() : a, incoming ? a : Money());
        }
    }

    Database& m_db;
    Rules m_rules;
    QString m_from, m_to;
    AccountLookup m_acc;
    VoucherLines m_lines;
    PaymentExclusion m_excluded;
    Money m_income;
};

}  // namespace

VoucherResult buildWebVoucher(Database& db, AppState&, const QString& from, const QString& to) {
    const PaymentExclusion excluded = readPaymentExclusion(db);
    if (!excluded.ok()) return {.refusal = excluded.refusal};
    return Builder(db, Rules{}, from, to).run(excluded);
}

VoucherResult buildExactShareVoucher(Database& db, AppState&, const QString& from, const QString& to) {
    const Rules rules{.codeSystem = 2, .whole = false, .exclusion = false, .deposits = false, .goods = false};
    return Builder(db, rules, from, to).run({});
}

void registerWebVoucherTargets() {
    registerVoucherTarget(1, buildWebVoucher);
    registerVoucherTarget(2, buildExactShareVoucher);
}

}  // namespace clinic::accounts::vouchers
