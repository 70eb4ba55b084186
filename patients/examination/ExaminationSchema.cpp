/*
 * Creates the two tables behind the examination window, one for measurement rows and one for
 * questionnaire rows. Both share the key, patient, date, audit and row version columns, and differ
 * only in the columns their own list supplies.
 */
#include "patients/examination/ExaminationSchema.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "patients/examination/ExaminationColumns.h"

namespace clinic::patients::examination {

namespace {
// creates tables: Examination ExaminationDetail
void rowTable(Database& db, const QString& table, const std::vector<Column>& own) {
    QStringList cols{"id {ID}", "code_bimar INTEGER", "tarikh VARCHAR(10)"};
    for (const Column& c : own) cols << columnDdl(c);
    cols << "code_user_insert INTEGER" << "insert_time {STAMP}" << "code_user_edit INTEGER" << "edit_time {STAMP}"
         << "code_shift INTEGER" << "code_shobeh INTEGER" << rowversion::columnDdl();
    // The table is ensured first, since the index below is built on its columns.
    schema::ensureTable(db, table, cols);
    // The window lists one patient's rows by date.
    schema::ensureIndex(db, "ix_" + table.toLower() + "_bimar", table, "code_bimar, tarikh, id");
}
}  // namespace

void createExaminationTables(Database& db) {
    rowTable(db, "Examination", measurementColumns());
    rowTable(db, "ExaminationDetail", questionnaireColumns());
}

}  // namespace clinic::patients::examination
