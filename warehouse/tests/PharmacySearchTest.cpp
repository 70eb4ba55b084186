/*
 * Checks how the pharmacy finds drugs, patients and sheets from typed text. Each test inserts its
 * own rows beside the fixture's three drugs, then calls the search functions directly and compares
 * the codes they return. Patients and sheets are written through registerPatient and saveSheet
 * where the stored form matters, so the tests cover both what is kept and what is found again.
 */
#include "warehouse/tests/PharmacyFixture.h"
#include "warehouse/pharmacy/PharmacySearch.h"
#include "core/state/AppState.h"

namespace clinic::test {
namespace {

using namespace warehouse::pharmacy;

class PharmacySearch : public PharmacyTest {};

TEST_P(PharmacySearch, DrugBoxSearchesRowNumberLinkCodeOrBarCodeByLength) {
    drug(301, 2, 7, 1, "70011", "6260000000301", 1000, 1000, 0);   // another department's row 1
    // The length alone picks the key: up to 4 characters a row number, 5 to 7 a link code, 8 or
    // more a bar code. The calls sit on both sides of each limit.
    EXPECT_EQ(drugKeyFor("12"), DrugKey::RowNumber);
    EXPECT_EQ(drugKeyFor("1234"), DrugKey::RowNumber);
    EXPECT_EQ(drugKeyFor("12345"), DrugKey::LinkCode);
    EXPECT_EQ(drugKeyFor("1234567"), DrugKey::LinkCode);
    EXPECT_EQ(drugKeyFor("12345678"), DrugKey::BarCode);
    // Drugs 101 and 301 both have row 1 under insurer 2, so department 9 decides for 101 while
    // department 0 leaves two matches and gives none. Spaces around a code are ignored, and text
    // that is no number finds nothing.
    const struct {
        qint64 department;
        const char* text;
        qint64 found;   // 0: nothing changes
    } cases[] = {
        {9, "2", 102}, {9, " 50013 ", 103}, {9, "6260000000012", 102}, {9, "1", 101},
        {0, "1", 0},          // without a department row 1 is two drugs: nothing
        {0, "70011", 301},    // and other departments' drugs are found
        {9, "70011", 0},      {9, "999", 0}, {9, "ab", 0}, {9, "", 0}, {9, "1' OR '1'='1", 0},
    };
    for (const auto& c : cases) {
        const std::optional<Drug> d = drugByCode(db, 2, c.department, QString::fromUtf8(c.text));
        // No drug here has code 0, so 0 can stand for an empty result.
        EXPECT_EQ(d ? d->code_darman : 0, c.found) << c.text << " in " << c.department;
    }
    EXPECT_FALSE(drugByCode(db, 0, 9, "2").has_value());   // no insurer on the sheet
    EXPECT_EQ(drugByCode(db, 2, 9, "2")->name_darman, "Drug 102");
}

TEST_P(PharmacySearch, PatientByInsuranceNumberAndTheNewPatient) {
    EXPECT_EQ(patientByInsuranceNumber(db, 2, "A-77").count, 0);
    // This sheet is never saved; it only carries the insurer, number, age and sex that
    // registerPatient copies to the patient.
    Sheet s = *newSheet(db, state);
    s.code_bimeh = 2;
    s.sh_bimeh = "A-77";
    s.sen = 34;
    s.code_gens = 1;
    const NewPatient first = registerPatient(db, state, s, "Karimi", "Sara");
    ASSERT_EQ(first.refusal, QString());
    EXPECT_TRUE(first.firstCode);
    const Row p = db.first("SELECT * FROM bimaran WHERE code_bimar = ?", {first.code_bimar});
    EXPECT_EQ(p.text("famil"), "Karimi");
    // No value is passed for pedar, and the row gets this filler instead of staying empty.
    EXPECT_EQ(p.text("pedar"), "000");
    EXPECT_EQ(p.integer("sen"), 34);
    EXPECT_EQ(p.text("tarikh"), "1403/02/10");

    const PatientMatch one = patientByInsuranceNumber(db, 2, " A-77 ");
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.code_bimar, first.code_bimar);
    Sheet found = s;
    found.code_bimar = one.code_bimar;
    // Cleared first, so the 34 and 1 expected below can only come from the patient's record.
    found.sen = found.code_gens = 0;
    takeAgeAndSex(db, found);
    EXPECT_EQ(found.sen, 34);
    EXPECT_EQ(found.code_gens, 1);
    EXPECT_EQ(patientByInsuranceNumber(db, 3, "A-77").count, 0);   // another insurer's number

