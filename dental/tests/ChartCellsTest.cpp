// The cell rules as one table: each event on a cell in a given state and context gives the
// new state, whether the row is stored at once or left pending, what is appended to the
// done teeth, and whether the done question was put.
#include "dental/chart/ChartCells.h"
#include "dental/chart/DoneTeeth.h"

#include <gtest/gtest.h>

using namespace clinic::dental::chart;

namespace {

using E = CellEvent;
// One-letter states keep each table row on a single line.
constexpr Cell N = Cell::NotPlanned, P = Cell::Planned, D = Cell::Done;

// Builds a context of kind 2 with a row name, then applies the given changes in order, so a later
// change wins over an earlier one. ctx({children, closed}) sets children mode and then closes the
// row.
CellContext ctx(std::initializer_list<std::function<void(CellContext&)>> changes = {}) {
    CellContext c;
    c.kind = 2;
    c.rowName = "درمان ریشه";
    for (const auto& f : changes) f(c);
    return c;
}
// A closed row loses only the open flag, while a locked row loses the editable flag as well. The
// table needs both: a header pick still plans in a closed row but is refused in a locked one.
const auto closed = [](CellContext& c) { c.openForEditing = false; };
const auto locked = [](CellContext& c) { c.rowEditable = false; c.openForEditing = false; };
const auto children = [](CellContext& c) { c.childrenMode = true; };
const auto noDone = [](CellContext& c) { c.doneRight = false; };
const auto noPick = [](CellContext& c) { c.pickAllowed = false; };
const auto noChart = [](CellContext& c) { c.chartLoaded = false; };
// Returns a change that carries its own copy of k. The table uses 0 and 7, the values just outside
// the accepted 1 to 6.
const auto kind = [](int k) { return [k](CellContext& c) { c.kind = k; }; };

// One table row: the event with its context and prior state, then everything expected back. The
// rows are filled by position, so a new field must keep this order or every row shifts. A state
// written as {N} leaves primary at its default.
struct Case {
    const char* name;
    E event;
    int tooth;
    CellContext context;
    CellState before;
    bool answer;          // the user's answer, should a question be put
    CellState after;
    bool store, pending, asked;
    QString doneEntry;
};

TEST(ChartCellsTest, StateTable) {
    // Where the digit and letter switch applies, the cell stays as it was and only primary flips:
    // tooth 14 is position 4, so {P, false} becomes {P, true}, stored without a question. Tooth 16
    // is position 6 and goes through the done question even in children mode. A pick with tooth 0
    // leaves the cell alone yet still asks for the row to be stored.
    const Case cases[] = {
        // Check box: only while the row is open for editing; done becomes planned again.
        {"box plans", E::BoxClick, 16, ctx(), {N}, true, {P}, false, true, false, ""},
        {"box unplans", E::BoxClick, 16, ctx(), {P}, true, {N}, false, true, false, ""},
        {"box on done plans", E::BoxClick, 16, ctx(), {D}, true, {P}, false, true, false, ""},
        {"box closed row", E::BoxClick, 16, ctx({closed}), {N}, true, {N}, false, false, false, ""},
        {"box locked row", E::BoxClick, 16, ctx({locked}), {P}, true, {P}, false, false, false, ""},
        // Header pick: chart, permission, kind 1..6 and the row's flag; not the open flag.
        {"pick plans", E::HeaderPick, 21, ctx(), {N}, true, {P}, true, false, false, ""},
        {"pick done again", E::HeaderPick, 21, ctx(), {D}, true, {P}, true, false, false, ""},
        {"pick closed row", E::HeaderPick, 21, ctx({closed}), {N}, true, {P}, true, false, false, ""},
        {"pick locked row", E::HeaderPick, 21, ctx({locked}), {N}, true, {N}, false, false, false, ""},
        {"pick not permitted", E::HeaderPick, 21, ctx({noPick}), {N}, true, {N}, false, false, false, ""},
        {"pick kind 0", E::HeaderPick, 21, ctx({kind(0)}), {N}, true, {N}, false, false, false, ""},
        {"pick kind 7", E::HeaderPick, 21, ctx({kind(7)}), {N}, true, {N}, false, false, false, ""},
        {"pick no tooth yet", E::HeaderPick, 0, ctx(), {N}, true, {N}, true, false, false, ""},
        // Mark: done confirmation whatever the row's flags; Yes stores and appends.
        {"mark done yes", E::MarkClick, 16, ctx(), {P}, true, {D}, true, false, true, "16"},
        {"mark done no", E::MarkClick, 16, ctx(), {P}, false, {P}, false, false, true, ""},
        {"mark done again", E::MarkClick, 16, ctx(), {D}, true, {D}, true, false, true, "16"},
        {"mark locked row", E::MarkClick, 21, ctx({locked}), {P}, true, {D}, true, false, true, "21"},
        {"mark without right", E::MarkClick, 16, ctx({noDone}), {P}, true, {P}, false, false, false, ""},
        {"mark hidden", E::MarkClick, 16, ctx(), {N}, true, {N}, false, false, false, ""},
        // Children mode: positions 1..5 switch digit and letter (open row only), 6..8 confirm.
        {"children letter", E::MarkClick, 14, ctx({children}), {P, false}, true, {P, true}, true, false, false, ""},
        {"children digit", E::MarkClick, 14, ctx({children}), {D, true}, true, {D, false}, true, false, false, ""},
        {"children closed", E::MarkClick, 14, ctx({children, closed}), {P}, true, {P}, false, false, false, ""},
        {"children molar", E::MarkClick, 16, ctx({children}), {P}, true, {D}, true, false, true, "16"},
        // Scaling label: the done right and Yes.
        {"scaling yes", E::ScalingClick, 11, ctx(), {P}, true, {D}, true, false, true, "جرمگیری"},
        {"scaling from not planned", E::ScalingClick, 11, ctx({locked}), {N}, true, {D}, true, false, true, "جرمگیری"},
        {"scaling no", E::ScalingClick, 11, ctx(), {P}, false, {P}, false, false, true, ""},
        {"scaling without right", E::ScalingClick, 11, ctx({noDone}), {P}, true, {P}, false, false, false, ""},
    };
    for (const Case& c : cases) {
        QStringList questions;
        // The callback records each question before answering it, so a row that expects none fails
        // if one is put, whatever its answer says.
        const CellOutcome o = applyCellEvent(c.event, c.tooth, c.context, c.before, [&](const QString& q) {
            questions << q;
            return c.answer;
        });
        // EXPECT rather than ASSERT, with the row's name attached, so one failing row does not
        // hide the others.
        EXPECT_EQ(o.state.cell, c.after.cell) << c.name;
        EXPECT_EQ(o.state.primary, c.after.primary) << c.name;
        EXPECT_EQ(o.store, c.store) << c.name;
        EXPECT_EQ(o.pending, c.pending) << c.name;
        EXPECT_EQ(!questions.isEmpty(), c.asked) << c.name;
        EXPECT_EQ(o.doneEntry, c.doneEntry) << c.name;
        // No row of the table expects a message; the one for a missing chart is tested separately
        // below.
        EXPECT_TRUE(o.message.isEmpty()) << c.name;
    }
}

TEST(ChartCellsTest, QuestionsMessagesAndDoneTeethPerPatient) {
    QString asked;
    // The outcome is dropped here because only the wording matters: the row name from the context
    // and the tooth number in brackets.
    applyCellEvent(E::MarkClick, 11, ctx(), {P}, [&](const QString& q) { asked = q; return true; });
    EXPECT_EQ(asked, "درمان ریشه دندان شماره   [11]   انجام شد ؟ ");
    applyCellEvent(E::ScalingClick, 11, ctx(), {P}, [&](const QString& q) { asked = q; return true; });
    EXPECT_EQ(asked, " آیا جرمگیری انجام شده ؟ ");
    // No question callback is supplied, so the refusal has to come back in the outcome's message.
    const CellOutcome none = applyCellEvent(E::HeaderPick, 16, ctx({noChart}), {N}, {});
    EXPECT_EQ(none.message, "  لطفا ابتدا طرح  درمان ایجاد شود  ");
    EXPECT_FALSE(none.store);

    DoneTeeth done;
    // Entries are joined per patient in the order added, with no separator: the scaling word, then
    // 11 and 21 give one string ending in "1121", although patient 200's entry came in between.
    done.add(100, ScalingEntry);
    done.add(100, "11");
    done.add(200, "36");
    done.add(100, "21");
    EXPECT_EQ(done.of(100), "جرمگیری1121");
    EXPECT_EQ(done.of(200), "36");
    // A patient without entries gives an empty text.
    EXPECT_EQ(done.of(300), "");
}

}  // namespace

