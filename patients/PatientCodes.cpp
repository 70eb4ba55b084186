/*
 * Hands out, checks, counts and changes the codes of patients in bimaran, and answers small
 * questions about a patient. A numbering series becomes a CodeRequest in request(), which
 * proposeCode passes to the allocator inside a transaction. The registered columns that hold a
 * patient's code come through patientReferences, and both the reference count and the code change
 * walk that one list. Codes and numbers given as text have their digits converted to Latin before
 * they meet the database.
 */
#include "patients/PatientCodes.h"
#include "core/settings/StoredPicture.h"
#include "accounts/balance/PatientBalance.h"
#include "core/calendar/Age.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/text/Digits.h"
#include "core/text/TextChecks.h"

namespace clinic::patients {

namespace {

// The largest number with the given count of digits: limit 5 gives 100000 - 1 = 99999. The loop
// stops at 18 digits so the product stays within qint64, and a limit of 0 or less gives 0.
qint64 maxWithinDigits(int limit) {
    qint64 m = 1;
    for (int i = 0; i < limit && i < 18; ++i) m *= 10;
    return m - 1;
}

// Only PermanentUp reads the limit, which is why callers of the other two series pass 0.
CodeRequest request(CodeSeries s, int limit) {
    CodeRequest r;
    r.table = "bimaran";
    r.column = "code_bimar";
    switch (s) {
    case CodeSeries::AllCodesUp:
        r.direction = CodeDirection::Up;
        r.start = 1;
        break;
    case CodeSeries::PermanentUp:
        r.direction = CodeDirection::Up;
        r.start = 1;
        // Codes above the limit are left out of the search, so they do not push the series on:
        // with limit 5, a stored 250000 is ignored and numbering continues from the largest code
        // up to 99999.
        r.where = "code_bimar <= ?";
        r.whereParams = {maxWithinDigits(limit)};
        break;
    case CodeSeries::TemporaryDown:
        r.direction = CodeDirection::Down;
        r.start = -1;   // 0 means "no patient" and is never given
        break;
    }
    return r;
}

// Builds a test for "digits only" in each engine's own syntax. NOT GLOB alone would accept an
// empty text, so the second form excludes it separately. The expression is pasted into the SQL as
// it stands and must come from code, not from input.
QString numericTextCondition(Engine e, const QString& col) {
    return e == Engine::Postgres ? col + " ~ '^[0-9]+$'" : "(" + col + " <> '' AND " + col + " NOT GLOB '*[^0-9]*')";
}

// Finds the largest number by text order, without a cast: leading zeros are stripped, then the
// longest text wins, and equal lengths compare digit by digit. From "0099", "100" and "A7", the
// last is dropped, "100" beats "99" by length, and next becomes 101. keyColumn goes straight into
// the SQL, so it must be a fixed column name.
PersonnelNumber largestPersonnel(Database& db, const QString& keyColumn, qint64 key) {
    PersonnelNumber p;
    const QString s = "ltrim(trim(sh_kargozini), '0')";
    const Row r = db.first("SELECT " + s + " AS n FROM bimaran WHERE " + keyColumn + "=? AND " +
                               numericTextCondition(db.engine(), "trim(sh_kargozini)") +
                               " ORDER BY length(" + s + ") DESC, " + s + " DESC LIMIT 1",
                           {key});
    // With no numeric text under this key there is no row, largest stays 0 and next is 1.
    const qint64 largest = r.has("n") ? r.text("n").toLongLong() : 0;
    p.next = largest + 1;
    // Counts all patients under the key, including those whose number is not numeric and took no
    // part above.
    p.count = db.scalar("SELECT count(*) FROM bimaran WHERE " + keyColumn + "=?", {key}).toLongLong();
    return p;
}

// The table is tested first so that columns are asked only of one that exists. The name is lowered
// before the lookup, so it relies on db.columns giving lower-case names.
bool hasColumn(Database& db, const QString& table, const QString& column) {
    return db.tableExists(table) && db.columns(table).contains(column.toLower());
}

}  // namespace

int digitLimit(Database& db) { return digitLimit(db.scalar("SELECT tedad_ragham_bimar FROM setting", {}, 0)); }

// NULL or a text that is not a number converts to 0 and so also gives 5; a stored 7 stays 7.
int digitLimit(const QVariant& stored) {
    const int v = stored.toInt();
    return v <= 0 ? 5 : v;
}

qint64 proposeCode(Database& db, CodeSeries series, int limit) {
    // Within a caller's transaction the allocation joins it, so the code and the row that uses it
    // are committed or rolled back together. Otherwise a short transaction is opened just for the
    // allocation.
    if (db.transactionDepth() > 0) return allocateCode(db, request(series, limit));
    Transaction tx(db);
    const qint64 c = allocateCode(db, request(series, limit));
    tx.commit();
    return c;
}

// The direction picks the sign to count, so 0 belongs to neither side. PermanentUp with limit 5
// looks only at 1 to 99999, and a larger code does not make that series count as started.
bool seriesIsEmpty(Database& db, CodeSeries series, int limit) {
    const CodeRequest r = request(series, limit);
    QString sql = QString("SELECT count(*) FROM bimaran WHERE code_bimar %1 0").arg(r.direction == CodeDirection::Up ? ">" : "<");
    if (!r.where.isEmpty()) sql += " AND (" + r.where + ")";
    return db.scalar(sql, r.whereParams).toLongLong() == 0;
}

qint64 New_Code_Bimar_Max_Min(Database& db, bool max) {
    return proposeCode(db, max ? CodeSeries::AllCodesUp : CodeSeries::TemporaryDown, 0);
}
qint64 New_Code_Bimar_Ragham(Database& db, int limit) { return proposeCode(db, CodeSeries::PermanentUp, limit); }
qint64 New_Code_Bimar_Min(Database& db) { return proposeCode(db, CodeSeries::TemporaryDown, 0); }
// An empty table gives 0. When only temporary codes exist the answer is negative: -1 and -4 give
// -1.
qint64 Max_Code_Bimar(Database& db) { return db.scalar("SELECT max(code_bimar) FROM bimaran", {}, 0).toLongLong(); }

// Text that is not a whole number after trimming and digit conversion returns false without a
// query.
bool Is_Bimar_With_Code(Database& db, const QString& code) {
    bool ok = false;
    const qint64 c = toLatinDigits(code.trimmed()).toLongLong(&ok);
    return ok && db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar=?", {c}).toLongLong() > 0;
}

bool Is_Bimar_With_Sh_Kargozini(Database& db, const QString& sh) {
    return db.scalar("SELECT count(*) FROM bimaran WHERE sh_kargozini=?", {toLatinDigits(sh)}).toLongLong() > 0;
}

int Tedad_Code_Meli_Bimar(Database& db, const QString& code_meli) {
    return db.scalar("SELECT count(*) FROM bimaran WHERE code_meli=?", {toLatinDigits(code_meli)}).toInt();
}

bool Active_Bimar(Database& db, qint64 code) {
    const Rows r = db.rows("SELECT Active FROM bimaran WHERE code_bimar=?", {code});
    return r.size() == 1 && r.front().flag("Active");
}

qint64 patientCount(Database& db) {
    return db.scalar("SELECT count(*) FROM bimaran").toLongLong();
}

QString patientFullName(Database& db, qint64 code_bimar) {
    // Joining with NULL would turn the whole name into NULL, hence COALESCE on both parts; TRIM
    // then drops the space a missing part leaves.
    return db.scalar("SELECT TRIM(COALESCE(name,'') || ' ' || COALESCE(famil,'')) FROM bimaran WHERE code_bimar=?",
                     {code_bimar})
        .toString();
}

PatientNames patientNames(Database& db, qint64 code_bimar) {
    PatientNames out;
    // Reads rows instead of one value so that found can tell a missing patient from one whose
    // names are empty.
    const Rows rows = db.rows("SELECT name, famil FROM bimaran WHERE code_bimar=?", {code_bimar});
    if (rows.empty()) return out;
    out.found = true;
    out.name = rows.front().text("name");
    out.famil = rows.front().text("famil");
    return out;
}

QString PersonnelNumber::message() const {
    return QString::fromUtf8(" بزرگترین کد انتصاب : ") + QString::number(next) +
           QString::fromUtf8(" تعداد کل برای این بیمه  : ") + QString::number(count);
}
QString PersonnelNumber::messageForClass() const {
    return QString::fromUtf8(" بزرگترین کد انتصاب : ") + QString::number(next) +
           QString::fromUtf8(" تعداد کل برای این طبقه  : ") + QString::number(count);
}

PersonnelNumber Max_Sh_Kargozini_Bimeh(Database& db, qint64 code_bimeh) {
    return largestPersonnel(db, "code_bimeh", code_bimeh);
}
PersonnelNumber Max_Sh_Kargozini_Tabagheh(Database& db, qint64 code_tabagheh) {
    return largestPersonnel(db, "code_tabagheh", code_tabagheh);
}

// The patient rows only: the prescription sheets keep the number they were written with,
// unless the registry's push rewrites them (after its question, with its right).
int Update_Sh_Bimeh_With_Code_Meli(Database& db, const QString& code_meli, const QString& sh_bimeh) {
    // Changes each row that carries this code_meli and returns how many there were. The new number
    // is cut to 20 characters after its digits are converted, and the version rises so that the
    // change can be noticed.
    return db.execute("UPDATE bimaran SET sh_bimeh=?, row_version=row_version+1 WHERE code_meli=?",
                      {toLatinDigits(sh_bimeh).left(20), toLatinDigits(code_meli)});
}

// The columns the desks registered as holding a patient's code (core/patient_codes), in the
// form this file's callers read; the names stay alive here.
const std::vector<PatientReference>& patientReferences() {
    static std::vector<QByteArray> names;
    static std::vector<PatientReference> refs;
    const std::vector<patientcodes::PatientCodeColumn>& columns = patientcodes::patientCodeColumns();
    // The list is rebuilt only when the number of registered columns has changed. A rebuild frees
    // the old names, so pointers copied from an earlier result must not be kept across calls.
    if (refs.size() != columns.size()) {
        refs.clear();
        names.clear();
        names.reserve(columns.size() * 2);   // no reallocation: refs point into these
        for (const patientcodes::PatientCodeColumn& c : columns) {
            names.push_back(c.table.toLatin1());
            names.push_back(c.column.toLatin1());
        }
        // Names lie in pairs, table then column: entry 3 uses names 6 and 7. The references are
        // taken only after all names are stored.
        for (size_t i = 0; i < columns.size(); ++i)
            refs.push_back({names[2 * i].constData(), names[2 * i + 1].constData()});
    }
    return refs;
}

// Adds up matches column by column, so a row that names the patient in two registered columns
// counts twice.
qint64 referenceCount(Database& db, qint64 code, QString* firstTable) {
    qint64 total = 0;
    for (const PatientReference& r : patientReferences()) {
        if (!hasColumn(db, r.table, r.column)) continue;
        // Table and column names come from the desks' registered lines, never from input.
        const qint64 n = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?")
                                       .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.column)),
                                   {code}).toLongLong();
        // Filled only while still empty, so the caller must pass an empty string to learn the
        // first table with a match. A null pointer is allowed.
        if (n > 0 && firstTable && firstTable->isEmpty()) *firstTable = r.table;
        total += n;
    }
    return total;
}

