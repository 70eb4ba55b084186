#include "core/calendar/DayWalks.h"

#include "core/settings/SettingsReaders.h"

namespace clinic::calendar {

namespace {
const QString kNone = QStringLiteral("00");

// The first calendar row that begins with t (t may be a partial date such as "1403/05").
QString startRow(Database& db, const QString& t) {
    if (t.isEmpty()) return {};
    const QString found =
        db.scalar("SELECT tarikh FROM tarikh WHERE tarikh >= ? ORDER BY tarikh LIMIT 1", {t}).toString();
    return found.startsWith(t) ? found : QString();
}

// Walks `steps` rows (negative: back) from the row of t; a negative count of steps asked
// for moves nothing. The row reached must lie strictly before t (after t going forward).
DateStep walk(Database& db, const QString& t, int rows, bool forward, const DateStep& failure) {
    const QString start = startRow(db, t);
    if (start.isEmpty()) return failure;
    QString reached = start;
    if (rows > 0) {
        const QString sql = forward
            ? QStringLiteral("SELECT tarikh FROM tarikh WHERE tarikh > ? ORDER BY tarikh LIMIT 1 OFFSET ?")
            : QStringLiteral("SELECT tarikh FROM tarikh WHERE tarikh < ? ORDER BY tarikh DESC LIMIT 1 OFFSET ?");
        reached = db.scalar(sql, {start, rows - 1}).toString();
        if (reached.isEmpty()) return failure;   // fewer rows than steps: no nearer date
    }
    const bool beyond = forward ? reached > t : reached < t;
    if (reached.size() < 8 || !beyond) return failure;
    return {reached, {}};
}

int settingDays(Database& db, const char* column) {
    return settingText(db, "setting", column).trimmed().toInt();
}
}  // namespace

DateStep Tarikh_N_Roz_Ghabl(Database& db, int n, const QString& t) {
    const DateStep failure{t, QString::number(n) + QStringLiteral(" تاریخ گذشته چند روز قبل پیدا نشد  ")};
    return walk(db, t, n < 0 ? 0 : n + 1, false, failure);
}

DateStep Tarikh_N_Roz_Baad(Database& db, int n, const QString& t) {
    const DateStep failure{t, QString::number(n) + QStringLiteral(". تاریخ چند روز اینده پیدا نشد   ")};
    return walk(db, t, n < 0 ? 0 : n + 1, true, failure);
}

DateStep Tarikh_Yadavari_Dorei(Database& db, const QString& t) {
    const int days = settingDays(db, "SMS_Yadavari_Dorei_Roze");
    const DateStep failure{kNone, QStringLiteral(" . تاريخ آخرين مراجعه جهت يادآوري دوره اي پيدا نشد ")};
    return walk(db, t, days < 0 ? 0 : days + 1, false, failure);
}

DateStep Tarikh_Rezayat_Kari(Database& db, const QString& t) {
    const int days = settingDays(db, "SMS_Rezayat_Kari_Roze");
    const DateStep failure{kNone, QStringLiteral(" . تاريخ رضايت كاري پيدا نشد ")};
    return walk(db, t, days < 0 ? 0 : days + 1, false, failure);
}

}  // namespace clinic::calendar
