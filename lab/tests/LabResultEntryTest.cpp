#include "core/errors/InputError.h"
#include "lab/results/OrderSearch.h"
#include "lab/results/ResultTexts.h"
#include "lab/tests/LabResultFixture.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::results;
using namespace clinic::lab::definitions;

namespace {

class LabResultEntryTest : public test::LabResultTest {};

TEST_P(LabResultEntryTest, SettingAResultCopiesThePatientsRangeAndDefault) {
    // Item 40: newest woman's row, an older both-sexes row with a default, a pregnancy row.
    define(40, kBothSexes, false, 70, 100, "70-100", "Normal");
    define(40, kWoman, false, 65, 105, "65-105");
    define(40, kPregnant, true, 60, 95, "60-95", "Preg");
    // Item 60: a men's row only; item 11: both sexes only, no default.
    define(60, kMan, false, 0, 1, "Neg");
    define(11, kBothSexes, false, 0, 150, "<150");

    struct Case { qint64 item, sex; bool pregnant; const char* typed; const char* normal; std::optional<double> high; const char* result; };
    const Case cases[] = {
        {40, kWoman, false, "", "65-105", 105, "No PishFraz"},   // the woman's row has no default text
        {40, kMan, false, "", "70-100", 100, "Normal"},          // no men's row: both sexes, its default
        {40, kWoman, true, "", "60-95", 95, "Preg"},
        {40, kWoman, false, "88", "65-105", 105, "88"},          // a typed result is kept
        {60, kWoman, false, "", "", std::nullopt, "No PishFraz"},  // never the other sex's row
        {11, kWoman, true, "", "", std::nullopt, "No PishFraz"},   // pregnant without a pregnancy row: no limits
        {11, kWoman, false, "  ", "<150", 150, "No PishFraz"},
        {99, kMan, false, "5", "", std::nullopt, "5"},          // no definition at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("item %1 sex %2 pregnant %3").arg(c.item).arg(c.sex).arg(c.pregnant).toStdString());
        ResultRow row;
        row.child_radif = c.item;
        row.normal = "old";
        row.high = 1;
        row.result = c.typed;
        applyRange(db, row, c.sex, c.pregnant);
        EXPECT_EQ(row.normal, QString(c.normal));
        EXPECT_EQ(row.high, c.high);
        EXPECT_EQ(row.code_unit.has_value(), c.high.has_value());
        EXPECT_EQ(row.result, QString(c.result));
    }
}

TEST_P(LabResultEntryTest, EverySaveRecomputesTheFlag) {
    define(40, kWoman, false, 1, 10, "1-10");
    addResult(40, 1);
    ResultRow row = rowOf(40);
    // Each step types a result and saves; the flag stored follows the result alone.
    const QList<QPair<QString, QString>> steps = {{"12", "H"}, {"8", ""}, {"-3", "L"}, {"12.5", "H"}, {"Positive", ""}, {"  ", ""}};
    for (const auto& [typed, flag] : steps) {
        SCOPED_TRACE(typed.toStdString());
        row.result = typed;
        applyRange(db, row, kWoman, false);
        saveResult(db, state, row);
        const ResultRow back = rowOf(40);
        EXPECT_EQ(back.alert, flag);
        EXPECT_EQ(back.high, 10);
    }
    // An empty result is kept empty: blanks are not a result.
    row.result = "   ";
    saveResult(db, state, row);
    EXPECT_EQ(rowOf(40).result, "");
}

// A result that is a number is kept in Latin digits, so a sheet prints «130» beside «10»
// rather than «۱۳۰»; a result in words keeps what was typed, Persian digits and all.
TEST_P(LabResultEntryTest, ANumberResultIsKeptInLatinDigits) {
    define(40, kWoman, false, 1, 10, "1-10");
    addResult(40, 1);
    ResultRow row = rowOf(40);
    struct Case {
        QString typed, stored, flag;
    };
    for (const Case& c : std::vector<Case>{{QStringLiteral("۱۳۰"), "130", "H"},
                                           {QStringLiteral(" ٧٫٥ "), "7.5", ""},
                                           {QStringLiteral("-۰.۵"), "-0.5", "L"},
                                           {QStringLiteral("مثبت ۲+"), QStringLiteral("مثبت ۲+"), ""},
                                           {"10", "10", ""}}) {
        SCOPED_TRACE(c.typed.toStdString());
        row.result = c.typed;
        applyRange(db, row, kWoman, false);
        saveResult(db, state, row);
        EXPECT_EQ(row.result, c.stored);
        EXPECT_EQ(rowOf(40).result, c.stored);
        EXPECT_EQ(rowOf(40).alert, c.flag);
    }
}

TEST_P(LabResultEntryTest, AResultChangedAtAnotherWorkstationIsNotOverwritten) {
    addResult(40, 1, "5");
    ResultRow mine = rowOf(40);
    ResultRow theirs = rowOf(40);
    theirs.result = "6";
    saveResult(db, state, theirs);
    mine.result = "7";
    EXPECT_THROW(saveResult(db, state, mine), StaleRowError);
    EXPECT_EQ(rowOf(40).result, "6");
    // Saving the same result again, or a row read afresh, goes through.
    saveResult(db, state, theirs);
    ResultRow fresh = rowOf(40);
    fresh.result = "7";
    saveResult(db, state, fresh);
    EXPECT_EQ(rowOf(40).result, "7");
}

// Result entry reads the result rights the users window offers, not the order rights: a user
// with every order right but not the result rights changes no result, and one with the result
// rights alone enters them.
TEST_P(LabResultEntryTest, ResultsNeedTheRightsToAddAndToEdit) {
    addResult(40, 1);
    for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh"}) state.rights.insert(r, 1);
    state.rights.remove("ab_insert_natije_azmayesh");
    ResultRow row = rowOf(40);
    row.result = "7";
    EXPECT_THROW(saveResult(db, state, row), InputError);
    EXPECT_EQ(rowOf(40).result, "");

    for (const char* r : {"ab_insert_noskheh", "ab_edit_noskheh", "ab_del_noskheh"}) state.rights.remove(r);
    state.rights.insert("ab_insert_natije_azmayesh", 1);
    state.rights.remove("ab_edit_natije_azmayesh");
    saveResult(db, state, row);                    // a first result is an addition
    row.normal = "n";
    saveResult(db, state, row);                    // the result itself unchanged
    row.result = "9";
    EXPECT_THROW(saveResult(db, state, row), InputError);
    EXPECT_EQ(rowOf(40).result, "7");
    state.rights.insert("ab_edit_noskheh", 1);
    EXPECT_THROW(saveResult(db, state, row), InputError) << "the order's edit right is not the result's";
    EXPECT_EQ(rowOf(40).result, "7");
    state.rights.insert("ab_edit_natije_azmayesh", 1);
    saveResult(db, state, row);
    EXPECT_EQ(rowOf(40).result, "9");
    state.rights.remove("ab_edit_natije_azmayesh");

    // The whole-list commands write all rows or none.
    addResult(11, 1, "3");
    std::vector<ResultRow> rows = resultRows(db, kOrder);
    EXPECT_THROW(markAll(db, state, rows, "*", kWoman, false), InputError);
    for (const ResultRow& r : resultRows(db, kOrder)) EXPECT_NE(r.result, "*");
}

TEST_P(LabResultEntryTest, CalculatedItemsReadTheOrdersOtherResults) {
    struct Case { QList<QPair<qint64, QString>> operands; qint64 item; const char* value; };
    const Case cases[] = {
        {{{11, "150"}, {12, "40"}}, 13, "70"},
        {{{10, "200"}, {12, "40"}, {13, "70"}}, 14, "-90"},
        {{{11, "152"}, {12, "40"}}, 13, "70"},             // 70.4 is kept whole
        {{{305, "7"}, {303, "2"}}, 306, "3.50"},
        {{{305, "5"}, {303, "3"}}, 306, "1.67"},
        {{{304, "1"}, {303, "8"}}, 307, "0.12"},            // 0.125: the half goes to the even 2
        {{{305, "3"}, {304, "8"}}, 308, "0.38"},
        {{{305, " 7 "}, {303, "\u06F2"}}, 306, "3.50"},
    };
    qint64 order = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        addOrder(++order, kWoman, false);
        for (const auto& [item, result] : c.operands) addResult(item, 1, result, order);
        EXPECT_EQ(calculatedValue(db, order, c.item), QString::fromUtf8(c.value));
    }
}

