#include "messaging/caller_id/CallerMatch.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "messaging/caller_id/PhoneKeys.h"

namespace clinic::messaging::callerid {

qint64 matchCaller(Database& db, const QString& number) {
    const QString digits = digitsOnly(number);
    if (digits.size() < MinimumDigits) return 0;
    // The caller's digits, last first: a phone that ends with them has a key that starts
    // with them, i.e. lies between them and them followed by nines.
    const QString reversed = phoneKey(digits.right(MatchDigits));
    const QString upTo = reversed.leftJustified(PhoneKeyWidth, QChar('9'));
    // A shorter phone of the patient ends the caller's number: its key is a beginning of it.
    QVariantList shorter;
    for (int n = MinimumDigits; n < reversed.size(); ++n) shorter << reversed.left(n);
    while (shorter.size() < MatchDigits - MinimumDigits) shorter << reversed;   // fixed statement shape

    QStringList arms;
    QVariantList v;
    for (const QString& k : phoneKeyColumns()) {
        arms << "SELECT code_bimar FROM bimaran WHERE " + k + " BETWEEN ? AND ?";
        v << reversed << upTo;
        arms << "SELECT code_bimar FROM bimaran WHERE " + k + " IN (?,?,?)";
        v += shorter;
    }
    const QString latest = "COALESCE((SELECT max(m.tarikh) FROM morajeat m WHERE m.code_bimar = b.code_bimar), '') DESC, ";
    return db.scalar("SELECT b.code_bimar FROM bimaran b WHERE b.code_bimar IN (" + arms.join(" UNION ") + ")"
                     " ORDER BY " + latest + "b.code_bimar DESC LIMIT 1", v, 0).toLongLong();
}

}  // namespace clinic::messaging::callerid
