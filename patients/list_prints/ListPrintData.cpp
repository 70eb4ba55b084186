/*
 * Builds the data behind the fixed prints: patient rows are read from bimaran, their lookup codes
 * are turned into names in memory, and the result goes back as a DataTable, a hash or a small
 * struct. The array kNames drives this, since its order fixes both the order of the name columns
 * and the index by which a name is looked up. A scope marked impossible gives a table that has its
 * columns but no rows. The SQL here only reads.
 */
#include "patients/list_prints/ListPrintData.h"
#include "core/db/Database.h"
#include "patients/PatientCodes.h"
#include "patients/exports/ListedPatients.h"
#include "core/money/ExactSum.h"

#include <QHash>

namespace clinic::patients::listprints {

namespace {

struct NameSource {
    const char* field;   // the name's field in the printed row
    const char* codeColumn;
    const char* table;
    const char* nameColumn;
};
// The position of an entry matters: referrerSummary asks for index 2, the name_moaref entry, so a
// row inserted above it would put another table's names into the summary.
const NameSource kNames[] = {
    {"name_gens", "code_gens", "gens", "name_gens"},
    {"name_pezeshk", "code_pezeshk", "pezeshkan", "name_pezeshk"},
    {"name_moaref", "code_moaref", "bimaran_moaref", "name_moaref"},
    {"name_tabagheh", "code_tabagheh", "tabagheh", "name_tabagheh"},
    {"name_job", "code_job", "job", "name_job"},
    {"name_bimeh", "code_bimeh", "bimeha", "name_bimeh"},
};

// The lookup tables are small: read each once, whole, instead of joining them to a list
// whose criteria name bimaran's columns unqualified.
struct Names {
    QHash<qint64, QString> byCode[std::size(kNames)];
    explicit Names(Database& db) {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const NameSource& s = kNames[i];
            for (const Row& r : db.rows(QStringLiteral("SELECT %1, %2 FROM %3").arg(s.codeColumn, s.nameColumn, s.table)))
                byCode[i].insert(r.integer(s.codeColumn), r.text(s.nameColumn));
        }
    }
    // A code that was not read from the table gives an empty name. A null or non-numeric code
    // becomes 0 and so finds a name only if the table holds code 0.
    QString name(size_t i, const QVariant& code) const { return byCode[i].value(code.toLongLong()); }
};

}  // namespace

QStringList nameFields() {
    QStringList out;
    for (const NameSource& s : kNames) out << s.field;
    return out;
}

DataTable listedPatients(Database& db, const PatientFilter& scope, const QStringList& columns) {
    QStringList read = columns;
    // The names are looked up from the code columns, so these are read even when the caller did
    // not ask for them, but they stay out of the output. Ignoring case avoids selecting Code_Job
    // and code_job twice.
    for (const NameSource& s : kNames)
        if (!read.contains(s.codeColumn, Qt::CaseInsensitive)) read << s.codeColumn;
    DataTable t(columns + nameFields());
    if (scope.impossible) return t;
    const Names names(db);
    for (const Row& r : db.rows("SELECT " + read.join(", ") + " FROM bimaran WHERE 1>0" + scope.where.andClause() + orderClause(db.engine(), scope.order),
                                scope.where.values())) {
        QVariantList values;
        for (const QString& c : columns) values << r[c];
        // The names follow in the order of nameFields(), which is what lines the values up with
        // the header.
        for (size_t i = 0; i < std::size(kNames); ++i) values << names.name(i, r[kNames[i].codeColumn]);
        t.addRow(values);
    }
    return t;
}

