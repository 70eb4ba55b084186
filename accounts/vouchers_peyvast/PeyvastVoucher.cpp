#include "accounts/vouchers_peyvast/PeyvastVoucher.h"
#include "accounts/vouchers_nosa/BookSources.h"
#include "core/db/Database.h"

namespace clinic::books {

BookBuild buildPeyvast(Database& db, const QString& from, const QString& to) {
    QVariantList excludedParams;
    const QString excluded = payKindCondition(excludedPayKinds(db), excludedParams);
    AccountSource src(db);
    std::vector<BookLine> lines;
    qint64 radif = 0;
    const QString day = " " + from;
    auto tafzil = [&](const QString& table, const QString& keyColumn, const QVariant& key,
                      const QString& column = QStringLiteral("code_tafzil")) {
        return src.accounts(table, keyColumn, key, {column}).value(0);
    };

    // Card payments (kind 3) reach the books through the bank lines below.
    for (const Row& r : db.rows("SELECT code_pay, SUM(r_bes) AS s FROM morajeat WHERE tarikh BETWEEN ? AND ?"
                                " AND code_pay > 0 AND code_pay <> 3" + excluded + " GROUP BY code_pay ORDER BY code_pay",
                                QVariantList{from, to} + excludedParams)) {
        const Money sum = wholeDown(Money::fromVariant(r.value("s")));
        if (sum <= Money()) continue;
        const QVariant code = r.value("code_pay");
        BookLine l;
        l.radif = ++radif;
        l.description = l.nameSystem =
            QStringLiteral("  کارکرد پرداخت  ") + src.text("pay", "code_pay", code, "name_pay") + day;
        l.kol = tafzil("pay", "code_pay", code);
        l.goroh = l.moein = l.tafzil = QString();
        l.source = code.toString();
        l.debit = sum;
        lines.push_back(l);
    }
    // Bank lines all keep radif 1: the running number counts the other lines only.
    for (const Row& r : db.rows("SELECT code_bank, SUM(mablagh) AS s FROM Variz_Be_Hesab_Banki"
                                " WHERE tarikh BETWEEN ? AND ? GROUP BY code_bank ORDER BY code_bank", {from, to})) {
        const Money sum = wholeDown(Money::fromVariant(r.value("s")));
        if (sum <= Money()) continue;
        const QVariant code = r.value("code_bank");
        BookLine l;
        l.radif = 1;
        l.description = l.nameSystem = QStringLiteral("  کارکرد بانک ") + src.text("bank", "code_bank", code, "name_bank") + day;
        l.kol = tafzil("bank", "code_bank", code);
        l.goroh = l.moein = l.tafzil = QStringLiteral("0");
        l.source = code.toString();
        l.debit = sum;
        lines.push_back(l);
    }

    const QString visitOrder = " ORDER BY code_bimeh, code_bimar, code_darman, code_pezeshk";
    for (const Row& r : db.rows("SELECT code_bimeh, code_pezeshk, code_darman, r_bimeh FROM morajeat"
                                " WHERE tarikh BETWEEN ? AND ? AND r_bimeh > 0" + visitOrder, {from, to})) {
        const QVariant insurer = r.value("code_bimeh");
        BookLine l;
        l.radif = ++radif;
        l.description = l.nameSystem =
            QStringLiteral(" کارکرد بیمه ") + src.text("bimeha", "code_bimeh", insurer, "name_bimeh") + day;
        l.kol = tafzil("bimeha", "code_bimeh", insurer, "code_tafzil_bimaran");
        l.goroh = QStringLiteral("0");
        l.moein = tafzil("darmanha", "code_darman", r.value("code_darman"));
        l.tafzil = tafzil("pezeshkan", "code_pezeshk", r.value("code_pezeshk"));
        l.source = insurer.toString();
        l.debit = wholeDown(Money::fromVariant(r.value("r_bimeh")));
        lines.push_back(l);
    }
    const QString income = src.setting("code_kol_daramad");
    for (const Row& r : db.rows("SELECT code_bimeh, code_pezeshk, code_darman, r_bimeh + r_bes AS kol FROM morajeat"
                                " WHERE tarikh BETWEEN ? AND ? AND r_bimeh + r_bes > 0" + visitOrder, {from, to})) {
        const QVariant insurer = r.value("code_bimeh");
        BookLine l;
        l.radif = ++radif;
        l.description = l.nameSystem = QStringLiteral(" کارکرد بیمه و دریافتی  ") +
                                       src.text("bimeha", "code_bimeh", insurer, "name_bimeh") + day;
        l.kol = income;
        l.goroh = tafzil("pezeshkan", "code_pezeshk", r.value("code_pezeshk"));
        l.moein = tafzil("darmanha", "code_darman", r.value("code_darman"));
        l.tafzil = tafzil("bimeha", "code_bimeh", insurer);
        l.source = insurer.toString();
        l.credit = wholeDown(Money::fromVariant(r.value("kol")));
        lines.push_back(l);
    }
    return writeOrRefuse(db, kPeyvast, from, to, src.missing(), lines);
}

}  // namespace clinic::books
