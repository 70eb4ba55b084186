/*
 * Keeps the reversed-digit phone keys on bimaran in step with the three phone columns. phoneKey
 * makes a key, and keyValue turns an empty one into null for storage. One patient is updated
 * directly, while the full rebuild collects all keys in a temporary table and then copies them
 * over with a single UPDATE, within one transaction.
 */
#include "messaging/caller_id/PhoneKeys.h"
#include "core/db/Database.h"
#include "core/text/Digits.h"
#include "records/patient/PatientColumns.h"

#include <algorithm>
#include <optional>

namespace clinic::messaging::callerid {

// Position pairs each key with its phone, so this order and that of phoneColumns must change
// together.
const QStringList& phoneKeyColumns() {
    static const QStringList c = {records::patient::PhoneKeyColumns[0], records::patient::PhoneKeyColumns[1],
                                  records::patient::PhoneKeyColumns[2]};
    return c;
}

const QStringList& phoneColumns() {
    static const QStringList c = {"tel", "Tel2", "Mobil"};
    return c;
}

// Reversing before cutting keeps the end of a long number. "021-88765432" becomes 23456788120, and
// a caller showing 88765432 becomes 23456788, a beginning of that key.
QString phoneKey(const QString& phone) {
    QString d = digitsOnly(phone);
    std::reverse(d.begin(), d.end());
    return d.left(PhoneKeyWidth);
}

namespace {
// A phone without digits is stored as null, which no range or list comparison matches.
QVariant keyValue(const QString& phone) {
    const QString k = phoneKey(phone);
    return k.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(k);
}
}  // namespace

// Reads the phones back from the row, so it has to run after they were written.
void writePatientPhoneKeys(Database& db, qint64 code_bimar) {
    const Row r = db.first("SELECT tel, Tel2, Mobil FROM bimaran WHERE code_bimar = ?", {code_bimar});
    db.exec("UPDATE bimaran SET tel_key = ?, tel2_key = ?, mobil_key = ? WHERE code_bimar = ?",
            {keyValue(r.text("tel")), keyValue(r.text("Tel2")), keyValue(r.text("Mobil")), code_bimar});
}

int rebuildPatientPhoneKeys(Database& db) {
    // Read a page at a time and write many rows per statement: a million patients are a
    // few thousand statements, not a million, and never all in memory at once.
    constexpr int page = 5000;
    // Each row binds four values, so a full batch binds 800, below the 999 that older SQLite
    // builds accept in one statement.
    constexpr int batch = 200;
    Transaction tx(db);
    db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS caller_key_fill (code_bimar BIGINT PRIMARY KEY, "
            "k1 VARCHAR(20), k2 VARCHAR(20), k3 VARCHAR(20))");
    // The temporary table lives as long as the connection, so rows of an earlier run must not mix
    // with this one.
    db.exec("DELETE FROM caller_key_fill");
    // Empty until a page has been read: the first query has no lower bound and so skips no code,
    // not even zero or a negative one.
    std::optional<qint64> last;
    for (;;) {
        const Rows rows = last ? db.rows("SELECT code_bimar, tel, Tel2, Mobil FROM bimaran WHERE code_bimar > ? "
                                         "ORDER BY code_bimar LIMIT " + QString::number(page), {*last})
                               : db.rows("SELECT code_bimar, tel, Tel2, Mobil FROM bimaran "
                                         "ORDER BY code_bimar LIMIT " + QString::number(page));
        for (size_t at = 0; at < rows.size(); at += batch) {
            const size_t end = std::min(rows.size(), at + batch);
            QVariantList v;
            QStringList marks;
            for (size_t i = at; i < end; ++i) {
                const Row& r = rows[i];
                v << r.integer("code_bimar") << keyValue(r.text("tel")) << keyValue(r.text("Tel2"))
                  << keyValue(r.text("Mobil"));
                marks << "(?,?,?,?)";
            }
            db.exec("INSERT INTO caller_key_fill (code_bimar, k1, k2, k3) VALUES " + marks.join(','), v);
        }
        // A short page is the last. With 12000 patients the reads give 5000, 5000 and 2000; with
        // 10000 a third read comes back empty and ends the loop here, before rows.back() would be
        // called on nothing.
        if (rows.size() < size_t(page)) break;
        last = rows.back().integer("code_bimar");
    }
    // The WHERE clause limits the update to collected patients; for any other row the subqueries
    // would find nothing and set its keys to null.
    const int written = db.execute(
        "UPDATE bimaran SET "
        "tel_key = (SELECT f.k1 FROM caller_key_fill f WHERE f.code_bimar = bimaran.code_bimar), "
        "tel2_key = (SELECT f.k2 FROM caller_key_fill f WHERE f.code_bimar = bimaran.code_bimar), "
        "mobil_key = (SELECT f.k3 FROM caller_key_fill f WHERE f.code_bimar = bimaran.code_bimar) "
        "WHERE code_bimar IN (SELECT code_bimar FROM caller_key_fill)");
    db.exec("DELETE FROM caller_key_fill");
    tx.commit();
    return written;
}

void addPatientPhoneKeys(Database& db) {
    // The key columns and their indexes are the shared records' (the patient table's own
    // step); this step fills them for the rows written before they existed.
    rebuildPatientPhoneKeys(db);
}

}  // namespace clinic::messaging::callerid
