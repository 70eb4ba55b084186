/*
 * Creates, numbers and deletes a doctor's appointment slots for one weekday across a range of
 * calendar dates. The hourly commands check the request, walk the matching dates, lock each
 * doctor's day and only then read and change it, all within one transaction. New slots avoid times
 * already in use and can be numbered together with the stored ones. Deletes go through one helper
 * that compares row versions and audits booked slots, asking the caller's callback before a booked
 * slot is touched. The quick generation hands its work to a database procedure instead.
 */
#include "appointments/generation/SlotGeneration.h"
#include "core/text/Digits.h"
#include "appointments/slots/SlotTime.h"
#include "core/db/RowVersion.h"
#include "core/procedures/Procedures.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/auth/NoRight.h"

#include <QSet>
#include <algorithm>

namespace clinic::appointments::generation {

namespace generationtexts {
QString noRight() { return QStringLiteral("عدم مجوز"); }
QString badDateRange() { return QStringLiteral(" محدوده تاريخ اشتباه است "); }
QString badHourRange() { return QStringLiteral(" محدوده ساعت اشتباه است "); }
QString noWeekday() { return QStringLiteral(" روز هفته انتخاب نشده است "); }
QString noDoctor() { return QStringLiteral(" پزشك انتخاب نشده است "); }
QString noDepartment() { return QStringLiteral(" بخش انتخاب نشده است "); }
QString hourLength() { return QStringLiteral("  . طول ساعت بايد 2 كاراكتر باشد   "); }
QString hourBounds() { return QStringLiteral("   ساعت بايد بين 0 و 24 باشد   "); }
// The commands below do not put these questions to the user; for booked slots they learn the
// answer through ConfirmBooked.
QString createQuestion() { return QStringLiteral("  آيا با شرايط فوق وقت ايجاد شود ؟  "); }
QString bookedDeleteQuestion() { return QStringLiteral(" وقت مورد نظر داده شده آيا حذف شود ؟ "); }
QString deleteAllQuestion() { return QStringLiteral(" آيا همه موارد حذف شود ؟ "); }
QString deleteByConditionsQuestion() { return QStringLiteral("  آيا همه وقتها با توجه به شرايط فوق حذف شود ؟ "); }
}  // namespace generationtexts

const std::vector<int>& steps() {
    // Each step divides 60 evenly, so every hour is filled from minute 0 without a remainder. The
    // order matters because a position in the choice is an index into this list.
    static const std::vector<int> s{60, 30, 20, 15, 10};
    return s;
}

// The weekday is looked up in the tarikh table and not calculated, so a range the table does not
// cover gives an empty list and the callers' loops do nothing.
std::vector<Day> datesOfWeekday(Database& db, const QString& from, const QString& to, int code_week) {
    std::vector<Day> out;
    for (const Row& r : db.rows("SELECT tarikh, code_week FROM tarikh WHERE tarikh BETWEEN ? AND ? AND code_week=?"
                                " ORDER BY tarikh", {from, to, code_week}))
        out.push_back({r.text("tarikh").trimmed(), int(r.integer("code_week"))});
    return out;
}

namespace {
bool datesOk(const QString& from, const QString& to) {
    // Dates are compared as text, which follows the calendar only when year, month and day have
    // fixed widths. The end must be later than the start, so a range of a single day is refused.
    return from.trimmed().size() >= 8 && to.trimmed().size() >= 8 && to.trimmed() > from.trimmed();
}
// The requests start with weekday -1, so one left unchosen fails here.
bool weekdayOk(int w) { return w >= 0 && w <= 6; }

QString checkHourText(const QString& text, int low, int high) {
    // Digits are converted before the length test, so hours typed with other digits are judged
    // alike. "8" fails for its length, "08" passes, and "2x" has the right length but fails as a
    // number.
    const QString t = toLatinDigits(text).trimmed();
    if (t.size() != 2) return generationtexts::hourLength();
    bool ok = false;
    const int h = t.toInt(&ok);
    if (!ok || h < low || h > high) return generationtexts::hourBounds();
    return {};
}
}  // namespace

QString checkSearch(const QString& from, const QString& to, int code_week, qint64 code_pezeshk) {
    if (!datesOk(from, to)) return generationtexts::badDateRange();
    if (!weekdayOk(code_week)) return generationtexts::noWeekday();
    if (code_pezeshk <= 0) return generationtexts::noDoctor();
    return {};
}

QString checkFromHour(const QString& text) { return checkHourText(text, 0, 23); }
// 24 is allowed as an end but not as a start: a range up to 24 makes its last slots in hour 23.
QString checkToHour(const QString& text) { return checkHourText(text, 1, 24); }

// Stops at the first failure, so the order of the tests decides which message is seen.
QString checkHourly(const HourlyRequest& r) {
    if (!datesOk(r.fromDate, r.toDate)) return generationtexts::badDateRange();
    if (!(r.fromHour < r.toHour)) return generationtexts::badHourRange();
    if (!weekdayOk(r.code_week)) return generationtexts::noWeekday();
    if (r.code_pezeshk <= 0) return generationtexts::noDoctor();
    if (r.code_bakhsh <= 0) return generationtexts::noDepartment();
    return {};
}

namespace {

// One row of a doctor's day: a slot already stored (id > 0) or one about to be written.
struct DayRow {
    // Zero marks a row that is not in the table yet; numberDay and Create_Time_Saati tell new rows
    // from stored ones by it.
    qint64 id = 0;
    QString saat;
    // Zero also means no turn given, and insertNew stores it as NULL.
    qint64 code_nobat = 0;
    // False when the stored turn is NULL, so such a row is written whatever number its NULL was
    // read as.
    bool numbered = false;
};

// Gives the day's rows their positions in time order (stored ones before new ones at the
// same time, as their ids would order them) and writes the stored ones whose turn changed.
// Moving the version tells a book that read such a slot before that it changed.
void numberDay(Database& db, std::vector<DayRow>& day) {
    // Times are compared as text, which works because hours and minutes have two digits. The
    // stable sort keeps stored rows ahead of new ones only if the caller appended the new ones
    // last.
    std::stable_sort(day.begin(), day.end(), [](const DayRow& a, const DayRow& b) { return a.saat < b.saat; });
    qint64 n = 0;
    for (DayRow& r : day) {
        ++n;
        // With stored turns 09:00=1 and 10:00=2 and a new 09:30, the new row gets 2 in memory,
        // 10:00 is updated to 3 and 09:00 is not written at all, so its version stays valid for
        // whoever has read it.
        if (r.id > 0 && (!r.numbered || r.code_nobat != n))
            db.exec("UPDATE vaght_dehi SET code_nobat=?, row_version=row_version+1 WHERE id=?", {n, r.id});
        r.code_nobat = n;
    }
}

// Reads the whole day, cancelled slots included, because those keep a place in the numbering. The
// set is optional: pass null when only the turns matter.
std::vector<DayRow> storedDay(Database& db, qint64 code_pezeshk, const QString& tarikh, QSet<QString>* taken) {
    std::vector<DayRow> day;
    for (const Row& r : db.rows("SELECT id, saat, code_nobat, canceli FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?"
                                " ORDER BY saat, id", {code_pezeshk, tarikh})) {
        day.push_back({r.integer("id"), r.text("saat").trimmed(), r.integer("code_nobat"), !r.value("code_nobat").isNull()});
        // The time of a cancelled slot is left out of the set, so a new slot can be generated at
        // the same time beside it.
        if (taken && !r.flag("canceli")) taken->insert(day.back().saat);
    }
    return day;
}

// Writes the new rows of one date, many to a statement (a round trip per row would make a
// season's generation slow on a server).
void insertNew(Database& db, const AppState& state, const HourlyRequest& r, const Day& d, int step,
               const std::vector<DayRow>& rows, const QDateTime& now) {
    static const QString head = "INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, meghdar, code_week, code_bakhsh,"
                                " code_user_insert, insert_time, code_nobat, row_version) VALUES ";
    constexpr int perStatement = 100;   // 9 values a row: within SQLite's 999 bound values
    // 250 rows go out as statements of 100, 100 and 50; an empty list sends none.
    for (size_t i = 0; i < rows.size(); i += perStatement) {
        QStringList marks;
        QVariantList values;
        for (size_t j = i; j < std::min(rows.size(), i + perStatement); ++j) {
            // The nine marks must follow the column order in head and the order of the values
            // below. The row version is the literal 0 and takes no bound value.
            marks << "(?,?,?,?,?,?,?,?,?,0)";
            const QVariant nobat = rows[j].code_nobat > 0 ? QVariant(rows[j].code_nobat)
                                                          : QVariant(QMetaType(QMetaType::LongLong));
            // The step is stored as the slot's meghdar, and all rows of one run share the same
            // insert time.
            values << r.code_pezeshk << d.tarikh << rows[j].saat << step << d.code_week << r.code_bakhsh
                   << state.Program_Code_User << now << nobat;
        }
        db.exec(head + marks.join(","), values);
    }
}

}  // namespace

// All rows here are stored ones, so numberDay's updates are the whole effect; a day already in
// order causes no writes.
void numberTurns(Database& db, qint64 code_pezeshk, const QString& tarikh) {
    std::vector<DayRow> day = storedDay(db, code_pezeshk, tarikh, nullptr);
    numberDay(db, day);
}

// A refusal returns before the transaction opens. The result counts only slots really inserted and
// lists only dates that received some.
GenerationResult Create_Time_Saati(Database& db, const AppState& state, const HourlyRequest& r) {
    GenerationResult out;
    if (!state.right("ab_tanzimat_vaght")) { out.message = generationtexts::noRight(); return out; }
    out.message = checkHourly(r);
    if (!out.message.isEmpty()) return out;
    // A step the choice does not offer would leave gaps or overlaps in the hour.
    const int step = std::find(steps().begin(), steps().end(), r.step) != steps().end() ? r.step : 60;

    Transaction tx(db);
    const QDateTime now = Clock::now();
    for (const Day& d : datesOfWeekday(db, r.fromDate.trimmed(), r.toDate.trimmed(), r.code_week)) {
        // The lock comes before the read, so the free times are worked out and filled under the
        // same lock.
        lockDoctorDay(db, r.code_pezeshk, d.tarikh);
        QSet<QString> taken;
        std::vector<DayRow> day = storedDay(db, r.code_pezeshk, d.tarikh, &taken);
        std::vector<DayRow> made;
        // From 8 to 10 with a step of 20 this gives 08:00, 08:20, 08:40, 09:00, 09:20 and 09:40;
        // the end hour itself starts no slot.
        for (int h = r.fromHour; h < r.toHour; ++h)
            for (int m = 0; m < 60; m += step) {
                const QString saat = hourMinute(h, m);
                if (!taken.contains(saat)) made.push_back({0, saat, 0, false});
            }
        // A date with nothing to add is left entirely alone: its turns are not renumbered even
        // when numbering was asked for.
        if (made.empty()) continue;
        if (r.numberTurns) {
            // Numbered together with the day's stored slots; the new rows take theirs in the insert.
            day.insert(day.end(), made.begin(), made.end());
            numberDay(db, day);
            // The numbers were given to the copies in day, not to the rows in made, so made is
            // rebuilt from the numbered copies.
            made.clear();
            for (const DayRow& x : day)
                if (x.id == 0) made.push_back(x);
        }
        insertNew(db, state, r, d, step, made, now);
        out.made += int(made.size());
        out.dates << d.tarikh;
    }
    // An exception on any date leaves before this point, so the dates already handled are not kept
    // either.
    tx.commit();
    return out;
}

// Unlike checkHourly this goes through every test and gathers the messages, so an empty list means
// the request passed.
QStringList checkQuick(const QuickRequest& r) {
    QStringList m;
    if (r.toDate.trimmed() < r.fromDate.trimmed()) m << QStringLiteral("  محدوده تاریخ اشتباه است  ");
    if (r.fromDate.trimmed().size() != 10 || r.toDate.trimmed().size() != 10) m << QStringLiteral("  تاریخ اشتباه است  ");
    if (r.fromTime.size() != 5 || r.toTime.size() != 5) m << QStringLiteral("  محدوده ساعت اشتباه است   ");
    // This is a text comparison and relies on the five-character form; "24:00" is accepted as the
    // end of the day.
    if (r.fromTime < "00:00" || r.toTime > "24:00") m << QStringLiteral("  ساعت اشتباه است    ");
    // 1440 is the number of minutes in a day, and zero is let through as well.
    if (r.amount < 0 || r.amount > 1440) m << QStringLiteral(" مقدار به دقیقه اشتباه است  ");
    if (r.count <= 0) m << QStringLiteral(" تعداد اشتباه است  ");
    if (r.code_pezeshk <= 0) m << QStringLiteral(" پزشک انتخاب نشده است  ");
    if (r.code_week < 0) m << QStringLiteral(" روز هفته انتخاب نشده است   ");
    if (r.code_bakhsh <= 0) m << QStringLiteral(" بخش اانتخاب نشده است   ");
    return m;
}

QString quickSummary(const QuickRequest& r, const QString& doctorName, const QString& weekName,
                     const QString& departmentName) {
    const QString nl = "\n\r";
    return "From : " + r.fromDate + " To : " + r.toDate + nl + "Time : " + r.fromTime + " To : " + r.toTime + nl +
           "Amount : " + QString::number(r.amount) + " Minut" + nl + "Count : " + QString::number(r.count) + nl +
           doctorName + nl + weekName + nl + departmentName + nl;
}

// Makes no checks of its own, so checkQuick has to be run and its messages heeded before the call.
// The numbers travel as text, like the dates and times.
QString Create_Time_Sp(Database& db, const AppState& state, const QuickRequest& r) {
    const procedures::Params in{
        {"@fday", r.fromDate.trimmed()},      {"@tday", r.toDate.trimmed()},
        {"@StartTime", r.fromTime.trimmed()}, {"@EndTime", r.toTime.trimmed()},
        {"@amount", QString::number(r.amount)}, {"@c_week", QString::number(r.code_week)},
        {"@cp_expert", QString::number(r.code_pezeshk)}, {"@cc", QString::number(r.code_bakhsh)},
        {"@cs", "0"},                         {"@time_count", QString::number(r.count)},
    };
    const procedures::Result res = procedures::call(db, state, procedures::names::CreateTimeing2341, in);
    // No reply row gives an empty string, which a caller can tell from a reply whose fields are
    // empty, since that still carries the labels.
    if (res.rows.empty()) return {};
    return "s_result=" + res.rowText(0, "s_result") + "\n\r" + "s_message=" + res.rowText(0, "s_message") + "\n\r" +
           "s_param=" + res.rowText(0, "s_param");
}

namespace {

// Deletes one slot in the caller's transaction; a booked one is audited first.
bool removeSlot(Database& db, const AppState& state, const Slot& s, const PatientOf& patientOf) {
    // The delete matches both id and version, so a slot changed since it was read is not removed.
    // The exception leaves the caller's transaction uncommitted, which undoes everything that
    // command had deleted.
    if (rowversion::remove(db, {"vaght_dehi", "id", s.id, s.row_version}) != rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
    // The audit row follows the successful delete in the same transaction, so the two stand or
    // fall together. Without a patientOf callback the audit gets an empty SlotPatient.
    if (s.hasPatient()) auditSlotDelete(db, state, s, patientOf ? patientOf(s) : SlotPatient{});
    return true;
}

}  // namespace

DeleteResult deleteOne(Database& db, const AppState& state, const Slot& slot, const ConfirmBooked& confirm,
                       const PatientOf& patientOf) {
    if (!state.right("AB_Del_Vaght")) return {generationtexts::noRight(), 0};
    // A missing confirm callback counts as "no", so a booked slot cannot be removed by forgetting
    // to pass one. Declining returns no message and a count of 0. The question comes before the
    // transaction opens.
    if (slot.hasPatient() && !(confirm && confirm(slot))) return {};
    Transaction tx(db);
    removeSlot(db, state, slot, patientOf);
    tx.commit();
    return {{}, 1};
}

// Works on the slots as the caller read them, with the versions they had then; one stale slot
// makes the whole command fail.
DeleteResult deleteListed(Database& db, const AppState& state, const std::vector<Slot>& listed,
                          const ConfirmBooked& confirm, const PatientOf& patientOf) {
    if (!state.right("admin")) return {clinic::noRightText(), 0};
    DeleteResult out;
    Transaction tx(db);
    for (const Slot& s : listed) {
        // Declining keeps this slot and goes on with the next: of five slots with one booked and
        // declined, four are deleted.
        if (s.hasPatient() && !(confirm && confirm(s))) continue;
        removeSlot(db, state, s, patientOf);
        ++out.deleted;
    }
    tx.commit();
    return out;
}

DeleteResult Del_Vaght_Saati(Database& db, const AppState& state, const QString& from, const QString& to,
                             const QString& fromHour, const QString& toHour, int code_week, qint64 code_pezeshk,
                             const ConfirmBooked& confirm, const PatientOf& patientOf) {
    // The missing right gives the same empty result as a run that found nothing to delete.
    if (!state.right("ab_tanzimat_vaght")) return {};
    DeleteResult out;
    out.message = checkSearch(from, to, code_week, code_pezeshk);
    if (!out.message.isEmpty()) return out;
    // Taken as ordinary limits, "00" and "00" would match only a slot at 00:00, so the pair is
    // singled out to mean the whole day.
    const bool everySlot = fromHour.trimmed() == "00" && toHour.trimmed() == "00";
    // The limits are compared as text, so the hours must have two digits: "8:00" would sort after
    // "10:00".
    const QString low = fromHour.trimmed() + ":00", high = toHour.trimmed() + ":00";
    Transaction tx(db);
    for (const Day& d : datesOfWeekday(db, from.trimmed(), to.trimmed(), code_week)) {
        lockDoctorDay(db, code_pezeshk, d.tarikh);
        for (const Slot& s : doctorDay(db, code_pezeshk, d.tarikh)) {
            // Both ends are included: from 08 to 10 a slot at 10:00 is deleted, but one at 10:15
            // stays.
            if (!everySlot && (s.saat < low || s.saat > high)) continue;
            if (s.hasPatient() && !(confirm && confirm(s))) continue;
            removeSlot(db, state, s, patientOf);
            ++out.deleted;
        }
    }
    tx.commit();
    return out;
}

// A missing row and an empty stored text both come back as an empty string.
QString alarmText(Database& db, qint64 code_pezeshk, int code_week) {
    return db.scalar("SELECT alarm_text FROM vaght_dehi_alarm WHERE code_pezeshk=? AND code_week=?",
                     {code_pezeshk, code_week}).toString();
}

// Deleting before inserting replaces the old text and leaves no second row for the pair, and the
// transaction keeps the old text if the insert fails.
void saveAlarmText(Database& db, qint64 code_pezeshk, int code_week, const QString& text) {
    Transaction tx(db);
    db.exec("DELETE FROM vaght_dehi_alarm WHERE code_pezeshk=? AND code_week=?", {code_pezeshk, code_week});
    // Text of spaces alone counts as empty and leaves no row; other text is stored as typed, outer
    // spaces included.
    if (!text.trimmed().isEmpty())
        db.exec("INSERT INTO vaght_dehi_alarm (code_pezeshk, code_week, alarm_text) VALUES (?,?,?)",
                {code_pezeshk, code_week, text});
    tx.commit();
}

}  // namespace clinic::appointments::generation
