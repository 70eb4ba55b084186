/*
 * Checks three lookups of the laboratory definitions against a test database: panel lines, default
 * results and test names. Each test writes its own rows, through the save functions or direct
 * inserts, and compares what the lookups return. The panel test goes on to edit and delete lines
 * it has read back, so its later expectations depend on the earlier steps.
 */
#include "core/testing/TestDatabase.h"
#include "lab/definitions/DefaultResults.h"
#include "lab/definitions/Panels.h"
#include "lab/definitions/TestNames.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::definitions;

namespace {

class PanelsAndDefaultsTest : public test::DbTest {};

TEST_P(PanelsAndDefaultsTest, PanelGivesItsItemsByPriorityAndATestWithoutOneGivesItself) {
    // Panel 50 is saved in the order 53, 51, 52, so the expected 51, 52, 53 can come from the
    // priorities but not from insertion order.
    for (auto [parent, child, priority] : {std::tuple{50, 53, 3}, {50, 51, 1}, {50, 52, 2}, {60, 61, 1}}) {
        PanelLine l{0, parent, child, priority};
        savePanelLine(db, l);
    }
    EXPECT_EQ(resultItems(db, 50), (std::vector<qint64>{51, 52, 53}));
    EXPECT_EQ(resultItems(db, 70), (std::vector<qint64>{70}));
    EXPECT_EQ(panelTests(db), (std::vector<qint64>{50, 60}));

    // Reordering a line and dropping another.
    auto lines = panelLines(db, 50);
    lines[0].priority = 9;
    savePanelLine(db, lines[0]);
    deletePanelLine(db, lines[1]);
    EXPECT_EQ(resultItems(db, 50), (std::vector<qint64>{53, 51}));
    EXPECT_EQ(allPanelLines(db, 60).size(), 1u);
    EXPECT_EQ(allPanelLines(db).size(), 3u);
}

TEST_P(PanelsAndDefaultsTest, PickerHandsBackTheRowUnderTheCursorOnlyOnEnter) {
    for (const char* t : {"Negative", "Positive"}) {
        DefaultResult d{0, 31, QString::fromUtf8(t)};
        saveDefaultResult(db, d);
    }
    DefaultResult other{0, 32, "Trace"};
    saveDefaultResult(db, other);
    const auto rows = defaultResults(db, 31);
    ASSERT_EQ(rows.size(), 2u);
    struct Case { int current; PickerClose how; QString expected; };
    // A current row of -1 stands for no selection and must give an empty text even on Enter.
    const Case cases[] = {
        {1, PickerClose::Enter, "Positive"},
        {0, PickerClose::Enter, "Negative"},
        {1, PickerClose::Escape, ""},
        {-1, PickerClose::Enter, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pickedDefault(rows, c.current, c.how), c.expected);
    EXPECT_EQ(pickedDefault({}, 0, PickerClose::Enter), "");
}

TEST_P(PanelsAndDefaultsTest, TestNamesComeFromInsurerTenInTheLaboratoryDepartment) {
    int code = 1;
    for (auto [bimeh, bakhsh, radif, name] : {std::tuple{10, 4, 31, "CBC"}, {10, 5, 32, "X-Ray"}, {1, 4, 33, "Free"}})
        db.exec("INSERT INTO darmanha (code_darman, name_darman, code_bimeh, code_bakhsh, radif) VALUES (?,?,?,?,?)",
                {code++, name, bimeh, bakhsh, radif});
    // Department 0 acts as no department filter: items 31 and 32 both count, while 33 stays out
    // because its insurer is 1.
    db.exec("UPDATE setting SET code_bakhsh_azmayeshgah=0");
    EXPECT_EQ(testNames(db).keys().size(), 2);
    db.exec("UPDATE setting SET code_bakhsh_azmayeshgah=4");
    const auto names = testNames(db);
    EXPECT_EQ(names.value(31), "CBC");
    EXPECT_FALSE(names.contains(32));
    EXPECT_FALSE(names.contains(33));
}

}  // namespace

CLINIC_ON_ENGINES(PanelsAndDefaultsTest);
