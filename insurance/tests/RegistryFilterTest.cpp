// The registry's filter: each box alone and together, restrictions, code ranges and shifts,
// run against sheets that differ in every filtered column; the totals agree with the list.
#include "core/errors/InputError.h"
#include "insurance/registry/RegistryFilter.h"
#include "insurance/registry/RegistrySearch.h"
#include "insurance/tests/RegistryFixture.h"

#include <functional>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::registry;

namespace {

class RegistryFilterTest : public test::RegistryFixture {
protected:
    // Sorted, so a case compares which sheets the filter lets through and not their order. The
    // page of 100 from offset 0 is larger than the fixture's five sheets, so nothing is cut off.
    QList<qint64> codes(const insurance::claims::SheetFilter& f) {
        QList<qint64> out;
        for (const Row& r : sheetPage(db, f, 0, 100)) out << r.integer("code_noskheh");
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A case changes only the boxes or limit it names and expects exact codes from the five fixture
// sheets, so one changed fixture row can upset several cases at once.
TEST_P(RegistryFilterTest, EachBoxAloneAndTogether) {
    struct Case {
        const char* name;
        std::function<void(RegistryBoxes&, DepartmentLimit&)> set;
        QList<qint64> expected;
    };
    // Both ends of a range count: sheet dates 05/01 to 05/15 keep 1, 2 and 4, dated 05/01, 05/10
    // and 05/15. With only the first sheet date filled there is no date filter, while a single
    // code box means exactly that code. Ticked lists replace the box beside them, but the
    // department limit is combined with the box: limit 1 with box 2 leaves nothing.
    const std::vector<Case> cases = {
        {"no box", [](auto&, auto&) {}, {1, 2, 3, 4, 5}},
        {"sheet dates", [](auto& b, auto&) { b.sheetFrom = " 1402/05/01"; b.sheetTo = "1402/05/15 "; }, {1, 2, 4}},
        {"one sheet date only", [](auto& b, auto&) { b.sheetFrom = "1402/05/01"; }, {1, 2, 3, 4, 5}},
        {"admission dates", [](auto& b, auto&) { b.admittedFrom = "1402/05/10"; b.admittedTo = "1402/05/25"; }, {2, 4, 5}},
        {"doctor box", [](auto& b, auto&) { b.doctor = " 10 "; }, {1, 3}},
        {"ticked doctors over the box", [](auto& b, auto&) { b.doctor = "10"; b.doctors = {11, 12}; }, {2, 4}},
        {"insurer", [](auto& b, auto&) { b.insurer = 5; }, {1, 3, 5}},
        {"insurers over the box", [](auto& b, auto&) { b.insurer = 5; b.insurers = {6, 7}; }, {2, 4}},
        {"department", [](auto& b, auto&) { b.department = 2; }, {2, 5}},
        {"departments over the box", [](auto& b, auto&) { b.department = 2; b.departments = {1, 3}; }, {1, 3, 4}},
        {"restricted to one department", [](auto&, auto& l) { l.department = 1; }, {1, 4}},
        {"restricted to a list", [](auto&, auto& l) { l.departments = {1, 2}; }, {1, 2, 4, 5}},
        {"restriction bounds the box", [](auto& b, auto& l) { l.department = 1; b.department = 2; }, {}},
        {"restriction and list", [](auto& b, auto& l) { l.departments = {1, 2}; b.department = 2; }, {2, 5}},
        {"speciality", [](auto& b, auto&) { b.speciality = 8; }, {2, 4}},
        {"user", [](auto& b, auto&) { b.user = 2; }, {2, 4}},
        {"default shifts", [](auto& b, auto&) { b.shifts = defaultShifts(); }, {1, 2, 4, 5}},
        {"one shift", [](auto& b, auto&) { b.shifts = {1}; }, {3}},
        {"service kind", [](auto& b, auto&) { b.serviceKind = "21"; }, {2}},
        {"service kind with blanks", [](auto& b, auto&) { b.serviceKind = " 2 "; }, {1, 3, 4, 5}},
        {"code range", [](auto& b, auto&) { b.codeFrom = "2"; b.codeTo = "4"; }, {2, 3, 4}},
        {"code from only", [](auto& b, auto&) { b.codeFrom = "4"; }, {4}},
        {"code to only", [](auto& b, auto&) { b.codeTo = " 3"; }, {3}},
        {"together", [](auto& b, auto&) {
             // All conditions must hold. The dates drop sheet 3 (06/01), insurer 5 then leaves 1
             // and 5, shifts 2 and 3 keep both, and user 1 leaves sheet 1.
             b.sheetFrom = "1402/05/01"; b.sheetTo = "1402/05/31"; b.insurer = 5; b.shifts = {2, 3}; b.user = 1;
         }, {1}},
        {"a quote is only a value", [](auto& b, auto&) { b.sheetFrom = "1402/05/01"; b.sheetTo = "1402' OR '1'='1"; }, {}},
    };
    for (const Case& c : cases) {
        // New boxes and a new limit for each case; a value left over from the previous case would
        // narrow this one too.
        RegistryBoxes b;
        DepartmentLimit l;
        c.set(b, l);
        EXPECT_EQ(codes(sheetFilter(b, l)), c.expected) << c.name;
    }
}

// Insurer 5 has sheets 1, 3 and 5, and of these only sheet 3 is in shift 1. The list applies both
// boxes; the summary keeps the insurer and drops the shift, so it returns all three.
TEST_P(RegistryFilterTest, SummariesIgnoreTheShiftsOnly) {
    RegistryBoxes b;
    b.shifts = {1};
    b.insurer = 5;
    EXPECT_EQ(codes(sheetFilter(b, {})), (QList<qint64>{3}));
    EXPECT_EQ(codes(summaryFilter(b, {})), (QList<qint64>{1, 3, 5}));
}

// The error carries the column's name and not the box's: a bad codeTo is reported as code_noskheh.
// sheetFilter gets no database, so the refusal comes while the filter is built, before a query is
// run.
TEST_P(RegistryFilterTest, ACodeBoxThatIsNoNumberIsRefusedNamingIt) {
    const std::vector<std::pair<std::function<void(RegistryBoxes&)>, QString>> cases = {
        {[](RegistryBoxes& b) { b.serviceKind = "2a"; }, "code_noa_khadamat"},
        {[](RegistryBoxes& b) { b.codeTo = "x"; }, "code_noskheh"},
        {[](RegistryBoxes& b) { b.doctor = "10 OR 1=1"; }, "code_pezeshk"},
    };
    for (const auto& [set, field] : cases) {
        RegistryBoxes b;
        set(b);
        try {
            sheetFilter(b, {});
            // Reached only if sheetFilter accepted the text; without this line a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << field.toStdString();
        } catch (const InputError& e) {
            EXPECT_EQ(e.field(), field);
        }
    }
}

TEST_P(RegistryFilterTest, OrdersAndOpeningList) {
    // Unlike codes(), this keeps the order the query gave, because the order is what is compared
    // here.
    auto order = [&](const insurance::claims::SheetFilter& f) {
        QList<qint64> out;
        for (const Row& r : sheetPage(db, f, 0, 100)) out << r.integer("code_noskheh");
        return out;
    };
    RegistryBoxes b;
    b.order = 2;   // row number (6 - code), then dates
    EXPECT_EQ(order(sheetFilter(b, {})), (QList<qint64>{5, 4, 3, 2, 1}));
    // Users 1, 2 and 3 entered sheets {1, 3}, {2, 4} and {5}, which read in turn give 1, 3, 2, 4,
    // 5.
    b.order = 3;   // user, then entry time; equal keys in code order
    EXPECT_EQ(order(sheetFilter(b, {})), (QList<qint64>{1, 3, 2, 4, 5}));
    b.order = -1;
    EXPECT_EQ(order(sheetFilter(b, {})), (QList<qint64>{1, 2, 3, 4, 5}));
    DepartmentLimit l;
    l.departments = {1, 2};
    // The opening list runs from the highest code down, and the limit removes sheet 3 of
    // department 3. Without a limit it is 5, 4, 3, 2, 1, so a page of two from offset 3 begins
    // with sheet 2.
    EXPECT_EQ(order(openingFilter(l)), (QList<qint64>{5, 4, 2, 1}));
    // Pages follow one another without gaps.
    EXPECT_EQ(sheetPage(db, openingFilter({}), 3, 2).front().integer("code_noskheh"), 2);
}

// A click on a title sorts by that column of the list, a second click turns it round; a
// column the list does not have (whatever the text) leaves the search's order, and a name
// looked up from another table orders only the page, which joins it. The line list alike.
TEST_P(RegistryFilterTest, TitleSortsNameAColumnOfTheList) {
    using insurance::claims::TitleSort;
    using insurance::claims::nextTitleSort;
    struct Click { TitleSort before; const char* column; TitleSort after; };
    // The direction turns only when the same column is clicked again: radif goes ascending,
    // descending, ascending. Moving from radif to tarikh starts ascending.
    for (const Click& c : {Click{{}, "radif", {"radif", false}}, Click{{"radif", false}, "radif", {"radif", true}},
                           Click{{"radif", true}, "radif", {"radif", false}}, Click{{"radif", false}, "tarikh", {"tarikh", false}}}) {
        const TitleSort got = nextTitleSort(c.before, c.column);
        EXPECT_EQ(got.column, c.after.column) << c.column;
        EXPECT_EQ(got.descending, c.after.descending) << c.column;
    }
    auto order = [&](const insurance::claims::SheetFilter& f) {
        QList<qint64> out;
        for (const Row& r : sheetPage(db, f, 0, 100)) out << r.integer("code_noskheh");
        return out;
    };
    RegistryBoxes b;
    b.order = 2;   // row number: 5, 4, 3, 2, 1
    // An empty page means that the case checks only the text of the order and skips the database.
    struct Case { TitleSort sort; QList<qint64> page; const char* commands; };
    // A column of the list replaces the search's order altogether, with code_noskheh last to break
    // ties. tarikh is the admission date: 05/02, 05/10, 05/15, 05/25, 05/31 gives 1, 2, 4, 5, 3.
    // The last two cases fall back to the full text of order 2, and nothing of the requested
    // column appears in it.
    const Case cases[] = {
        {{"tarikh", false}, {1, 2, 4, 5, 3}, "n.tarikh ASC, n.code_noskheh"},
        {{"tarikh", true}, {3, 5, 4, 2, 1}, "n.tarikh DESC, n.code_noskheh"},
        {{"radif; DELETE FROM noskhehha", false}, {5, 4, 3, 2, 1}, "n.radif, n.tarikh_noskheh, n.tarikh, n.code_noskheh"},
        {{"name_pezeshk", true}, {}, "n.radif, n.tarikh_noskheh, n.tarikh, n.code_noskheh"},
    };
    for (const Case& k : cases) {
        insurance::claims::SheetFilter f = sheetFilter(b, {});
        f.titleSort = k.sort;
        if (!k.page.isEmpty()) {
            EXPECT_EQ(order(f), k.page) << k.sort.column.toStdString();
        }
        EXPECT_EQ(insurance::claims::orderText(f), k.commands) << k.sort.column.toStdString();
    }
    // With the second argument true the doctor's name is accepted and sorts through the joined
    // table's alias; the same sort without that argument fell back to the search's order above.
    insurance::claims::SheetFilter named = sheetFilter(b, {});
    named.titleSort = {"name_pezeshk", true};
    EXPECT_EQ(insurance::claims::orderText(named, true), "p.name_pezeshk DESC, n.code_noskheh");
    // Sheet 4 names doctor 12, who has no row in pezeshkan, and sheet 5 has no doctor. Five rows
    // show that joining the name for the sort does not drop them.
    EXPECT_EQ(order(named).size(), 5);
    // The column text containing DELETE was used to read a real page above, so the number of
    // stored sheets is checked afterwards.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), 5);

    // addLine gives these three lines the same values except for code_morajeh, so a sort by an
    // amount leaves them tied and the line code decides.
    for (const qint64 line : {7, 8, 9}) addLine(line, 1);
    auto lines = [&](const TitleSort& sort) {
        QList<qint64> out;
        for (const Row& r : sheetLines(db, 1, sort)) out << r.integer("code_morajeh");
        return out;
    };
    EXPECT_EQ(lines({}), (QList<qint64>{7, 8, 9}));
    EXPECT_EQ(lines({"code_morajeh", true}), (QList<qint64>{9, 8, 7}));
    EXPECT_EQ(lines({"bimeh_r", false}), (QList<qint64>{7, 8, 9})) << "equal amounts keep the line order";
    EXPECT_EQ(lines({"m.code_morajeh DESC --", false}), (QList<qint64>{7, 8, 9})) << "not a column of the list";
}

// A sheet's place in the list is the row the pages read it at, in every order of the list and
// under a title sort (by a name looked up too, NULLs and all); a sheet outside the list has none.
TEST_P(RegistryFilterTest, ASheetsPlaceIsTheRowThePagesReadItAt) {
    using insurance::claims::TitleSort;
    struct Case { int order; TitleSort sort; };
    // Under the name sorts sheets 1 and 3 share a doctor, and 4 and 5 have no name at all.
    // sheetPosition has to break these ties and place the NULLs just as sheetPage does, or its
    // numbers drift from the page.
    const Case cases[] = {{-1, {}}, {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}},
                          {2, {"tarikh", true}}, {2, {"name_pezeshk", false}}, {2, {"name_pezeshk", true}}};
    for (const Case& c : cases) {
        RegistryBoxes b;
        b.order = c.order;
        insurance::claims::SheetFilter f = sheetFilter(b, {});
        f.titleSort = c.sort;
        const Rows page = sheetPage(db, f, 0, 100);
        // Stops the test on a wrong size, since the loop below indexes five rows.
        ASSERT_EQ(page.size(), 5u);
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(sheetPosition(db, f, page[size_t(r)].integer("code_noskheh")), r)
                << c.order << ' ' << c.sort.column.toStdString() << ' ' << r;
        // Places count from 0, so a sheet that is not in the list needs -1 to differ from the
        // first row; no sheet has code 99.
        EXPECT_EQ(sheetPosition(db, f, 99), -1);
    }
    // The place is counted within the filter: insurer 6 lists sheet 2 alone, which puts it at 0,
    // and sheet 1 gets -1 although it exists.
    RegistryBoxes insurerSix;
    insurerSix.insurer = 6;
    EXPECT_EQ(sheetPosition(db, sheetFilter(insurerSix, {}), 2), 0);
    EXPECT_EQ(sheetPosition(db, sheetFilter(insurerSix, {}), 1), -1) << "sheet 1 is another insurer's";
}

// The search leaves sheets 1, 2, 4 and 5; sheet 3 falls out both by its date, 06/01, and by its
// shift, 1. The same filter feeds the list, the totals and the per-doctor totals, so all three
// must describe the same sheets.
TEST_P(RegistryFilterTest, TotalsAndPerDoctorTotalsAreThoseOfTheList) {
    RegistryBoxes b;
    b.sheetFrom = "1402/05/01";
    b.sheetTo = "1402/05/31";
    b.shifts = {2, 3};
    const insurance::claims::SheetFilter f = sheetFilter(b, {});
    Money sum, insurer, patient;
    const Rows listed = sheetPage(db, f, 0, 100);
    for (const Row& r : listed) {
        sum += Money::fromVariant(r.value("r_noskheh"));
        insurer += Money::fromVariant(r.value("r_bimeh"));
        patient += Money::fromVariant(r.value("r_bimar"));
    }
    const Totals t = totals(db, f);
    EXPECT_EQ(t.sheets, qint64(listed.size()));
    EXPECT_EQ(t.noskheh, sum);
    EXPECT_EQ(t.bimeh, insurer);
    EXPECT_EQ(t.bimar, patient);
    // 1000 + 2000 + 1500 + 250. The fixed number catches an error that the list and totals() would
    // share, which comparing them with each other cannot show.
    EXPECT_EQ(sum, Money::whole(4750));

    const auto doctors = perDoctor(db, f);
    ASSERT_EQ(doctors.size(), 4u);   // 0 (no doctor), 10, 11, 12
    // Groups come in ascending doctor code, and a NULL doctor is grouped under 0, so the first is
    // sheet 5 with 250. Doctor 10 has one sheet here because his other one, sheet 3, is outside
    // the search.
    EXPECT_EQ(doctors[0].code_pezeshk, 0);
    EXPECT_EQ(doctors[0].totals.noskheh, Money::whole(250));
    EXPECT_EQ(doctors[1].code_pezeshk, 10);
    EXPECT_EQ(doctors[1].totals.sheets, 1);
    // The window takes the search's totals from its per-doctor totals.
    const Totals summed = sumOf(doctors);
    EXPECT_EQ(summed.sheets, t.sheets);
    EXPECT_EQ(summed.noskheh, t.noskheh);
    EXPECT_EQ(summed.bimeh, t.bimeh);
    EXPECT_EQ(summed.bimar, t.bimar);
}

TEST_P(RegistryFilterTest, TheLastSearchRowIsEachUsersOwn) {
    storeFilterRow(db, state, "1402/05/01", "1402/05/31", "10");
    // A copy of the state with another user code acts as a second user, leaving the first user's
    // state unchanged for the third call.
    AppState other = state;
    other.Program_Code_User = 2;
    storeFilterRow(db, other, "1401/01/01", "1401/12/29", "99");   // no such doctor
    // User 1's second search takes the place of the first, so three calls leave two rows. The
    // blanks around 10 do not stop the doctor from being found.
    storeFilterRow(db, state, "1402/06/01", "1402/06/31", " 10 ");
    const Rows rows = db.rows("SELECT code_user, tarikh_from, code_pezeshk, darsad FROM noskhehha_filter ORDER BY code_user");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("tarikh_from"), "1402/06/01");
    EXPECT_EQ(rows[0].integer("code_pezeshk"), 10);
    // No argument carries the percentage; it is doctor 10's darsad in pezeshkan.
    EXPECT_DOUBLE_EQ(rows[0].value("darsad").toDouble(), 30.0);
    // Doctor 99 is not in pezeshkan, so the column holds NULL and not the typed code.
    EXPECT_TRUE(rows[1].value("code_pezeshk").isNull());
}

CLINIC_ON_ENGINES(RegistryFilterTest);

}  // namespace
