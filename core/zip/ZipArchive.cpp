#include "core/zip/ZipArchive.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

namespace clinic::zip {

namespace {

QString codeText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

QString archiveText(::zip* z) { return QString::fromUtf8(zip_strerror(z)); }

// The end record of an archive without entries: libzip deletes the file instead of writing
// one when an archive is closed empty.
const QByteArray& emptyArchive() {
    static const QByteArray bytes = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    return bytes;
}

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

ZipEntryDevice::ZipEntryDevice(::zip_file* file, qint64 size, QString where)
    : m_file(file), m_size(size), m_where(std::move(where)) {
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipEntryDevice::~ZipEntryDevice() {
    if (m_file) zip_fclose(m_file);
}

qint64 ZipEntryDevice::bytesAvailable() const {
    // The XML reader asks before each read; one byte more than is left lets it read the end.
    return QIODevice::bytesAvailable() + (m_atEnd ? 0 : m_size - m_read + 1);
}

void ZipEntryDevice::fail(const QString& why) {
    m_failed = true;
    m_atEnd = true;
    setErrorString(QStringLiteral("%1: %2").arg(m_where, why));
}

qint64 ZipEntryDevice::readData(char* data, qint64 maxSize) {
    if (m_atEnd || maxSize <= 0) return m_failed ? -1 : 0;
    // Never more than one byte past the recorded size: that byte already proves the lie.
    const qint64 want = std::min(maxSize, m_size - m_read + 1);
    const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(want));
    if (n < 0) {
        fail(QString::fromUtf8(zip_file_strerror(m_file)));
        return -1;
    }
    m_read += n;
    if (m_read > m_size) {
        fail(QStringLiteral("بیش از اندازه‌ای که فایل فشرده برایش نوشته باز می‌شود (%1 بایت)").arg(m_size));
        return -1;
    }
    if (n == 0) {
        m_atEnd = true;
        if (m_read != m_size) {
            fail(QStringLiteral("ناقص است"));
            return -1;
        }
    }
    return n;
}

ZipReader::~ZipReader() { close(); }

void ZipReader::close() {
    if (m_zip) zip_discard(m_zip);   // read only: nothing to write back
    m_zip = nullptr;
}

QString ZipReader::tooLarge(qint64 bytes, qint64 limit) {
    m_refusedForSize = true;
    const auto mb = [](qint64 b) { return QString::number((b + (1 << 20) - 1) >> 20); };
    return QStringLiteral("فایل «%1» پس از باز شدن %2 مگابایت می‌شود، بیش از %3 مگابایتی که پذیرفته می‌شود؛ خوانده نشد")
        .arg(m_path, mb(bytes), mb(limit));
}

bool ZipReader::open(const QString& path, const ZipLimits& limits) {
    close();
    m_error.clear();
    m_refusedForSize = false;
    m_path = path;
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_zip) {
        m_error = QStringLiteral("%1: %2").arg(path, codeText(code));
        return false;
    }
    // The recorded sizes are summed before any entry is inflated.
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    if (n > limits.entries) {
        m_error = QStringLiteral("فایل «%1» %2 بخش دارد، بیش از %3 بخشی که پذیرفته می‌شود؛ خوانده نشد")
                      .arg(path).arg(n).arg(limits.entries);
        m_refusedForSize = true;
        close();
        return false;
    }
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) continue;
        const qint64 size = st.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(st.size);
        if (size > limits.entry) {
            m_error = tooLarge(size, limits.entry);
            close();
            return false;
        }
        total += size;   // each at most limits.entry, so the sum stays far from overflowing
        if (total > limits.total) {
            m_error = tooLarge(total, limits.total);
            close();
            return false;
        }
    }
    return true;
}

QStringList ZipReader::names() const {
    QStringList out;
    if (!m_zip) return out;
    const zip_int64_t n = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS)) out << QString::fromUtf8(name);
    return out;
}

qint64 ZipReader::locate(const QString& name) const {
    if (!m_zip) return -1;
    const QByteArray utf8 = name.toUtf8();
    const zip_int64_t exact = zip_name_locate(m_zip, utf8.constData(), ZIP_FL_ENC_GUESS);
    return exact >= 0 ? exact : zip_name_locate(m_zip, utf8.constData(), ZIP_FL_ENC_GUESS | ZIP_FL_NOCASE);
}

bool ZipReader::contains(const QString& name) const { return locate(name) >= 0; }

qint64 ZipReader::entrySize(const QString& name) const {
    const qint64 index = locate(name);
    if (index < 0) return -1;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return -1;
    return st.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(st.size);
}

