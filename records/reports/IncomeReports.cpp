// Income over the visit lines, grouped by department, doctor, insurer or day. The date
// range leads every statement, so each reads the date-led indexes of morajeat; the name
// tables are joined after grouping by code.
#include "records/reports/IncomeReports.h"
#include "core/report_launcher/ReportOperations.h"
#include "records/reports/VisitFilter.h"
#include "records/sheet/SheetCorrections.h"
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
    QStringList lineSums, sheetSums, sums;
    for (const QString& a : kAmounts) {
        lineSums << "COALESCE(SUM(m." + a + "), 0) AS " + a;
        // A whole sheet owes what it says (its typed addition less its discount too), as the
        // day's work summary and the patient's balance count it: its correction joins the
        // payable of its group. What it was paid is its payment lines, summed as they were taken.
        sheetSums << (a == QLatin1String("r_bed") ? QStringLiteral("COALESCE(SUM(c.r_bed), 0)") : QStringLiteral("0")) +
                         " AS " + a;
        sums << "SUM(u." + a + ") AS " + a;
    }
    // The count is of services, as the day's work summary counts them: a payment or refund
    // line of any desk carries money but is no service, and a refunded line (its count 0) is
    // none any more.
    const QString lines = "SELECT m." + key + " AS k, " + records::visit::sumServices("m") + " AS tedad, " +
                          lineSums.join(", ") + " FROM morajeat m" + w.where() + " GROUP BY m." + key;
    const QString sheets = "SELECT c." + key + " AS k, 0 AS tedad, " + sheetSums.join(", ") + " FROM (" +
                           records::sheet::correctionsOfLines(w.andClause()) + ") c GROUP BY c." + key;
    const QString grouped = "SELECT u.k, SUM(u.tedad) AS tedad, " + sums.join(", ") + " FROM (" + lines +
                            " UNION ALL " + sheets + ") u GROUP BY u.k";
    const QVariantList params = QVariantList{records::visit::cashDeskService(db)} + w.values() + w.values();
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
