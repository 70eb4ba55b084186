/*
 * Runs the grouped queries behind the reception summaries and returns them as tables with money
 * fields. The ten summaries share one builder, summary(), driven by a table of specs; the doctors'
 * work share, shift dates and payment kinds have statements of their own. Amounts travel as whole
 * ten-thousandths, leave the database as text and become money in withMoney. Conditions refer to
 * the visit lines by alias m, grouped results by g and lookup tables by l, so a filter must use m.
 */
#include "reception/report_templates/Summaries.h"
#include "reception/work_share/Shares.h"
#include "reception/report_templates/ExactSums.h"
#include "records/visit/ServiceLines.h"
#include "core/db/Database.h"

#include <QRegularExpression>
#include <array>
#include <map>

namespace clinic::reception::reporttemplates {

namespace {

// A default-made lookup has a null table and no names: the summary by date uses it, as a date
// needs no name.
struct NameLookup {
    const char* table;
    const char* code;             // the lookup's key, joined to the grouped column
    QList<QPair<QString, QString>> names;   // expression on alias l, published name
};

// The specs below fill this by position, so a field added or moved here shifts the flags in those
// lists. A new field is best put last with a default.
struct Spec {
    Summary kind;
    const char* dataSet;
    // A key that sheetCorrectionKey does not know sends the sheets' corrections to the group
    // without a key.
    const char* key;              // column of morajeat grouped on
    NameLookup lookup;
    const char* prefix;           // of the summed amounts: "s_" or "s_r_"
    QStringList amounts;          // r_<amount> columns summed, in the published order
    bool count = true;            // tedad: number of lines, or services performed (countServices)
    bool services = false;        // tedad_darman: services performed
    bool patients = false;        // tedad_bimar: distinct patients
    bool refunds = false;         // t_bargashti, r_bargashti: refund lines (payment kind 4, paid < 0)
    bool insuredAndPaid = false;  // s_bimeh_bes: insurer's part plus the paid amount
    // Terms refer to alias g, the grouped query, and must name a column that the spec really
    // produces.
    const char* order;
    bool countServices = false;   // tedad sums the services performed, not the lines
};

// Each part falls back to an empty text because joining with NULL would make the whole name NULL;
// TRIM then removes the blank a missing part leaves.
const QString kPatientName = QStringLiteral("TRIM(COALESCE(l.name,'') || ' ' || COALESCE(l.famil,''))");

// The flags after each amounts list are, in order, count, services, patients, refunds and
// insuredAndPaid; then come the order and, for the summary by date alone, countServices.
const QList<Spec>& specs() {
    static const QList<Spec> all = {
        {Summary::Darman, "FR_DB_Morajeat_Sarjam_Darman", "code_darman",
         {"darmanha", "code_darman", {{"l.name_darman", "name_darman"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "mokammel", "yaraneh", "takhfif_p"},
         false, true, false, false, false, "g.code_darman"},
        {Summary::CodeErtebat, "DB_SarJame_Code_Ertebat", "code_ertebat",
         {"list_code_ertebat", "code_ertebat", {{"l.name_darman", "name_darman"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "takhfif_p", "bed", "bes", "pezeshk"},
         false, true, false, false, false, "g.code_ertebat"},
        {Summary::Bimeh, "DB_S_Bimeh", "code_bimeh", {"bimeha", "code_bimeh", {{"l.name_bimeh", "name_bimeh"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "mokammel", "yaraneh"},
         true, false, false, false, false, "g.s_azad, g.code_bimeh"},
        {Summary::Tarikh, "morajeat_Sarjame_be_tafkik_tarikh", "tarikh", {}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "takhfif_p", "bed", "bes", "pezeshk", "yaraneh", "mokammel"},
         true, false, false, false, true, "g.tarikh", true},
        {Summary::Bakhsh, "SarJame_Be_Tafkik_Bakhsh", "code_bakhsh",
         {"bakhshha", "code_bakhsh", {{"l.name_bakhsh", "name_bakhsh"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "mokammel", "yaraneh", "pezeshk", "takhfif_p"},
         true, true, true, false, false, "g.s_azad, g.code_bakhsh"},
        {Summary::Pezeshk, "SarJame_Be_Tafkik_Pezeshk", "code_pezeshk",
         {"pezeshkan", "code_pezeshk", {{"l.name_pezeshk", "name_pezeshk"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "takhfif_p", "bed", "bes", "pezeshk", "yaraneh", "mokammel",
          "labratvar_2"},
         true, false, false, false, false, "g.s_azad, g.code_pezeshk"},
        {Summary::User, "SarJame_Be_Tafkik_user", "code_user_insert",
         {"users", "code_user", {{"l.name_user", "name_user"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "mokammel", "yaraneh"},
         true, false, false, true, false, "g.code_user_insert"},
        {Summary::Bimar, "SarJame_Be_Tafkik_Bimar", "code_bimar",
         {"bimaran", "code_bimar", {{kPatientName, "name_bimar"}, {"l.sh_kargozini", "sh_kargozini"}, {"l.shsh", "shsh"}}},
         "s_r_", {"bes", "azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "pezeshk", "mokammel", "yaraneh"},
         true, false, false, false, false, "g.code_bimar"},
        {Summary::TabaghehDarman, "SarJam_tabagheh_darman", "code_tabagheh_darman",
         {"tabagheh_darman", "code_tabagheh_darman", {{"l.name_tabagheh_darman", "name_tabagheh_darman"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "yaraneh", "mokammel"},
         true, false, false, false, false, "g.s_azad, g.code_tabagheh_darman"},
        {Summary::Dastyar, "DB_SarJame_Dastyar", "code_dastyar",
         {"dastyaran", "code_dastyar", {{"l.name_dastyar", "name_dastyar"}}}, "s_",
         {"azad", "bimar", "bimeh", "mabeh", "takhfif", "bed", "bes", "pezeshk", "yaraneh", "mokammel"},
         true, false, false, false, false, "g.s_azad DESC, g.code_dastyar"},
    };
    return all;
}

// A value without a spec falls back to the first entry, the summary by code_darman, so a new
// Summary value needs its spec added as well.
const Spec& specOf(Summary s) {
    for (const Spec& spec : specs())
        if (spec.kind == s) return spec;
    return specs().front();
}

// The lookup's name columns this database has; a missing table or column reads empty.
QStringList nameColumns(Database& db, const NameLookup& l, bool& join) {
    QStringList out;
    // The null test comes first, as a spec without a lookup has no table name to ask for. The
    // caller uses join to decide whether to add the LEFT JOIN.
    join = l.table && db.tableExists(QString::fromLatin1(l.table));
    const QStringList have = join ? db.columns(QString::fromLatin1(l.table)) : QStringList();
    for (const auto& [expr, alias] : l.names) {
        // For the patient's full name the split yields l.name and l.famil among its pieces; if
        // either column is missing, the whole expression is given up.
        bool present = join;
        // Every "l.<column>" the expression reads must exist.
        for (const QString& part : expr.split(QRegularExpression(QStringLiteral("[^a-zA-Z0-9_.]+"))))
            if (part.startsWith(QLatin1String("l.")) && !have.contains(part.mid(2).toLower())) present = false;
        // NULL under the published name keeps the field in the data set, so a template finds it
        // even where the column is missing.
        out << (present ? expr : QStringLiteral("NULL")) + QStringLiteral(" AS ") + alias;
    }
    return out;
}

}  // namespace

QString dataSetName(Summary s) { return QString::fromLatin1(specOf(s).dataSet); }

// Three levels are built side by side: inner and sheets feed the UNION ALL, added sums both by
// key, and outer picks names and figures for the template. A group whose lines total 100 in r_bed
// and whose sheets add 20 reads 1000000 + 200000 = 1200000, published as 120. A column added to
// inner needs its partner in sheets at the same place.
DataTable summary(Database& db, const Conditions& filter, Summary s, QString* statement) {
    const Spec& spec = specOf(s);
    const QString key = QString::fromLatin1(spec.key);
    // Two grouped passes added up by key: the visit lines, and the corrections of the whole
    // sheets among them. `inner` holds the lines' columns, `sheets` the same columns of the
    // corrections, in the same order.
    QStringList inner{QStringLiteral("m.%1 AS %1").arg(key)};
    const QString sheetKey = sheetCorrectionKey(key);
    // With a NULL key the corrections gather in one row that matches no lookup entry, so its names
    // stay empty while the totals still include it.
    QStringList sheets{(sheetKey.isEmpty() ? QStringLiteral("NULL") : sheetKey) + QStringLiteral(" AS ") + key};
    QStringList money;
    // The counts skip the cash desk's payment lines; their amounts are summed with the rest.
    QVariantList params;
    const QVariant cashDesk = clinic::records::visit::cashDeskService(db);
    if (spec.count) {
        inner << (spec.countServices ? clinic::records::visit::sumServices() : clinic::records::visit::countServiceLines()) + QStringLiteral(" AS tedad");
        sheets << QStringLiteral("0 AS tedad");
        // One value is added for each count column, in the order the columns stand in the select
        // list.
        params << cashDesk;
    }
    if (spec.services) {
        inner << clinic::records::visit::sumServices() + QStringLiteral(" AS tedad_darman");
        sheets << QStringLiteral("0 AS tedad_darman");
        params << cashDesk;
    }
    if (spec.patients) {
        // Patients must be counted within the lines' pass. That pass gives one row per key and the
        // corrections add 0, so the later SUM leaves the distinct count as it is.
        inner << QStringLiteral("COUNT(DISTINCT m.code_bimar) AS tedad_bimar");
        sheets << QStringLiteral("0 AS tedad_bimar");
    }
    for (const QString& a : spec.amounts) {
        money << spec.prefix + a;
        inner << exactSum("m.r_" + a, spec.prefix + a);
        sheets << sheetCorrectionSum(a, spec.prefix + a);
    }
    if (spec.insuredAndPaid) {
        money << QStringLiteral("s_bimeh_bes");
        // Each part has its own COALESCE, since a NULL in one would otherwise drop the other from
        // the sum.
        inner << exactSum(QStringLiteral("(COALESCE(m.r_bimeh,0)+COALESCE(m.r_bes,0))"), QStringLiteral("s_bimeh_bes"));
        sheets << QStringLiteral("0 AS s_bimeh_bes");
    }
    if (spec.refunds) {
        // One condition serves both figures, so the count and the amount cover the same lines: a
        // single line of kind 4 with r_bes -50 gives t_bargashti 1 and r_bargashti -50.
        const QString refund = QStringLiteral("m.code_pay=4 AND m.r_bes<0");
        inner << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS t_bargashti").arg(refund);
        sheets << QStringLiteral("0 AS t_bargashti");
        money << QStringLiteral("r_bargashti");
        inner << exactSum(QStringLiteral("m.r_bes"), QStringLiteral("r_bargashti"), refund);
        sheets << QStringLiteral("0 AS r_bargashti");
    }
    bool join = false;
    const QStringList names = nameColumns(db, spec.lookup, join);
    QStringList outer{"g." + key};
    outer << names;
    QStringList rest, added{"u." + key + " AS " + key};
    for (const QString& part : inner.mid(1)) {
        // The last " AS " is the one wanted, because the expression has its own:
        // "SUM(CAST(ROUND(m.r_bed*10000) AS BIGINT)) AS s_bed" must give s_bed.
        const QString name = part.section(QStringLiteral(" AS "), -1);
        // Amounts go out as text to stay exact, counts as plain numbers. The money list decides,
        // so an amount missing from it would reach the template in ten-thousandths.
        rest << (money.contains(name) ? sumAsText(name) : "g." + name);
        added << QStringLiteral("SUM(u.%1) AS %1").arg(name);
    }
    outer << rest;
    const QString lines = QStringLiteral("SELECT %1 FROM morajeat m WHERE 1=1%2 GROUP BY m.%3")
                              .arg(inner.join(QStringLiteral(", ")), filter.andClause(), key);
    // The pieces go in with one arg call, which does not look for markers inside the text it
    // inserts.
    QString sql = QStringLiteral("SELECT %1 FROM (SELECT %2 FROM (%3 UNION ALL %4) u GROUP BY u.%5) g")
                      .arg(outer.join(QStringLiteral(", ")), added.join(QStringLiteral(", ")), lines,
                           sheetCorrections(sheets, filter), key);
    // A LEFT JOIN keeps groups whose code the lookup does not hold; an inner join would lose their
    // amounts from the report.
    if (join)
        sql += QStringLiteral(" LEFT JOIN %1 l ON l.%2=g.%3").arg(QString::fromLatin1(spec.lookup.table),
                                                                  QString::fromLatin1(spec.lookup.code), key);
    // Sorting on g.s_azad compares the numeric sum; the selected s_azad is text, where 90 would
    // sort after 100.
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(spec.order);
    if (statement) *statement = sql;
    // The values follow the question marks through the statement: the counts in the select list,
    // the filter of the lines, then the same filter again for the corrections.
    DataTable t = DataTable::fromQuery(db.exec(sql, params + filter.values() + filter.values()));
    t = withMoney(t, money);
    return t;
}

// Sums the visit lines alone, one row per doctor, with no branch for sheet corrections. Without
// the table pezeshkan the name and percentages are NULL and the amounts still come.
DataTable doctorsWorkShare(Database& db, const Conditions& filter) {
    const bool doctors = db.tableExists(QStringLiteral("pezeshkan"));
    // The second arg call fills the one marker still open, %14. The constant s_labratvar holds a
    // place that doctorsWorkShareWithLab overwrites.
    const QString sql =
        QStringLiteral("SELECT g.code_pezeshk, %1, %2, %11, %12, 0 AS s_labratvar, %13, %14,"
                       " %3, %4 FROM (SELECT m.code_pezeshk AS code_pezeshk, %5, %6, %7, %8 FROM morajeat m"
                       " WHERE 1=1%9 GROUP BY m.code_pezeshk) g%10 ORDER BY g.code_pezeshk")
            .arg(doctors ? "l.name_pezeshk" : "NULL AS name_pezeshk", doctors ? "l.darsad" : "NULL AS darsad",
                 doctors ? "l.darsad_naghd" : "NULL AS darsad_naghd", doctors ? "l.darsad_bimeh" : "NULL AS darsad_bimeh",
                 exactSum("m.r_bes", "daryafti"), exactSum("m.r_bimeh", "bimeh"), exactSum("m.r_takhfif", "takhfif"),
                 exactSum("m.r_takhfif_p", "takhfif_p"), filter.andClause(),
                 doctors ? QStringLiteral(" LEFT JOIN pezeshkan l ON l.code_pezeshk=g.code_pezeshk") : QString(),
                 sumAsText("daryafti"), sumAsText("bimeh"), sumAsText("takhfif"))
            .arg(sumAsText("takhfif_p"));
    DataTable t = DataTable::fromQuery(db.exec(sql, filter.values()));
    t = withMoney(t, {"daryafti", "bimeh", "takhfif", "takhfif_p"});
    return t;
}

// Starts from the rows of doctorsWorkShare and fills in one column, so a doctor with laboratory
// charges but no lines under the filter does not appear. The period applies to the laboratory
// orders only; the lines follow the filter.
DataTable doctorsWorkShareWithLab(Database& db, const Conditions& filter, const QString& from, const QString& to) {
    const DataTable t = doctorsWorkShare(db, filter);
    const QHash<qint64, Money> lab = reception::workshare::labByDoctor(db, from, to, reception::workshare::LabDate::Delivery);
    const int at = t.fieldIndex(QStringLiteral("s_labratvar"));
    DataTable out(t.fields());
    // The new table takes only the field names over, so the money marks are set again one by one.
    for (int c = 0; c < t.fieldCount(); ++c)
        if (t.isMoneyField(c)) out.setMoneyField(t.fields()[c]);
    out.setMoneyField(QStringLiteral("s_labratvar"));
    for (int r = 0; r < t.rowCount(); ++r) {
        QVariantList row = t.row(r);
        // A doctor without charges is not in the hash and gets a default Money.
        row[at] = lab.value(t.value(r, "code_pezeshk").toLongLong()).toVariant();
        out.addRow(row);
    }
    return out;
}

DataTable shiftTable(Database& db, const QString& from, const QString& to, ShiftPerson who, qint64 code) {
    // The column name is one of two fixed texts; the dates and the code are bound as values.
    const QString person = who == ShiftPerson::User ? QStringLiteral("code_user_insert") : QStringLiteral("code_dastyar");
    const Rows rows = db.rows(QStringLiteral("SELECT m.tarikh, m.code_shift FROM morajeat m WHERE m.tarikh BETWEEN ? AND ?"
                                             " AND m.%1=? AND m.code_shift BETWEEN 1 AND 4"
                                             " GROUP BY m.tarikh, m.code_shift").arg(person),
                              {from, to, code});
    std::map<QString, std::array<int, 4>> days;   // ordered by date
    // The query lets only shifts 1 to 4 through, which keeps the index within the array: shift 3
    // sets place 2, published as sh3. A day seen for the first time starts with four zeros.
    for (const Row& r : rows) days[r.text("tarikh")][size_t(r.integer("code_shift") - 1)] = 1;
    // Dates with lines only outside shifts 1-4 are still dates worked, with no shift marked.
    for (const Row& r : db.rows(QStringLiteral("SELECT m.tarikh FROM morajeat m WHERE m.tarikh BETWEEN ? AND ?"
                                               " AND m.%1=? GROUP BY m.tarikh").arg(person),
                                {from, to, code}))
        days.try_emplace(r.text("tarikh"), std::array<int, 4>{});
    DataTable t(QStringList{"tarikh", "sh1", "sh2", "sh3", "sh4"});
    for (const auto& [day, sh] : days) t.addRow({day, sh[0], sh[1], sh[2], sh[3]});
    return t;
}

// Counts and sums the lines per payment kind. List 1 puts the first five rows into its memos, so
// the order by code decides which kinds get a place there.
DataTable paymentKinds(Database& db, const Conditions& filter) {
    const bool named = db.tableExists(QStringLiteral("pay"));
    // The test on active belongs to the join, not to a WHERE: a kind no longer active keeps its
    // count and amount and only loses its name.
    const QString sql = QStringLiteral("SELECT g.code_pay, %1, g.tedad, %5 FROM (SELECT m.code_pay AS code_pay,"
                                       " COUNT(*) AS tedad, %2 FROM morajeat m WHERE 1=1%3 GROUP BY m.code_pay) g%4"
                                       " ORDER BY g.code_pay")
                            .arg(named ? "l.Name_Pay AS Name_Pay" : "NULL AS Name_Pay", exactSum("m.r_bes", "s_r_bes"),
                                 filter.andClause(), named ? " LEFT JOIN pay l ON l.Code_Pay=g.code_pay AND l.active<>0" : "", sumAsText("s_r_bes"));
    DataTable t = DataTable::fromQuery(db.exec(sql, filter.values()));
    t = withMoney(t, {"s_r_bes"});
    return t;
}

}  // namespace clinic::reception::reporttemplates
