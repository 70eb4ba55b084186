// Zip archives written and read back through the one libzip wrapper.
#include "core/testing/HandMadeZip.h"
#include "core/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Nothing but the named files is left in the folder (no partial or work files).
QStringList folderEntries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

constexpr auto kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

TEST(ZipArchive, WrittenEntriesReadBackInOrder) {
    QTemporaryDir dir;
    const QString source = dir.path() + "/photo.bin";
    QByteArray binary;
    for (int i = 0; i < 70000; ++i) binary += char((i * 7919) % 251);   // every byte value, not compressible
    writeBytes(source, binary);

    const QList<QPair<QString, QByteArray>> entries = {
        {"word/document.xml", QStringLiteral("<w:t>متن سند</w:t>").toUtf8()},
        {QStringLiteral("پیوست/نامه.txt"), QByteArray(200000, 'a')},   // a non-ASCII name; highly compressible
        {"empty", QByteArray()},
    };
    const QString target = dir.path() + "/backup.zip";
    zip::ZipWriter writer(target);
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(writer.addBytes(name, bytes)) << writer.error().toStdString();
    ASSERT_TRUE(writer.addFile("Picture/photo.bin", source)) << writer.error().toStdString();
    ASSERT_TRUE(writer.addBytes("empty", "replaced"));   // a second entry of a name replaces the first
    ASSERT_TRUE(writer.commit()) << writer.error().toStdString();

    EXPECT_EQ(QFileInfo(target).permissions() & kGroupOrOther, 0);
    EXPECT_EQ(folderEntries(dir), (QStringList{"backup.zip", "photo.bin"}));
    EXPECT_LT(QFileInfo(target).size(), 100000);   // deflated

    zip::ZipReader reader;
    ASSERT_TRUE(reader.open(target)) << reader.error().toStdString();
    EXPECT_EQ(reader.names(), (QStringList{"word/document.xml", QStringLiteral("پیوست/نامه.txt"), "empty", "Picture/photo.bin"}));
    QByteArray out;
    for (const auto& [name, bytes] : entries.mid(0, 2)) {
        ASSERT_TRUE(reader.read(name, out)) << reader.error().toStdString();
        EXPECT_EQ(out, bytes) << name.toStdString();
    }
    ASSERT_TRUE(reader.read("empty", out));
    EXPECT_EQ(out, "replaced");
    ASSERT_TRUE(reader.read("Picture/photo.bin", out));
    EXPECT_EQ(out, binary);
    // Office part names compare without letter case; an absent entry is an error.
    EXPECT_TRUE(reader.read("WORD/Document.XML", out));
    EXPECT_FALSE(reader.contains("word/absent.xml"));
    EXPECT_FALSE(reader.read("word/absent.xml", out));
    EXPECT_TRUE(out.isEmpty());
    // An entry larger than the caller allows is refused before it is unpacked.
    EXPECT_FALSE(reader.read(QStringLiteral("پیوست/نامه.txt"), out, 1000));
    EXPECT_FALSE(reader.error().isEmpty());
}

// A failed write leaves the earlier archive as it was and no partial file behind.
TEST(ZipArchive, FailedWriteKeepsTheEarlierArchive) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/backup.zip";
    {
        zip::ZipWriter first(target);
        ASSERT_TRUE(first.addBytes("a.txt", "first"));
        ASSERT_TRUE(first.commit());
    }
    const QByteArray before = fileBytes(target);
    {
        zip::ZipWriter second(target);
        ASSERT_TRUE(second.addBytes("a.txt", "second"));
        EXPECT_FALSE(second.addFile("b.txt", dir.path() + "/missing.txt"));
        EXPECT_FALSE(second.addBytes("c.txt", "after the failure"));
        EXPECT_FALSE(second.commit());
        EXPECT_FALSE(second.error().isEmpty());
    }
    EXPECT_EQ(fileBytes(target), before);
    EXPECT_EQ(folderEntries(dir), QStringList{"backup.zip"});

    // A writer that is dropped without commit() leaves nothing either.
    {
        zip::ZipWriter dropped(dir.path() + "/dropped.zip");
        ASSERT_TRUE(dropped.addBytes("a.txt", "x"));
    }
    EXPECT_EQ(folderEntries(dir), QStringList{"backup.zip"});

    // A writer replaces an earlier archive whole.
    zip::ZipWriter third(target);
    ASSERT_TRUE(third.addBytes("z.txt", "third"));
    ASSERT_TRUE(third.commit());
    zip::ZipReader reader;
    ASSERT_TRUE(reader.open(target));
    EXPECT_EQ(reader.names(), QStringList{"z.txt"});
}

