// The registry's list sorts its amounts by value on both engines: PostgreSQL hands the debt
// back as a double whose text is "4e+05", which the names' collation put before "50000".
#include "core/testing/TestDatabase.h"
#include "patients/registry_ui/PatientListModel.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

class PatientListSortTest : public test::DbTest {};
CLINIC_ON_ENGINES(PatientListSortTest);

TEST_P(PatientListSortTest, DebtsSortAsFiguresAndEmptyOnesAsOneGroup) {
    const struct { qint64 code; QVariant debt; } patients[] = {
        {1, 400000}, {2, 50000}, {3, QVariant()}, {4, 600000}, {5, 1000000},
    };
    for (const auto& p : patients)
        db.execute("INSERT INTO bimaran (code_bimar, name, famil, Active, bedehi) VALUES (?, 'Ali', 'Rezaei', 1, ?)",
                   {p.code, p.debt});
    PatientListModel model(db, {{"code_bimar", "code"}, {"bedehi", "debt"}});
    model.setRows(db.rows("SELECT code_bimar, bedehi FROM bimaran ORDER BY code_bimar"));
    auto codes = [&] {
        std::vector<qint64> out;
        for (int r = 0; r < model.rowCount(); ++r) out.push_back(model.row(r).integer("code_bimar"));
        return out;
    };
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(codes(), (std::vector<qint64>{3, 2, 1, 4, 5}));
    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(codes(), (std::vector<qint64>{5, 4, 1, 2, 3}));
}

}  // namespace
