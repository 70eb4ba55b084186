#include "insurance/tests/RegistryEntryFixture.h"
#include "core/money/Money.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::entry;

namespace {

class RegistryEntryAddTest : public test::RegistryEntryFixture {};

// One add writes the sheet with the service's insurer and department (not the patient's own
// insurer), its line with the service's prices bound to it, and the patient's validity date.
TEST_P(RegistryEntryAddTest, WritesSheetLineAndValidityDateTogether) {
    const EntryAdded a = addEntry(db, state, complete());
    EXPECT_EQ(a.code_noskheh, 41);
    EXPECT_EQ(a.code_morajeh, 501);

    const Row s = db.first("SELECT * FROM noskhehha WHERE code_noskheh=?", {a.code_noskheh});
    const std::vector<std::pair<const char*, QString>> sheet = {
        {"code_bimar", "21"},         {"sen", "34"},
        {"sh_bimeh", "1234567890123456"}, {"tarikh", "1402/06/01"},
        {"tarikh_noskheh", "1402/05/20"}, {"RD_Tarikh_Aval", "1402/05/20"},
        {"LD_Tarikh_Akhar", "1402/05/20"}, {"tarikh_etebar_daftar", "1402/09/30"},
        {"shomare_safeh_noskheh", "3"}, {"code_pezeshk", "12"},
        {"code_bimeh", "5"},          {"code_bakhsh", "7"},
        {"code_takhasos", "31"},      {"code_noa_khadamat", "2"},
        {"code_goroh_pezeshk", "1"},  {"code_noa_daftarche", "1"},
        {"code_noa_bimeh", "1"},      {"code_noa_markaz", "1"},
        {"code_user_insert", "3"},    {"code_shobeh", "4"},
        {"code_shift", "2"},
    };
    for (const auto& [col, want] : sheet) EXPECT_EQ(s.text(col), want) << col;
    EXPECT_FALSE(s.value("insert_time").isNull());
    for (const char* total : {"r_noskheh", "r_bimar", "r_bimeh"}) EXPECT_TRUE(Money::fromVariant(s.value(total)).isZero()) << total;

    const Row l = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {a.code_morajeh});
    const std::vector<std::pair<const char*, QString>> line = {
        {"code_noskheh", "41"}, {"tarikh", "1402/05/20"}, {"code_mah", "5"}, {"code_bimar", "21"},  {"code_pezeshk", "12"},
        {"code_takhasos", "31"}, {"code_bakhsh", "7"},     {"code_bimeh", "5"},   {"code_darman", "70"},
        {"code_noa_khedmat", "2"}, {"code_ertebat", "97010"}, {"tedad_darman", "1"}, {"code_dastyar", "1"},
        {"code_mokammel", "1"}, {"code_yaraneh", "1"},     {"code_user_insert", "3"}, {"code_shift", "2"},
        {"Not_Finished", "0"},  {"not_bimeh", "0"},        {"r_bimeh_tas", "0"},  {"r_bed_tas", "0"},
        {"cm_linke_sandogh", "0"},
    };
    for (const auto& [col, want] : line) EXPECT_EQ(l.text(col), want) << col;
    EXPECT_EQ(Money::fromVariant(l.value("r_azad")), Money::parse("150000.5"));
    EXPECT_EQ(Money::fromVariant(l.value("r_bimar")), Money::parse("45000"));
    EXPECT_EQ(Money::fromVariant(l.value("r_bimeh")), Money::parse("105000.5"));

    EXPECT_EQ(validityOf(21), "1402/09/30");
}

// Codes follow settinga: largest plus one, or smallest minus one, for sheets and lines alike.
TEST_P(RegistryEntryAddTest, CodesFollowTheDirectionSettings) {
    struct Case { bool sheetsUp, linesUp; qint64 sheet, line; };
    // A visit code deleted is never handed out again: the third line takes -5, not the -4 just deleted.
    const Case cases[] = {{true, true, 41, 501}, {false, false, -8, -4}, {true, false, 41, -5}};
    int day = 10;
    for (const Case& c : cases) {
        setSetting(db, "settinga", "auto_code_noskheh", c.sheetsUp ? 1 : 0);
        setSetting(db, "settinga", "auto_code_morajeh", c.linesUp ? 1 : 0);
        EntryInput in = complete();
        in.sheetDate = QStringLiteral("1402/05/%1").arg(day++);
        const EntryAdded a = addEntry(db, state, in);
        EXPECT_EQ(a.code_noskheh, c.sheet);
        EXPECT_EQ(a.code_morajeh, c.line);
        db.execute("DELETE FROM morajeat WHERE code_morajeh=?", {a.code_morajeh});
        db.execute("DELETE FROM noskhehha WHERE code_noskheh=?", {a.code_noskheh});
    }
}

// A failure at any of the three writes leaves none of them.
TEST_P(RegistryEntryAddTest, AFailureLeavesNoneOfTheThree) {
    const qint64 sheets = count("noskhehha"), lines = count("morajeat");
    for (const char* failing : {"INSERT INTO noskhehha", "INSERT INTO morajeat", "UPDATE bimaran"}) {
        db.setStatementHook([&](const QString& sql, const QVariantList&) {
            if (sql.contains(failing, Qt::CaseInsensitive)) throw DbError("injected", sql);
        });
        EXPECT_THROW(addEntry(db, state, complete()), DbError) << failing;
        db.setStatementHook({});
        EXPECT_EQ(count("noskhehha"), sheets) << failing;
        EXPECT_EQ(count("morajeat"), lines) << failing;
        EXPECT_EQ(validityOf(21), "1402/01/01") << failing;
    }
}

