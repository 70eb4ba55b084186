/*
 * Runs the patient-code routines against rows inserted with `put` and checks the code each one
 * hands out, refuses or counts. The allocation tests go from the bare routines, through a registry
 * save, to two threads adding patients at once. Later tests cover personnel numbers, lookups,
 * balances, visit counts and changing a code across tables. Within a test the rows build up, so an
 * expected value depends on the inserts above it. The age and JPEG tests at the end use plain
 * `TEST` because they need no database.
 */
#include "patients/PatientStore.h"
#include "patients/QuickSearch.h"
#include "patients/tests/PatientFixture.h"

#include <atomic>
#include <set>
#include <thread>

using namespace clinic;
using namespace clinic::patients;

namespace {

class PatientCodesTest : public test::PatientTest {};
CLINIC_ON_ENGINES(PatientCodesTest);

TEST_P(PatientCodesTest, LargestPlusOneSmallestMinusOneAndTheDigitLimit) {
    EXPECT_EQ(New_Code_Bimar_Max_Min(db, true), 1) << "an empty table";
    EXPECT_EQ(New_Code_Bimar_Min(db), -1) << "0 is never a patient code";
    EXPECT_TRUE(seriesIsEmpty(db, CodeSeries::PermanentUp, 5));
    for (int c = 1; c <= 120; ++c) put(c);
    EXPECT_EQ(New_Code_Bimar_Max_Min(db, false), -1) << "codes 1 to 120: the temporary series starts at -1, not 0";
    // Eight digits, so the five-digit search skips it and still answers 120 + 1 = 121, while the
    // unrestricted search continues from it to 100000000.
    put(99999999);   // an imported patient
    EXPECT_EQ(New_Code_Bimar_Ragham(db, 5), 121);
    EXPECT_EQ(New_Code_Bimar_Max_Min(db, true), 100000000);
    EXPECT_EQ(digitLimit(db), 5) << "0 in the setting counts as 5";
    setting("setting", "tedad_ragham_bimar", 8);
    EXPECT_EQ(digitLimit(db), 8);
    // The gap at -2 is not filled: the next temporary code is one below the smallest, -3 - 1 = -4.
    put(-3);
    put(-1);
    EXPECT_EQ(New_Code_Bimar_Max_Min(db, false), -4);
    EXPECT_EQ(Max_Code_Bimar(db), 99999999);
}

TEST_P(PatientCodesTest, TheRegistryRefusesAnAllocatedCodeAboveTheLimit) {
    // The largest five-digit code, so the next one, 100000, has six digits. `newPatient` still
    // offers it; `save` is what refuses, and the count of 1 shows that no row was written.
    put(99999);
    setting("settingc", "max_or_min_code_bimar", 1);
    const RegistrySettings s = loadRegistrySettings(db, state);
    NewPatient n = newPatient(db, state, s, {"Ali", "Karimi", "Reza", "", "", ""});
    EXPECT_EQ(n.record.code(), 100000);
    const SaveOutcome out = save(db, state, s, n.record, RowState::Adding, n.series, false, nullptr);
    EXPECT_EQ(out.refusal, codeTooLongMessage());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toInt(), 1);
}

