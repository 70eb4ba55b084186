#include "lab/results/ResultRules.h"
#include <gtest/gtest.h>

using namespace clinic::lab::results;

namespace {

TEST(LabResultRulesTest, FlagsOnlyNumbersOutsideTheLimitsThatExist) {
    const std::optional<double> none;
    struct Case { const char* result; std::optional<double> low, high; const char* flag; };
    const Case cases[] = {
        {"12", 1, 10, "H"},
        {"12.5", 1, 10, "H"},          // a decimal is a number too
        {"-3", 0, 5, "L"},
        {" 8 ", 1, 10, ""},            // within the limits: a former flag goes
        {"10", 1, 10, ""},             // the limits themselves are normal
        {"\u06F1\u06F2", 1, 10, "H"},  // Persian digits
        {"12", none, none, ""},        // no flag without limits
        {"12", none, 10, "H"},
        {"-2", none, 10, ""},          // no lower limit: nothing is low
        {"0", 1, none, "L"},
        {"5", 10, 1, "L"},             // above High and below Low (Low above High): low
        {"Positive", 1, 10, ""},
        {"12,70", 1, 10, ""},
        {"1.2.3", 1, 10, ""},
        {"+", 1, 10, ""},
        {"", 1, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(resultFlag(QString::fromUtf8(c.result), c.low, c.high), QString(c.flag));
    }
}

TEST(LabResultRulesTest, RoundsHalvesToEvenAtTheKeptDecimals) {
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {70, 0, "70"}, {-90, 0, "-90"}, {3.5, 0, "4"}, {2.5, 0, "2"}, {-2.5, 0, "-2"}, {69.6, 0, "70"},
        {3.5, 2, "3.50"}, {7.0 / 3, 2, "2.33"}, {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.0 / 3, 2, "0.67"},
        {1.005, 2, "1.00"}, {1.015, 2, "1.02"}, {-0.001, 2, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundedText(c.value, c.decimals), QString(c.text));
    }
}

TEST(LabResultRulesTest, OnlyTheFiveItemsAreCalculated) {
    for (qint64 item : {13, 14, 306, 307, 308}) EXPECT_TRUE(calculationOf(item).has_value()) << item;
    for (qint64 item : {0, 10, 12, 15, 303, 305, 309}) EXPECT_FALSE(calculationOf(item).has_value()) << item;
    EXPECT_EQ(calculationOf(13)->decimals, 0);
    EXPECT_EQ(calculationOf(307)->decimals, 2);
}

}  // namespace
