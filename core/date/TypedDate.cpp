#include "core/date/TypedDate.h"
#include "core/date/DateText.h"
#include "core/date/SolarHijri.h"

namespace clinic::date {

namespace sh = solarhijri;

QString fromTyped(const QString& typed) {
    QString t;
    for (QChar c : typed.trimmed()) {
        if (c >= QChar(0x06F0) && c <= QChar(0x06F9)) c = QChar('0' + (c.unicode() - 0x06F0));
        else if (c >= QChar(0x0660) && c <= QChar(0x0669)) c = QChar('0' + (c.unicode() - 0x0660));
        else if (c == '-' || c == '.') c = '/';
        t += c;
    }
    int y = 0, m = 0, d = 0;
    bool okY = false, okM = false, okD = false;
    if (t.contains('/')) {
        const QStringList parts = t.split('/');
        if (parts.size() != 3 || parts[0].size() < 2 || parts[0].size() > 4 || parts[1].isEmpty() || parts[1].size() > 2 ||
            parts[2].isEmpty() || parts[2].size() > 2)
            return {};
        y = parts[0].toInt(&okY);
        m = parts[1].toInt(&okM);
        d = parts[2].toInt(&okD);
        if (parts[0].size() == 2) y += 1300;
        else if (parts[0].size() == 3) return {};
    } else if (t.size() == 8 || t.size() == 6) {
        const int yl = t.size() - 4;
        y = t.left(yl).toInt(&okY) + (yl == 2 ? 1300 : 0);
        m = t.mid(yl, 2).toInt(&okM);
        d = t.mid(yl + 2, 2).toInt(&okD);
    } else {
        return {};
    }
    for (QChar c : t)
        if (c != '/' && (c < '0' || c > '9')) return {};
    if (!okY || !okM || !okD || !sh::isValid(y, m, d)) return {};
    return format(y, m, d);
}

}  // namespace clinic::date