TEST_P(PatientCodesTest, TwoWorkstationsNeverGetOneCode) {
    std::atomic<int> errors{0};
    std::vector<qint64> codes[2];
    auto workstation = [&](int k, bool registry) {
        // Each thread opens its own connection and points its own copy of the state at it, so the
        // two meet only in the database.
        Database w;
        AppState st = state;
        try {
            w.open(params);
            st.db = &w;
            const RegistrySettings s = loadRegistrySettings(w, st);
            for (int i = 0; i < 12; ++i) {
                if (registry) {
                    NewPatient n = newPatient(w, st, s, {"Name", "Family", "Father", "", "", ""});
                    codes[k].push_back(save(w, st, s, n.record, RowState::Adding, CodeSeries::PermanentUp, false,
                                            nullptr).code);
                } else {
                    QuickBoxes b;
                    b.name = "Quick";
                    b.famil = "Patient";
                    b.pedar = QString::number(i);
                    b.code_bimeh = 1;
                    codes[k].push_back(addBimarKholase(w, st, b).code);
                }
            }
        } catch (const DbError& e) {
            // Caught here because an exception leaving a `std::thread` function would terminate
            // the whole test program.
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    // Each thread appends only to its own `codes[k]`, so the vectors need no lock; they are read
    // after both joins.
    std::thread a(workstation, 0, true), b(workstation, 1, false);
    a.join();
    b.join();
    EXPECT_EQ(errors, 0);
    // A set drops repeats, so 24 entries from 2 x 12 saves means no code was given twice.
    std::set<qint64> all(codes[0].begin(), codes[0].end());
    all.insert(codes[1].begin(), codes[1].end());
    EXPECT_EQ(all.size(), 24u);
    EXPECT_EQ(all.count(0), 0u);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran").toInt(), 24);
}

TEST_P(PatientCodesTest, PersonnelNumbersAreComparedAsNumbers) {
    put(1, {{"code_bimeh", 4}, {"sh_kargozini", "99"}});
    put(2, {{"code_bimeh", 4}, {"sh_kargozini", "100"}});
    put(3, {{"code_bimeh", 4}, {"sh_kargozini", "A12"}});
    put(4, {{"code_bimeh", 4}, {"sh_kargozini", "0077"}});
    put(5, {{"code_bimeh", 6}, {"sh_kargozini", "5000"}});
    put(6, {{"code_tabagheh", 2}, {"sh_kargozini", "x"}});
    // As text "99" would sort above "100"; as numbers the largest is 100, giving 101. "A12" is
    // counted but cannot be the largest, and 5000 belongs to another insurer.
    const PersonnelNumber p = Max_Sh_Kargozini_Bimeh(db, 4);
    EXPECT_EQ(p.next, 101);
    EXPECT_EQ(p.count, 4);
    EXPECT_EQ(Max_Sh_Kargozini_Tabagheh(db, 2).next, 1) << "no numeric personnel number: the first is 1";
}

TEST_P(PatientCodesTest, SmallRoutines) {
    put(5, {{"Active", 1}, {"code_meli", "0012345678"}, {"sh_kargozini", "77"}});
    put(6, {{"Active", 0}, {"code_meli", "0012345678"}});
    EXPECT_TRUE(Active_Bimar(db, 5));
    EXPECT_FALSE(Active_Bimar(db, 6));
    EXPECT_FALSE(Active_Bimar(db, 7));
    EXPECT_TRUE(Is_Bimar_With_Code(db, "5"));
    EXPECT_FALSE(Is_Bimar_With_Code(db, "5'"));
    EXPECT_TRUE(Is_Bimar_With_Sh_Kargozini(db, "77"));
    EXPECT_EQ(Tedad_Code_Meli_Bimar(db, "0012345678"), 2);
    db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, sh_bimeh) VALUES (40, 5, 'old')");
    EXPECT_EQ(Update_Sh_Bimeh_With_Code_Meli(db, "0012345678", "1234567890123456"), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimaran WHERE sh_bimeh='1234567890123456'").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT sh_bimeh FROM noskhehha WHERE code_noskheh=40").toString(), "old")
        << "a past sheet's number changes only through the registry's push";

    // Patient 5 owes (1000.4 - 200) + (0 - 300) = 500.4, reported as 500. Over both days the
    // doctor has three lines but two patients, since patient 5 counts once.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, r_bed, r_bes) VALUES "
            "(1, 5, '1402/05/10', 9, 1000.4, 200), (2, 5, '1402/05/11', 9, 0, 300), (3, 6, '1402/05/10', 9, 10, 0)");
    EXPECT_EQ(Bedehi_Bimar(db, 5), Money::whole(500));
    EXPECT_EQ(Bedehi_Bimar(db, 7), Money());
    EXPECT_EQ(Tedad_Bimar_Pezeshk(db, 9, "", "1402/05/10"), 2) << "only the second date: that single day";
    EXPECT_EQ(Tedad_Bimar_Pezeshk(db, 9, "1402/05/10", "1402/05/11"), 2);
    EXPECT_EQ(Tedad_Bimar_Pezeshk(db, 9, "1402/05/11", ""), 1);

    // The code change rewrites every table that holds the code; 0 and taken codes are refused.
    EXPECT_THROW(Change_Code_Bimar_For_Tables(db, 5, 0), DbError);
    EXPECT_THROW(Change_Code_Bimar_For_Tables(db, 5, 6), DbError);
    EXPECT_EQ(Change_Code_Bimar_For_Tables(db, 5, 500), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM morajeat WHERE code_bimar=500").toInt(), 2);
}

TEST(PatientAge, FromTheBirthDate) {
    // The age is the difference of the years, at least 1: 1402 - 1370 = 32, and a birth in 1402
    // gives 1. Two-digit years get a century, 70 becoming 1370 and 02 becoming 1402.
    struct { const char* tavalod; int age; bool bad; } cases[] = {
        {"1370/01/01", 32, false}, {"1402/01/01", 1, false}, {"70/01/01", 32, false}, {"1370", 32, false},
        {"70", 32, false}, {"", 1, false}, {"1370/01/1", 32, false}, {"1370/1/1", 32, false}, {"02/01/01", 1, false},
    };
    for (const auto& c : cases) {
        bool bad = false;
        EXPECT_EQ(Mohasebe_Sen_Bimar(c.tavalod, "1402/05/10", &bad), c.age) << c.tavalod;
        EXPECT_EQ(bad, c.bad) << c.tavalod;
    }
}

TEST(PatientJpeg, StartOfThePicture) {
    QByteArray twelve(12, 'x');
    EXPECT_EQ(JpegStartsInBlob(twelve + QByteArray("\xFF\xD8\xFF\xE0", 4)), 12);
    // The first FF is followed by another FF, so the search must try again from the second byte.
    EXPECT_EQ(JpegStartsInBlob(QByteArray("\xFF\xFF\xD8", 3)), 1);
    // The explicit length keeps the zero byte, which would otherwise end the string. FF and D8
    // must be adjacent to match.
    EXPECT_EQ(JpegStartsInBlob(QByteArray("\xFF\x00\xD8", 3)), -1);
    EXPECT_EQ(JpegStartsInBlob(QByteArray()), -1);
}

}  // namespace
