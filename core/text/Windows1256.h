#pragma once
// Texts for outside peers that read the Windows Arabic code page (phones' contact imports,
// bulk-messaging tools, insurers' files): Windows-1256 bytes through iconv. Characters the
// code page lacks are mapped first: Persian yeh (U+06CC) to Arabic yeh (U+064A), Persian
// and Arabic-Indic digits to ASCII digits. Keheh (U+06A9) is in the code page (0x98) and
// stays. Anything still missing becomes '?', so one odd character never loses a line.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace clinic::text {

// The mapping applied before encoding (exposed for tests and for callers that compare).
QString forWindows1256(const QString& s);

QByteArray toWindows1256(const QString& s);

// The strict form, for files another program reads back field by field (insurers' claim
// files), where a '?' would silently change a name or a number: the same mapping (keheh
// and zero-width non-joiner keep their bytes 0x98 and 0x9D), but a character the code page
// still lacks refuses the whole text. Empty on refusal, with the first missing character
// (a whole surrogate pair when it is one) in *missing.
std::optional<QByteArray> toWindows1256Strict(const QString& s, QString* missing = nullptr);
QString fromWindows1256(const QByteArray& bytes);

// The strict form for a file of many lines: one converter opened for the whole file, each
// text's bytes appended to the file's buffer as toWindows1256Strict gives them.
class Windows1256Writer {
public:
    Windows1256Writer();
    ~Windows1256Writer();
    Windows1256Writer(const Windows1256Writer&) = delete;
    Windows1256Writer& operator=(const Windows1256Writer&) = delete;
    // False, and nothing appended, when the code page lacks a character (the first in *missing).
    bool append(const QString& s, QByteArray& out, QString* missing = nullptr);
private:
    void* m_cd;
};

// Writes the lines, each ending with CR LF (the last one too), no byte-order mark; an empty
// list gives an empty file. Empty on success, else the reason (the file as it was left).
QString writeWindows1256Lines(const QString& fileName, const QStringList& lines);

}  // namespace clinic::text
