// The month beside a visit line's date: lines that desks wrote without it get it from their
// date when the database is migrated, and nothing else changes.
#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "records/visit/VisitMonth.h"

using namespace clinic;

namespace {

class VisitMonthTest : public test::DbTest {};

TEST(VisitMonth, TenAndEightCharacterDatesNameTheirMonth) {
    const struct {
        const char* tarikh;
        int month;
    } cases[] = {{"1403/05/09", 5}, {" 1403/11/30 ", 11}, {"03/12/01", 12}, {"1403/5/9", 0}, {"1403/05", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(records::visit::monthOf(c.tarikh), c.month) << c.tarikh;
    EXPECT_TRUE(records::visit::monthValue("1403/05").isNull());
    EXPECT_EQ(records::visit::monthValue("1403/05/09"), QVariant(5));
}

// The step runs again as on a database saved before it: empty months are filled from the
// line's date; a month already set, a date that names none and every other column stay.
TEST_P(VisitMonthTest, TheMigrationFillsTheMonthOfLinesSavedWithoutIt) {
    const struct {
        qint64 code;
        QVariant tarikh, month;
        QVariant expected;
    } lines[] = {
        {1, "1403/05/09", QVariant(), 5},
        {2, "1402/12/29", QVariant(), 12},
        {3, "03/07/01", QVariant(), 7},
        {4, "1403/05/09", 9, 9},   // set by a save: left as it is
        {5, "1403/05", QVariant(), QVariant()},
        {6, "", QVariant(), QVariant()},
        {7, QVariant(QMetaType::fromType<QString>()), QVariant(), QVariant()},
    };
    for (const auto& l : lines)
        db.exec("INSERT INTO morajeat (code_morajeh, row_version, tarikh, code_mah, r_azad, sharh_darman)"
                " VALUES (?, 3, ?, ?, 1200, 'kept')",
                {l.code, l.tarikh, l.month.isNull() ? QVariant(QMetaType::fromType<int>()) : l.month});
    db.exec("DELETE FROM schema_migrations WHERE subsystem = 'records' AND number = 45");
    schema::migrate(db);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM schema_migrations WHERE subsystem = 'records' AND number = 45").toInt(), 1);
    for (const auto& l : lines) {
        const Row r = db.first("SELECT * FROM morajeat WHERE code_morajeh = ?", {l.code});
        SCOPED_TRACE(l.code);
        EXPECT_EQ(r.value("code_mah").isNull(), l.expected.isNull());
        if (!l.expected.isNull()) {
            EXPECT_EQ(r.integer("code_mah"), l.expected.toInt());
        }
        EXPECT_EQ(r.integer("row_version"), 3);
        EXPECT_EQ(r.text("sharh_darman"), "kept");
        EXPECT_EQ(r.text("tarikh"), l.tarikh.toString());
    }
}

}  // namespace

CLINIC_ON_ENGINES(VisitMonthTest);
