/*
 * Pins down how amounts are read, printed, computed and rounded, with every value held as a 64-bit
 * count of ten-thousandths. Most tests walk a table of inputs and stream the input text into each
 * check, so a failure names its row. Text goes in through either a call that returns false or one
 * that throws, and the tests hold the two to the same verdict on malformed and oversized text.
 * Results are mostly compared as plain text, which drops trailing zeros.
 */
#include "core/money/Money.h"
#include <gtest/gtest.h>
#include <limits>

using clinic::Money;
using clinic::Rounding;

TEST(Money, ParsesAndFormats) {
    struct Case { const char* in; bool ok; const char* plain; const char* display; };
    // A fifth decimal is rounded away on reading: 12.34565 lies halfway and gives 12.3457, where
    // half-even would have stayed at 12.3456.
    const Case cases[] = {
        {"0", true, "0", "0"},
        {"1234", true, "1234", "1,234"},
        {"-1234567.5", true, "-1234567.5", "-1,234,567.5"},
        {"1,234.0001", true, "1234.0001", "1,234.0001"},
        {"۱۲۳۴۵", true, "12345", "12,345"},
        {"12.34565", true, "12.3457", "12.3457"},
        {"", false, "0", "0"},
        {"12a", false, "0", "0"},
        {"1.2.3", false, "0", "0"},
    };
    for (const auto& c : cases) {
        Money m;
        EXPECT_EQ(Money::tryParse(QString::fromUtf8(c.in), m), c.ok) << c.in;
        // After a refusal the amount is reset, so the "0" columns of refused rows describe a
        // default amount and not what the parser left behind.
        if (!c.ok) m = Money();
        EXPECT_EQ(m.toPlainText(), c.plain) << c.in;
        EXPECT_EQ(m.toDisplayText(), c.display) << c.in;
    }
    // The SQL form keeps all four decimals, unlike the plain text.
    EXPECT_EQ(Money::parse("5").toSqlText(), "5.0000");
    EXPECT_EQ(Money::parse("-0.5").toSqlText(), "-0.5000");
}

TEST(Money, PercentSharesAndRounding) {
    // 12345 at 30 %: the patient's share is 3703.5, the insurer's the rest of 70 %.
    const Money price = Money::whole(12345);
    EXPECT_EQ(price.percent(30).toPlainText(), "3703.5");
    // 70 % is 8641.5, a tie that half-even moves to 8642 because 8641 is odd.
    EXPECT_EQ(price.percent(70).rounded(Rounding::HalfEven).toPlainText(), "8642");
    EXPECT_EQ((price - price.percent(30)).toPlainText(), "8641.5");
    struct R { const char* in; Rounding mode; const char* out; };
    // Only an exact tie looks at the even neighbour: 2.5 goes to 2, but 2.5001 is past the middle
    // and goes to 3.
    const R rs[] = {
        {"2.5", Rounding::HalfEven, "2"},  {"3.5", Rounding::HalfEven, "4"},
        {"-2.5", Rounding::HalfEven, "-2"}, {"2.5", Rounding::HalfAwayFromZero, "3"},
        {"-2.5", Rounding::HalfAwayFromZero, "-3"}, {"2.9", Rounding::Down, "2"},
        {"2.1", Rounding::Up, "3"}, {"2.5001", Rounding::HalfEven, "3"},
    };
    for (const auto& r : rs) EXPECT_EQ(Money::parse(r.in).rounded(r.mode).toPlainText(), r.out) << r.in;
    // The double sum is slightly above 0.3; rounding to four decimals removes the excess.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toPlainText(), "0.3");
    EXPECT_EQ(Money::whole(10).dividedBy(3).toPlainText(), "3.3333");
    EXPECT_EQ(Money::parse("1500").times(Money::parse("2.5")).toPlainText(), "3750");
}

