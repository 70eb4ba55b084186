// The default bodies of the desk's named operations. They are this system's own rules;
// a centre on PostgreSQL may add further operations as server functions.
#include "reception/procedures/DeskProcedures.h"
#include "core/procedures/Procedures.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/db/Conditions.h"

#include <QTime>

namespace clinic::reception::deskprocedures {

using namespace clinic::procedures;

namespace {

Result oneRow(const QString& s_result, const QString& s_message, const QString& s_param) {
    Result r;
    r.columns = {"s_result", "s_message", "s_param"};
    r.rows.push_back({{"s_result", s_result}, {"s_message", s_message}, {"s_param", s_param}});
    return r;
}

const QStringList slotInputs = {"@code_bimar", "@code_pezeshk", "@tarikh_vaght", "@saat_vaght", "@meghdar_vaght",
                                "@code_unit", "@code_bimeh", "@code_bakhsh", "@code_darman"};

// The visit line's values the before-save rule receives, in the caller's order.
const QStringList morajeatInputs = {
    "@code_morajeh", "@code_bimar", "@code_bimeh", "@code_bakhsh", "@code_pezeshk", "@code_darman", "@tarikh_m",
    "@r_azad", "@r_bimar", "@r_bimeh", "@r_yaraneh", "@r_mokammel", "@r_takhfif", "@r_takhfif_p", "@r_labratvar_2",
    "@r_mabeh", "@r_pezeshk", "@r_bed", "@r_bes", "@sharh_darman", "@tedad_darman", "@code_shobeh",
    "@code_yaraneh", "@code_mokammel", "@code_dastyar", "@code_shift", "@code_user_insert"};

// Before a visit line is saved: the centre's own rule. By default every line may be saved.
Result morajeatBeforeSaveBody(Database&, const AppState&, const Params&) {
    Result r;
    r.out.set("@allow_save", "1");
    r.out.set("@s_message", "");
    return r;
}

// Slots of a doctor from @fday to @tday, every @amount minutes from @StartTime up to (not
// including) @EndTime. The days are the calendar's rows in the range; @c_week (0..6)
// narrows a range of several days to that weekday and leaves out the calendar's holidays,
// while a single day is made whatever its weekday or mark. A time the doctor already has on
// that day is skipped, so running it twice makes nothing new. Afterwards the doctor's slots of each day touched are numbered (code_nobat)
// in time order. @cc (when given) is the department of the new slots; @cs and @time_count
// are accepted and not used. The reply row: s_result = slots made (−1 refused),
// s_message, s_param = the range.
Result createTimeing(Database& db, const AppState& state, const Params& in) {
    const QString fday = in.text("@fday"), tday = in.text("@tday");
    const QTime start = QTime::fromString(in.text("@StartTime"), "HH:mm");
    const QTime end = QTime::fromString(in.text("@EndTime"), "HH:mm");
    const int step = in.text("@amount").toInt();
    const qint64 doctor = in.text("@cp_expert").toLongLong();
    const QString week = in.text("@c_week");
    const qint64 dept = in.text("@cc").toLongLong();
    const QString param = fday + " - " + tday;
    if (!start.isValid() || !end.isValid() || step <= 0 || start >= end || doctor <= 0 || fday.isEmpty() ||
        tday < fday)
        return oneRow("-1", QStringLiteral("پارامترهای ایجاد وقت اشتباه است"), param);

    struct Day { QString tarikh; int code_week; };
    std::vector<Day> days;
    if (db.tableExists("tarikh")) {
        QString sql = "SELECT tarikh, code_week FROM tarikh WHERE tarikh>=? AND tarikh<=?";
        QVariantList p{fday, tday};
        bool okWeek = false;
        const int w = week.toInt(&okWeek);
        if (fday != tday && okWeek && w >= 0 && w <= 6) { sql += " AND code_week=?"; p << w; }
        // A range skips the days the calendar marks as holidays; a single day asked for by
        // name (reception's day of a visit) is made all the same.
        if (fday != tday && db.columns("tarikh").contains("tatil")) sql += " AND (tatil = 0 OR tatil IS NULL)";
        for (const Row& r : db.rows(sql + " ORDER BY tarikh", p)) days.push_back({r.text("tarikh"), int(r.integer("code_week"))});
    }
    if (days.empty() && fday == tday) days.push_back({fday, 0});   // a day the calendar does not hold yet

    // Only the columns the slot table has (the appointment book may add more of its own).
    const QStringList cols = db.columns("vaght_dehi");
    const bool hasCanceli = cols.contains("canceli");
    QStringList insertCols;
    for (const char* c : {"code_pezeshk", "tarikh", "saat", "meghdar", "code_week", "code_bakhsh", "code_user_insert",
                          "insert_time", "takhir", "not_come", "done", "canceli", "entezar"})
        if (cols.contains(c)) insertCols << c;
    const QString insertSql =
        "INSERT INTO vaght_dehi (" + insertCols.join(",") + ") VALUES (" + placeholders(int(insertCols.size())) + ")";
    const QString live = hasCanceli ? " AND canceli = 0" : "";
    const bool numbered = cols.contains("code_nobat");

    int made = 0;
    Transaction tx(db);
    for (const Day& d : days) {
        QSet<QString> taken;
        for (const Row& r : db.rows("SELECT saat FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?" + live, {doctor, d.tarikh}))
            taken.insert(r.text("saat").trimmed());
        for (QTime t = start; t.isValid() && t < end; t = t.addSecs(step * 60)) {
            const QString saat = t.toString("HH:mm");
            if (!taken.contains(saat)) {
                const QHash<QString, QVariant> v{{"code_pezeshk", doctor}, {"tarikh", d.tarikh}, {"saat", saat},
                                                 {"meghdar", step}, {"code_week", d.code_week}, {"code_bakhsh", dept},
                                                 {"code_user_insert", state.Program_Code_User},
                                                 {"insert_time", Clock::now()}};
                QVariantList p;
                for (const QString& c : insertCols) p << v.value(c, 0);   // the flags start false
                db.exec(insertSql, p);
                taken.insert(saat);
                ++made;
            }
            if (t.addSecs(step * 60) < t) break;   // wrapped past midnight
        }
        if (!numbered) continue;
        int n = 0;
        for (const Row& r : db.rows("SELECT id FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?" + live +
                                    " ORDER BY saat, id", {doctor, d.tarikh}))
            db.exec("UPDATE vaght_dehi SET code_nobat=? WHERE id=?", {++n, r.integer("id")});
    }
    tx.commit();
    return oneRow(QString::number(made), QStringLiteral(" تعداد وقت ایجاد شده : ") + QString::number(made), param);
}

// Before a booking is saved: a warning of the centre's own. By default there is none.
Result vaghtDehiAlarm(Database&, const AppState&, const Params&) { return oneRow("0", "", ""); }

// Before a booking is saved: the centre's own approval. By default every booking is allowed.
Result vaghtDehiBeforeSaveBody(Database&, const AppState&, const Params&) {
    Result r;
    r.out.set("@allow_save", "1");
    r.out.set("@s_message", "");
    return r;
}

const QStringList timeingInputs = {"@fday", "@tday", "@StartTime", "@EndTime", "@amount", "@c_week", "@cp_expert",
                                   "@cs", "@time_count"};

}  // namespace

void registerDefaultProcedures() {
    registerProcedure({names::MorajeatBeforeSave, morajeatInputs, {"@allow_save", "@s_message"}, {}, morajeatBeforeSaveBody});
    registerProcedure({names::CreateTimeing2342, timeingInputs, {}, {"s_result", "s_message", "s_param"}, createTimeing});
    registerProcedure({names::CreateTimeing2341, timeingInputs + QStringList{"@cc"}, {}, {"s_result", "s_message", "s_param"},
                       createTimeing});
    registerProcedure({names::VaghtDehiAlarmBeforeSave, slotInputs, {}, {"s_result", "s_message", "s_param"}, vaghtDehiAlarm});
    registerProcedure({names::VaghtDehiBeforeSave, slotInputs, {"@allow_save", "@s_message"}, {}, vaghtDehiBeforeSaveBody});
}

}  // namespace clinic::reception::deskprocedures