// Each refusal names its reason, writes nothing, and comes in the clerk's order.
TEST_P(RegistryEntryAddTest, RefusalsWriteNothing) {
    db.execute("INSERT INTO noskhehha (code_noskheh, tarikh_noskheh, sh_bimeh, code_pezeshk) VALUES (?, ?, ?, ?)",
               {41, "1402/05/20", "1234567890123456", 12});
    const QStringList incomplete = {text::incomplete()};
    struct Case {
        const char* what;
        std::function<void(EntryInput&)> change;
        bool right;
        Refusal refusal;
        QStringList messages;
    };
    const Case cases[] = {
        {"no right", [](EntryInput&) {}, false, Refusal::NoRight, {text::noRight()}},
        {"short sheet date", [](EntryInput& i) { i.sheetDate = "1402/5"; }, true, Refusal::Incomplete, incomplete},
        {"short validity", [](EntryInput& i) { i.validityDate = " 1402/9 "; }, true, Refusal::Incomplete, incomplete},
        {"blank page", [](EntryInput& i) { i.page = "  "; }, true, Refusal::Incomplete, incomplete},
        {"page not a number", [](EntryInput& i) { i.page = "3a"; }, true, Refusal::Incomplete, incomplete},
        {"blank number", [](EntryInput& i) { i.insuranceNumber = " "; }, true, Refusal::Incomplete, incomplete},
        {"no patient", [](EntryInput& i) { i.code_bimar = 0; }, true, Refusal::Incomplete, incomplete},
        {"unknown patient", [](EntryInput& i) { i.code_bimar = 999; }, true, Refusal::Incomplete, incomplete},
        {"no doctor", [](EntryInput& i) { i.code_pezeshk = 0; }, true, Refusal::Incomplete, incomplete},
        {"no service", [](EntryInput& i) { i.code_darman = 0; }, true, Refusal::Incomplete, incomplete},
        {"validity before sheet", [](EntryInput& i) { i.validityDate = "1402/05/19"; }, true,
         Refusal::ValidityBeforeSheet, {text::validityBeforeSheet()}},
        {"same number, doctor and date", [](EntryInput&) {}, true, Refusal::Repeated,
         {text::repeated(), text::untickToRepeat()}},
    };
    const qint64 sheets = count("noskhehha"), lines = count("morajeat");
    for (const Case& c : cases) {
        EntryInput in = complete();
        c.change(in);
        state.rights.insert("ab_insert_noskheh", c.right ? 1 : 0);
        const EntryCheck check = checkEntry(db, state, in);
        EXPECT_EQ(check.refusal, c.refusal) << c.what;
        EXPECT_EQ(check.messages, c.messages) << c.what;
        try {
            addEntry(db, state, in);
            ADD_FAILURE() << c.what << " was added";
        } catch (const EntryRefused& r) {
            EXPECT_EQ(r.check.refusal, c.refusal) << c.what;
        }
        EXPECT_EQ(count("noskhehha"), sheets) << c.what;
        EXPECT_EQ(count("morajeat"), lines) << c.what;
        EXPECT_EQ(validityOf(21), "1402/01/01") << c.what;
    }
}

// The no-repeat box refuses a second sheet for one number, doctor and date; unticked, it is
// accepted. Another doctor or another date is no repeat.
TEST_P(RegistryEntryAddTest, NoRepeatRefusesASecondSheetUntilUnticked) {
    addEntry(db, state, complete());
    EXPECT_THROW(addEntry(db, state, complete()), EntryRefused);
    db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?, ?)", {13, "b"});
    EntryInput other = complete();
    other.code_pezeshk = 13;
    EXPECT_NO_THROW(addEntry(db, state, other));
    other = complete();
    other.sheetDate = "1402/05/21";
    EXPECT_NO_THROW(addEntry(db, state, other));
    EntryInput again = complete();
    again.noRepeat = false;
    EXPECT_NO_THROW(addEntry(db, state, again));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM noskhehha WHERE tarikh_noskheh=? AND code_pezeshk=?",
                        {"1402/05/20", 12}).toInt(), 2);
}

// A half-typed validity date passes the length rule but does not reach the patient.
TEST_P(RegistryEntryAddTest, OnlyAWholeValidityDateReachesThePatient) {
    EntryInput in = complete();
    in.validityDate = "1402/09/";
    addEntry(db, state, in);
    EXPECT_EQ(validityOf(21), "1402/01/01");
}

TEST_P(RegistryEntryAddTest, PatientByInsuranceNumber) {
    const std::vector<std::pair<QString, qint64>> cases = {
        {"1234567890123456", 21}, {"K-88", 21}, {"0012345678", 21}, {"BC2", 21}, {" 0098765 ", 22},
        {"۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶", 21}, {" ٠٠٩٨٧٦٥ ", 22},   // Persian and Arabic-Indic digits
        {"5550", 0},   // two patients
        {"77777", 0},  // none
        {"", 0},
        {"K_88", 0}, {"K%8", 0},   // typed wildcards are themselves
        {QString(1000000, '1'), 0},   // cut, never handed to the engine whole
    };
    for (const auto& [t, want] : cases) EXPECT_EQ(patientByInsuranceNumber(db, t), want) << t.left(20).toStdString();
}

CLINIC_ON_ENGINES(RegistryEntryAddTest);

}  // namespace
