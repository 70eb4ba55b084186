#pragma once
// The doctors' rota: a fixed template per week of a four-week cycle, weekday and shift
// (nobat_pezeshkan_tarif), expanded over the calendar into day lists (Nobat_Pezeshkan)
// from which reception and the patient registry give a new patient the next doctor by
// turn. The window TF_Nobat_Pezeshkan is a thin view over these.
#include <QString>
#include <map>
#include <vector>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::staff {

namespace rota {

// The calendar (table tarikh) in date order, with the weekday names of table week.
struct CalendarDay {
    QString tarikh;
    int code_week = 0;   // 0: the first day of the week
    QString name_week;
};
std::vector<CalendarDay> calendar(Database& db);
// The first day whose date starts with `text` (a partial date), -1 when none.
int locate(const std::vector<CalendarDay>& days, const QString& text);

struct Shift {
    qint64 code_shift = 0;
    QString name_shift;
    QString From_Time;
    QString To_Time;
};
std::vector<Shift> shifts(Database& db);

// Active doctors by code, for the name columns.
std::map<qint64, QString> doctorNames(Database& db);

// One doctor of a template slot or of a day list; id 0: not stored yet.
struct RotaRow {
    qint64 id = 0;
    qint64 nobat = 0;
    qint64 code_pezeshk = 0;
    qint64 tedad = 0;   // day lists only: patients given by turn
    qint64 version = 0;   // row_version as read
};

struct Slot {   // a template slot
    int code_hafte = 0;   // week of the cycle, 0..3
    int code_week = 0;
    qint64 code_shift = 0;
};
// The template of the slot in turn order.
std::vector<RotaRow> templateRows(Database& db, const Slot& slot);
// The day list of the date and shift: fewest patients first, ties by turn.
std::vector<RotaRow> dayList(Database& db, const QString& tarikh, qint64 code_shift);

// Administrators edit both; others get " عدم مجوز " (InputError). A row without a doctor
// is refused. Saving returns the row as saved: its id (new on the first save) and version.
// A stored row is written and deleted only as it was read (its version): over another
// workstation's later change or delete (a count of reception included) StaleRowError.
RotaRow saveTemplateRow(Database& db, const AppState& state, const Slot& slot, const RotaRow& row);
void deleteTemplateRow(Database& db, const AppState& state, const RotaRow& row);
// A doctor appears once in a day list: a second row for the doctor is refused.
RotaRow saveDayRow(Database& db, const AppState& state, const QString& tarikh, qint64 code_shift, const RotaRow& row);
void deleteDayRow(Database& db, const AppState& state, const RotaRow& row);

// Captions of the shown slot.
QString weekCaption(const QString& name_week, const QString& name_shift);
QString windowCaption(const QString& name_week, const QString& name_shift, const QString& tarikh);

}  // namespace rota

}  // namespace clinic::staff
