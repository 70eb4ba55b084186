#include "core/text/TextChecks.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"

namespace clinic::text {

namespace {
// Index just past the character starting at i.
qsizetype nextChar(const QString& s, qsizetype i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) return i + 2;
    return i + 1;
}
}  // namespace

int charCount(const QString& s) {
    int n = 0;
    for (qsizetype i = 0; i < s.size(); i = nextChar(s, i)) ++n;
    return n;
}

QString leftChars(const QString& s, int n) {
    qsizetype i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) i = nextChar(s, i);
    return s.left(i);
}

bool hasNul(const QString& s) { return s.contains(QChar(0)); }

QString nulRefusedText() {
    return QStringLiteral(" متن وارد شده نويسه نامعتبر (NUL) دارد؛ آن را پاك كنيد و دوباره ذخيره نمائيد ");
}

bool hasLoneSurrogate(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ++i;
        else if (s[i].isSurrogate()) return true;
    }
    return false;
}

QString loneSurrogateRefusedText() {
    return QStringLiteral(" متن وارد شده نويسه نامعتبر (نيمه يك نويسه) دارد؛ آن را پاك كنيد و دوباره ذخيره نمائيد ");
}

QString unfitTextReason(const QString& s) {
    if (hasNul(s)) return nulRefusedText();
    if (hasLoneSurrogate(s)) return loneSurrogateRefusedText();
    return {};
}

QString tooLongText(const QString& caption, int width) {
    return QStringLiteral(" «%1» حداكثر %2 حرف مي پذيرد؛ متن را كوتاه كنيد ").arg(caption.trimmed()).arg(width);
}

void requireWidth(const QString& s, int width, const QString& caption, const QString& field) {
    if (width > 0 && charCount(s) > width) throw InputError(tooLongText(caption, width), field);
}

void requireFits(Database& db, const QString& table, const QString& column, const QString& s, const QString& caption) {
    requireWidth(s, schema::textWidth(db, table, column), caption, column);
}

QString singleLine(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // A NUL stays for the check that refuses it with its own message.
        const bool control = (u > 0 && u < 0x20) || (u >= 0x7F && u <= 0x9F);
        if (!control) out += c;
        else if (u == '\t' || u == '\n' || u == '\r') {
            if (!out.endsWith(' ')) out += ' ';
        }
    }
    return out;
}

QString lowerSameLength(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype next = nextChar(s, i);
        const char32_t c = next - i == 2 ? QChar::surrogateToUcs4(s[i], s[i + 1]) : char32_t(s[i].unicode());
        const char32_t l = QChar::toLower(c);   // simple mapping: one character to one
        if (QChar::requiresSurrogates(l)) {
            out += QChar(QChar::highSurrogate(l));
            out += QChar(QChar::lowSurrogate(l));
        } else {
            out += QChar(char16_t(l));
        }
        i = next;
    }
    return out;
}

}  // namespace clinic::text
