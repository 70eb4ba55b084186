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

Windows1256Writer::Windows1256Writer() : m_cd(iconv_open("WINDOWS-1256", "UTF-8")) {}

Windows1256Writer::~Windows1256Writer() {
    if (m_cd != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(m_cd));
}

bool Windows1256Writer::append(const QString& s, QByteArray& out, QString* missing) {
    // The text's own conversion, which names the missing character.
    const auto alone = [&] {
        const auto bytes = toWindows1256Strict(s, missing);
        if (!bytes) return false;
        out += *bytes;
        return true;
    };
    if (m_cd == reinterpret_cast<void*>(-1)) return alone();
    const QByteArray in = forWindows1256(s).toUtf8();
    const qsizetype start = out.size();
    // A code page of single bytes: never more bytes than the UTF-8 text has.
    out.resize(start + in.size());
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data() + start;
    size_t dstLeft = size_t(in.size());
    const iconv_t cd = static_cast<iconv_t>(m_cd);
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r == size_t(-1) || srcLeft != 0) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);   // back to the initial state
        out.resize(start);
        return alone();
    }
    out.resize(out.size() - qsizetype(dstLeft));
    return true;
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