int Change_Code_Bimar_For_Tables(Database& db, qint64 old_code, qint64 new_code) {
    if (new_code == 0) throw DbError(QString::fromUtf8("كد صفر به بيمار داده نمي شود"));
    Transaction tx(db);
    // Checked inside the transaction, before anything is written. Giving a patient's existing code
    // as the new one also throws, because his own row is found.
    if (db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar=?", {new_code}).toLongLong() > 0)
        throw DbError(QString::fromUtf8("كد جديد قبلا به بيمار ديگري داده شده است"));
    const int n = db.execute("UPDATE bimaran SET code_bimar=?, row_version=row_version+1 WHERE code_bimar=?", {new_code, old_code});
    // Every column a desk registered as holding a patient's code follows it; a row that
    // carries a row version is marked changed, so a window holding it sees the change.
    for (const PatientReference& r : patientReferences()) {
        // A registered table or column that this database lacks is skipped, so it cannot fail the
        // whole change.
        if (!hasColumn(db, r.table, r.column)) continue;
        const QString bump = hasColumn(db, r.table, QStringLiteral("row_version"))
                                 ? QStringLiteral(", row_version=row_version+1")
                                 : QString();
        // %2 stands in both SET and WHERE, so the values are bound as new code, then old code.
        db.exec(QStringLiteral("UPDATE %1 SET %2=?%3 WHERE %2=?").arg(QString::fromLatin1(r.table), QString::fromLatin1(r.column), bump),
                {new_code, old_code});
    }
    tx.commit();
    // Counts only the bimaran rows; changes in the other tables are not included.
    return n;
}

int Tedad_Bimar_Pezeshk(Database& db, qint64 code_pezeshk, const QString& az, const QString& ta) {
    QString sql = "SELECT count(DISTINCT code_bimar) FROM morajeat WHERE code_pezeshk=?";
    QVariantList p{code_pezeshk};
    // A single date, whichever end it was given for, means that one day and not an open range. Two
    // dates include both ends, and no date counts over all visits. A patient with several visits
    // counts once.
    const QString a = az.trimmed(), t = ta.trimmed();
    if (!a.isEmpty() && t.isEmpty()) { sql += " AND tarikh=?"; p << a; }
    else if (a.isEmpty() && !t.isEmpty()) { sql += " AND tarikh=?"; p << t; }
    else if (!a.isEmpty() && !t.isEmpty()) { sql += " AND tarikh BETWEEN ? AND ?"; p << a << t; }
    return db.scalar(sql, p).toInt();
}

QString ageLengthMessage() { return QString::fromUtf8("  تاريخ تولد جهت محاسبه سن اشتباه است  "); }

int Mohasebe_Sen_Bimar(const QString& tavalod, const QString& ref, bool* badLength) {
    // One age rule for the whole program: the calendar's.
    const calendar::Age age = calendar::Mohasebe_Sen(tavalod, ref);
    // The flag is set from the calendar's message, so the length rule is not repeated here;
    // callers without interest may pass null.
    if (badLength) *badLength = !age.message.isEmpty();
    return age.years;
}

// The sums and the balance are the accounts' one rule; the registry shows them whole.
Money Sum_R_Bed_Bimar(Database& db, qint64 code) {
    return accounts::patientSums(db, code).bed.rounded();
}
Money Sum_R_Bes_Bimar(Database& db, qint64 code) {
    return accounts::patientSums(db, code).bes.rounded();
}
Money Bedehi_Bimar(Database& db, qint64 code) {
    // Rounded from the accounts' own balance, not from the two rounded sums above: 10.4 less 5.6
    // is 4.8, which rounds to 5, while 10 less 6 would show 4.
    return accounts::mandehBimar(db, code).rounded();
}

int JpegStartsInBlob(const QByteArray& b) { return settingswindow::jpegStartInBlob(b); }

// Never longer than the text, so a name that fits its column fits its key column.
QString searchKey(const QString& text) { return text::lowerSameLength(foldPersian(text.trimmed())); }

}  // namespace clinic::patients