std::unique_ptr<ZipEntryDevice> ZipReader::stream(const QString& name) {
    const qint64 index = locate(name);
    if (index < 0) {
        m_error = m_zip ? QStringLiteral("No entry %1 in the archive").arg(name) : QStringLiteral("The archive is not open");
        return nullptr;
    }
    const qint64 size = entrySize(name);
    zip_file_t* f = size < 0 ? nullptr : zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!f) {
        m_error = archiveText(m_zip);
        return nullptr;
    }
    return std::unique_ptr<ZipEntryDevice>(new ZipEntryDevice(f, size, m_path + QStringLiteral(" (") + name + ')'));
}

bool ZipReader::read(const QString& name, QByteArray& out, qint64 maxSize) {
    out.clear();
    const qint64 size = entrySize(name);
    if (size > maxSize) {
        m_error = QStringLiteral("The entry %1 is too large (%2 bytes)").arg(name).arg(size);
        return false;
    }
    const std::unique_ptr<ZipEntryDevice> entry = stream(name);
    if (!entry) return false;
    out.resize(qsizetype(size));
    qint64 done = 0;
    bool ok = true;
    while (ok && done < size) {
        const qint64 n = entry->read(out.data() + done, size - done);
        if (n <= 0) ok = false;
        else done += n;
    }
    // The checksum is verified when the end is reached, so read on to it; any byte past the
    // recorded size means a damaged entry as well.
    char extra = 0;
    if (ok && entry->read(&extra, 1) != 0) ok = false;
    if (!ok) {
        m_error = QStringLiteral("The entry %1 cannot be read: %2").arg(name, entry->errorString());
        out.clear();
    }
    return ok;
}

ZipWriter::ZipWriter(QString targetPath) : m_target(std::move(targetPath)) {}

ZipWriter::~ZipWriter() { abandon(); }

void ZipWriter::abandon() {
    if (m_zip) zip_discard(m_zip);
    m_zip = nullptr;
    m_buffers.clear();
    if (!m_partial.isEmpty()) QFile::remove(m_partial);
    m_partial.clear();
}

bool ZipWriter::begin() {
    if (m_zip) return true;
    // The partial file is created readable by its owner only (QTemporaryFile's 0600); libzip
    // writes its own work file with the same rights and moves it onto this name at commit().
    const QFileInfo fi(m_target);
    QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX.part"));
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        m_error = QStringLiteral("%1 cannot be written: %2").arg(m_target, tmp.errorString());
        return false;
    }
    m_partial = tmp.fileName();
    tmp.close();
    int code = 0;
    m_zip = zip_open(QFile::encodeName(m_partial).constData(), ZIP_TRUNCATE, &code);
    if (!m_zip) {
        m_error = QStringLiteral("%1 cannot be written: %2").arg(m_target, codeText(code));
        QFile::remove(m_partial);
        m_partial.clear();
        return false;
    }
    return true;
}

bool ZipWriter::add(const QString& name, ::zip_source* source) {
    if (!source) {
        m_error = archiveText(m_zip);
        return false;
    }
    if (zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        m_error = QStringLiteral("%1: %2").arg(name, archiveText(m_zip));
        return false;
    }
    ++m_entries;
    return true;
}

bool ZipWriter::addBytes(const QString& name, const QByteArray& data) {
    if (!m_error.isEmpty() || !begin()) return false;
    m_buffers.push_back(data);   // shares the bytes; they must live until commit()
    const QByteArray& kept = m_buffers.back();
    return add(name, zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0));
}

bool ZipWriter::addFile(const QString& name, const QString& sourcePath) {
    if (!m_error.isEmpty() || !begin()) return false;
    if (!QFileInfo(sourcePath).isFile()) {
        m_error = QStringLiteral("%1 is not a file").arg(sourcePath);
        return false;
    }
    return add(name, zip_source_file(m_zip, QFile::encodeName(sourcePath).constData(), 0, -1));
}

bool ZipWriter::commit() {
    // One refused entry spoils the whole archive: a backup missing a file must not look whole.
    if (!m_error.isEmpty() || !begin()) {
        abandon();
        return false;
    }
    if (m_entries == 0) {
        zip_discard(m_zip);
        m_zip = nullptr;
        QFile f(m_partial);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(emptyArchive()) != emptyArchive().size()) {
            m_error = QStringLiteral("%1 cannot be written: %2").arg(m_target, f.errorString());
            abandon();
            return false;
        }
    } else if (zip_close(m_zip) != 0) {
        m_error = QStringLiteral("%1 cannot be written: %2").arg(m_target, archiveText(m_zip));
        abandon();
        return false;
    }
    m_zip = nullptr;
    m_buffers.clear();
    QFile::setPermissions(m_partial, kOwnerOnly);
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QStringLiteral("%1 cannot be written").arg(m_target);
        abandon();
        return false;
    }
    m_partial.clear();
    m_entries = 0;
    return true;
}

}  // namespace clinic::zip
