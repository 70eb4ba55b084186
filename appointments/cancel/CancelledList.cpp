/*
 * Reads the cancellation log for display, as the newest thousand rows or as a search by patient,
 * doctor or both. Both entry points extend the same SELECT, trace the final SQL and hand the rows
 * to one builder, which formats the time stamp and adds the patient and doctor names. The reason's
 * name comes from the join, the people's names from separate lookups. Nothing is written here, and
 * nothing is kept between calls but the static captions.
 */
#include "appointments/cancel/CancelledList.h"
#include "core/text/Digits.h"
#include "core/log/Trace.h"
#include "core/lookup/Lookups.h"
#include "records/lookup/RecordLookups.h"

#include <QDateTime>
#include <QHash>

namespace clinic::appointments {

// Captions follow the field order of CancelledRow, so a column added to one needs its place in the
// other.
const QStringList& cancelledColumnCaptions() {
    static const QStringList c = {
        QStringLiteral("کد"),      QStringLiteral("علت"),      QStringLiteral("شرح"),      QStringLiteral("کدبیمار"),
        QStringLiteral("نام بیمار"), QStringLiteral("کد پزشک"),  QStringLiteral("نام پزشک"), QStringLiteral("کد کاربر"),
        QStringLiteral("ساعت"),    QStringLiteral("تاریخ وقت"), QStringLiteral("تاریخ کنسلی"), QStringLiteral("زمان کنسلی"),
    };
    return c;
}

namespace {

// The LEFT JOIN keeps cancellations stored without a reason code; their name_ellat is null. WHERE
// 1>0 is true for each row and lets the search append its conditions as " and ...".
const char* kSelect =
    "SELECT c.id, e.name_ellat, c.sharh, c.code_bimar, c.code_pezeshk, c.code_user, c.saat_c, c.tarikh_c, "
    "c.tarikh, c.post_time FROM vaght_dehi_cancel c LEFT JOIN vaght_dehi_cancel_ellat e ON e.code_ellat=c.code_ellat "
    "WHERE 1>0 ";

std::vector<CancelledRow> build(Database& db, const Rows& rows) {
    // Names are looked up once per code: a thousand rows name few patients and doctors.
    QHash<qint64, QString> patients, doctors;
    std::vector<CancelledRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        CancelledRow c;
        c.id = r.integer("id");
        c.name_ellat = r.text("name_ellat");
        c.sharh = r.text("sharh");
        c.code_bimar = r.integer("code_bimar");
        c.code_pezeshk = r.integer("code_pezeshk");
        c.code_user = r.integer("code_user");
        c.saat_c = r.text("saat_c");
        c.tarikh_c = r.text("tarikh_c");
        c.tarikh = r.text("tarikh");
        const QVariant post = r.value("post_time");
        // A value that does not convert to a valid date and time is shown as the text it arrived
        // as, not dropped.
        c.post_time = post.canConvert<QDateTime>() && post.toDateTime().isValid()
                          ? post.toDateTime().toString("yyyy/MM/dd HH:mm:ss")
                          : post.toString();
        // Code 0 gets no lookup and the name stays empty. Testing contains() rather than the name
        // means a code with an empty name is also looked up just once.
        if (c.code_bimar != 0) {
            if (!patients.contains(c.code_bimar)) patients.insert(c.code_bimar, records::Name_Kamel_Bimar_With_Code(db, c.code_bimar));
            c.name_bimar = patients.value(c.code_bimar);
        }
        if (c.code_pezeshk != 0) {
            if (!doctors.contains(c.code_pezeshk)) doctors.insert(c.code_pezeshk, Name_Pezeshk_With_Code(db, c.code_pezeshk));
            c.name_pezeshk = doctors.value(c.code_pezeshk);
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::vector<CancelledRow> newestCancellations(Database& db, const AppState& state) {
    const QString sql = QString(kSelect) + "ORDER BY c.id DESC LIMIT 1000";
    Add_Debug_Log(state, sql);
    return build(db, db.rows(sql));
}

std::optional<std::vector<CancelledRow>> searchCancellations(Database& db, const AppState& state,
                                                             const QString& code_bimar, const QString& code_pezeshk) {
    // nullopt differs from an empty vector, which means that the search ran and found nothing.
    if (code_bimar.trimmed().isEmpty() && code_pezeshk.trimmed().isEmpty()) return std::nullopt;
    QString sql = kSelect;
    QVariantList params;
    // Codes typed in Persian or Arabic-Indic digits find the same rows.
    const QString bimar = toLatinDigits(code_bimar).trimmed(), pezeshk = toLatinDigits(code_pezeshk).trimmed();
    // The codes are bound as numbers, not put into the SQL text. Patient "۱۲" with doctor "abc"
    // filters on code_bimar=12 alone.
    if (Is_Integer(bimar)) {
        sql += " and c.code_bimar=?";
        params << bimar.toLongLong();
    }
    if (Is_Integer(pezeshk)) {
        sql += " and c.code_pezeshk=?";
        params << pezeshk.toLongLong();
    }
    sql += " ORDER BY c.id DESC ";
    Add_Debug_Log(state, sql);
    return build(db, db.rows(sql, params));
}

}  // namespace clinic::appointments
