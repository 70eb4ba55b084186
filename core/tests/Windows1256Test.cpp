#include "core/text/Windows1256.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

// Bytes of the code page for the letters Persian texts use, with the documented mapping of
// the characters it lacks.
TEST(Windows1256, EncodesWithTheDocumentedMapping) {
    const struct { QString in; QByteArray out; } cases[] = {
        {"abc 123", "abc 123"},
        {QStringLiteral("ی"), "\xED"},          // Persian yeh becomes Arabic yeh
        {QStringLiteral("ي"), "\xED"},
        {QStringLiteral("ک"), "\x98"},          // keheh is in the code page
        {QStringLiteral("گپچژ"), "\x90\x81\x8D\x8E"},
        {QStringLiteral("۰۹٣"), "093"},         // Persian and Arabic-Indic digits
        {QStringLiteral("a\u20ACb"), "a\x80" "b"},
        {QStringLiteral("a\u4E2Db"), "a?b"},      // missing from the code page
        {QStringLiteral("x\U0001F600y"), "x?y"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::toWindows1256(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(text::fromWindows1256("\xDA\xE1\xED"), QStringLiteral("علي"));
}

TEST(Windows1256, LinesEndWithCrLfWithoutAByteOrderMark) {
    QTemporaryDir dir;
    const QString file = dir.filePath("lines.txt");
    ASSERT_EQ(text::writeWindows1256Lines(file, {QStringLiteral("علی"), "", "b"}), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xDA\xE1\xED\r\n\r\nb\r\n"));
    f.close();
    ASSERT_EQ(text::writeWindows1256Lines(file, {}), QString());
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_FALSE(text::writeWindows1256Lines(dir.filePath("no/such/folder/x.txt"), {"a"}).isEmpty());
}

// The strict form keeps the mapping and refuses, naming the character, where the lenient
// form would write '?'.
TEST(Windows1256, StrictRefusesMissingCharactersAndNamesThem) {
    const struct { QString in; QByteArray out; QString missing; } cases[] = {
        {QStringLiteral("کلینیک"), "\x98\xE1\xED\xE4\xED\x98", {}},
        {QStringLiteral("می\u200Cرود"), "\xE3\xED\x9D\xD1\xE6\xCF", {}},   // zero-width non-joiner
        {QStringLiteral("۱۲٣ ی"), "123 \xED", {}},
        {QString(), "", {}},
        {QStringLiteral("a\u4E2Db\u4E2E"), {}, QStringLiteral("\u4E2D")},
        {QStringLiteral("x\U0001F600y"), {}, QStringLiteral("\U0001F600")},
        {QStringLiteral("?\u00A0\u0100"), {}, QStringLiteral("\u0100")},   // '?' and no-break space exist
    };
    for (const auto& c : cases) {
        QString missing;
        const auto bytes = text::toWindows1256Strict(c.in, &missing);
        if (c.missing.isEmpty()) {
            ASSERT_TRUE(bytes.has_value()) << c.in.toStdString();
            EXPECT_EQ(*bytes, c.out) << c.in.toStdString();
        } else {
            EXPECT_FALSE(bytes.has_value()) << c.in.toStdString();
            EXPECT_EQ(missing, c.missing) << c.in.toStdString();
        }
    }
}
