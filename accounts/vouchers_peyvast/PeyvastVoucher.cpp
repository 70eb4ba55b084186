/*
 * Builds the Peyvast voucher in four runs of lines: payment kinds, bank deposits, insurer shares
 * per visit and income per visit. The first two come from grouped sums, the last two from one list
 * of visits held in memory. Texts and accounts are cached per code, because the same few codes
 * recur over many visits. AccountLookup gathers what is missing through all four runs, and
 * writeOrRefuse settles the result at the end.
 */
#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "accounts/vouchers/AccountLookup.h"
#include "accounts/vouchers/PaymentExclusion.h"
#include "accounts/vouchers_nosa/BookAmounts.h"
#include "accounts/vouchers_nosa/PackageBooks.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"

#include <QHash>
#include <QSet>

namespace clinic::accounts::books {

using accounts::vouchers::VoucherLine;

accounts::vouchers::VoucherResult buildPeyvast(Database& db, AppState& state, const QString& from, const QString& to) {
    const accounts::vouchers::PaymentExclusion excluded = accounts::vouchers::readPaymentExclusion(db);
    if (!excluded.ok()) return {excluded.refusal};
    accounts::vouchers::AccountLookup lookup(db);
    std::vector<VoucherLine> lines;
    // Shared by the payment, insurer and income lines: with two payment lines, the insurer lines
    // start at 3 however many bank lines stand between.
    int radif = 0;
    const QString day = " " + from;
    // Reads one detail code of a source row, from code_tafzil unless another column is named.
    auto detail = [&](const QString& table, const QString& keyColumn, const QVariant& key,
                      const QString& column = QStringLiteral("code_tafzil")) {
        return lookup.text(table, keyColumn, key, column, true);
    };

    // Card payments (kind 3) reach the books through the bank lines below.
    for (const Row& r : db.rows("SELECT code_pay, SUM(r_bes) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?"
                                " AND code_pay > 0 AND code_pay <> 3" + excluded.condition() +
                                    " GROUP BY code_pay ORDER BY code_pay",
                                QVariantList{from, to} + excluded.params())) {
        // The sum is cut before the test, so a group of less than one whole unit gives no line.
        const Money sum = wholeDown(Money::fromVariant(r.value("s")));
        if (sum <= Money()) continue;
        const qint64 code = r.integer("code_pay");
        VoucherLine l;
        l.radif = ++radif;
        l.nameSystem = l.description = QStringLiteral("  کارکرد پرداخت  ") + lookup.payName(code) + day;
        l.kol = detail("pay", "code_pay", code);
        l.source = QString::number(code);
        l.debit = sum;
        lines.push_back(l);
    }
    // Bank lines all keep radif 1: the running number counts the other lines only.
    for (const Row& r : db.rows("SELECT code_bank, SUM(mablagh) AS s FROM Variz_Be_Hesab_Banki"
                                " WHERE tarikh BETWEEN ? AND ? GROUP BY code_bank ORDER BY code_bank", {from, to})) {
        const Money sum = wholeDown(Money::fromVariant(r.value("s")));
        if (sum <= Money()) continue;
        const qint64 code = r.integer("code_bank");
        VoucherLine l;
        l.radif = 1;
        l.nameSystem = l.description = QStringLiteral("  کارکرد بانک ") + lookup.bankName(code) + day;
        l.kol = detail("bank", "code_bank", code);
        // Bank lines carry their account in kol alone, with the other three levels set to an
        // explicit 0.
        l.goroh = l.moein = l.tafzil = QStringLiteral("0");
        l.source = QString::number(code);
        l.debit = sum;
        lines.push_back(l);
    }

    // The insurers' lines and the income lines come from the same visit lines in the same
    // order: the month is read once and walked twice. A month holds a hundred thousand visit
    // lines over a few insurers, services and doctors: each one's texts are looked up once.
    const Rows visits = db.rows("SELECT code_bimeh, code_pezeshk, code_darman, r_bimeh, r_bimeh + r_bes AS kol FROM morajeat"
                                " WHERE tarikh BETWEEN ? AND ? AND (r_bimeh > 0 OR r_bimeh + r_bes > 0)"
                                " ORDER BY code_bimeh, code_bimar, code_darman, code_pezeshk",
                                {from, to});
    // Each visit gives at most one insurer line and one income line, hence twice the number of
    // visits.
    lines.reserve(lines.size() + 2 * visits.size());
    // The services' accounts are the catalogue's: all of the month's at once.
    QList<qint64> services;
    // Keeps each service code once, in order of first appearance, so the hook is not asked twice
    // for the same service.
    QSet<qint64> seen;
    for (const Row& r : visits)
        if (const qint64 code = r.integer("code_darman"); !seen.contains(code)) {
            seen.insert(code);
            services << code;
        }
    // The supply has to come before the first call of service() below, which reads the darmanha
    // accounts through the same lookup. Without visits the hook is not called.
    if (!services.isEmpty())
        lookup.supply("darmanha", "code_darman", "name_darman", services,
                      modules::callHook(modules::hooknames::ServiceAccounts, state, {QVariant::fromValue(services)})
                          .value<accounts::vouchers::AccountSourceRows>());
    // Runs make only for a key not yet in the map, and an empty result is remembered as well. The
    // returned reference points into the map, so it must be copied before the next insert into
    // that map; the line fields below do so at once.
    auto once = [](QHash<qint64, QString>& seen, qint64 key, const auto& make) -> const QString& {
        auto it = seen.find(key);
        if (it == seen.end()) it = seen.insert(key, make());
        return it.value();
    };
    QHash<qint64, QString> insurerText, insurerIncomeText, insurerAccount, insurerDetail, serviceAccount, doctorAccount;
    // service() and doctor() are shared by both walks, so the income lines reuse the codes already
    // found for the insurer lines.
    auto service = [&](qint64 code) -> const QString& {
        return once(serviceAccount, code, [&] { return detail("darmanha", "code_darman", code); });
    };
    auto doctor = [&](qint64 code) -> const QString& {
        return once(doctorAccount, code, [&] { return detail("pezeshkan", "code_pezeshk", code); });
    };
    for (const Row& r : visits) {
        // The query also returns visits paid wholly by the patient; they give no insurer line,
        // only an income line in the second walk.
        if (Money::fromVariant(r.value("r_bimeh")) <= Money()) continue;
        const qint64 insurer = r.integer("code_bimeh");
        VoucherLine l;
        l.radif = ++radif;
        l.nameSystem = l.description = once(insurerText, insurer, [&] {
            return QStringLiteral(" کارکرد بیمه ") + lookup.insurerName(insurer) + day;
        });
        // The insurer's account here comes from code_tafzil_bimaran, while the income lines use
        // the same insurer's code_tafzil; that is why the two have separate caches.
        l.kol = once(insurerAccount, insurer, [&] { return detail("bimeha", "code_bimeh", insurer, "code_tafzil_bimaran"); });
        l.goroh = QStringLiteral("0");
        l.moein = service(r.integer("code_darman"));
        l.tafzil = doctor(r.integer("code_pezeshk"));
        l.source = QString::number(insurer);
        l.debit = wholeDown(Money::fromVariant(r.value("r_bimeh")));
        lines.push_back(std::move(l));
    }
    // One income account serves all the income lines, so it is looked up once, ahead of the loop.
    const QString incomeAccount = lookup.centreIncome().kol;
    // A visit with an insurer share of 700 and a patient share of 300 gives a debit of 700 in the
    // walk above and a credit of 1,000 here. The other 300 is in the debit of its payment kind or,
    // for kind 3, is expected among the bank deposits.
    for (const Row& r : visits) {
        if (Money::fromVariant(r.value("kol")) <= Money()) continue;
        const qint64 insurer = r.integer("code_bimeh");
        VoucherLine l;
        l.radif = ++radif;
        l.nameSystem = l.description = once(insurerIncomeText, insurer, [&] {
            return QStringLiteral(" کارکرد بیمه و دریافتی  ") + lookup.insurerName(insurer) + day;
        });
        l.kol = incomeAccount;
        // The levels differ from the insurer lines: the doctor stands in goroh and the insurer in
        // tafzil here, while there goroh is 0 and the doctor is in tafzil. The service is in moein
        // in both.
        l.goroh = doctor(r.integer("code_pezeshk"));
        l.moein = service(r.integer("code_darman"));
        l.tafzil = once(insurerDetail, insurer, [&] { return detail("bimeha", "code_bimeh", insurer); });
        l.source = QString::number(insurer);
        l.credit = wholeDown(Money::fromVariant(r.value("kol")));
        lines.push_back(std::move(l));
    }
    return writeOrRefuse(db, kPeyvast, from, to, lookup, lines);
}

}  // namespace clinic::accounts::books
