#include "core/db/Schema.h"
#include "core/testing/TestDatabase.h"
#include "core/text/Digits.h"
#include "core/text/NumberInput.h"
#include "core/text/TextChecks.h"
#include "core/time/ClockTime.h"
#include "core/display/DigitBox.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace clinic;

namespace {

TEST(NumberInput, EmptyIsNotGivenLettersNameTheBox) {
    const QString caption = QString::fromUtf8("درصد بيمار");
    struct Case { const char* text; std::optional<qint64> value; bool refused; };
    const Case cases[] = {
        {"", std::nullopt, false}, {"   ", std::nullopt, false}, {"0", 0, false}, {" 12 ", 12, false},
        {"-3", -3, false}, {"+4", 4, false}, {"۱۲", 12, false}, {"٣٤", 34, false},
        {"abc", std::nullopt, true}, {"12a", std::nullopt, true}, {"1 2", std::nullopt, true},
        {"1.5", std::nullopt, true}, {"-", std::nullopt, true}, {"1,000", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.text);
        try {
            EXPECT_EQ(text::readInteger(in, caption, "darsad_bimar"), c.value) << c.text;
            EXPECT_FALSE(c.refused) << c.text;
        } catch (const InputError& e) {
            EXPECT_TRUE(c.refused) << c.text;
            EXPECT_TRUE(e.message().contains(caption)) << c.text;
            EXPECT_EQ(e.field(), "darsad_bimar");
        }
    }
    EXPECT_EQ(text::readInteger("", caption, 7, {}), 7);
    try {
        text::readInteger("12345678901234567890", caption);
        ADD_FAILURE();
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), text::numberTooLargeText(caption));
    }
}

TEST(NumberInput, AmountsAndCoefficients) {
    const QString caption = QString::fromUtf8("هزينه درمان");
    struct Case { const char* text; const char* plain; bool refused; };   // plain nullptr: not given
    const Case cases[] = {
        {"", nullptr, false}, {"0", "0", false}, {"1,234,567.5", "1234567.5", false}, {"۱۲٬۳۴۵", "12345", false},
        {"abc", nullptr, true}, {"12,34", nullptr, true}, {"1.234,5", nullptr, true},
        {"12345678901234567890", nullptr, true},
    };
    for (const Case& c : cases) {
        try {
            const std::optional<Money> m = text::readMoney(QString::fromUtf8(c.text), caption, "r_azad");
            EXPECT_FALSE(c.refused) << c.text;
            EXPECT_EQ(m.has_value(), c.plain != nullptr) << c.text;
            if (m && c.plain) {
                EXPECT_EQ(m->toPlainText(), c.plain) << c.text;
            }
        } catch (const InputError& e) {
            EXPECT_TRUE(c.refused) << c.text;
            EXPECT_TRUE(e.message().contains(caption)) << c.text;
            EXPECT_EQ(e.field(), "r_azad");
        }
    }
    EXPECT_DOUBLE_EQ(*text::readDecimal("1.25", "k"), 1.25);
    EXPECT_THROW(text::readDecimal("1.2.5", "k"), InputError);
}

TEST(ClockTime, TypedInAnyDigitsGivesOneLatinTime) {
    struct Case { const char* typed; const char* time; bool exact; };
    const Case cases[] = {
        {"09:05", "09:05", true}, {"۰۹:۰۵", "09:05", true}, {"٠٩:٠٥", "09:05", true}, {" ۲۳:۵۹ ", "23:59", true},
        {"9:5", "09:05", false}, {"۹:۵", "09:05", false}, {"۰۹۰۵", "09:05", false}, {"٩.٣٠", "09:30", false},
        {"۲۴:۰۰", "", false}, {"۱۲:۶۰", "", false}, {"۱۲:۳a", "", false}, {"", "", false}, {"۱۲", "", false},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(clocktime::fromTyped(typed), QString::fromUtf8(c.time)) << c.typed;
        EXPECT_EQ(clocktime::isClockTime(typed), c.exact) << c.typed;
    }
}

