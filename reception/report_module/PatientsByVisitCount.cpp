/*
 * Counts visits per patient for one service or department and writes the result to a workbook. The
 * menu items take their codes, dates and count range from the last search, while the two public
 * routines take them as texts from the caller; both ways meet in writeWorkbook, which parses the
 * texts, runs the query and exports the rows. A constant Kind record carries what differs between
 * service and department, so the flow itself is written once. Messages go through the report host,
 * and traces mark the start and end.
 */
#include "reception/report_module/PatientsByVisitCount.h"
#include "reception/admission/DeskMenu.h"
#include "reception/search/ReportFilter.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

namespace clinic::reception::reportmodule {

namespace msg {
QString serviceHint() {
    return QStringLiteral(" جهت گزارش صحیح  \n\r یک خدمت انتخاب شود با محدوده تعداد و محدوده تاریخ ");
}
QString departmentHint() {
    return QStringLiteral(" جهت گزارش صحیح  \n\r یک بخش انتخاب شود با محدوده تعداد و محدوده تاریخ  ");
}
QString serviceMissing() { return QStringLiteral("  کد درمان  و یا محدود تعدا درمان مشخص نیست "); }
QString departmentMissing() { return QStringLiteral(".  کد بخش یا محدوده تعداد مشخص نیست  "); }
QString noRecord() { return QStringLiteral(" No Record  Found For Query"); }
QString pleaseWait() { return QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  "); }
}  // namespace msg
DataTable patientsByVisitCount(Database& db, CountedBy by, qint64 code, const QString& from, const QString& to,
                               qint64 lowest, qint64 highest) {
    // Both bounds must be above 0 for the limit to apply: 3 to 10 keeps patients with 3 up to 10
    // visits, while 3 to 0 keeps everyone.
    const bool ranged = lowest > 0 && highest > 0;
    // The values are bound by position: code, dates, then the bounds. The bounds may be added only
    // when the HAVING text with its two placeholders is added too.
    QVariantList p{code, from, to};
    if (ranged) p << lowest << highest;
    // The dates are compared as text, which follows calendar order only for zero-padded
    // yyyy/mm/dd, and both end days count. The left join keeps visits whose patient has no bimaran
    // row; their name comes out empty. Ordering by code after the count gives ties a fixed order.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT m.code_bimar, COUNT(*) AS tedad,"
                       " TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'')) AS name_bimar, b.tel, b.mobil"
                       " FROM morajeat m LEFT JOIN bimaran b ON b.code_bimar=m.code_bimar WHERE ") +
            (by == CountedBy::Service ? "m.code_darman=?" : "m.code_bakhsh=?") +
            " AND m.tarikh BETWEEN ? AND ? GROUP BY m.code_bimar, b.name, b.famil, b.tel, b.mobil" +
            (ranged ? " HAVING COUNT(*) >= ? AND COUNT(*) <= ?" : "") + " ORDER BY tedad, m.code_bimar",
        p);
    // The workbook's heads keep their case on both engines.
    DataTable out({"code_bimar", "tedad", "Name_Bimar", "Tel", "Mobil"});
    while (q.next()) out.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    return out;
}

