#pragma once
// The appointment slots the reminders read. The slots are reception's table: reception
// answers the hook Day_Slots with these, and the reminders never read its tables.
#include <QMetaType>
#include <QString>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::messaging::gen {

// Which slots of a day.
enum class SlotChoice {
    Active = 1,   // with a time, booked, neither waiting nor cancelled (the patients' reminders)
    Timed = 2,    // with a time and booked, waiting and cancelled ones too (the doctors' messages)
    NoShow = 3,   // with a time and booked, the patient did not come
};

struct DaySlot {
    qint64 code_bimar = 0, code_pezeshk = 0, code_bakhsh = 0;
    QString saat, tarikh;
    QString mobil;          // the patient's
    QString name_kamel;     // the patient's name and family name, blank when either is missing
    QString mobilPezeshk;   // the doctor's
};
using DaySlots = std::vector<DaySlot>;

// The chosen slots of the day in time order, of one doctor when one is named; none while
// reception is not built.
DaySlots daySlots(AppState& state, const QString& day, SlotChoice choice, std::optional<qint64> doctor = {});

}  // namespace clinic::messaging::gen

Q_DECLARE_METATYPE(clinic::messaging::gen::DaySlots)