TEST(TextChecks, CharactersNotUtf16Units) {
    const QString emoji = QString::fromUtf8("😀");   // one character, two UTF-16 units
    EXPECT_EQ(emoji.size(), 2);
    EXPECT_EQ(text::charCount(emoji), 1);
    EXPECT_EQ(text::charCount(QString::fromUtf8("علی😀a")), 5);
    EXPECT_EQ(text::leftChars(QString::fromUtf8("a😀b"), 2), QString::fromUtf8("a😀"));
    EXPECT_EQ(text::leftChars(QString::fromUtf8("😀😀😀"), 2), QString::fromUtf8("😀😀"));
    EXPECT_EQ(text::leftChars("abc", 10), "abc");
    EXPECT_TRUE(text::hasNul(QString("a") + QChar(0) + "b"));
    EXPECT_FALSE(text::hasNul("ab"));
}

// Pasted control characters never reach a one-line field: tabs and line breaks stand between
// words as one blank, the others go; a NUL stays for the refusal that names it.
TEST(TextChecks, OneLineFieldsHoldNoControlCharacters) {
    struct Case { QString typed, kept; };
    const Case cases[] = {
        {QStringLiteral("Ali\x01"), QStringLiteral("Ali")},
        {QStringLiteral("Ali\x07\tReza"), QStringLiteral("Ali Reza")},
        {QStringLiteral("Ali\r\nReza"), QStringLiteral("Ali Reza")},
        {QString::fromUtf8("علی") + QChar(0x7F) + QChar(0x85) + QString::fromUtf8("رضا"), QString::fromUtf8("علیرضا")},
        {QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) EXPECT_EQ(text::singleLine(c.typed), c.kept) << c.typed.toStdString();
    EXPECT_TRUE(text::hasNul(text::singleLine(QStringLiteral("A") + QChar(0))));
}

// A box that takes digits takes Persian and Arabic ones too and holds them as Latin digits;
// letters are never taken.
TEST(DigitBox, TakesEveryDigitAndNoLetter) {
    QLineEdit box;
    display::takeDigitsOnly(&box, 4);
    // Typed as a keyboard types them, one character a key.
    auto type = [&box](const QString& text) {
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &key);
        }
    };
    type(QString::fromUtf8("۱۴۰۵"));
    EXPECT_EQ(box.text(), "1405");
    box.clear();
    type("a2");
    EXPECT_EQ(box.text(), "2");
    box.clear();
    type(QString::fromUtf8("١٢٣٤٥"));
    EXPECT_EQ(box.text(), "1234");
}

