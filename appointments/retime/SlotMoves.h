#pragma once
// Moving slots: one slot to another date and doctor, or every listed slot to another
// doctor. Moves need AB_Edit_Vaght, leave done, locked, waiting and cancelled slots where
// they are, and never put a booking on a time the target doctor has booked that day.
#include "appointments/slots/SlotMarks.h"

namespace clinic::appointments {

namespace movetexts {
QString needDoctorAndDate();       // ". لطفا نام پزشک , تاریخ و رک.رد انتقال مشخص شود   "
QString question(const QString& doctorName, const QString& tarikh);
QString updated(int rows);         // " .  مورد بروز شد   " + rows
QString timeTaken();               // the target doctor has a booking at that time
QString chooseDoctor();            // ". جهت انتقال  پزشك خاص را انتخاب نمائيد  "
QString bulkQuestion(const QString& doctorName);
QString bulkDone();                // ". انتقال وقتها انجام شد  "
QString movedFrom(const QString& formerDoctor);  // "  انتقال از " + name
}  // namespace movetexts

// Moves the slot as read to the doctor and date (trimmed); time, length, patient and marks
// stay. The date may not be before the working date. A booking leaves a free slot at its
// old doctor, date and time, so that day keeps its capacity.
MarkResult moveSlot(Database& db, const AppState& state, const Slot& read, qint64 code_pezeshk, const QString& tarikh);

// Moves every listed slot that may move to the doctor, noting the former doctor in each
// note, all in one transaction. A booking takes the place and turn of the doctor's free slot
// at its time, as the move of one slot does; a slot whose time the doctor holds otherwise
// stays where it is. Returns how many moved.
int moveListedToDoctor(Database& db, const AppState& state, const std::vector<Slot>& listed, qint64 code_pezeshk);

}  // namespace clinic::appointments