namespace {

TEST(ChartTeethTest, ColumnNamesAndIndexes) {
    EXPECT_EQ(toothColumn(16), "d16");
    EXPECT_EQ(primaryColumn(14), "d14c");
    // The extra tooth's column takes position 9 of its quadrant, so quadrant 3 gives d39.
    const std::pair<int, const char*> extras[] = {{1, "d19"}, {2, "d29"}, {3, "d39"}, {4, "d49"}};
    for (const auto& [q, name] : extras) EXPECT_EQ(extraColumn(q), name);
    // Eight teeth per quadrant, counted from 0: 21 is (2 - 1) * 8 + 0 = 8 and 48 is 3 * 8 + 7 =
    // 31. Position 9, tooth 0 and quadrant 5 are no teeth and give -1.
    const std::pair<int, int> indexes[] = {{11, 0}, {18, 7}, {21, 8}, {48, 31}, {19, -1}, {0, -1}, {51, -1}};
    for (const auto& [tooth, index] : indexes) EXPECT_EQ(toothIndex(tooth), index) << tooth;
    // Only positions 1 to 5 have a primary index, five per quadrant: 45 is 3 * 5 + 4 = 19, while
    // 16 is position 6 and gives -1.
    EXPECT_EQ(primaryIndex(45), 19);
    EXPECT_EQ(primaryIndex(16), -1);
}

}  // namespace