// Typed as a keyboard types them, one character a key (QTest's own clicks take Latin only).
void typeKeys(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

// Persian users write one and a half as «1/5» or «۱٫۵». Whatever a number box takes, its
// reader judges the text as typed: a count (a whole-number box) takes digits alone, so a
// slash, a point or a comma is refused naming the box, never dropped to read 15; an amount
// also takes thousands grouped by a comma and a decimal point, and refuses a comma that
// groups no thousands.
TEST(NumberInput, AFractionTypedInANumberBoxIsRefusedNeverReadAsAnotherNumber) {
    const QString countCaption = QString::fromUtf8("تعداد"), amountCaption = QString::fromUtf8("هزينه درمان");
    struct Case { const char* typed; std::optional<qint64> count; const char* amount; };   // nullopt, nullptr: refused
    const Case cases[] = {
        {"1/5", std::nullopt, nullptr},     {"۱/۵", std::nullopt, nullptr},   {"1٫5", std::nullopt, "1.5"},
        {"1,5", std::nullopt, nullptr},     {"1,500", std::nullopt, "1500"},  {"۲", 2, "2"},
        {"۱٬۵۰۰", std::nullopt, "1500"},    {"1.5", std::nullopt, "1.5"},     {"1،5", std::nullopt, nullptr},
        {"12", 12, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // The count box of a window (digits folded as typed) and its reader.
        QLineEdit count;
        display::takeDigitsOnly(&count);
        typeKeys(&count, typed);
        EXPECT_EQ(count.text(), toLatinDigits(typed)) << "kept as typed, nothing dropped";
        try {
            EXPECT_EQ(text::readInteger(count.text(), countCaption, "tedad"), c.count);
        } catch (const InputError& e) {
            EXPECT_FALSE(c.count.has_value());
            EXPECT_TRUE(e.message().contains(countCaption));
            EXPECT_EQ(e.field(), "tedad");
        }
        // An amount, in a plain box and in a box that takes a fraction.
        QLineEdit plain, fraction;
        display::takeDecimalOnly(&fraction);
        for (QLineEdit* box : {&plain, &fraction}) {
            typeKeys(box, typed);
            try {
                const std::optional<Money> m = text::readMoney(box->text(), amountCaption, "r_azad");
                ASSERT_TRUE(c.amount) << "read as " << (m ? m->toPlainText().toStdString() : "nothing");
                ASSERT_TRUE(m.has_value());
                EXPECT_EQ(m->toPlainText(), c.amount);
            } catch (const InputError& e) {
                EXPECT_EQ(c.amount, nullptr);
                EXPECT_TRUE(e.message().contains(amountCaption));
                EXPECT_EQ(e.field(), "r_azad");
            }
        }
        // A string of digits kept as text (a national code) still takes digits alone.
        QLineEdit code;
        display::takeDigitTextOnly(&code, 10);
        typeKeys(&code, typed);
        EXPECT_EQ(code.text(), digitsOnly(typed));
    }
}

TEST(TextChecks, LowerCaseNeverAddsCharacters) {
    // The fault this guards against: full case mapping turns one character into two.
    const QString dottedI(QChar(0x0130));
    EXPECT_EQ(dottedI.toLower().size(), 2);
    EXPECT_EQ(text::charCount(text::lowerSameLength(dottedI)), 1);
    EXPECT_EQ(text::lowerSameLength(QString::fromUtf8("ALI Karimi 𐐀")), QString::fromUtf8("ali karimi 𐐨"));
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString one = QString::fromUcs4(&c, 1);
        ASSERT_EQ(text::charCount(text::lowerSameLength(one)), text::charCount(one)) << unsigned(c);
    }
}

class TextStorageTest : public test::DbTest {};
CLINIC_ON_ENGINES(TextStorageTest);

// A NUL, or half of a surrogate pair (which SQLite merges with its neighbour and PostgreSQL
// stores as "?"), is refused on both engines alike, in a write and in a search.
TEST_P(TextStorageTest, UnfitTextIsRefusedWithAMessageAndNothingIsWritten) {
    schema::ensureTable(db, "t_texts", {"id INTEGER NOT NULL", "name VARCHAR(50)"});
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {QString("Ali") + QChar(0) + "Reza", text::nulRefusedText()},
        {QString("Ali") + QChar(0xD83D) + "Reza", text::loneSurrogateRefusedText()},
        {QString("Ali") + QChar(0xDE00), text::loneSurrogateRefusedText()},
        {QString(QChar(0xDE00)) + QChar(0xD83D) + "x", text::loneSurrogateRefusedText()},   // the halves swapped
    };
    for (const auto& c : cases) {
        try {
            Transaction tx(db);
            db.exec("INSERT INTO t_texts (id, name) VALUES (?, ?)", {1, "first"});
            db.exec("INSERT INTO t_texts (id, name) VALUES (?, ?)", {2, c.text});
            tx.commit();
            ADD_FAILURE() << "written";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(db.scalar("SELECT count(*) FROM t_texts").toInt(), 0);
        EXPECT_THROW(db.scalar("SELECT count(*) FROM t_texts WHERE name = ?", {c.text}), InputError);
    }
    // The connection is still good for the next statement, and a whole pair is a character.
    const QString emoji = QString::fromUtf8("Ali😀");
    db.exec("INSERT INTO t_texts (id, name) VALUES (?, ?)", {3, emoji});
    EXPECT_EQ(db.scalar("SELECT name FROM t_texts WHERE id = 3").toString(), emoji);
}

}  // namespace

namespace {

TEST(PhoneDigits, KeepsOnlyDigitsWithPersianAndArabicFolded) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"0912-123 4567", "09121234567"}, {"۰۹۱۲۱۲۳۴۵۶۷", "09121234567"}, {"٠٩١٢ ١٢٣", "0912123"},
        {"+98 (21) 88", "982188"}, {"", ""}, {"tel: none", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(digitsOnly(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
