/*
 * Gives the appointment tests a signed-in user, a small calendar and shortcuts that work on the
 * real slot functions. No rights are granted at the start, so a test calls grant for what it needs
 * and can check a refusal before doing so.
 */
#pragma once
// A calendar of three weeks from 1405/01/01 (a weekday 0) and helpers to look at slots.
#include "appointments/slots/SlotRecord.h"
#include "core/testing/TestDatabase.h"

namespace clinic::test {

class AppointmentsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 4;
        state.Program_Name_User = "user4";
        state.Program_Name_Shift = "shift1";
        state.Program_Tarikh = "1405/01/01";
        // Day d gets weekday (d - 1) % 7, so 1405/01/09 has weekday 1; it is also the only
        // holiday.
        for (int d = 1; d <= 21; ++d)
            db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?,?,?)",
                    {QString("1405/01/%1").arg(d, 2, 10, QChar('0')), (d - 1) % 7, d == 9 ? 1 : 0});
    }
    // Rights are stored under lower-case names, so a test may spell them in either case. Calls add
    // up: an earlier right stays granted.
    void grant(std::initializer_list<const char*> rights) {
        for (const char* r : rights) state.rights.insert(QString(r).toLower(), 1);
    }
    // The slot is read back after the insert, so the caller holds it as stored, with the
    // row_version that a later save or mark checks.
    appointments::Slot add(qint64 doctor, const QString& tarikh, const QString& saat, qint64 patient = 0) {
        appointments::Slot s;
        s.code_pezeshk = doctor;
        s.tarikh = tarikh;
        s.saat = saat;
        s.meghdar = 15;
        s.code_bimar = patient;
        s.id = appointments::insertSlot(db, s);
        return *appointments::loadSlot(db, s.id);
    }
    QStringList times(qint64 doctor, const QString& tarikh) {
        QStringList out;
        for (const auto& s : appointments::doctorDay(db, doctor, tarikh)) out << s.saat;
        return out;
    }
    int count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toInt(); }
};

}  // namespace clinic::test
