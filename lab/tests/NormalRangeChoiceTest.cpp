#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"
#include "lab/definitions/NormalRanges.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::definitions;

namespace {

constexpr qint64 kMan = 1, kWoman = 2;

class NormalRangeChoiceTest : public test::DbTest {
protected:
    qint64 define(qint64 radif, qint64 code_gens, bool bardar, double high) {
        NormalRange r;
        r.radif = radif;
        r.code_gens = code_gens;
        r.bardar = bardar;
        r.low = 1;
        r.high = high;
        return saveRange(db, r);
    }
};

TEST_P(NormalRangeChoiceTest, ChoosesOwnGroupNewestFirstAndFallsBackToBothSexesOnly) {
    // Item 100: both sexes (old and new), a man's, an older woman's and a pregnancy row.
    define(100, kBothSexes, false, 10);
    define(100, kWoman, false, 20);
    define(100, kMan, false, 30);
    define(100, kBothSexes, false, 40);
    define(100, kPregnant, true, 50);
    define(100, kWoman, false, 21);        // newer woman's row wins over the older one
    // Item 200: only a woman's and a pregnancy row; item 300: only a man's row.
    define(200, kWoman, false, 60);
    define(200, kPregnant, true, 70);
    define(300, kMan, false, 80);
    // Item 400: both sexes only.
    define(400, kBothSexes, false, 90);

    struct Case { qint64 radif, sex; bool pregnant; std::optional<double> high; };
    const Case cases[] = {
        {100, kMan, false, 30},
        {100, kWoman, false, 21},
        {100, 7, false, 40},             // a sex without its own row: the newest both-sexes row
        {100, kWoman, true, 50},
        {200, kMan, false, std::nullopt},  // never the other sex's or the pregnancy row
        {200, kWoman, true, 70},
        {300, kWoman, false, std::nullopt},
        {300, kWoman, true, std::nullopt},
        {400, kWoman, true, std::nullopt},  // pregnant without a pregnancy row: no limits
        {400, kMan, false, 90},
        {500, kMan, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("radif %1 sex %2 pregnant %3").arg(c.radif).arg(c.sex).arg(c.pregnant).toStdString());
        const auto r = chooseRange(db, c.radif, c.sex, c.pregnant);
        ASSERT_EQ(r.has_value(), c.high.has_value());
        if (r) {
            EXPECT_EQ(r->high.value_or(-1), c.high.value_or(-2));
        }
    }
}

TEST_P(NormalRangeChoiceTest, GroupTicksDecideWhatIsStored) {
    struct Case { GroupChoice choice; bool chosen; qint64 code_gens; bool bardar; };
    const Case cases[] = {
        {{true, false, 0}, true, kBothSexes, false},
        {{false, true, 0}, true, kPregnant, true},
        {{false, false, kWoman}, true, kWoman, false},
        {{false, false, 0}, false, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.choice.chosen(), c.chosen);
        if (!c.chosen) continue;
        NormalRange r;
        r.radif = 5;
        c.choice.applyTo(r);
        saveRange(db, r);
        const auto back = chooseRange(db, 5, c.code_gens, c.bardar);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->id, r.id);
        EXPECT_EQ(back->code_gens, c.code_gens);
        EXPECT_EQ(back->bardar, c.bardar);
    }
}

TEST_P(NormalRangeChoiceTest, SavesEditsAndDeletesWithEmptyLimitsKeptEmpty) {
    NormalRange r;
    r.radif = radifFromText(" 12 ");
    r.code_gens = kMan;
    r.high = 5.5;
    r.sharh_normal = QStringLiteral("كمتر از 5.5");
    r.natijeh_pishfarz = "Negative";
    saveRange(db, r);
    auto list = rangesOfTest(db, 12);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].low.has_value());
    EXPECT_EQ(list[0].high.value_or(-1), 5.5);
    EXPECT_EQ(list[0].sharh_normal, r.sharh_normal);
    EXPECT_FALSE(list[0].code_unit.has_value());

    list[0].low = 0.5;
    saveRange(db, list[0]);
    EXPECT_EQ(rangesOfTest(db, 12).at(0).low.value_or(-1), 0.5);
    deleteRange(db, list[0]);
    EXPECT_TRUE(rangesOfTest(db, 12).empty());

    // The row box: empty stays NULL, letters refuse before anything is written.
    EXPECT_TRUE(radifFromText("  ").isNull());
    EXPECT_THROW(radifFromText("12a"), InputError);
    // Persian digits, and the Arabic decimal separator, are the same numbers.
    EXPECT_EQ(radifFromText(QStringLiteral("۱۲")).toLongLong(), 12);
    EXPECT_EQ(limitFromText(QStringLiteral("۱۲٫۵"), "Low").value_or(-1), 12.5);

    // A limit box holding a comparison ("<200" belongs in the normal text) is refused in the
    // window's language, naming the box as captioned.
    EXPECT_EQ(limitFromText(" 12.5 ", "Low").value_or(-1), 12.5);
    EXPECT_FALSE(limitFromText(" ", "Low").has_value());
    for (const char* odd : {"inf", "nan", "1e5"}) EXPECT_THROW(limitFromText(odd, "High"), InputError) << odd;
    for (const auto& [box, caption] : {std::pair<QString, QString>{"Low", "Low"}, {"N_Max", "Max"}}) {
        try {
            limitFromText("<200", box);
            ADD_FAILURE() << box.toStdString();
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), text::notANumberText(caption));
            EXPECT_EQ(e.field(), box);
        }
    }
}

}  // namespace

CLINIC_ON_ENGINES(NormalRangeChoiceTest);
