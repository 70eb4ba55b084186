#pragma once
// Zip packages through libzip: workbooks (.xlsx), .docx documents and backup archives are
// all read and written here, so no other file links libzip or parses zip records itself.
// libzip's functions are named zip_*, so it lives in one process with libxlsxwriter, whose
// minizip exports zipOpen/unzOpen; QuaZip is not used because it re-exports those names.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>

struct zip;          // libzip's zip_t
struct zip_source;   // libzip's zip_source_t

namespace clinic::zip {

// An archive opened for reading. Entry names are UTF-8 (names stored in the old IBM code
// page are converted); a lookup takes the exact name first, else the name in any letter
// case (the parts of an Office package compare without case).
class ZipReader {
public:
    ZipReader() = default;
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False and error() when the file cannot be read or is not a zip archive.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }
    QString error() const { return m_error; }

    QStringList names() const;   // in the archive's order
    bool contains(const QString& name) const;
    // The entry's bytes, uncompressed, with its checksum verified; false and error() on
    // failure. An entry larger than maxSize is refused instead of filling the memory.
    bool read(const QString& name, QByteArray& out, qint64 maxSize = kDefaultMaxSize);

    static constexpr qint64 kDefaultMaxSize = qint64(1) << 31;

private:
    qint64 locate(const QString& name) const;
    ::zip* m_zip = nullptr;
    QString m_error;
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
