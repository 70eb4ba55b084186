/*
 * Builds the rows that the book's tests read their expected values from. Setup runs the base
 * fixture first, creates the lookup, patient and visit tables, and then fills them with fixed
 * codes, so a test can name doctor 1 or patient 7 directly. Appointment slots are not seeded here;
 * a test adds its own, through the inherited add or through addWith when more fields are needed.
 * Names, insurers and debts in the resulting lists trace back to these rows.
 */
#pragma once
// The appointment book's fixture: two doctors, three patients with insurers, a service, a
// department, and visit lines of patient 7 for the figures.
#include "appointments/tests/AppointmentsFixture.h"
#include "core/db/Schema.h"

namespace clinic::test {

class BookTest : public AppointmentsTest {
protected:
    void SetUp() override {
        // Must come first: the statements below use the db that the base class provides.
        AppointmentsTest::SetUp();
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(100)",
                                              "radif INTEGER DEFAULT 1", "active SMALLINT DEFAULT 1",
                                              "selected SMALLINT DEFAULT 0"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "tel VARCHAR(50)", "Mobil VARCHAR(50)",
                                            "bimari_khas VARCHAR(50)", "code_bimeh INTEGER", "elat_morajeh VARCHAR(200)",
                                            "tarikh VARCHAR(10)", "sh_kargozini VARCHAR(20)", "shsh VARCHAR(15)"});
        schema::ensureTable(db, "bimeha", {"code_bimeh INTEGER NOT NULL PRIMARY KEY", "name_bimeh VARCHAR(100)"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL PRIMARY KEY", "name_darman VARCHAR(100)"});
        schema::ensureTable(db, "bakhshha", {"code_bakhsh INTEGER NOT NULL PRIMARY KEY", "name_bakhsh VARCHAR(100)"});
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL PRIMARY KEY", "code_bimar INTEGER",
                                             "tarikh VARCHAR(10)", "r_bed NUMERIC(19,4) DEFAULT 0",
                                             "r_bes NUMERIC(19,4) DEFAULT 0"});
        // Doctor 3 is inactive, so lists of active doctors can be told from full ones. Doctor 2's
        // name is stored with Arabic kaf and yeh, which lets a search typed with the Persian
        // letters prove that both forms match.
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, radif, active, selected) VALUES "
                "(1, 'دکتر احمدی', 1, 1, 1), (2, 'دکتر كريمي', 2, 1, 0), (3, 'دکتر قدیمی', 3, 0, 0)");
        db.exec("INSERT INTO bimeha (code_bimeh, name_bimeh) VALUES (5, 'تامین'), (6, 'آزاد')");
        // Patient 9 has no insurer and no file number, so joined names have a NULL case.
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, tel, Mobil, code_bimeh, tarikh, sh_kargozini, shsh) VALUES "
                "(7, 'علی', 'رضایی', '021', '0912', 5, '1399/01/01', 'K7', '70'),"
                "(8, 'مریم', 'نوری', '', '0935', 6, '1400/01/01', 'K8', '80'),"
                "(9, 'سارا', 'پاکزاد', '', '', NULL, '1401/01/01', NULL, NULL)");
        db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (40, 'ویزیت')");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (3, 'دندان')");
        // Patient 7: two visit dates (three lines), debt 500 - 120.
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES "
                "(1, 7, '1404/12/01', 300, 100), (2, 7, '1404/12/01', 150, 20), (3, 7, '1404/12/05', 50, 0),"
                "(4, 8, '1404/12/05', 10, 10)");
    }
    // A slot with more than a time and a patient: added, then changed and saved.
    appointments::Slot addWith(qint64 doctor, const QString& tarikh, const QString& saat, qint64 patient,
                               const std::function<void(appointments::Slot&)>& change) {
        // The slot as first stored is kept unchanged, because saveSlot takes both the state that
        // was read and the edited one.
        const appointments::Slot read = add(doctor, tarikh, saat, patient);
        appointments::Slot edited = read;
        change(edited);
        appointments::saveSlot(db, read, edited);
        // Loaded again so the caller gets the stored row, not the edited copy in memory.
        return *appointments::loadSlot(db, read.id);
    }
};

}  // namespace clinic::test
