/*
 * Builds the SQL behind the registry's summaries and sheet lists and returns the rows as
 * DataTables with their money columns marked. Each query takes its bound values from the same
 * filter or caller as its condition, so placeholders and values stay in step. One small table ties
 * a summary group to its columns, join, dataset name and template file, which keeps summaryRows,
 * summaryTemplate and addSummary in agreement. templateData gathers the listed sheets and the
 * current sheet's lines, and addSummary then puts a summary into the same ReportData.
 */
#include "insurance/registry_ops/SheetSummaries.h"
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::insurance::registryops {

namespace {
// `column` is a column of noskhehha, read as n, while `nameColumn` comes from the joined table,
// which must carry the alias g because summaryRows writes both prefixes itself.
struct GroupDef {
    const char* column;
    const char* nameColumn;
    const char* join;
    const char* dataset;
    const char* templateFile;
};

GroupDef def(SummaryGroup g) {
    switch (g) {
    case SummaryGroup::Insurer:
        return {"code_bimeh", "name_bimeh", "LEFT JOIN bimeha g ON g.code_bimeh = n.code_bimeh", "DB_S_Bimeh",
                "sarjam_bimeh_1_.html"};
    case SummaryGroup::Department:
        return {"code_bakhsh", "name_bakhsh", "LEFT JOIN bakhshha g ON g.code_bakhsh = n.code_bakhsh", "DB_S_Bakkhsh",
                "sarjam_bakhsh_1_.html"};
    case SummaryGroup::Shift:
        return {"code_shift", "name_shift", "LEFT JOIN shiftha g ON g.code_shift = n.code_shift", "DB_S_Shift",
                "sarjam_shift_1_.html"};
    }
    return {};
}

// Pairs with kSummed by position: index 0 gives SUM(n.r_noskheh) AS s_azad, index 1 SUM(n.r_bimar)
// AS s_bimar. A new sum needs an entry at the same place in both lists.
const QStringList kSums = {"s_azad", "s_bimar", "s_bimeh", "s_mabeh", "s_takhfif",
                           "s_bed", "s_bes", "s_pezeshk", "s_mokammel", "s_yaraneh"};
const QStringList kSummed = {"r_noskheh", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif",
                             "r_bed", "r_bes", "r_pezeshk", "r_mokammel", "r_yaraneh"};

void markMoney(DataTable& t, const QStringList& fields) {
    for (const QString& f : fields)
        if (t.fieldIndex(f) >= 0) t.setMoneyField(f);
}
}  // namespace

DataTable summaryRows(Database& db, const insurance::claims::SheetFilter& filter, SummaryGroup group) {
    const GroupDef g = def(group);
    QString sums;
    for (int i = 0; i < kSums.size(); ++i) sums += QStringLiteral(", SUM(n.%1) AS %2").arg(kSummed[i], kSums[i]);
    // The LEFT JOIN keeps sheets whose code has no row in the name table; they form a group with a
    // null name. All five pieces go into one arg() call, so a percent sign inside the filter's
    // condition is not taken for a marker.
    const QString sql = QStringLiteral("SELECT n.%1, g.%2, COUNT(*) AS tedad%3 FROM noskhehha n %4 WHERE %5"
                                       " GROUP BY n.%1, g.%2 ORDER BY n.%1")
                            .arg(g.column, g.nameColumn, sums, g.join, filter.condition());
    DataTable t = DataTable::fromQuery(db.exec(sql, filter.values()));
    markMoney(t, kSums);
    return t;
}

QString summaryTemplate(SummaryGroup group) { return kTemplateFolder + def(group).templateFile; }

DataTable listedSheets(Database& db, const insurance::claims::SheetFilter& filter) {
    // The three LEFT JOINs keep a sheet in the list when its patient, doctor or insurer row is
    // missing; the names are then null.
    DataTable t = DataTable::fromQuery(db.exec(
        QStringLiteral("SELECT n.*, b.name, b.famil, b.code_meli, p.name_pezeshk, i.name_bimeh FROM noskhehha n"
                       " LEFT JOIN bimaran b ON b.code_bimar = n.code_bimar"
                       " LEFT JOIN pezeshkan p ON p.code_pezeshk = n.code_pezeshk"
                       " LEFT JOIN bimeha i ON i.code_bimeh = n.code_bimeh WHERE ") +
            filter.condition() + QStringLiteral(" ORDER BY ") + insurance::claims::orderText(filter),
        filter.values()));
    markMoney(t, kSummed + QStringList{"r_azad_kol", "r_bimar_kol", "r_mandeh"});
    return t;
}

namespace {
// `params` must match the placeholders of `condition` in number and order. The amounts are renamed
// (r_azad becomes azad_r), and the money marks below go by the new names. The ordering keeps the
// lines of one sheet together.
DataTable linesWhere(Database& db, const QString& condition, const QVariantList& params) {
    DataTable t = DataTable::fromQuery(
        db.exec(QStringLiteral("SELECT m.code_morajeh, m.code_noskheh, m.tarikh, m.code_darman, d.code_ertebat,"
                               " d.name_darman, m.sharh_darman, m.tedad_darman, m.r_azad AS azad_r,"
                               " m.r_bimeh AS bimeh_r, m.r_bimar AS bimar_r, m.not_bimeh FROM morajeat m"
                               " LEFT JOIN darmanha d ON d.code_darman = m.code_darman WHERE ") +
                    condition + QStringLiteral(" ORDER BY m.code_noskheh, m.code_morajeh"),
                params));
    markMoney(t, {"azad_r", "bimeh_r", "bimar_r"});
    return t;
}
}  // namespace

DataTable sheetLines(Database& db, qint64 codeNoskheh) {
    return linesWhere(db, QStringLiteral("m.code_noskheh = ?"), {codeNoskheh});
}

DataTable listedLines(Database& db, const insurance::claims::SheetFilter& filter) {
    return linesWhere(db, listedCondition(filter, QStringLiteral("m.code_noskheh")), filter.values());
}

report::ReportData templateData(Database& db, const insurance::claims::SheetFilter& filter, qint64 currentSheet) {
    report::ReportData data;
    const DataTable sheets = listedSheets(db, filter);
    // One query result serves both list names, so templates using either name see the same rows.
    data.setList(QStringLiteral("noskhehha"), sheets);
    data.setList(QStringLiteral("frxDBDataset_noskhehha"), sheets);
    data.setList(QStringLiteral("morajeat"), sheetLines(db, currentSheet));
    return data;
}

void addSummary(report::ReportData& data, const DataTable& rows, SummaryGroup group) {
    data.setList(QString::fromLatin1(def(group).dataset), rows);
}

}  // namespace clinic::insurance::registryops
