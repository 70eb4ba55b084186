/*
 * Checks that exportServices joins its insurer, department and category arguments with AND, and
 * that settingsChoice reads back the department and category stored in the setting table. Rows go
 * in through newServiceRow and saveService, so the codes a case expects follow from the order of
 * the add calls.
 */
#include "core/testing/TestDatabase.h"
#include "reception/catalogue/Catalogue.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::catalogue;

namespace {

class CatalogueExportTest : public test::DbTest {
protected:
    void add(qint64 insurer, qint64 dept, qint64 category) {
        ServiceRow s = newServiceRow(db, state, insurer, dept, category);
        s.name_darman = QString("s%1").arg(s.code_darman);
        // A failed ASSERT leaves only this helper; the calling test would carry on with a row
        // missing.
        ASSERT_TRUE(saveService(db, state, s, true).saved);
    }
    QList<qint64> codes(const DataTable& t) {
        QList<qint64> out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.value(r, "code_darman").toLongLong();
        return out;
    }
};
CLINIC_ON_ENGINES(CatalogueExportTest);

// The Excel export of the tariff window: each box chosen narrows the rows, one left empty
// (0) does not.
TEST_P(CatalogueExportTest, EachChosenBoxNarrowsTheRows) {
    add(10, 1, 1);   // 1
    add(10, 2, 1);   // 2
    add(11, 1, 2);   // 3
    add(10, 1, 2);   // 4
    struct Case {
        qint64 insurer, dept, category;
        QList<qint64> rows;
    };
    // The lists compare in order, so rows must come out by ascending code. For 10/1/0, row 2 drops
    // out by department and row 3 by insurer, leaving 1 and 4.
    for (const Case& c : {Case{0, 0, 0, {1, 2, 3, 4}}, Case{10, 0, 0, {1, 2, 4}}, Case{10, 1, 0, {1, 4}},
                          Case{10, 1, 2, {4}}, Case{0, 0, 2, {3, 4}}, Case{12, 0, 0, {}}})
        EXPECT_EQ(codes(exportServices(db, c.insurer, c.dept, c.category)), c.rows)
            << c.insurer << "/" << c.dept << "/" << c.category;
    EXPECT_TRUE(exportServices(db, 0, 0, 0).fieldIndex("name_darman") >= 0) << "every column of the table";
}

TEST_P(CatalogueExportTest, TheWindowOpensOnTheSettingsDepartmentAndCategory) {
    // UPDATE inserts nothing, so this relies on a setting row already being there.
    db.exec("UPDATE setting SET code_bakhsh = ?, code_tabagheh_darman = ?", {3, 5});
    const SettingsChoice s = settingsChoice(db);
    EXPECT_EQ(s.code_bakhsh, 3);
    EXPECT_EQ(s.code_tabagheh_darman, 5);
}

}  // namespace
