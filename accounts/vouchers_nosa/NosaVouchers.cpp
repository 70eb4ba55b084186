#include "accounts/vouchers_nosa/NosaVouchers.h"
#include "accounts/vouchers_nosa/BookSources.h"
#include "core/db/Database.h"

namespace clinic::books {

namespace {

const QStringList kDoctorCash = {"code_kol", "code_goroh", "code_moein", "code_tafzil"};
const QStringList kDoctorInsurance = {"code_kol_2", "code_goroh_2", "code_moein_2", "code_tafzil_2"};
const QStringList kAccounts = kDoctorCash;

void setAccounts(BookLine& l, const QStringList& a) {
    l.kol = a.value(0);
    l.goroh = a.value(1);
    l.moein = a.value(2);
    l.tafzil = a.value(3);
}

}  // namespace

BookBuild buildNosaDoctorsWork(Database& db, const QString& from, const QString& to) {
    AccountSource src(db);
    std::vector<BookLine> lines;
    Money total;
    const QString dates = " " + from + rangeTail(from, to);
    const Rows doctors = db.rows(
        "SELECT code_pezeshk, SUM(r_bes) AS s_r_bes, SUM(r_bimeh) AS s_r_bimeh FROM morajeat"
        " WHERE tarikh BETWEEN ? AND ? GROUP BY code_pezeshk ORDER BY code_pezeshk",
        {from, to});
    for (const Row& d : doctors) {
        const QVariant code = d.value("code_pezeshk");
        const Money paid = Money::fromVariant(d.value("s_r_bes"));
        const Money insured = Money::fromVariant(d.value("s_r_bimeh"));
        if (paid.isZero() && insured.isZero()) continue;   // no share, whatever the percentages
        const QString name = src.text("pezeshkan", "code_pezeshk", code, "name_pezeshk");
        struct Side {
            Money sum;
            QString percentColumn, label, nameSystem;
            const QStringList* accounts;
        };
        const Side sides[] = {
            {paid, "darsad_naghd", QStringLiteral(" درصد نقد "), QStringLiteral(" نقد پزشکان "), &kDoctorCash},
            {insured, "darsad_bimeh", QStringLiteral(" درصد بیمه "), QStringLiteral("  بیمه پزشکان "), &kDoctorInsurance},
        };
        for (const Side& s : sides) {
            if (s.sum.isZero()) continue;
            const Money pct = src.number("pezeshkan", "code_pezeshk", code, s.percentColumn);
            const Money share = shareDown(s.sum, pct);
            if (share <= Money()) continue;
            BookLine l;
            l.nameSystem = s.nameSystem;
            l.description = QStringLiteral(" کارکرد ") + name + " " + pct.toPlainText() + s.label + dates;
            setAccounts(l, src.accounts("pezeshkan", "code_pezeshk", code, *s.accounts));
            l.source = code.toString();
            l.credit = hundredthDown(share);
            total += l.credit;
            lines.push_back(l);
        }
    }
    if (total > Money()) {
        BookLine l;
        l.nameSystem = QStringLiteral("  سرجمع کلیه پزشکان ");
        l.description = QStringLiteral(" سرجمع کارکرد پزشکان  ") + from + rangeTail(from, to);
        setAccounts(l, {src.setting("code_kol_pezeshkan"), src.setting("code_goroh_pezeshkan"),
                        src.setting("code_moein_pezeshkan"), src.setting("code_tafzil_pezeshkan")});
        l.debit = total;
        lines.push_back(l);
    }
    return writeOrRefuse(db, kNosaDoctorsWork, from, to, src.missing(), lines);
}

BookBuild buildNosaDailyIncome(Database& db, const QString& from, const QString& to) {
    QVariantList excludedParams;
    const QString excluded = payKindCondition(excludedPayKinds(db), excludedParams);
    AccountSource src(db);
    std::vector<BookLine> lines;
    Money undivided, total;
    auto debitLine = [&](const QString& description, const QString& table, const QString& keyColumn,
                         const QVariant& key, Money sum) {
        if (sum <= Money()) return;
        BookLine l;
        l.description = l.nameSystem = description;
        setAccounts(l, src.accounts(table, keyColumn, key, kAccounts));
        l.source = key.toString();
        l.debit = hundredthDown(sum);
        undivided += sum;
        total += l.debit;
        lines.push_back(l);
    };
    const QString day = " " + from;
    for (const Row& r : db.rows("SELECT code_bimeh, SUM(r_bimeh) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?"
                                " GROUP BY code_bimeh ORDER BY code_bimeh", {from, to})) {
        const QVariant code = r.value("code_bimeh");
        debitLine(QStringLiteral(" کارکرد بیمه ") + src.text("bimeha", "code_bimeh", code, "name_bimeh") + day,
                  "bimeha", "code_bimeh", code, Money::fromVariant(r.value("s")));
    }
    for (const Row& r : db.rows("SELECT code_bank, SUM(mablagh) AS s FROM Variz_Be_Hesab_Banki"
                                " WHERE tarikh BETWEEN ? AND ? GROUP BY code_bank ORDER BY code_bank", {from, to})) {
        const QVariant code = r.value("code_bank");
        debitLine(QStringLiteral("  کارکرد بانک ") + src.text("bank", "code_bank", code, "name_bank") + day, "bank",
                  "code_bank", code, Money::fromVariant(r.value("s")));
    }
    // Card payments (kind 3) reach the books through the bank deposits above.
    for (const Row& r : db.rows("SELECT code_pay, SUM(r_bes) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?" + excluded +
                                    " GROUP BY code_pay ORDER BY code_pay",
                                QVariantList{from, to} + excludedParams)) {
        const QVariant code = r.value("code_pay");
        if (!code.isNull() && code.toLongLong() == 3) continue;
        debitLine(QStringLiteral("  کارکرد پرداخت  ") + src.text("pay", "code_pay", code, "name_pay") + day, "pay",
                  "code_pay", code, Money::fromVariant(r.value("s")));
    }
    if (undivided > Money()) {
        BookLine l;
        l.description = l.nameSystem = QStringLiteral("  درآمد مرکز   ") + from;
        setAccounts(l, {src.setting("code_kol_daramad"), src.setting("code_goroh_daramad"),
                        src.setting("code_moein_daramad"), src.setting("code_tafzil_daramad")});
        l.credit = total;
        lines.push_back(l);
    }
    return writeOrRefuse(db, kNosaDailyIncome, from, to, src.missing(), lines);
}

}  // namespace clinic::books
