/*
 * Turns the visits listed in the desk window into a workbook, in a full and a short form. Both
 * take the window's filter and order, run one query into a DataTable and pass it to the same
 * day-folder export. The full form uses the visit list's own statement, while the short one builds
 * its SQL here with Persian titles as column aliases.
 */
#include "reception/list_ops/ListWorkbooks.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/state/Paths.h"

namespace clinic::reception::listops {

namespace {

// Quoted aliases keep the Persian titles (spaces included) on both engines.
QString as(const char* title) { return QStringLiteral(" AS \"") + QString::fromUtf8(title) + '"'; }

// Names come from subselects rather than joins, so a visit whose patient, service, insurer or
// doctor row is missing still appears, with an empty cell. It also leaves morajeat as the only
// table in the outer FROM, so unqualified column names in the filter and order stay unambiguous.
QString simpleStatement(const QString& where, const QString& order) {
    // In SQL, joining text with NULL gives NULL; without COALESCE a patient lacking a first name
    // would lose the family name as well.
    QString sql = QStringLiteral("SELECT m.code_morajeh") + as("کد ثبت") + ", m.tarikh" + as("تاریخ") +
                  ", m.code_bimar" + as("کد ") +
                  ", (SELECT COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'') FROM bimaran b"
                  " WHERE b.code_bimar=m.code_bimar)" + as("نام") +
                  ", (SELECT d.name_darman FROM darmanha d WHERE d.code_darman=m.code_darman)" + as("درمان") +
                  ", (SELECT i.name_bimeh FROM bimeha i WHERE i.code_bimeh=m.code_bimeh)" + as("ن بیمه") +
                  ", (SELECT p.name_pezeshk FROM pezeshkan p WHERE p.code_pezeshk=m.code_pezeshk)" + as("ن پزشک");
    // The order of this list is the order of the columns in the workbook, after the lookup names.
    const std::pair<const char*, const char*> columns[] = {
        {"tedad_darman", " ت "}, {"r_bed", "قابل پردخت"}, {"r_bes", "پرداختی"}, {"r_azad", "هزینه"},
        {"r_bimeh", "بیمه"}, {"r_bimar", "بیمار"}, {"r_mabeh", "مابه التفاوت"}, {"r_takhfif", "تخفیف"},
        {"r_mokammel", "مکمل"}, {"r_yaraneh", "یارانه"}, {"r_pezeshk", "پزشک"}, {"r_labratvar_2", "لابراتوار"},
        {"UR", "بر"}, {"UL", "بچ"}, {"LR", "پر"}, {"LL", "پچ"}, {"sharh_darman", "شرح"},
    };
    for (const auto& [column, title] : columns) sql += QStringLiteral(", m.") + column + as(title);
    // The constant condition lets the filter's AND clause be appended as it is, even when it is
    // empty.
    sql += QStringLiteral(" FROM morajeat m WHERE 1=1") + where;
    // The order goes into the statement as plain SQL text, not as a bound value. When it is blank,
    // the database decides the row order.
    if (!order.trimmed().isEmpty()) sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QString exportToDayFolder(reception::admission::DeskView& v, const DataTable& table) {
    return Export_Query_To_Xlsx_Open(table, v.state().Program_Path, QStringLiteral("Export"),
                                     QStringLiteral("Morajeat_Manual"), QStringLiteral("_Morajeat_"));
}

}  // namespace

DataTable fullVisitTable(Database& db, const Conditions& filter, const QString& order) {
    // The filter's values are bound by position, so they must match the placeholders that the same
    // filter put into the statement.
    return DataTable::fromQuery(db.exec(reception::visit::listStatement(db, filter, order), filter.values()));
}

DataTable simpleVisitTable(Database& db, const Conditions& filter, const QString& order) {
    const QString sql = simpleStatement(filter.andClause(), order);
    return DataTable::fromQuery(db.exec(sql, filter.values()));
}

QString Export_Morajeat_Full(reception::admission::DeskView& v) {
    // Shown before the query runs, since reading the rows and writing the workbook can take a
    // while.
    report::host().message(msg::WaitForWorkbook);
    return exportToDayFolder(v, fullVisitTable(v.db(), v.listFilter, v.orderBy()));
}

QString Export_Morajeat_Simple(reception::admission::DeskView& v) {
    // Logs the same text that simpleVisitTable builds again from the same filter and order; the
    // bound values are not part of it.
    Add_Debug_Log(v.state(), simpleStatement(v.listFilter.andClause(), v.orderBy()));
    report::host().message(msg::WaitForWorkbook);
    return exportToDayFolder(v, simpleVisitTable(v.db(), v.listFilter, v.orderBy()));
}

}  // namespace clinic::reception::listops
