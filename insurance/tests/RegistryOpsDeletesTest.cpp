/*
 * Runs the two delete commands by name, without the right, then with the question answered No,
 * then with Yes, and counts what is left in the sheet, line and audit tables. Rights, questions
 * and messages are kept in the fixture, so the steps of a test build on one another and their
 * order matters.
 */
#include "insurance/registry_ops/ListedDeletes.h"
#include "RegistryOpsFixture.h"

using namespace clinic;
using namespace clinic::insurance;

namespace {

using test::RegistryOpsTest;
using DeletesTest = RegistryOpsTest;

// Deleted lines are filed under their sheet's code in id_delete, so one count covers a sheet
// together with its lines.
qint64 auditRows(Database& db, qint64 sheet) {
    return db.scalar("SELECT count(*) FROM List_Del_Edit WHERE id_delete = ? AND code_amaliat = ?", {sheet, 1}).toLongLong();
}

// The quick delete needs its right (without it: silence), asks, and takes the sheet with its
// lines and their audit rows in one go.
TEST_P(DeletesTest, QuickDeleteNeedsTheRightAsksAndLeavesAuditRows) {
    Context c(*this);
    c.current = 101;
    run("N_Hazf_Sari_Noskheh", c);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM noskhehha WHERE code_noskheh = ?", {101}), 1);

    state.rights["ab_del_noskheh"] = 1;
    run("N_Hazf_Sari_Noskheh", c, false);
    EXPECT_EQ(asked, (QStringList{QStringLiteral(" آيا مطمئن هستيد  نسخه فوق حذف شود ؟ ")}));
    EXPECT_EQ(count("SELECT count(*) FROM morajeat WHERE code_noskheh = ?", {101}), 2);

    run("N_Hazf_Sari_Noskheh", c);
    EXPECT_EQ(count("SELECT count(*) FROM noskhehha WHERE code_noskheh = ?", {101}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM morajeat WHERE code_noskheh = ?", {101}), 0);
    EXPECT_EQ(auditRows(db, 101), 3);   // the sheet and its two lines
    // The same context served the refused and the declined run, so 1 shows that only the completed
    // delete reloaded the list.
    EXPECT_EQ(c.reloads, 1);
}

TEST_P(DeletesTest, DeleteAllTakesTheListedSheetsWithTheirLinesOnly) {
    Context c(*this);
    const QString warning = QStringLiteral("!!!  هشدار  کلیه رکورد های پذیرش حذف خواهد شد   !!!  ");
    run("N_Hazf_Koli_Nosakh", c);
    EXPECT_EQ(host.messages, (QStringList{warning, QStringLiteral(" شما مجوز حذف نداريد  ")}));
    EXPECT_TRUE(asked.isEmpty());

    state.rights["ab_del_all_noskheh"] = 1;
    run("N_Hazf_Koli_Nosakh", c, false);
    EXPECT_EQ(count("SELECT count(*) FROM noskhehha"), 4);

    run("N_Hazf_Koli_Nosakh", c);
    EXPECT_EQ(asked.last(), QStringLiteral(" آيا كليه نسخ حذف شوند ؟ "));
    // Sheet 104 is outside the search and stays, together with its single line.
    EXPECT_EQ(count("SELECT count(*) FROM noskhehha"), 1);
    EXPECT_EQ(sheetValue(104, "code_noskheh").toInt(), 104);
    EXPECT_EQ(count("SELECT count(*) FROM morajeat"), 1);
    EXPECT_EQ(auditRows(db, 101), 3);
    // One row for the sheet and one for each line: 102 has one line, 103 has none.
    EXPECT_EQ(auditRows(db, 102), 2);
    EXPECT_EQ(auditRows(db, 103), 1);
    EXPECT_EQ(auditRows(db, 104), 0);
}

CLINIC_ON_ENGINES(DeletesTest);

}  // namespace
