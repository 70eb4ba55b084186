#pragma once
// Laying out a doctor's free slots in advance for one weekday over a range of dates, the
// numbering of the turns of those days, and the deletes of the generation window. Each
// command is one transaction: it is written whole or not at all.
#include "appointments/slots/SlotMarks.h"

#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::appointments::generation {

namespace generationtexts {
QString noRight();              // "عدم مجوز"
QString badDateRange();         // " محدوده تاريخ اشتباه است "
QString badHourRange();         // " محدوده ساعت اشتباه است "
QString noWeekday();            // " روز هفته انتخاب نشده است "
QString noDoctor();             // " پزشك انتخاب نشده است "
QString noDepartment();         // " بخش انتخاب نشده است "
QString hourLength();           // "  . طول ساعت بايد 2 كاراكتر باشد   "
QString hourBounds();           // "   ساعت بايد بين 0 و 24 باشد   "
QString createQuestion();       // "  آيا با شرايط فوق وقت ايجاد شود ؟  "
QString bookedDeleteQuestion(); // " وقت مورد نظر داده شده آيا حذف شود ؟ "
QString deleteAllQuestion();    // " آيا همه موارد حذف شود ؟ "
QString deleteByConditionsQuestion();  // "  آيا همه وقتها با توجه به شرايط فوق حذف شود ؟ "
}  // namespace generationtexts

// The steps offered, in the order of the choice (index 0 to 4).
const std::vector<int>& steps();

// One date of the calendar with its weekday.
struct Day {
    QString tarikh;
    int code_week = 0;
};
// The calendar's dates from..to (both included) on that weekday, in date order; dates
// missing from the calendar are not there.
std::vector<Day> datesOfWeekday(Database& db, const QString& from, const QString& to, int code_week);

// The search's checks: dates (to later than from), weekday 0..6, doctor; the first
// failure's message, empty when all pass.
QString checkSearch(const QString& from, const QString& to, int code_week, qint64 code_pezeshk);
// The hour boxes when left: two characters, from-hour 0..23, to-hour 1..24.
QString checkFromHour(const QString& text);
QString checkToHour(const QString& text);

struct HourlyRequest {
    QString fromDate, toDate;
    int fromHour = 0, toHour = 0;  // slots start from fromHour:00, the last ends at toHour:00
    int step = 60;                 // minutes: 60, 30, 20, 15 or 10
    int code_week = -1;
    qint64 code_pezeshk = 0;
    qint64 code_bakhsh = 0;
    bool numberTurns = false;      // number the turns of the dates made
};
QString checkHourly(const HourlyRequest& r);

struct GenerationResult {
    QString message;       // a refusal; empty on success
    int made = 0;          // slots written
    QStringList dates;     // the dates that got new slots
};
// Writes a free slot for each step of each hour on each date, skipping the times the
// doctor already has that day (so a second run adds nothing). Holidays get slots too.
// With numberTurns, every slot of the doctor on each date made is numbered 1, 2, ... in
// time order, old ones included.
GenerationResult Create_Time_Saati(Database& db, const AppState& state, const HourlyRequest& r);

// Gives every slot of the doctor on the date its position in time order as turn number.
void numberTurns(Database& db, qint64 code_pezeshk, const QString& tarikh);

// The quick generation: its checks all run, each failure's message kept in order.
struct QuickRequest {
    QString fromDate, toDate;   // equal dates pass here
    QString fromTime, toTime;   // "HH:MM"
    int amount = 60;            // minutes, 0..1440
    int count = 1;
    int code_week = -1;
    qint64 code_pezeshk = 0;
    qint64 code_bakhsh = 0;
};
QStringList checkQuick(const QuickRequest& r);
// The seven-line summary of the question (names supplied by the caller).
QString quickSummary(const QuickRequest& r, const QString& doctorName, const QString& weekName,
                     const QString& departmentName);
// Calls the database's generation procedure and returns its reply as the message shown:
// "s_result=..\n\rs_message=..\n\rs_param=..".
QString Create_Time_Sp(Database& db, const AppState& state, const QuickRequest& r);

// Answers " وقت مورد نظر داده شده آيا حذف شود ؟ " for a slot with a patient.
using ConfirmBooked = std::function<bool(const Slot&)>;
// The name and telephones of a slot's patient for the audit row; may be empty.
using PatientOf = std::function<SlotPatient(const Slot&)>;

struct DeleteResult {
    QString message;
    int deleted = 0;
};
// One slot (AB_Del_Vaght); a booked slot only after the confirmation, with its audit row.
DeleteResult deleteOne(Database& db, const AppState& state, const Slot& slot, const ConfirmBooked& confirm,
                       const PatientOf& patientOf = {});
// Every listed slot (admin): free ones at once, booked ones each after its confirmation.
DeleteResult deleteListed(Database& db, const AppState& state, const std::vector<Slot>& listed,
                          const ConfirmBooked& confirm, const PatientOf& patientOf = {});
// The doctor's slots of each date of the weekday in the range whose time lies between
// fromHour:00 and toHour:00 (both "00": every slot); booked ones after confirmation.
// Without ab_tanzimat_vaght nothing happens and nothing is said.
DeleteResult Del_Vaght_Saati(Database& db, const AppState& state, const QString& from, const QString& to,
                             const QString& fromHour, const QString& toHour, int code_week, qint64 code_pezeshk,
                             const ConfirmBooked& confirm, const PatientOf& patientOf = {});

// The booking alarm text of a doctor and weekday (empty when none); saving an empty text
// removes the row.
QString alarmText(Database& db, qint64 code_pezeshk, int code_week);
void saveAlarmText(Database& db, qint64 code_pezeshk, int code_week, const QString& text);

}  // namespace clinic::appointments::generation
