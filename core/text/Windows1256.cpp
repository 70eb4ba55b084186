#include "core/text/Windows1256.h"
#include "core/text/Digits.h"

#include <QFile>
#include <iconv.h>

namespace clinic::text {

namespace {

// One iconv conversion of a whole buffer; false when the input holds a character the target
// lacks (the caller then converts character by character).
bool convert(const char* to, const char* from, const QByteArray& in, QByteArray& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.resize(in.size() * 4 + 4);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == size_t(-1)) return false;
    out.resize(out.size() - int(dstLeft));
    return true;
}

}  // namespace

QString forWindows1256(const QString& s) {
    QString t = toLatinDigits(s);
    for (QChar& c : t) {
        if (c.unicode() == 0x06CC) c = QChar(0x064A);   // Persian yeh: the code page has Arabic yeh only
    }
    return t;
}

QByteArray toWindows1256(const QString& s) {
    const QString mapped = forWindows1256(s);
    QByteArray out;
    if (convert("WINDOWS-1256", "UTF-8", mapped.toUtf8(), out)) return out;
    // Some character is missing from the code page: convert one by one, '?' for the missing.
    out.clear();
    for (qsizetype i = 0; i < mapped.size(); ++i) {
        const qsizetype n = mapped.at(i).isHighSurrogate() && i + 1 < mapped.size() ? 2 : 1;
        QByteArray one;
        if (convert("WINDOWS-1256", "UTF-8", mapped.mid(i, n).toUtf8(), one)) out += one;
        else out += '?';
        i += n - 1;
    }
    return out;
}

std::optional<QByteArray> toWindows1256Strict(const QString& s, QString* missing) {
    const QString mapped = forWindows1256(s);
    QByteArray out;
    if (convert("WINDOWS-1256", "UTF-8", mapped.toUtf8(), out)) return out;
    // Find the first character the code page lacks, so the caller can name it.
    for (qsizetype i = 0; i < mapped.size(); ++i) {
        const qsizetype n = mapped.at(i).isHighSurrogate() && i + 1 < mapped.size() ? 2 : 1;
        QByteArray one;
        if (!convert("WINDOWS-1256", "UTF-8", mapped.mid(i, n).toUtf8(), one)) {
            if (missing) *missing = mapped.mid(i, n);
            return std::nullopt;
        }
        i += n - 1;
    }
    if (missing) *missing = mapped;   // not expected: the whole failed, no single character did
    return std::nullopt;
}

QString fromWindows1256(const QByteArray& bytes) {
    QByteArray out;
    if (!convert("UTF-8", "WINDOWS-1256", bytes, out)) return QString::fromLatin1(bytes);
    return QString::fromUtf8(out);
}

QString writeWindows1256Lines(const QString& fileName, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += toWindows1256(line) + "\r\n";
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return f.errorString();
    if (f.write(bytes) != bytes.size()) return f.errorString();
    f.close();
    if (f.error() != QFileDevice::NoError) return f.errorString();
    return {};
}

}  // namespace clinic::text
