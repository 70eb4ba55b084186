/*
 * Gathers one day's figures for a single shift and user from three reads: the department summary,
 * a count of refunded lines and the cash book's sums. The first two share the same conditions on
 * morajeat, while the cash book has its own column for the user.
 */
#include "reception/summaries/DepartmentWork.h"
#include "core/db/Database.h"
#include "reception/report_templates/ExactSums.h"
#include "reception/report_templates/Summaries.h"

namespace clinic::reception::summaries {

DepartmentWork departmentWork(Database& db, const WorkDay& day) {
    // All three conditions apply even when a value is 0, so shift 0 selects lines stored with
    // shift 0 and does not mean every shift.
    Conditions lines;
    lines.add(QStringLiteral("m.tarikh=?"), {day.tarikh});
    lines.add(QStringLiteral("m.code_shift=?"), {day.shift});
    lines.add(QStringLiteral("m.code_user_insert=?"), {day.user});

    DepartmentWork w;
    const DataTable depts = reporttemplates::summary(db, lines, reporttemplates::Summary::Bakhsh);
    // The summary's tedad is copied under the name tedad_nobat; the other fields keep their names.
    w.departments = DataTable({"code_bakhsh", "name_bakhsh", "tedad_nobat", "s_azad", "s_bed", "s_bes"});
    for (const char* f : {"s_azad", "s_bed", "s_bes"}) w.departments.setMoneyField(f);
    for (int r = 0; r < depts.rowCount(); ++r)
        w.departments.addRow({depts.value(r, "code_bakhsh"), depts.value(r, "name_bakhsh"), depts.value(r, "tedad"),
                              depts.value(r, "s_azad"), depts.value(r, "s_bed"), depts.value(r, "s_bes")});

    // A count without grouping gives exactly one row, so front() has a row to read even when no
    // line matches.
    w.refunded = db.rows(QStringLiteral("SELECT COUNT(*) AS n FROM morajeat m WHERE m.esterdad<>0") + lines.andClause(),
                         lines.values())
                     .front()
                     .integer("n");

    const QStringList cash = db.tableExists("hesab_sandogh") ? db.columns("hesab_sandogh") : QStringList();
    // The cash book is read only when all five columns are there, since one missing name would
    // fail the query. Otherwise cashBed and cashBes keep their starting value of zero.
    const bool complete = cash.contains("bed") && cash.contains("bes") && cash.contains("tarikh") &&
                          cash.contains("code_shift") && cash.contains("code_user");
    if (complete) {
        const Rows s = db.rows(QStringLiteral("SELECT %1, %2 FROM hesab_sandogh WHERE tarikh=? AND code_shift=? AND code_user=?")
                                   .arg(reporttemplates::exactSum("bed", "s_bed"), reporttemplates::exactSum("bes", "s_bes")),
                               {day.tarikh, day.shift, day.user});
        w.cashBed = reporttemplates::sumValue(s.front()["s_bed"]);
        w.cashBes = reporttemplates::sumValue(s.front()["s_bes"]);
    }
    return w;
}

}  // namespace clinic::reception::summaries