namespace {

// What sets one report apart from the other; writeWorkbook takes every difference from here, so a
// further kind needs a new record and a matching condition in the query.
struct Kind {
    CountedBy by;
    QString name;          // the routine, for the trace
    QString codeName;      // code_darman / code_bakhsh
    QString filePrefix;    // "_Tedad_Morajeat_Darman_"
    // A function rather than a text, called only when the input is refused.
    QString (*missing)();
    QString endTrace;      // the closing trace, written however the routine ends
};

// Returns the exported file's path, or an empty string when the input is refused or no patient
// matches.
QString writeWorkbook(Database& db, const AppState& state, const Kind& k, const VisitCountAsk& a) {
    bool codeOk = false, lowOk = false, highOk = false;
    const qint64 code = a.code.trimmed().toLongLong(&codeOk);
    const qint64 lowest = a.lowest.trimmed().toLongLong(&lowOk);
    const qint64 highest = a.highest.trimmed().toLongLong(&highOk);
    // Empty or non-numeric text fails the conversion and stops the report before the query. A
    // bound of "0" is a valid number and passes; it switches the count limit off.
    if (!codeOk || !lowOk || !highOk) {
        report::host().message(k.missing());
        Add_Debug_Log(state, k.endTrace);
        return {};
    }
    Add_Debug_Log(state, "Begin " + k.name + " " + k.codeName + "=" + a.code + " Tedad From  : " + a.lowest + " To " +
                             a.highest);
    const DataTable rows = patientsByVisitCount(db, k.by, code, a.from, a.to, lowest, highest);
    QString file;
    if (rows.rowCount() == 0) {
        report::host().message(msg::noRecord());
    } else {
        report::host().message(msg::pleaseWait());
        // The prefix gets the code appended: service 12 gives _Tedad_Morajeat_Darman_12_.
        file = Export_Query_To_Xlsx_Open(rows, paths::programPath(), QStringLiteral("Export"),
                                         QStringLiteral("Tedad_Morajeat_Bimaran"),
                                         k.filePrefix + QString::number(code) + "_");
    }
    Add_Debug_Log(state, k.endTrace);
    return file;
}

const Kind kService{CountedBy::Service, "Sarjame_Darman_Bimaran", "code_darman", "_Tedad_Morajeat_Darman_",
                    msg::serviceMissing, "End Sarjame_Darman_Bimaran code_darman"};
const Kind kDepartment{CountedBy::Department, "Sarjame_Bakhsh_Bimaran", "code_bakhsh", "_Tedad_Morajeat_Bakhsh_",
                       msg::departmentMissing, " End Sarjame_Bakhsh_Bimaran "};

// Shows the hint first, then runs over the last search of this desk. The path of the workbook is
// not passed on.
void runFromSearch(reception::admission::DeskView& v, const Kind& k, const QString& hint) {
    report::host().message(hint);
    // Without an earlier search a default filter stands in. The params are copied out, since the
    // filter they come from is a temporary that ends with this statement.
    const reception::search::ReportParams p = reception::search::lastSearch(v.state()).value_or(reception::search::ReportFilter{}).params;
    const qint64 code = k.by == CountedBy::Service ? p.Code_Darman_Entekhabi : p.Code_Bakhsh_Entekhabi;
    // The numbers are turned into text because writeWorkbook takes what outside callers pass; it
    // parses them straight back.
    writeWorkbook(v.db(), v.state(), k,
                  {QString::number(code), QString::number(p.Tedad_Az_Gozaresh), QString::number(p.Tedad_Ta_Gozaresh),
                   p.Tarikh_Az_Gozaresh, p.Tarikh_Ta_Gozaresh});
}

}  // namespace

QString Sarjame_Darman_Bimaran(Database& db, const AppState& state, const VisitCountAsk& ask) {
    return writeWorkbook(db, state, kService, ask);
}

QString Sarjame_Bakhsh_Bimaran(Database& db, const AppState& state, const VisitCountAsk& ask) {
    return writeWorkbook(db, state, kDepartment, ask);
}

// Both items share runFromSearch and differ only in the Kind and the hint they hand it. The
// lambdas need no capture, as the Kind records live at namespace scope.
void registerReportModule() {
    namespace deskmenus = reception::admission::deskmenus;
    reception::admission::registerDeskMenuItem({deskmenus::SarjamFR, "N130", QStringLiteral("سرجمع  بیماران برای یک درمان"), {}, 15,
                                     [](reception::admission::DeskView& v) { runFromSearch(v, kService, msg::serviceHint()); },
                                     {}});
    reception::admission::registerDeskMenuItem({deskmenus::SarjamFR, "N135", QStringLiteral("سرجمع بیماران برای یک بخش"), {}, 16,
                                     [](reception::admission::DeskView& v) {
                                         runFromSearch(v, kDepartment, msg::departmentHint());
                                     },
                                     {}});
}

}  // namespace clinic::reception::reportmodule
