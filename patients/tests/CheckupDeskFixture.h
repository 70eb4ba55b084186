#pragma once
#include "core/db/RowVersion.h"
#include "records/schema/RecordTables.h"
#include "patients/tests/PatientFixture.h"

namespace clinic::test {

// A doctor's working day: the visit table with the columns the desk reads, patients, and
// a helper to admit them.
class CheckupDeskTest : public PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // The visit table belongs to reception; the desk needs these of its columns.
        schema::ensureTable(db, "morajeat",
                            {"code_morajeh INTEGER NOT NULL", rowversion::columnDdl(), "code_bimar INTEGER",
                             "tarikh VARCHAR(10)", "code_noa_khedmat INTEGER", "code_pezeshk INTEGER",
                             "code_darman INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
                             "edit_time {STAMP}"},
                            {"PRIMARY KEY (code_morajeh)"});
        records::tables::visitIndexes(db);
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}, {"tozihat_checkup", "allergic"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
        put(3, {{"name", "Reza"}, {"famil", "Nouri"}});
        db.exec("INSERT INTO hadese (code_hadese, name_hadese) VALUES (1, 'Fall'), (2, 'Burn')");
        db.exec("INSERT INTO natije_morajeh (code_natije_morajeh, name_natije_morajeh) VALUES (5, 'Fracture')");
    }
    // Admits the patient: a visit row on the date, inserted at the given time of day.
    qint64 admit(qint64 code_bimar, const QString& tarikh, const QString& time, bool seen = false,
                 qint64 doctor = 7, int kind = 21) {
        const qint64 code = ++m_next;
        db.exec("INSERT INTO morajeat (code_morajeh, row_version, code_bimar, tarikh, code_noa_khedmat, code_pezeshk,"
                " insert_time, not_finished) VALUES (?,0,?,?,?,?,?,?)",
                {code, code_bimar, tarikh, kind, doctor,
                 QDateTime::fromString("2023-08-01 " + time, "yyyy-MM-dd HH:mm"), seen ? 1 : 0});
        return code;
    }
    static constexpr const char* Today = "1402/05/10";
    qint64 m_next = 0;
};

}  // namespace clinic::test
