// A patient's code lives in many desks' tables. Each desk lists the columns of its own tables
// that hold one when it registers; the code change moves them all and the delete check asks
// them all. These checks run with every desk registered, as the program starts them.
#include "app/AllModules.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/testing/TestDatabase.h"
#include "patients/PatientCodes.h"

#include <QSqlField>
#include <QSqlRecord>

using namespace clinic;
using namespace clinic::patientcodes;

namespace {

class PatientCodeColumnsTest : public test::DbTest {
protected:
    void SetUp() override {
        registerAllModules();
        DbTest::SetUp();
    }
    static bool listed(const QString& table, const QString& column) {
        for (const PatientCodeColumn& c : patientCodeColumns())
            if (c.table.compare(table, Qt::CaseInsensitive) == 0 && c.column.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // One row of `table` holding `code` in `column`; the other columns that must be filled get
    // values of their type (`n` keeps keys apart).
    void holder(const QString& table, const QString& column, qint64 code, int n) {
        // The server folds unquoted names to lower case; the catalogue is asked in that case.
        const QSqlRecord rec = db.handle().record(table.toLower());
        QStringList cols;
        QVariantList values;
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            QVariant v;
            if (f.name().compare(column, Qt::CaseInsensitive) == 0) v = code;
            else if (f.requiredStatus() != QSqlField::Required || !f.defaultValue().toString().isEmpty()) continue;
            else if (f.metaType().id() == QMetaType::QString) v = QStringLiteral("x");
            else if (f.metaType().id() == QMetaType::QByteArray) v = QByteArray("x");
            else if (f.metaType().id() == QMetaType::QDateTime) v = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
            else if (f.metaType().id() == QMetaType::QDate) v = QDate(2024, 1, 1);
            else if (f.metaType().id() == QMetaType::Bool) v = false;
            else v = 900000 + n;
            cols << f.name();
            values << v;
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i) marks << "?";
        db.exec("INSERT INTO " + table + " (" + cols.join(',') + ") VALUES (" + marks.join(',') + ")", values);
    }
};
CLINIC_ON_ENGINES(PatientCodeColumnsTest);

// The names a patient's code goes by in the desks' tables.
bool namesAPatientCode(const QString& column) {
    const QString c = column.toLower();
    return c == QLatin1String("code_bimar") || c.startsWith(QLatin1String("code_bimar_")) || c == QLatin1String("code_person");
}

// A table a desk makes with a column that holds a patient's code, and no desk listed it,
// would keep its rows under a changed code and let the patient be deleted beneath them.
TEST_P(PatientCodeColumnsTest, EveryPatientCodeColumnOfANewDatabaseIsListed) {
    QStringList unlisted;
    for (const QString& table : db.handle().tables()) {
        const QSqlRecord rec = db.handle().record(table);
        for (int i = 0; i < rec.count(); ++i) {
            const QString column = rec.fieldName(i);
            if (!namesAPatientCode(column)) continue;
            if (table.compare("bimaran", Qt::CaseInsensitive) == 0 && column.compare("code_bimar", Qt::CaseInsensitive) == 0)
                continue;   // the patient's own key
            // A member of staff's clockings: the person is a doctor or a party, not a patient.
            if (table.compare("In_Out_Person", Qt::CaseInsensitive) == 0) continue;
            if (!listed(table, column)) unlisted << table + "." + column;
        }
    }
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(", ").toStdString();
    // A misspelt line would quietly leave a table out.
    for (const PatientCodeColumn& c : patientCodeColumns()) {
        EXPECT_TRUE(db.tableExists(c.table)) << c.table.toStdString();
        EXPECT_TRUE(db.columns(c.table).contains(c.column.toLower())) << (c.table + "." + c.column).toStdString();
    }
}

// Every listed column: a row holding the patient keeps the patient from being deleted, and a
// code change moves it along with the patient.
TEST_P(PatientCodeColumnsTest, ACodeChangeMovesEveryHolderAndADeleteWaitsForThemAll) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (-5, 'Ali', 'Temp')");
    ASSERT_EQ(patients::referenceCount(db, -5), 0);
    int n = 0;
    for (const PatientCodeColumn& c : patientCodeColumns()) {
        const std::string line = (c.table + "." + c.column).toStdString();
        const qint64 before = patients::referenceCount(db, -5);
        ASSERT_NO_THROW(holder(c.table, c.column, -5, ++n)) << line;
        EXPECT_EQ(patients::referenceCount(db, -5), before + 1) << line << ": a delete would not see it";
    }
    ASSERT_GT(n, 20);
    EXPECT_EQ(patients::Change_Code_Bimar_For_Tables(db, -5, 700), 1);
    for (const PatientCodeColumn& c : patientCodeColumns()) {
        const std::string line = (c.table + "." + c.column).toStdString();
        const QString count = "SELECT count(*) FROM " + c.table + " WHERE " + c.column + "=?";
        EXPECT_EQ(db.scalar(count, {-5}).toInt(), 0) << line << ": left under the old code";
        EXPECT_GE(db.scalar(count, {700}).toInt(), 1) << line;
    }
    EXPECT_EQ(patients::referenceCount(db, -5), 0) << "the next patient given -5 inherits nothing";
    EXPECT_EQ(patients::referenceCount(db, 700), n);
}

}  // namespace
