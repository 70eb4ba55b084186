#include "core/testing/TestDatabase.h"
#include "staff/AssistantPicker.h"
#include "staff/assistants_ui/TForm_Dastyaran.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::assistants;

namespace {

class AssistantPickerTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 1;
        // code, name, active
        add(12, "zz", 1);
        add(5, "ab12", 1);
        add(6, QString::fromUtf8("abc علي"), 0);   // inactive; Arabic yeh in the stored name
        add(7, "x_y", 1);
    }
    void add(qint64 code, const QString& name, int active) {
        db.exec("INSERT INTO dastyaran (code_dastyar, name_dastyar, active) VALUES (?,?,?)", {code, name, active});
    }
    static QList<qint64> codes(const std::vector<Assistant>& v) {
        QList<qint64> out;
        for (const auto& a : v) out << a.code_dastyar;
        return out;
    }
};
CLINIC_ON_ENGINES(AssistantPickerTest);

TEST_P(AssistantPickerTest, ListsSearchesAndTicksPerUser) {
    toggleTick(db, state, 7);
    EXPECT_EQ(codes(openingList(db, state)), (QList<qint64>{7, 5, 12})) << "active only, this user's ticks first";
    const struct {
        const char* typed;
        QList<qint64> found;
    } cases[] = {
        {"12", {5, 12}},         // the name containing 12 and the code 12, by name
        {" ab ", {5, 6}},        // by name only, inactive ones too
        {"عل\u06CC", {6}},       // Persian yeh finds the Arabic spelling
        {"_", {7}},              // typed as it stands, not a wildcard
        {"", {7, 5, 6, 12}},     // cleared: every assistant, ticked first
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(search(db, state, QString::fromUtf8(c.typed))), c.found) << c.typed;
    AppState other = state;
    other.Program_Code_User = 2;
    EXPECT_FALSE(openingList(db, other).front().ticked) << "another user's ticks are their own";
    toggleTick(db, state, 7);
    EXPECT_EQ(codes(openingList(db, state)), (QList<qint64>{5, 7, 12}));
}

TEST_P(AssistantPickerTest, WindowTicksPicksAndHandsBackOnAnyClose) {
    {
        TForm_Dastyaran w(state);
        auto* grid = w.findChild<QTableWidget*>("DBG_Dastyaran");
        ASSERT_EQ(grid->rowCount(), 3);
        // The tick column ticks and keeps the window open on the same assistant.
        grid->setCurrentCell(1, 2);
        emit grid->cellDoubleClicked(1, 2);
        EXPECT_EQ(grid->item(0, 2)->text(), "*");
        EXPECT_EQ(grid->item(0, 0)->text(), "7");
        EXPECT_EQ(grid->currentRow(), 0);
        EXPECT_EQ(w.result(), 0);
        // Elsewhere a double-click picks.
        grid->setCurrentCell(2, 1);
        emit grid->cellDoubleClicked(2, 1);
        EXPECT_EQ(state.Code_Dastyar_Entekhabi, 12);
    }
    {
        TForm_Dastyaran w(state);
        auto* grid = w.findChild<QTableWidget*>("DBG_Dastyaran");
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Escape);
        EXPECT_EQ(state.Code_Dastyar_Entekhabi, 5) << "Escape hands back the current row too";
    }
    TForm_Dastyaran w(state);
    w.findChild<QLineEdit*>("E_Search")->setText("nobody");
    w.reject();
    EXPECT_EQ(state.Code_Dastyar_Entekhabi, 0) << "an empty list hands back 0";
}

}  // namespace
