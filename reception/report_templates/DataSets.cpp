/*
 * Builds the named tables that the reception's report templates read. commonData is the entry
 * point: it collects the visit lines, the settings, single rows for patient, doctor, referrer and
 * assistant, and a one-row summary of the search. Visit lines come from the visit list's query and
 * are then widened with looked-up names and patient fields, so that the templates find the same
 * columns even where a database lacks a table or column. The summary prefers what is stored for
 * this user and computer in morajeat_filter and falls back to the search filter.
 */
#include "reception/report_templates/DataSets.h"
#include "reception/report_templates/Summaries.h"
#include "reception/visit/VisitColumns.h"
#include "reception/visit/VisitListQuery.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/db/Conditions.h"

#include <QHash>

namespace clinic::reception::reporttemplates {

namespace {

// A one-row table with extra named values after the row's own columns.
DataTable withValues(const DataTable& t, const QList<QPair<QString, QVariant>>& extra) {
    QStringList fields = t.fields();
    for (const auto& e : extra) fields << e.first;
    DataTable out(fields);
    for (const QVariantList& r : t.rows()) {
        // Values are appended in the same order as the names above, because a table's cells are
        // matched to its fields by position.
        QVariantList row = r;
        for (const auto& e : extra) row << e.second;
        out.addRow(row);
    }
    return out;
}

// Code 0 stands for nothing chosen and gives an empty name without a query.
QString lookupName(Database& db, const char* sql, qint64 code) {
    return code == 0 ? QString() : db.scalar(QString::fromLatin1(sql), {code}).toString();
}

// Names the templates read beside the visit columns, by the line's code in a small lookup
// table: each table is read once, whole (a table a database lacks gives empty names).
struct CodeNameSource {
    // The name of the column added to the visit lines; a line list that already has it keeps its
    // own.
    const char* field;
    const char* codeColumn;   // of the visit line
    const char* table;
    const char* key;
    const char* name;
};
// The column added and the column read may differ: name_sandogh comes from users.name_user,
// name_labratvar_2 from moshtari, and name_moaref from the column name_moref.
const CodeNameSource kLineNames[] = {
    {"name_yaraneh", "code_yaraneh", "yaraneha", "code_yaraneh", "name_yaraneh"},
    {"name_mokammel", "code_mokammel", "mokammelha", "code_mokammel", "name_mokammel"},
    {"name_user_edit", "code_user_edit", "users", "code_user", "name_user"},
    {"name_sandogh", "code_sandogh", "users", "code_user", "name_user"},
    {"name_tabagheh", "code_tabagheh", "tabagheh", "code_tabagheh", "name_tabagheh"},
    {"name_job", "code_job", "job", "code_job", "name_job"},
    {"name_gens", "code_gens", "gens", "code_gens", "name_gens"},
    {"name_mahale_khedmat", "code_mahale_khedmat", "mahale_khedmat", "code_mahale_khedmat", "name_mahale_khedmat"},
    {"name_nesbat", "code_nesbat", "nesbat", "code_nesbat", "name_nesbat"},
    {"name_moaref", "code_moaref", "moaref", "code_moaref", "name_moref"},
    {"name_hadese", "code_hadese", "hadese", "code_hadese", "name_hadese"},
    {"name_bimari", "code_bimari", "bimari", "code_bimari", "name_bimari"},
    {"name_natije_morajeh", "code_natije_morajeh", "natije_morajeh", "code_natije_morajeh", "name_natije_morajeh"},
    {"name_labratvar_2", "code_labratvar_2", "moshtari", "code_moshtari", "name_moshtari"},
    {"name_ranandeh", "code_ranandeh", "ranandeh", "code_ranandeh", "name_ranandeh"},
};

// Fields of the patient's file the templates read with each line.
const char* const kPatientFields[] = {"name_bimeh_shodeh_asli", "tel", "name_sarparast", "shsh",
                                      "bedehi_roz", "s_r_bed", "s_r_bes"};
// Decides which of the patient fields above are marked as money; a new amount in that list has to
// be added here too.
bool isPatientMoney(const QString& f) { return f == "bedehi_roz" || f == "s_r_bed" || f == "s_r_bes"; }

// Maps each code of one lookup table to its name. If a code occurs twice, the row read last wins.
QHash<qint64, QString> namesByCode(Database& db, const CodeNameSource& s) {
    QHash<qint64, QString> out;
    // A missing table, or below a missing column, gives an empty map rather than a failing query,
    // so one absent lookup does not stop the report.
    if (!db.tableExists(QString::fromLatin1(s.table))) return out;
    const QStringList have = db.columns(QString::fromLatin1(s.table));
    if (!have.contains(QString::fromLatin1(s.key).toLower()) || !have.contains(QString::fromLatin1(s.name).toLower()))
        return out;
    for (const Row& r : db.rows(QStringLiteral("SELECT %1, %2 FROM %3").arg(s.key, s.name, s.table)))
        out.insert(r.integer(s.key), r.text(s.name));
    return out;
}

// The listed patients' own fields, read in slices of codes.
QHash<qint64, Row> patientFiles(Database& db, const DataTable& lines, const QStringList& fields) {
    QHash<qint64, Row> out;
    const int at = lines.fieldIndex(QStringLiteral("code_bimar"));
    // Without a patient code in the lines, or with no field to fetch, there is nothing to read; an
    // empty field list would also break the SELECT text.
    if (at < 0 || fields.isEmpty()) return out;
    QList<qint64> codes;
    // Each patient is asked for once, however many lines they have.
    for (const QVariantList& r : lines.rows())
        if (const qint64 c = r.value(at).toLongLong(); !codes.contains(c)) codes << c;
    // Limits the bound values per statement: 1200 patients are read in three queries of 500, 500
    // and 200.
    constexpr int slice = 500;
    for (qsizetype i = 0; i < codes.size(); i += slice) {
        QVariantList p;
        for (const qint64 c : codes.mid(i, slice)) p << c;
        // The field names go into the text itself and come from kPatientFields; the codes are
        // bound, with one placeholder for each code in the slice.
        const Rows rows = db.rows(QStringLiteral("SELECT code_bimar, %1 FROM bimaran WHERE code_bimar IN (%2)")
                                      .arg(fields.join(QStringLiteral(", ")), placeholders(int(p.size()))),
                                  p);
        for (const Row& r : rows) out.insert(r.integer("code_bimar"), r);
    }
    return out;
}

// The visit list as the templates read it: the list's own fields, then the names and patient
// fields it does not carry itself.
DataTable withLineNames(Database& db, const DataTable& lines) {
    // The column order is fixed here as list fields, then names, then patient fields. The row loop
    // below has to append its cells in exactly this order.
    QStringList fields = lines.fields();
    std::vector<const CodeNameSource*> names;
    for (const CodeNameSource& s : kLineNames)
        if (lines.fieldIndex(QString::fromLatin1(s.field)) < 0) {
            // The pointers refer to entries of the static table, so they stay valid; only names
            // the list lacks are remembered.
            names.push_back(&s);
            fields << QString::fromLatin1(s.field);
        }
    const QStringList bimaranColumns = db.columns(QStringLiteral("bimaran"));
    QStringList patient;
    for (const char* f : kPatientFields)
        if (lines.fieldIndex(QString::fromLatin1(f)) < 0) {
            // The column is added in any case, but queried only if bimaran has it. A missing one
            // therefore shows as a null cell instead of an SQL error.
            fields << QString::fromLatin1(f);
            if (bimaranColumns.contains(QString::fromLatin1(f).toLower())) patient << QString::fromLatin1(f);
        }
    DataTable out(fields);
    // The new table is built from names alone, so the money marks of the list are carried over by
    // name.
    for (int c = 0; c < lines.fieldCount(); ++c)
        if (lines.isMoneyField(c)) out.setMoneyField(lines.fields()[c]);
    for (const char* f : kPatientFields)
        if (isPatientMoney(QString::fromLatin1(f))) out.setMoneyField(QString::fromLatin1(f));

    // Both vectors run parallel to names: entry i holds the lookup map and the position of the
    // code column for names[i]. A position of -1 means the list has no such code.
    std::vector<QHash<qint64, QString>> byCode;
    std::vector<int> codeAt;
    for (const CodeNameSource* s : names) {
        byCode.push_back(namesByCode(db, *s));
        codeAt.push_back(lines.fieldIndex(QString::fromLatin1(s->codeColumn)));
    }
    const QHash<qint64, Row> files = patientFiles(db, lines, patient);
    const int bimarAt = lines.fieldIndex(QStringLiteral("code_bimar"));
    for (const QVariantList& r : lines.rows()) {
        QVariantList row = r;
        // A missing code column and a code unknown to the lookup both give an empty name, so that
        // every row keeps its full width.
        for (size_t i = 0; i < names.size(); ++i)
            row << (codeAt[i] < 0 ? QString() : byCode[i].value(r.value(codeAt[i]).toLongLong()));
        // A patient without a bimaran row gets an empty Row, and the has test below turns its
        // fields into nulls.
        const Row file = bimarAt < 0 ? Row() : files.value(r.value(bimarAt).toLongLong());
        // The same list and the same test as when the columns were added, which keeps cells and
        // headings aligned; change both together.
        for (const char* f : kPatientFields)
            if (lines.fieldIndex(QString::fromLatin1(f)) < 0) row << (file.has(f) ? file.value(f) : QVariant());
        out.addRow(row);
    }
    return out;
}

}  // namespace

DataTable visitLines(Database& db, const Conditions& filter, const QString& orderBy) {
    DataTable t = DataTable::fromQuery(db.exec(reception::visit::listStatement(db, filter, orderBy), filter.values()));
    // The marks have to be set before withLineNames, which copies them from this table to the
    // widened one.
    for (const QString& f : t.fields())
        if (reception::visit::isMoney(f)) t.setMoneyField(f);
    return withLineNames(db, t);
}

// Every column of setting, followed by the names of the current shift and user from the program's
// state.
DataTable settingRow(Database& db, const AppState& state) {
    return withValues(DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM setting"))),
                      {{"name_shift", state.Program_Name_Shift}, {"name_user", state.Program_Name_User}});
}

// An unknown code gives a table without rows, not an error.
DataTable patientRow(Database& db, qint64 code_bimar) {
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM bimaran WHERE code_bimar=?"), {code_bimar}));
}

DataTable doctorRow(Database& db, qint64 code_pezeshk) {
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM pezeshkan WHERE code_pezeshk=?"), {code_pezeshk}));
}

DataTable referrerRow(Database& db, qint64 code_moaref) {
    // With no referrer chosen the table has neither fields nor rows, and no query is run.
    if (code_moaref == 0) return {};
    return DataTable::fromQuery(db.exec(QStringLiteral("SELECT * FROM moaref WHERE code_moaref=?"), {code_moaref}));
}

DataTable assistantRow(Database& db, qint64 code_dastyar) {
    if (code_dastyar == 0) return {};
    const QStringList have = db.columns(QStringLiteral("dastyaran"));
    // Only columns the database really has are selected, so an older or smaller dastyaran table
    // still yields a row with the fields it does have.
    QStringList fields;
    for (const char* f : {"code_dastyar", "name_dastyar", "darsad", "code_takhasos_dastyar", "selected", "Active"})
        if (have.contains(QString::fromLatin1(f).toLower())) fields << QString::fromLatin1(f);
    const DataTable t = DataTable::fromQuery(
        db.exec(QStringLiteral("SELECT %1 FROM dastyaran WHERE code_dastyar=?").arg(fields.join(',')), {code_dastyar}));
    // The published names, whatever case the engine gave the columns.
    DataTable out(fields);
    // The SELECT used the same field list, so the cells already stand in the order of the renamed
    // headings.
    for (const QVariantList& r : t.rows()) out.addRow(r);
    return out;
}

// Produces exactly one row: the search's range, user and shift, the program's own state, and 31
// pairs of payment name and amount.
DataTable filterSummary(Database& db, const AppState& state, const reception::search::ReportFilter& filter) {
    // The row belongs to one user at one computer. If the table is missing, an empty Row makes all
    // the choices below fall to the filter.
    const Row stored = db.tableExists(QStringLiteral("morajeat_filter"))
                           ? db.first(QStringLiteral("SELECT * FROM morajeat_filter WHERE program_code_user=? AND computer_name=?"),
                                      {state.Program_Code_User, state.Computer_Name})
                           : Row();
    const auto& p = filter.params;
    // Each value falls back on its own: an empty stored start date takes the filter's, even if the
    // stored end date is used.
    const QString from = !stored.isEmpty() && !stored.text("tarikh_from").isEmpty() ? stored.text("tarikh_from") : p.Tarikh_Az_Gozaresh;
    const QString to = !stored.isEmpty() && !stored.text("tarikh_to").isEmpty() ? stored.text("tarikh_to") : p.Tarikh_Ta_Gozaresh;
    // A stored 0 counts as not set: stored 0 with 7 in the filter gives user 7.
    const qint64 user = !stored.isEmpty() && stored.integer("code_user") ? stored.integer("code_user") : p.Code_User_Gozaresh;
    const qint64 shift = !stored.isEmpty() && stored.integer("code_shift") ? stored.integer("code_shift") : p.Code_Shift_Gozaresh;
    QStringList fields{"name_user", "name_shift", "tarikh_from", "tarikh_to", "tarikh_emroz", "program_name_user",
                       "program_name_shift", "code_user", "code_shift", "program_code_shift", "program_code_user"};
    // The cells follow the order of the fields above one for one; the payment pairs are appended
    // to both lists later.
    QVariantList row{lookupName(db, "SELECT name_user FROM users WHERE code_user=?", user),
                     lookupName(db, "SELECT name_shift FROM shiftha WHERE code_shift=?", shift),
                     from, to, state.Program_Tarikh, state.Program_Name_User, state.Program_Name_Shift,
                     user, shift, state.Program_Code_Shift, state.Program_Code_User};
    // The search's hand-over wrote the day's slots into this desk's row; they are what the
    // templates print. Without a search since the row was emptied the payment kinds of the
    // listed lines stand in.
    const bool handedOver = !stored.isEmpty() && !stored.text("tarikh_from").isEmpty();
    // The payment kinds are computed only when the stored slots will not be used.
    const DataTable kinds = handedOver ? DataTable() : paymentKinds(db, filter.conditions);
    // All 31 pairs are created, so the columns do not depend on the data. With three kinds, slots
    // 0 to 2 are filled and 3 to 30 are null.
    for (int k = 0; k <= 30; ++k) {
        const QString name = QStringLiteral("name_pay_%1").arg(k), amount = QStringLiteral("r_pay_%1").arg(k);
        fields << name << amount;
        if (handedOver) {
            row << stored.value(name) << stored.value(amount);
            continue;
        }
        const bool there = k < kinds.rowCount();
        row << (there ? kinds.value(k, "Name_Pay") : QVariant()) << (there ? kinds.value(k, "s_r_bes") : QVariant());
    }
    DataTable t(fields);
    for (int k = 0; k <= 30; ++k) t.setMoneyField(QStringLiteral("r_pay_%1").arg(k));
    t.addRow(row);
    return t;
}

report::ReportData commonData(Database& db, const AppState& state, const reception::search::ReportFilter& filter,
                              const CurrentRow& row) {
    report::ReportData d;
    // The desk's own list, when given, wins over the search and brings its own order. Without it,
    // an empty filter gives an empty table, since running the query with no conditions would list
    // every visit.
    if (row.deskList)
        d.setList(QStringLiteral("FR_DB_Morajeat"), visitLines(db, *row.deskList, row.deskListOrder));
    else
        d.setList(QStringLiteral("FR_DB_Morajeat"), filter.isEmpty() ? DataTable()
                                                                     : visitLines(db, filter.conditions, reception::visit::orderText(filter.listOrder())));
    d.setList(QStringLiteral("FR_DB_Setting"), settingRow(db, state));
    // Patient and doctor follow the current row, whereas the referrer and assistant below follow
    // the search's parameters.
    d.setList(QStringLiteral("DB_1_Bimar"), patientRow(db, row.code_bimar));
    d.setList(QStringLiteral("FR_DB_One_Pezeshk"), doctorRow(db, row.code_pezeshk));
    d.setList(QStringLiteral("Morajeat_Filter"), filterSummary(db, state, filter));
    d.setList(QStringLiteral("DB_1_Moaref"), referrerRow(db, filter.params.Code_Moaref_Gozaresh));
    d.setList(QStringLiteral("DB_1_dastyar"), assistantRow(db, filter.params.Code_Dastyar_Gozaresh));
    return d;
}

}  // namespace clinic::reception::reporttemplates