TEST(Money, SeparatorsOnlyGroupThousands) {
    struct Case { const char* in; const char* plain; };   // plain nullptr: refused
    // The first group has one to three digits and each later one exactly three. Simply dropping
    // separators would read "12,34" as 1234.
    const Case cases[] = {
        {"1,234,567.5", "1234567.5"}, {"12,345", "12345"}, {"-1,000", "-1000"}, {"999,999,999", "999999999"},
        {"۱٬۲۳۴٫۵", "1234.5"},        // Persian digits with the Arabic thousands and decimal signs
        {"١٢٬٣٤٥", "12345"},           // Arabic-Indic digits
        {"1,2,3", nullptr}, {"12,34", nullptr}, {"1.234,5", nullptr}, {"1,234.5,0", nullptr},
        {",123", nullptr}, {"1,", nullptr}, {"1234,567", nullptr}, {"1,,234", nullptr}, {"-", nullptr},
        {".", nullptr}, {"1 234", nullptr}, {"۱٬۲٬۳", nullptr},
    };
    for (const auto& c : cases) {
        Money m;
        const bool ok = Money::tryParse(QString::fromUtf8(c.in), m);
        EXPECT_EQ(ok, c.plain != nullptr) << c.in;
        // Testing both keeps a wrongly accepted row from comparing against a null pointer.
        if (ok && c.plain) {
            EXPECT_EQ(m.toPlainText(), c.plain) << c.in;
        }
        if (!c.plain) {
            EXPECT_THROW(Money::parse(QString::fromUtf8(c.in)), clinic::MoneyError) << c.in;
        }
    }
    // The throwing call accepts blank text as zero, whereas tryParse reports false for an empty
    // one.
    EXPECT_TRUE(Money::parse("  ").isZero());   // an empty text is no amount given, not an error
}

TEST(Money, OverflowIsRefusedNeverWrapped) {
    const Money max = Money::fromUnits(INT64_MAX);
    const Money min = Money::fromUnits(INT64_MIN);
    const Money one = Money::whole(1);
    using clinic::MoneyError;
    EXPECT_THROW(max + one, MoneyError);
    EXPECT_THROW(min - one, MoneyError);
    // The smallest 64-bit value has no positive counterpart, so negating it cannot be represented.
    EXPECT_THROW(-min, MoneyError);
    EXPECT_THROW(min.abs(), MoneyError);
    EXPECT_THROW({ Money m = max; m += one; }, MoneyError);
    EXPECT_THROW({ Money m = min; m -= one; }, MoneyError);
    EXPECT_THROW(max.times(2), MoneyError);
    EXPECT_THROW(max.times(Money::parse("1.5")), MoneyError);
    EXPECT_THROW(max.percent(101), MoneyError);
    EXPECT_THROW(max.rounded(), MoneyError);                 // ...5807 rounds up past the largest
    EXPECT_THROW(min.dividedBy(-1), MoneyError);
    // One whole is 10000 units, so 922337203685478 would need 9223372036854780000 units, above the
    // limit of 9223372036854775807.
    EXPECT_THROW(Money::whole(INT64_MAX / 10000 + 1), MoneyError);
    EXPECT_THROW(Money::fromDouble(1e15), MoneyError);
    EXPECT_THROW(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), MoneyError);
    EXPECT_THROW(Money::fromDouble(-std::numeric_limits<double>::infinity()), MoneyError);
    // Right at the edge still works.
    EXPECT_EQ((max - one + one), max);
    EXPECT_EQ(Money::whole(INT64_MAX / 10000).toPlainText(), "922337203685477");
    EXPECT_EQ(Money::fromDouble(-9.0e14).toPlainText(), "-900000000000000");
    // The product before dividing by 100 exceeds 64 bits although the result fits, so the overflow
    // check must apply to the result.
    EXPECT_EQ(max.percent(100), max);

    // Texts: the largest amount reads; one unit more, or 20 digits, is refused with the
    // out-of-range message rather than "not an amount".
    struct Text { const char* in; bool ok; };
    // The limit applies after rounding to four decimals: .58074 becomes .5807 and fits, .58075
    // becomes .5808 and does not.
    const Text texts[] = {
        {"922337203685477.5807", true}, {"-922337203685477.5807", true}, {"922337203685477.58074", true},
        {"922337203685477.5808", false}, {"922337203685477.58075", false}, {"922337203685478", false},
        {"12345678901234567890", false}, {"99,999,999,999,999,999,999", false}, {"۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶۷۸۹۰", false},
    };
    for (const auto& t : texts) {
        Money m;
        EXPECT_EQ(Money::tryParse(QString::fromUtf8(t.in), m), t.ok) << t.in;
        if (!t.ok) {
            // Caught by hand because the message is compared too, which EXPECT_THROW alone would
            // not do.
            try {
                Money::parse(QString::fromUtf8(t.in));
                ADD_FAILURE() << t.in << " was read";
            } catch (const MoneyError& e) {
                EXPECT_EQ(e.message(), Money::tooLargeText()) << t.in;
            }
        }
    }
}