TEST(ZipArchive, EmptyArchiveIsStillAnArchive) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/empty.zip";
    zip::ZipWriter writer(target);
    ASSERT_TRUE(writer.commit()) << writer.error().toStdString();
    zip::ZipReader reader;
    ASSERT_TRUE(reader.open(target)) << reader.error().toStdString();
    EXPECT_TRUE(reader.names().isEmpty());
}

// Damaged packages are refused with a reason, never read as other bytes.
TEST(ZipArchive, DamagedArchivesAreRefused) {
    QTemporaryDir dir;
    const QString target = dir.path() + "/a.zip";
    const QByteArray text = QByteArray("clinic ").repeated(2000);
    zip::ZipWriter writer(target);
    ASSERT_TRUE(writer.addBytes("t.txt", text));
    ASSERT_TRUE(writer.commit());
    QByteArray bytes = fileBytes(target);

    zip::ZipReader reader;
    writeBytes(target, "not an archive at all");
    EXPECT_FALSE(reader.open(target));
    EXPECT_FALSE(reader.error().isEmpty());
    EXPECT_FALSE(reader.open(dir.path() + "/absent.zip"));

    // A changed byte in the packed data: the inflater or the checksum catches it.
    auto u16 = [&](int at) { return qsizetype(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    const qsizetype data = 30 + u16(26) + u16(28);   // after the first local header, its name and extra field
    bytes[data + 4] = char(bytes[data + 4] ^ 0x55);
    writeBytes(target, bytes);
    ASSERT_TRUE(reader.open(target)) << reader.error().toStdString();
    QByteArray out;
    EXPECT_FALSE(reader.read("t.txt", out));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_FALSE(reader.error().isEmpty());
}

namespace {
constexpr qint64 kMiB = qint64(1) << 20;
// A megabyte of one repeated line deflates to about a kilobyte: 2048 of them are a 2 GiB
// entry in a file of two megabytes.
QByteArray megabyteChunk() { return QByteArray("<row><c><v>1</v></c></row>").repeated(kMiB / 26).leftJustified(kMiB, ' '); }
}  // namespace

// Archives that would expand beyond the limits are refused when opened, before anything is
// inflated, with a message naming the file; an entry that records less than it expands to is
// cut off at its recorded size.
TEST(ZipArchive, ArchivesExpandingBeyondTheLimitsAreRefusedUnread) {
    QTemporaryDir dir;
    const QByteArray chunk = megabyteChunk();
    const struct {
        const char* file;
        std::vector<test::ZipEntrySpec> entries;
    } refused[] = {
        {"one-entry.zip", {{"big.xml", "<a>", chunk, 2048, "</a>"}}},
        {"many-entries.zip", {{"a.xml", {}, chunk, 400}, {"b.xml", {}, chunk, 400}, {"c.xml", {}, chunk, 400}}},
    };
    for (const auto& c : refused) {
        const QString path = dir.filePath(c.file);
        ASSERT_TRUE(test::writeHandMadeZip(path, c.entries));
        ASSERT_LT(QFileInfo(path).size(), 8 * kMiB);
        zip::ZipReader reader;
        EXPECT_FALSE(reader.open(path)) << c.file;
        EXPECT_TRUE(reader.refusedForSize()) << c.file;
        EXPECT_TRUE(reader.error().contains(path)) << reader.error().toStdString();
    }
    // Within the limits the same entries read; a caller with larger archives (backups) widens them.
    zip::ZipReader reader;
    const QString many = dir.filePath("many-entries.zip");
    ASSERT_TRUE(reader.open(many, {.entry = 512 * kMiB, .total = 2048 * kMiB}));
    EXPECT_EQ(reader.entrySize("a.xml"), 400 * kMiB);

    // 2 GiB behind a recorded kilobyte: reading stops a byte past the kilobyte.
    const QString liar = dir.filePath("liar.zip");
    ASSERT_TRUE(test::writeHandMadeZip(liar, {{"sheet.xml", "<a>", chunk, 2048, "</a>", 1024}}));
    ASSERT_TRUE(reader.open(liar));
    QByteArray out;
    EXPECT_FALSE(reader.read("sheet.xml", out));
    EXPECT_TRUE(out.isEmpty());
    const auto entry = reader.stream("sheet.xml");
    ASSERT_TRUE(entry);
    char buf[4096];
    qint64 total = 0, n = 0;
    while ((n = entry->read(buf, sizeof buf)) > 0) total += n;
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(entry->failed());
    EXPECT_LE(total, 1024);
    EXPECT_TRUE(entry->errorString().contains(liar));

    // Parts read whole have their own, smaller cap.
    const QString big = dir.filePath("big-part.zip");
    ASSERT_TRUE(test::writeHandMadeZip(big, {{"doc.xml", {}, chunk, 100}}));
    ASSERT_TRUE(reader.open(big));
    EXPECT_FALSE(reader.read("doc.xml", out));
}
