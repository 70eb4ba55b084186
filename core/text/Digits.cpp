/*
 * Converts digits and letters of Persian and Arabic text one UTF-16 unit at a time and returns a
 * new string. The digit functions keep the length, except digitsOnly, which filters the result of
 * toLatinDigits; foldPersian can also shorten its text.
 */
#include "core/text/Digits.h"

namespace clinic {

QString toLatinDigits(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        // The distance from the block's zero is the digit: 0x06F5 - 0x06F0 = 5 gives '5'.
        if (u >= 0x06F0 && u <= 0x06F9) c = QChar('0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669) c = QChar('0' + (u - 0x0660));
    }
    return out;
}

QString digitsOnly(const QString& s) {
    const QString latin = toLatinDigits(s);
    QString out;
    out.reserve(latin.size());
    // Testing for ASCII is enough here, because the other digits were converted above.
    for (const QChar c : latin)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString toPersianDigits(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') c = QChar(0x06F0 + (u - '0'));
    }
    return out;
}

QString foldPersian(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case 0x064A: case 0x0649: out += QChar(0x06CC); break;  // Arabic yeh, alef maksura -> Persian yeh
        case 0x0643: out += QChar(0x06A9); break;                // Arabic kaf -> keheh
        case 0x200C: case 0x0640: break;                         // ZWNJ, tatweel
        default: out += c;
        }
    }
    return out;
}

}  // namespace clinic
