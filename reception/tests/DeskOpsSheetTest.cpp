/*
 * Runs the command that takes a visit off its prescription sheet and checks what it leaves in the
 * visit row, the audit table, the messages and the desk's state. The desk view holds a copy of the
 * line read beforehand, and the command works from that copy. So the tests can change the rights,
 * the answer or the stored row between the read and the call.
 */
#include "DeskViewFixture.h"
#include "reception/desk_ops/SheetDetach.h"
#include "reception/visit/VisitStore.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::deskops;

namespace {

class DeskOpsSheetTest : public test::DeskViewTest {
public:
    void SetUp() override {
        test::DeskViewTest::SetUp();
        state.rights.insert("ab_del_noskheh", 1);
        // Visit 1 is given sheet 44, so 44 after a call means untouched and 0 means detached.
        db.exec("UPDATE morajeat SET code_noskheh=44 WHERE code_morajeh=1");
    }
    reception::admission::DeskView viewOn(qint64 code) {
        auto v = view();
        // The line is loaded with its row_version as of now; the visit must exist, because the
        // result is dereferenced unchecked.
        v.currentLine = *reception::visit::load(db, code);
        return v;
    }
    qint64 sheet(qint64 code) { return count("SELECT code_noskheh FROM morajeat WHERE code_morajeh=?", {code}); }
    qint64 edits() { return count("SELECT COUNT(*) FROM List_Del_Edit WHERE code_amaliat=2"); }
};
CLINIC_ON_ENGINES(DeskOpsSheetTest);

// On Yes the sheet number goes to 0 with its edit audit row, the desk's Tag back as it was
// and the list read again.
TEST_P(DeskOpsSheetTest, YesDetachesTheVisitFromItsSheet) {
    auto v = viewOn(1);
    Hazf_Parametr_Noskheh(v);
    EXPECT_EQ(asked, QStringList{msg::SheetQuestion});
    EXPECT_EQ(sheet(1), 0);
    EXPECT_EQ(edits(), 1);
    const Row audit = db.first("SELECT tozihat FROM List_Del_Edit WHERE code_amaliat=2");
    EXPECT_TRUE(audit.text("tozihat").startsWith("Code=[1],")) << audit.text("tozihat").toStdString();
    EXPECT_EQ(v.ctx.tag, reception::admission::TagPerson);
    EXPECT_EQ(reloads, 1);
}

// Refusals and no-ops leave the row and the audit as they were.
TEST_P(DeskOpsSheetTest, RefusedOrEmptyCasesWriteNothing) {
    struct Case { const char* what; bool right; qint64 code; bool answer; QStringList asked; QStringList told; };
    const Case cases[] = {
        {"no right", false, 1, true, {}, {msg::NoSheetRight}},
        {"no sheet", true, 2, true, {}, {}},
        {"answered no", true, 1, false, {msg::SheetQuestion}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.rights.insert("ab_del_noskheh", c.right ? 1 : 0);
        // Questions and messages pile up across calls and are cleared for each case. The reload
        // count and the audit rows are not, so a write in one case would fail the later ones too.
        asked.clear();
        host.messages.clear();
        answer = c.answer;
        auto v = viewOn(c.code);
        Hazf_Parametr_Noskheh(v);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(host.messages, c.told);
        EXPECT_EQ(sheet(1), 44);
        EXPECT_EQ(edits(), 0);
        EXPECT_EQ(reloads, 0);
    }
}

// A row another workstation changed since the list read it is not written over.
TEST_P(DeskOpsSheetTest, ARowChangedElsewhereIsNotWritten) {
    auto v = viewOn(1);
    // The order matters: the view was loaded first, so raising row_version here leaves its copy
    // one behind the stored row.
    db.exec("UPDATE morajeat SET r_azad=54321, row_version=row_version+1 WHERE code_morajeh=1");
    Hazf_Parametr_Noskheh(v);
    EXPECT_EQ(host.messages, QStringList{reception::visit::staleRowMessage()});
    EXPECT_EQ(sheet(1), 44);
    EXPECT_EQ(edits(), 0);
    EXPECT_EQ(v.ctx.tag, reception::admission::TagPerson);
}

}  // namespace