    // The same sheet registers a second patient under the same insurance number; the number is not
    // unique.
    const NewPatient second = registerPatient(db, state, s, "Karimi", "Ali");
    EXPECT_EQ(second.code_bimar, first.code_bimar + 1);
    EXPECT_FALSE(second.firstCode);
    const PatientMatch two = patientByInsuranceNumber(db, 2, "A-77");
    EXPECT_EQ(two.count, 2);
    // With several matches the code is the first patient's, so a caller must look at count before
    // taking it as the only one.
    EXPECT_EQ(two.code_bimar, first.code_bimar);
}

TEST_P(PharmacySearch, InsuranceAndFileNumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, code_bimeh, sh_bimeh) VALUES (77,'Reza','Karimi',1,2,'12345')");
    // The same number in Latin, Persian and Arabic-Indic digits.
    for (const char* typed : {"12345", "\u06F1\u06F2\u06F3\u06F4\u06F5", "\u0661\u0662\u0663\u0664\u0665"}) {
        const PatientMatch m = patientByInsuranceNumber(db, 2, QString::fromUtf8(typed));
        EXPECT_EQ(m.count, 1) << typed;
        EXPECT_EQ(m.code_bimar, 77) << typed;
    }
    Sheet a = savedSheet(2, 77);
    a.sh_bimeh = QString::fromUtf8("\u06F1\u06F2\u06F3\u06F4\u06F5");
    a.sh_parvandeh = QString::fromUtf8("\u06F2\u06F2");
    ASSERT_EQ(saveSheet(db, state, Mode::Adding, a), QString());
    const Row stored = db.first("SELECT sh_bimeh, sh_parvandeh FROM noskhehha WHERE code_noskheh = ?", {a.code_noskheh});
    EXPECT_EQ(stored.text("sh_bimeh"), "12345");
    EXPECT_EQ(stored.text("sh_parvandeh"), "22");
    // Saved from Persian digits and searched in Arabic-Indic ones: both sides are turned into
    // Latin digits before they meet.
    EXPECT_EQ(sheetsByInsuranceNumber(db, QString::fromUtf8("\u0661\u0662\u0663\u0664\u0665")).size(), 1u);
}

TEST_P(PharmacySearch, SheetListsByPatientNumberAndTheDepartmentReport) {
    Sheet a = savedSheet(2, 40);
    a.sh_bimeh = "B-1";
    a.sh_parvandeh = "P9";
    // A second save in Adding mode rewrites the same sheet: newestSheets for department 9 lists it
    // once below.
    ASSERT_EQ(saveSheet(db, state, Mode::Adding, a), QString());
    db.exec("UPDATE setting SET code_bakhsh_darokhaneh = 4");
    Sheet other = savedSheet(2, 40);   // another department's sheet of the same patient
    other.sh_bimeh = "B-1";
    other.tarikh_noskheh = "1403/02/12";
    ASSERT_EQ(saveSheet(db, state, Mode::Adding, other), QString());
    db.exec("UPDATE setting SET code_bakhsh_darokhaneh = 9");

    // Keeps the order of the rows, so the comparisons check sorting as well as content.
    auto codes = [](const Rows& rows) {
        std::vector<qint64> out;
        for (const Row& r : rows) out.push_back(r.integer("code_noskheh"));
        return out;
    };
    const std::vector<qint64> both{a.code_noskheh, other.code_noskheh};
    EXPECT_EQ(codes(sheetsOfPatient(db, "40")), both);
    EXPECT_EQ(codes(sheetsByInsuranceNumber(db, "B-1")), both);
    EXPECT_EQ(codes(sheetByNumber(db, QString::number(other.code_noskheh))), std::vector<qint64>{other.code_noskheh});
    // The second character is the letter O, not a zero.
    EXPECT_TRUE(sheetsOfPatient(db, "4O").empty());
    EXPECT_EQ(codes(newestSheets(db, 9)), std::vector<qint64>{a.code_noskheh});
    // Department 0 means every department, and the newest sheet comes first, the reverse of the
    // patient's list above.
    EXPECT_EQ(codes(newestSheets(db, 0)), (std::vector<qint64>{other.code_noskheh, a.code_noskheh}));

    const struct {
        SheetFilter f;
        std::vector<qint64> found;
    } cases[] = {
        {{}, {a.code_noskheh}},
        {{"1403/02/10", "", "", ""}, {a.code_noskheh}},
        {{"", "1403/02/12", "", ""}, {}},
        {{"1403/02/01", "1403/02/30", "P9", "40"}, {a.code_noskheh}},
        {{"", "", "P8", ""}, {}},
    };
    // A second date alone is no open upper limit: 1403/02/12 does not find sheet a of 1403/02/10.
    // The other sheet bears that very date but belongs to department 4, so it stays out too.
    for (const auto& c : cases) EXPECT_EQ(codes(searchSheets(db, 9, c.f)), c.found);
    // Patient 40 has no row in bimaran; the sheet is still listed, with an empty name.
    EXPECT_EQ(sheetsOfPatient(db, "40").front().text("name_bimar"), QString());
}

// TEST_P bodies run only once their suite is instantiated, which this line does.
CLINIC_ON_ENGINES(PharmacySearch);

}  // namespace
}  // namespace clinic::test