DataTable listedPatients(Database& db, const std::vector<qint64>& codes, const QStringList& columns) {
    QStringList read = columns;
    for (const NameSource& s : kNames)
        if (!read.contains(s.codeColumn, Qt::CaseInsensitive)) read << s.codeColumn;
    DataTable t(columns + nameFields());
    const Names names(db);
    // The qualifier is needed: a plain listedPatients would resolve to this very overload.
    for (const Row& r : patients::listedPatients(db, codes, read)) {
        QVariantList values;
        for (const QString& c : columns) values << r[c];
        for (size_t i = 0; i < std::size(kNames); ++i) values << names.name(i, r[kNames[i].codeColumn]);
        t.addRow(values);
    }
    return t;
}

QVariantHash patientWithNames(Database& db, const PatientRecord& patient) {
    QVariantHash out;
    const Row r = db.first("SELECT * FROM bimaran WHERE code_bimar=?", {patient.code()});
    for (int i = 0; i < r.count(); ++i) {
        const QString f = r.name(i).toLower();
        // A valid value in the patient record wins over the stored column; the stored one fills in
        // what the record does not hold.
        const QVariant typed = patient.value(f);
        out.insert(f, typed.isValid() ? typed : r.at(i));
    }
    // The names come after the merge, so a code changed in the record prints with the name of the
    // new code.
    const Names names(db);
    for (size_t i = 0; i < std::size(kNames); ++i)
        out.insert(kNames[i].field, names.name(i, out.value(kNames[i].codeColumn)));
    return out;
}

DataTable referrerSummary(Database& db, const PatientFilter& scope) {
    using money::unitsSum;
    using money::unitsValue;
    DataTable t({"code_moaref", "name_moaref", "tedad", "s_tedad_morajeat", "ss_r_bed", "ss_r_bes", "s_bedehi"});
    for (const char* f : {"ss_r_bed", "ss_r_bes", "s_bedehi"}) t.setMoneyField(f);
    if (scope.impossible) return t;
    const Names names(db);
    // An amount of 12.5 enters its sum as 125000 and comes back through unitsValue as 12.5, so the
    // two must be used as a pair.
    const Rows rows = db.rows("SELECT code_moaref, COUNT(*) AS tedad, SUM(tedad_morajeat) AS s_tedad_morajeat, " +
                                  unitsSum("s_r_bed") + " AS ss_r_bed, " + unitsSum("s_r_bes") + " AS ss_r_bes, " +
                                  unitsSum("bedehi") + " AS s_bedehi FROM bimaran WHERE 1>0" + scope.where.andClause() +
                                  " GROUP BY code_moaref ORDER BY code_moaref",
                              scope.where.values());
    for (const Row& r : rows)
        t.addRow({r["code_moaref"], names.name(2, r["code_moaref"]), r.integer("tedad"), r.integer("s_tedad_morajeat"),
                  unitsValue(r["ss_r_bed"]).toVariant(), unitsValue(r["ss_r_bes"]).toVariant(),
                  unitsValue(r["s_bedehi"]).toVariant()});
    return t;
}

QString centreTitle(Database& db) {
    return db.scalar("SELECT onvan FROM setting").toString();
}

InsurerPrint emblemFrom(const QByteArray& blob) {
    InsurerPrint p;
    const int start = JpegStartsInBlob(blob);
    if (start < 0) return p;
    const QByteArray jpeg = blob.mid(start);
    // Bytes ahead of the marker are dropped: with start 78, the JPEG begins at byte 78. Image and
    // bytes are set together or not at all.
    if (p.emblem.loadFromData(jpeg, "JPEG")) p.emblemJpeg = jpeg;
    return p;
}

InsurerPrint insurerPrint(Database& db) {
    // The order is added only where the column exists, since naming an absent column would make
    // the query fail.
    const QStringList cols = db.columns("bimeh_print");
    const QString order = cols.contains("code_bimeh") ? QStringLiteral(" ORDER BY code_bimeh") : QString();
    const Row r = db.first("SELECT * FROM bimeh_print" + order);
    if (r.isEmpty()) return {};
    InsurerPrint p = emblemFrom(r["arme_bimeh"].toByteArray());
    p.text = r.text("matne_bimeh");
    return p;
}

}  // namespace clinic::patients::listprints
