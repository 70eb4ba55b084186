/*
 * Prepares fixed people, a fixed clock and one doctor for tests on messages about booked slots.
 * The patients differ in sex code and mobile number, so a test picks the case it needs by patient
 * code. Slots are added on the doctor's day with marked and read back with patientOf. The clock is
 * global state, set in SetUp and given back in TearDown.
 */
#pragma once
// Doctor 7 on 1405/01/02 (a Sunday) and four patients: 12 a man, 13 a woman, 14 of no sex
// code, 15 without a mobile.
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"

namespace clinic::test {

class BookMessagesTest : public AppointmentsTest {
protected:
    static constexpr qint64 Doctor = 7;
    void SetUp() override {
        AppointmentsTest::SetUp();
        // 21 March 2026 is 1405/01/01, so "now" is 09:50 on the day before the doctor's slots.
        Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 50)));
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "mobil VARCHAR(50)", "Code_Gens INTEGER",
                                            "tel VARCHAR(50)", "Active {FLAG} DEFAULT 1"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(50)",
                                              "mobil VARCHAR(50)"});
        const struct { int code; const char* name; const char* famil; const char* mobil; int gens; } people[] = {
            {12, "Ali", "Razi", "0912012", 1}, {13, "Sara", "Amini", "0912013", 2},
            {14, "Kim", "Noor", "0912014", 0}, {15, "Reza", "Kia", "", 1}};
        // Active is not listed in the insert, so these patients get its default of 1.
        for (const auto& p : people)
            db.exec("INSERT INTO bimaran (code_bimar, name, famil, mobil, Code_Gens, tel) VALUES (?,?,?,?,?,?)",
                    {p.code, p.name, p.famil, p.mobil, p.gens, "021-" + QString::number(p.code)});
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, mobil) VALUES (?,?,?)",
                {Doctor, QStringLiteral("دکتر نوری"), "0912007"});
        // Only changes an existing row; the week table with code 1 must already be there from the
        // base setup.
        db.exec("UPDATE week SET name_week=? WHERE code_week=1", {QStringLiteral("یکشنبه")});
    }
    void TearDown() override {
        // Without this the fixed time would carry over into later tests in the same process.
        Clock::reset();
        AppointmentsTest::TearDown();
    }
    // A slot with its marks set as a second step, as the book would have left it.
    appointments::Slot marked(const QString& saat, qint64 patient, bool done = false, bool lock = false,
                              bool canceli = false) {
        appointments::Slot s = add(Doctor, "1405/01/02", saat, patient);
        // s stays as it was read, because saveSlot needs it beside the edited copy.
        appointments::Slot e = s;
        e.done = done;
        e.lock = lock;
        e.canceli = canceli;
        appointments::saveSlot(db, s, e);
        return *appointments::loadSlot(db, s.id);
    }
    // The id must belong to a stored slot, since the result is dereferenced unchecked.
    qint64 patientOf(qint64 id) { return appointments::loadSlot(db, id)->code_bimar; }
};

}  // namespace clinic::test
