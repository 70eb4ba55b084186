/*
 * Gathers the data for printing a sheet: one query brings the patient's sheets with the patient's
 * name, and the row whose id is currentId also supplies the page's single values.
 */
#include "patients/record_sheets/SheetPrints.h"
#include "core/db/Database.h"
#include "patients/record_sheets/SheetFiles.h"

namespace clinic::patients::recordsheets {

report::ReportData sheetReportData(Database& db, qint64 code_bimar, qint64 currentId, const QImage& shown) {
    report::ReportData data;
    const Rows rows = db.rows(
        "SELECT p.id, p.code_bimar, p.tarikh, p.sharh, p.FileType, p.code_user_insert, p.insert_time, "
        "p.code_user_edit, p.edit_time, TRIM(COALESCE(b.name, '') || ' ' || COALESCE(b.famil, '')) AS name_bimar "
        "FROM bimaran_parvandeh p LEFT JOIN bimaran b ON b.code_bimar = p.code_bimar "
        "WHERE p.code_bimar = ? ORDER BY p.tarikh, p.id DESC",
        {code_bimar});
    data.setList(QStringLiteral("DB_Ghalam_Noori"), DataTable::fromRows(rows));
    for (const Row& r : rows) {
        if (r.integer("id") != currentId) continue;
        for (const char* f : {"id", "code_bimar", "tarikh", "sharh", "name_bimar"})
            data.setValue(QString::fromLatin1(f), r.value(QString::fromLatin1(f)));
    }
    // When no row matched, as with currentId 0 or a patient without sheets, the page still gets
    // the patient's code.
    if (!data.contains(QStringLiteral("code_bimar"))) data.set(QStringLiteral("code_bimar"), code_bimar);
    // The picture travels inside the data as a data URI, so the page needs no picture file; a null
    // picture gives an empty string.
    const QByteArray jpeg = shown.isNull() ? QByteArray() : jpegOf(shown);
    data.set(QStringLiteral("Picture1"),
             jpeg.isEmpty() ? QString() : QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()));
    return data;
}

}  // namespace clinic::patients::recordsheets
