#pragma once
// Doctors, patients and turns of one day for the queue and the display.
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"

namespace clinic::test {

// Marks of a stored turn.
struct Marks {
    int done = 0, not_come = 0, takhir = 0, entezar = 0, canceli = 0;
};

class QueueTest : public AppointmentsTest {
public:   // the tables of cases fill the day through these
    using AppointmentsTest::grant;
    static constexpr const char* Day = "1405/01/02";

    void SetUp() override {
        AppointmentsTest::SetUp();
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(50)",
                                              "name_takhasos VARCHAR(50)", "active {FLAG} DEFAULT 1", "radif INTEGER DEFAULT 0"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "tel VARCHAR(30)", "mobil VARCHAR(30)"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(50)"});
        doctor(7, "Dr Seven", "Heart", true);
        doctor(8, "Dr Eight", "Skin", true);
        for (int p = 1; p <= 30; ++p) patient(p, QString("N%1").arg(p), QString("F%1").arg(p));
    }
    void doctor(qint64 code, const QString& name, const QString& specialty, bool active, int radif = 1) {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, name_takhasos, active, radif) VALUES (?,?,?,?,?)",
                {code, name, specialty, active ? 1 : 0, radif});
    }
    void patient(qint64 code, const QString& name, const QString& famil) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?,?,?)", {code, name, famil});
    }
    // A slot stored exactly as given: a null patient is a free slot, 0 a turn without a file.
    void turn(qint64 doctor, const QString& saat, const QVariant& patient, qint64 nobat, Marks m = {},
              const QString& tarikh = Day) {
        db.exec("INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat, code_bimar, code_nobat, done, not_come, takhir,"
                " entezar, canceli) VALUES (?,?,?,?,?,?,?,?,?,?)",
                {doctor, tarikh, saat, patient.isNull() ? QVariant(QMetaType(QMetaType::LongLong)) : patient, nobat,
                 m.done, m.not_come, m.takhir, m.entezar, m.canceli});
    }
};

}  // namespace clinic::test
