#include "core/shift/ShiftChoice.h"
#include "core/date/DateText.h"
#include "core/db/Database.h"
#include "core/shift/ShiftMessages.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"

namespace clinic::shift {

namespace {
ShiftRow fromRow(const Row& r) {
    ShiftRow s;
    s.code_shift = r.integer("code_shift");
    s.name_shift = r.text("name_shift");
    s.From_Time = r.text("From_Time").trimmed();
    s.To_Time = r.text("To_Time").trimmed();
    return s;
}
// The lowest working date the program accepts: dates before it are typing mistakes.
const QString kFirstWorkingDate = QStringLiteral("1399/01/01");
}  // namespace

std::vector<ShiftRow> loadShifts(Database& db) {
    std::vector<ShiftRow> out;
    for (const Row& r : db.rows("SELECT code_shift, name_shift, From_Time, To_Time FROM shiftha ORDER BY code_shift"))
        out.push_back(fromRow(r));
    return out;
}

std::optional<ShiftRow> findShift(Database& db, qint64 codeShift) {
    const Row r = db.first("SELECT code_shift, name_shift, From_Time, To_Time FROM shiftha WHERE code_shift=?",
                           {codeShift});
    if (!r.has("code_shift")) return std::nullopt;
    return fromRow(r);
}

QTime parseTime(const QString& text) {
    const QString t = toLatinDigits(text.trimmed());
    QTime v = QTime::fromString(t, QStringLiteral("HH:mm"));
    if (!v.isValid()) v = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!v.isValid()) v = QTime::fromString(t, QStringLiteral("H:mm"));
    return v;
}

bool spansMidnight(const ShiftRow& s) {
    const QTime from = parseTime(s.From_Time), to = parseTime(s.To_Time);
    return from.isValid() && to.isValid() && from > to;
}

bool covers(const ShiftRow& s, const QTime& now) {
    const QTime from = parseTime(s.From_Time), to = parseTime(s.To_Time);
    if (!from.isValid() || !to.isValid() || !now.isValid()) return false;
    // Compared to the second: 14:00:00.7 is still 14:00:00.
    const QTime t(now.hour(), now.minute(), now.second());
    if (from <= to) return from <= t && t <= to;
    // Runs past midnight: from the start to the end of the day, and from midnight to the end.
    return t >= from || t <= to;
}

QString normalizeDateText(const QString& typed) { return toLatinDigits(typed.trimmed()); }

bool isAcceptableWorkingDate(const QString& typed) {
    const QString d = normalizeDateText(typed);
    return date::isValid(d) && d > kFirstWorkingDate;
}

Validation validate(const QString& dateText, const ShiftRow* chosen, const QTime& now) {
    if (!isAcceptableWorkingDate(dateText)) return {Check::BadDate, msg::badDate()};
    if (!chosen) return {Check::NoShift, msg::noShift()};
    if (!covers(*chosen, now)) return {Check::OutsideHours, msg::outsideShiftHours()};
    return {};
}

ExitTimes readExitTimes(Database& db) {
    const Row r = db.first("SELECT * FROM setting");
    // Rows saved before the settings window folded its digits may hold Persian ones, which
    // the clock's "HH:MM" would never equal.
    const auto exit = [&](const char* c) { return toLatinDigits(r.text(c)).left(5); };
    return {exit("T_Exit_1"), exit("T_Exit_2"), exit("T_Exit_3")};
}

bool shiftWindowSkipped(Database& db) {
    return db.first("SELECT * FROM settingd").flag("no_select_shift");
}

void applyChoice(AppState& state, const QString& dateText, const ShiftRow* chosen, const ExitTimes& exits) {
    const QString d = normalizeDateText(dateText).left(10);
    state.Program_Tarikh = d;
    state.Program_Tarikh_Shift = d;
    state.Program_Name_Shift = chosen ? chosen->name_shift : QString();
    state.Program_Code_Shift = chosen ? chosen->code_shift : 0;
    state.Program_T_Exit_1 = exits.t1;
    state.Program_T_Exit_2 = exits.t2;
    state.Program_T_Exit_3 = exits.t3;
}

void applySkipped(AppState& state) {
    // The working date stays what the main window started with: today's date.
    if (!date::isValid(state.Program_Tarikh)) state.Program_Tarikh = date::today();
    state.Program_Tarikh_Shift = state.Program_Tarikh;
    state.Program_Name_Shift.clear();
    state.Program_Code_Shift = 0;
    state.Program_T_Exit_1.clear();
    state.Program_T_Exit_2.clear();
    state.Program_T_Exit_3.clear();
}

}  // namespace clinic::shift
