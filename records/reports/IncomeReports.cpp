// Income over the visit lines, grouped by department, doctor, insurer or day. The date
// range leads every statement, so each reads the date-led indexes of morajeat; the name
// tables are joined after grouping by code.
#include "records/reports/IncomeReports.h"
#include "core/report_launcher/ReportOperations.h"
#include "records/reports/VisitFilter.h"
#include "records/visit/ServiceLines.h"

namespace clinic::records::reports {

using reportlauncher::registerOperation;

namespace {

const QStringList kAmounts = {"r_azad", "r_bimar", "r_bimeh", "r_bed", "r_bes"};

// One grouped income statement: `label` names the first column (the chart's labels),
// `key` the grouping column of morajeat, `nameTable` the name table (empty: the key itself).
// Every further column is a number, so each becomes one series of the chart.
DataTable income(Database& db, const ReportFilter& f, progress::Progress& progress, const QString& label,
                 const QString& key, const QString& nameTable, const QString& nameColumn) {
    const Conditions w = visitWhere(f);
    QStringList sums;
    for (const QString& a : kAmounts) sums << "COALESCE(SUM(m." + a + "), 0) AS " + a;
    // The count is of services, as the day's work summary counts them: a cash-desk payment
    // line carries money but is no service, and a refunded line (its count 0) is none any more.
    const QString grouped = "SELECT m." + key + " AS k, " + records::visit::sumServices("m") + " AS tedad, " +
                            sums.join(", ") + " FROM morajeat m" + w.where() + " GROUP BY m." + key;
    const QVariantList params = QVariantList{records::visit::cashDeskService(db)} + w.values();
    QString sql;
    if (nameTable.isEmpty()) {
        sql = "SELECT g.k AS " + label + ", g.tedad, g." + kAmounts.join(", g.") + " FROM (" + grouped +
              ") g ORDER BY g.k";
    } else {
        sql = "SELECT COALESCE(n." + nameColumn + ", '') AS " + label + ", g.tedad, g." +
              kAmounts.join(", g.") + " FROM (" + grouped + ") g LEFT JOIN " + nameTable + " n ON n." + key +
              " = g.k ORDER BY g.k";
    }
    DataTable t = DataTable::fromQuery(db.exec(sql, params), progress);
    for (const QString& a : kAmounts) t.setMoneyField(a);
    return t;
}

}  // namespace

void registerIncomeOperations() {
    registerOperation({101, "Income_Bakhsh", QStringLiteral("درآمد به تفکیک بخش"),
                       [](Database& db, const AppState&, const ReportFilter& f, progress::Progress& p) {
                           return income(db, f, p, "dept_name", "code_bakhsh", "bakhshha", "name_bakhsh");
                       }});
    registerOperation({102, "Income_Pezeshk", QStringLiteral("درآمد به تفکیک پزشک"),
                       [](Database& db, const AppState&, const ReportFilter& f, progress::Progress& p) {
                           return income(db, f, p, "name_pezeshk", "code_pezeshk", "pezeshkan", "name_pezeshk");
                       }});
    registerOperation({103, "Income_Bimeh", QStringLiteral("درآمد به تفکیک بیمه"),
                       [](Database& db, const AppState&, const ReportFilter& f, progress::Progress& p) {
                           return income(db, f, p, "name_bimeh", "code_bimeh", "bimeha", "name_bimeh");
                       }});
    registerOperation({104, "Income_Roz", QStringLiteral("درآمد روزانه"),
                       [](Database& db, const AppState&, const ReportFilter& f, progress::Progress& p) {
                           return income(db, f, p, "tarikh", "tarikh", {}, {});
                       }});
}

}  // namespace clinic::records::reports
