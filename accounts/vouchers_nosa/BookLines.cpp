/*
 * Replaces a system's voucher lines with a list prepared beforehand, using the same column layout
 * as VoucherLines. writeOrRefuse() is the gate: it goes on to writeBook() only when nothing is
 * missing. writeBook() opens its own transaction, so the delete and all the inserts take effect
 * together.
 */
#include "accounts/vouchers_nosa/BookLines.h"
#include "core/db/Database.h"

#include <algorithm>

namespace clinic::books {

BookBuild writeBook(Database& db, int codeSystem, const QString& from, const QString& to,
                    const std::vector<BookLine>& lines) {
    BookBuild out;
    Transaction tx(db);
    // The name row is kept but not created here. With an empty list the old lines still go, and
    // the build counts as written with 0 lines.
    db.exec("DELETE FROM link_hesabdari WHERE code_system = ? AND radif > 0", {codeSystem});
    QStringList cols = {"code_system", "name_system", "from_tarikh", "to_tarikh", "shomare_sanad", "shobeh", "radif"};
    for (int i = 1; i <= 20; ++i) cols << QStringLiteral("f%1").arg(i);
    // Many rows per statement: a month of visit lines gives a voucher of ~100,000 lines, and
    // one round trip per line would keep a server build waiting. 30 rows stay within the
    // smallest bound-parameter limit of SQLite builds (999).
    constexpr size_t kRowsPerStatement = 30;
    const QString rowMarks = "(" + QStringList(cols.size(), "?").join(',') + ")";
    // With 27 columns, a full statement binds 810 values. A list of 65 lines goes out as 30, 30
    // and 5.
    for (size_t first = 0; first < lines.size(); first += kRowsPerStatement) {
        const size_t n = std::min(kRowsPerStatement, lines.size() - first);
        QVariantList v;
        for (size_t i = first; i < first + n; ++i) {
            const BookLine& l = lines[i];
            v << codeSystem << l.nameSystem << from << to << "shomare_sanad" << "shobeh" << l.radif;
            for (int f = 1; f <= 12; ++f) v << QStringLiteral("f%1").arg(f);
            v << l.description << l.kol << l.goroh << l.moein << l.tafzil << l.source << l.debit.toPlainText()
              << l.credit.toPlainText();
            out.debit += l.debit;
            out.credit += l.credit;
        }
        db.exec("INSERT INTO link_hesabdari (" + cols.join(',') + ") VALUES " +
                    QStringList(int(n), rowMarks).join(','), v);
    }
    tx.commit();
    out.written = true;
    out.lines = int(lines.size());
    return out;
}

BookBuild writeOrRefuse(Database& db, int codeSystem, const QString& from, const QString& to,
                        const QStringList& missing, const std::vector<BookLine>& lines) {
    // Anything missing returns before the delete, so the earlier lines stay in place.
    if (missing.isEmpty()) return writeBook(db, codeSystem, from, to, lines);
    BookBuild refused;
    refused.missing = missing;
    return refused;
}

// Sums the stored texts, so it needs no BookBuild at hand; both outputs are set to zero first.
void bookTotals(Database& db, int codeSystem, Money& debit, Money& credit) {
    debit = credit = Money();
    for (const Row& r : db.rows("SELECT f19, f20 FROM link_hesabdari WHERE code_system = ? AND radif > 0", {codeSystem})) {
        debit += Money::parse(r.text("f19").trimmed());
        credit += Money::parse(r.text("f20").trimmed());
    }
}

}  // namespace clinic::books
