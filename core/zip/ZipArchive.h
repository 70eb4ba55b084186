#pragma once
// Zip packages through libzip: workbooks (.xlsx), .docx documents and backup archives are
// all read and written here, so no other file links libzip or parses zip records itself.
// libzip's functions are named zip_*, so it lives in one process with libxlsxwriter, whose
// minizip exports zipOpen/unzOpen; QuaZip is not used because it re-exports those names.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>

struct zip;          // libzip's zip_t
struct zip_file;     // libzip's zip_file_t
struct zip_source;   // libzip's zip_source_t

namespace clinic::zip {

// How far an archive may expand. A few kilobytes of deflated zeros expand to gigabytes, so
// the sizes the archive records are checked when it is opened, before anything is inflated,
// and every entry is read against its recorded size, so an entry that lies about it is cut
// off there. Callers reading larger archives (backups) pass their own limits.
struct ZipLimits {
    qint64 entry = qint64(1) << 30;    // expanded bytes of any one entry
    qint64 total = qint64(1) << 30;    // expanded bytes of all entries together
    qint64 entries = 65536;
};

// One entry read as it inflates, never held whole: what a sheet of a million rows is parsed
// from. Reading past the size the archive recorded, or a checksum that does not match at the
// end, fails the read with errorString() naming the archive and the entry.
class ZipEntryDevice : public QIODevice {
public:
    ~ZipEntryDevice() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    qint64 expandedSize() const { return m_size; }   // as the archive records it
    qint64 expandedRead() const { return m_read; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    friend class ZipReader;
    ZipEntryDevice(::zip_file* file, qint64 size, QString where);
    void fail(const QString& why);
    ::zip_file* m_file = nullptr;
    qint64 m_size = 0;
    qint64 m_read = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    QString m_where;
};

// An archive opened for reading. Entry names are UTF-8 (names stored in the old IBM code
// page are converted); a lookup takes the exact name first, else the name in any letter
// case (the parts of an Office package compare without case).
class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False and error() when the file cannot be read, is not a zip archive, or would expand
    // beyond the limits (the message names the file).
    bool open(const QString& path, const ZipLimits& limits = {});
    void close();
    bool isOpen() const { return m_zip != nullptr; }
    QString error() const { return m_error; }
    // open() refused the archive for what it would expand to, not for being no archive.
    bool refusedForSize() const { return m_refusedForSize; }

    QStringList names() const;   // in the archive's order
    bool contains(const QString& name) const;
    // The entry's expanded size as the archive records it; -1 when absent.
    qint64 entrySize(const QString& name) const;
    // The entry's bytes, uncompressed, with its checksum verified; false and error() on
    // failure. An entry larger than maxSize is refused before anything is inflated.
    bool read(const QString& name, QByteArray& out, qint64 maxSize = kDefaultMaxSize);
    // The entry as a device to read from as it inflates (it must not outlive the reader);
    // null and error() when it is absent or cannot be opened.
    std::unique_ptr<ZipEntryDevice> stream(const QString& name);

    // Parts read whole (a document's text, a workbook's lists) stay far below this.
    static constexpr qint64 kDefaultMaxSize = qint64(64) << 20;

private:
    qint64 locate(const QString& name) const;
    QString tooLarge(qint64 bytes, qint64 limit);
    ::zip* m_zip = nullptr;
    QString m_path;
    QString m_error;
    bool m_refusedForSize = false;
};

// An archive written whole: entries are collected, then commit() writes them (deflated) to a
// temporary file beside the target, readable by its owner only, and renames it over the
// target, so a failure never leaves a half archive or destroys an earlier one.
class ZipWriter {
public:
    explicit ZipWriter(QString targetPath);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // An entry of the name is replaced. False and error() on failure.
    bool addBytes(const QString& name, const QByteArray& data);
    // The file's content is read at commit().
    bool addFile(const QString& name, const QString& sourcePath);
    bool commit();
    QString error() const { return m_error; }

private:
    bool begin();
    bool add(const QString& name, ::zip_source* source);
    void abandon();
    QString m_target;
    QString m_partial;
    ::zip* m_zip = nullptr;
    std::deque<QByteArray> m_buffers;   // libzip reads the bytes at commit()
    int m_entries = 0;
    QString m_error;
};

}  // namespace clinic::zip
