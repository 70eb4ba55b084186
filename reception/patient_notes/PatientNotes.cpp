/*
 * Rewrites the generated block of visits and doctor balances in the patients' notes, going through
 * bimaran in batches by ascending patient code. For each batch it reads the patients, then the
 * visits of the same code range, pairs the two in memory, and writes the notes that changed in one
 * transaction. The last code of a batch is where the next one starts. The progress callback runs
 * before the first batch and after each commit, and can stop the run there.
 */
#include "reception/patient_notes/PatientNotes.h"
#include "reception/patient_notes/NoteBlock.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Conditions.h"

#include <algorithm>
#include <map>
#include <vector>

namespace clinic::reception::patientnotes {

namespace {

// The text builders and the pairing loop read visits by these names, so a field they come to use
// has to be requested here too.
const QStringList kVisitFields{"code_bimar", "code_morajeh", "tarikh",       "name_bimeh", "name_bakhsh",
                               "name_darman", "tedad_darman", "sharh_darman", "code_pezeshk", "name_pezeshk",
                               "r_bed",       "r_bes",        "r_mandeh"};

Money money(const QVariant& v) { return v.isNull() ? Money() : Money::fromVariant(v); }

struct DoctorBalance {
    QString code, name;
    Money balance;
};

// The changed notes of a batch, written a hundred to a statement: one round trip per patient
// made the server's answer time most of a rebuild.
void writeNotes(Database& db, const std::vector<std::pair<qint64, QString>>& notes) {
    constexpr size_t kPerStatement = 100;
    for (size_t i = 0; i < notes.size(); i += kPerStatement) {
        const size_t n = std::min(kPerStatement, notes.size() - i);
        QStringList arms;
        QVariantList params, codes;
        for (size_t k = 0; k < n; ++k) {
            // The casts give the columns their types, which bare placeholders do not carry.
            arms << QStringLiteral("SELECT CAST(? AS BIGINT) AS c, CAST(? AS TEXT) AS t");
            params << notes[i + k].first << notes[i + k].second;
            codes << notes[i + k].first;
        }
        // The IN list is essential: without it, patients outside this statement would get a null
        // note from the subselect. Parameters are bound by position, the code and text pairs first
        // and the codes for IN after them.
        db.exec("UPDATE bimaran SET tozihat = (SELECT n.t FROM (" + arms.join(" UNION ALL ") +
                    ") n WHERE n.c = bimaran.code_bimar) WHERE code_bimar IN (" + placeholders(int(n)) + ")",
                params + codes);
    }
}

}  // namespace

QString amountText(const QVariant& stored) { return stored.isNull() ? QString() : money(stored).toPlainText(); }

// A null count or amount leaves its brackets empty, so the later fields keep their place in the
// line.
QString visitText(int position, const Row& v) {
    const QVariant count = v.value("tedad_darman");
    return QString::number(position) + '[' + v.text("tarikh") + "][" + v.text("name_bimeh") + "][" +
           v.text("name_bakhsh") + "][" + v.text("name_darman") + "][" +
           (count.isNull() ? QString() : QString::number(count.toLongLong())) + "][" + v.text("sharh_darman").trimmed() +
           "][" + v.text("name_pezeshk") + "][" + amountText(v.value("r_bed")) + "][" + amountText(v.value("r_bes")) +
           "][" + amountText(v.value("r_mandeh")) + ']';
}

QString balanceHeading(const QString& workingDate) {
    return QStringLiteral("[مانده بدهكاري به تفكيك پزشك]][") + workingDate + ']';
}

QString balanceText(const QString& doctorCode, const QString& doctorName, Money balance) {
    return '[' + doctorCode + "][" + doctorName + "][" + balance.toPlainText() + ']';
}

QStringList patientLines(const Rows& visits, const QString& workingDate) {
    QStringList lines;
    // Summed here in exact money rather than by the engine (SQLite adds NUMERIC as doubles).
    std::map<QString, DoctorBalance> byDoctor;
    int position = 0;
    for (const Row& v : visits) {
        lines << visitText(++position, v);
        const QVariant code = v.value("code_pezeshk");
        // Visits without a doctor share the empty key and so form one balance of their own.
        const QString key = code.isNull() ? QString() : QString::number(code.toLongLong());
        DoctorBalance& d = byDoctor[key];
        d.code = key;
        d.name = v.text("name_pezeshk");
        // Charged less paid, summed per doctor: visits of 500 with 200 paid and 300 with 300 paid
        // leave 300. The stored r_mandeh is only printed, not used here.
        d.balance += money(v.value("r_bed")) - money(v.value("r_bes"));
    }
    lines << balanceHeading(workingDate);
    std::vector<DoctorBalance> balances;
    for (auto& [key, d] : byDoctor) balances.push_back(d);
    // Largest balance first; equal balances by doctor code, so a rebuild reads the same.
    std::stable_sort(balances.begin(), balances.end(), [](const DoctorBalance& a, const DoctorBalance& b) {
        if (a.balance != b.balance) return a.balance > b.balance;
        // Compared as numbers because the map's text order would put 10 before 9.
        return a.code.toLongLong() < b.code.toLongLong();
    });
    for (const DoctorBalance& d : balances) lines << balanceText(d.code, d.name, d.balance);
    return lines;
}

RebuildResult rebuildPatientNotes(Database& db, const QString& workingDate, const Progress& progress, int batchSize) {
    RebuildResult result;
    result.maxCode = db.scalar("SELECT MAX(code_bimar) FROM bimaran").toLongLong();
    if (progress && !progress(result)) {
        result.cancelled = true;
        return result;
    }
    qint64 after = 0;
    for (;;) {
        // Continues after the last code seen instead of using an offset, so rows added or removed
        // meanwhile do not shift the batches.
        const Rows patients = db.rows("SELECT code_bimar, tozihat FROM bimaran WHERE code_bimar > ?"
                                      " ORDER BY code_bimar LIMIT ?",
                                      {after, batchSize});
        if (patients.empty()) break;
        const qint64 last = patients.back().integer("code_bimar");
        Conditions range;
        range.add("m.code_bimar > ? AND m.code_bimar <= ?", {after, last});
        // The patient code has to stay first in this order, since the loop below moves through the
        // visits only once. Date and visit code then decide the numbering of the lines.
        const Rows visits = db.rows(reception::visit::listStatement(db, range, "m.code_bimar, m.tarikh, m.code_morajeh",
                                                         kVisitFields),
                                    range.values());
        // Both streams are in patient code order: walk them together.
        size_t v = 0;
        std::vector<std::pair<qint64, QString>> changed;
        for (const Row& p : patients) {
            const qint64 code = p.integer("code_bimar");
            Rows own;
            while (v < visits.size() && visits[v].integer("code_bimar") < code) ++v;
            while (v < visits.size() && visits[v].integer("code_bimar") == code) own.push_back(visits[v++]);
            const QString before = p.text("tozihat");
            const QString note = withBlock(before, patientLines(own, workingDate));
            if (note != before) changed.emplace_back(code, note);
        }
        // One transaction per batch: a later failure or cancel leaves the finished batches in
        // place.
        Transaction tx(db);
        writeNotes(db, changed);
        tx.commit();
        // Counts all patients of the batch, also those whose note came out unchanged.
        result.written += qint64(patients.size());
        after = result.lastCode = last;
        if (progress && !progress(result)) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

}  // namespace clinic::reception::patientnotes