TEST_P(LabResultEntryTest, AMissingOperandOrAZeroDivisorNamesTheItems) {
    addResult(11, 1, "150");
    addResult(12, 1, "high");
    addResult(305, 1, "7");
    addResult(303, 1, "0");
    struct Case { qint64 item; QString message; };
    const Case cases[] = {
        {13, texts::missingOperand("13 (LDL)", "12 (HDL)")},     // not a number
        {14, texts::missingOperand("14 (NonHDL)", "12 (HDL)")},
        {306, texts::zeroDivisor("306 (Top per Base)", "303 (Ratio Base)")},
        {307, texts::missingOperand("307", "304 (Ratio Mid)")},  // no row at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        try {
            calculatedValue(db, kOrder, c.item);
            ADD_FAILURE() << "no error";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_EQ(calculatedValue(db, kOrder, 40), "");   // not a calculated item
}

TEST_P(LabResultEntryTest, WholeListCommandsWriteEveryRowOfTheList) {
    define(40, kBothSexes, false, 1, 10, "1-10", "Neg");
    addResult(40, 1);
    addResult(11, 2, "12");
    addResult(60, 3);
    std::vector<ResultRow> rows = resultRows(db, kOrder, {std::nullopt, std::nullopt});
    fillDefaults(db, state, rows, kWoman, false);
    EXPECT_EQ(rowOf(40).result, "Neg");
    EXPECT_EQ(rowOf(40).normal, "1-10");
    EXPECT_EQ(rowOf(11).result, "12");
    EXPECT_EQ(rowOf(60).result, "No PishFraz");

    std::vector<ResultRow> one = resultRows(db, kOrder, {2, std::nullopt});
    ASSERT_EQ(one.size(), 1u);
    markAll(db, state, one, "*", kWoman, false);
    EXPECT_EQ(rowOf(11).result, "*");
    EXPECT_EQ(rowOf(40).result, "Neg");
}

TEST_P(LabResultEntryTest, ListsAndSearchesOfOrders) {
    addResult(40, 2, {}, kOrder, 40);
    addResult(11, 1, {}, kOrder, 90);
    addResult(12, 1, {}, kOrder, 90);
    EXPECT_EQ(testsOfOrder(db, kOrder), (QList<qint64>{40, 90}));
    EXPECT_EQ(classesOfOrder(db, kOrder), (QList<qint64>{1, 2}));
    const std::vector<ResultRow> panel = resultRows(db, kOrder, {std::nullopt, 90});
    ASSERT_EQ(panel.size(), 2u);

    addOrder(502, kMan, false);
    db.exec("UPDATE noskhehha SET tarikh_noskheh='1403/05/09', tarikh='1403/06/02' WHERE code_noskheh=502");
    auto codes = [](const Rows& rows) {
        QList<qint64> out;
        for (const Row& r : rows) out << r.integer("code_noskheh");
        return out;
    };
    struct Case { QString from, to; QList<qint64> found; };
    const Case cases[] = {
        {"", "", {501, 502}}, {"1403/05/01", "", {501}}, {"", "1403/05/09", {502}},
        {"1403/05/01", "1403/05/09", {501, 502}}, {"1403/05/02", "1403/05/08", {}}, {"1403/05/01'--", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(ordersByDates(db, c.from, c.to)), c.found) << c.from.toStdString();
    // The admission number repeats across months: the dates tell them apart.
    EXPECT_EQ(codes(ordersByAdmission(db, "14355-2")), (QList<qint64>{502, 501}));
    EXPECT_EQ(codes(ordersByAdmission(db, "14355-2", "1403/06/01", "1403/06/31")), (QList<qint64>{502}));
    EXPECT_EQ(codes(ordersOfPatient(db, 40)), (QList<qint64>{501, 502}));
    EXPECT_EQ(codes(latestOrders(db)).first(), 502);
    EXPECT_EQ(orderHeader(db, kOrder).text("name_pezeshk"), QStringLiteral("دكتر سعيدي"));
}

}  // namespace

CLINIC_ON_ENGINES(LabResultEntryTest);
