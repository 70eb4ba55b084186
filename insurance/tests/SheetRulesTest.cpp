// The rules every writer of a sheet follows: the code by the centre's direction (unique
// between workstations), the defaults of a new sheet, the patient's insurance number asked and
// cut, and the age by the calendar's rule.
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include "insurance/sheets/Sheets.h"

#include <thread>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::sheets;

namespace {

class SheetRulesTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_Code_User = 7;
        state.Program_Code_Shift = 2;
        state.Program_code_shobeh = 3;
        state.Program_Tarikh = state.Program_Tarikh_Shift = "1403/05/10";
        patient(100, "  12345678  ", " H-77 ", " Reza Karimi ", "1370/05/10");
        patient(101, "", "", "", "");
    }
    void patient(qint64 code, const char* shBimeh, const char* hologram, const char* sarparast, const char* tavalod) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, sh_bimeh, sh_hologram, name_sarparast, tavalod)"
                " VALUES (?,'n','f',1,?,?,?,?)",
                {code, shBimeh, hologram, sarparast, tavalod});
    }
    QString stored(qint64 code) { return db.scalar("SELECT sh_bimeh FROM bimaran WHERE code_bimar=?", {code}).toString(); }
};
CLINIC_ON_ENGINES(SheetRulesTest);

// New codes go up from the largest or down from the smallest, by the centre's setting.
TEST_P(SheetRulesTest, NewCodeFollowsTheCentresDirection) {
    struct Case {
        bool up;
        std::vector<qint64> existing;
        std::vector<qint64> expected;   // the codes of three new sheets
    };
    const std::vector<Case> cases = {
        {true, {}, {1, 2, 3}},
        {true, {-4, 9}, {10, 11, 12}},
        {false, {}, {-1, -2, -3}},
        {false, {-4, 9}, {-5, -6, -7}},
        // Downward codes live below zero: the first is -1 whatever positive codes exist.
        {false, {5}, {-1, -2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.up << " " << c.existing.size());
        db.exec("DELETE FROM noskhehha");
        for (qint64 e : c.existing) db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar) VALUES (?, 100)", {e});
        setSetting(db, "settinga", "auto_code_noskheh", c.up ? 1 : 0);
        std::vector<qint64> got;
        for (int i = 0; i < 3; ++i) got.push_back(createSheet(db, state, {{"code_bimar", 100}}, {}));
        EXPECT_EQ(got, c.expected);
    }
}

// Two workstations creating sheets at once never share a code.
TEST_P(SheetRulesTest, TwoWorkstationsNeverShareACode) {
    constexpr int perDesk = 12;
    std::vector<std::string> errors(2);
    std::vector<std::thread> desks;
    for (int d = 0; d < 2; ++d) {
        desks.emplace_back([&, d, p = params, st = state] {
            try {
                Database conn;
                conn.open(p);
                AppState s = st;
                s.db = &conn;
                for (int i = 0; i < perDesk; ++i) createSheet(conn, s, {{"code_bimar", 100}, {"sharh", d}}, {});
            } catch (const std::exception& e) {
                errors[size_t(d)] = e.what();
            }
        });
    }
    for (auto& t : desks) t.join();
    EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT code_noskheh) FROM noskhehha").toLongLong(), 2 * perDesk);
    EXPECT_EQ(db.scalar("SELECT MAX(code_noskheh) FROM noskhehha").toLongLong(), 2 * perDesk);
}

// A new sheet takes the stamps, the claim codes "1", the patient's data and age, totals 0;
// what the caller gives wins.
TEST_P(SheetRulesTest, NewSheetTakesTheCommonDefaults) {
    const qint64 code = createSheet(db, state, {{"code_bimar", 100}, {"code_noa_markaz", "4"}, {"r_bimeh", 0}}, {});
    const Row s = db.first("SELECT * FROM noskhehha WHERE code_noskheh=?", {code});
    EXPECT_EQ(s.integer("code_user_insert"), 7);
    EXPECT_EQ(s.integer("code_shift"), 2);
    EXPECT_EQ(s.integer("code_shobeh"), 3);
    EXPECT_FALSE(s.value("insert_time").isNull());
    for (const char* c : {"code_goroh_pezeshk", "code_noa_daftarche", "code_noa_bimeh"}) EXPECT_EQ(s.text(c), "1") << c;
    EXPECT_EQ(s.text("code_noa_markaz"), "4");
    EXPECT_EQ(s.text("sh_bimeh"), "12345678");
    EXPECT_EQ(s.text("sh_hologram"), "H-77");
    EXPECT_EQ(s.text("name_sarparast"), "Reza Karimi");
    EXPECT_EQ(s.integer("sen"), 33);
    for (const char* c : {"r_noskheh", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes", "r_mandeh",
                          "r_pezeshk", "r_mokammel", "r_yaraneh", "r_azad_kol", "r_bimar_kol"}) {
        EXPECT_FALSE(s.value(c).isNull()) << c;
        EXPECT_EQ(Money::fromVariant(s.value(c)), Money()) << c;
    }
    // A column the table does not have is refused before anything is written.
    EXPECT_THROW(createSheet(db, state, {{"code_bimar", 100}, {"no_such_column", 1}}, {}), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM noskhehha").toLongLong(), 1);
}

// The numbers, codes and days a sheet keeps as text are stored in Latin digits whichever
// digits they reached it in; descriptions are kept as written.
TEST_P(SheetRulesTest, NumbersAndDaysReachingASheetInAnyDigitsAreKeptInLatinOnes) {
    for (const char* digits : {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"}) {
        const auto typed = [&](const char* latin) {
            QString t = QString::fromUtf8(latin);
            const QString d = QString::fromUtf8(digits);
            for (QChar& c : t)
                if (c.isDigit()) c = d.at(c.digitValue());
            return t;
        };
        SCOPED_TRACE(typed("0123456789").toStdString());
        const qint64 code = createSheet(db, state,
                                        {{"code_bimar", 100}, {"sh_bimeh", typed("4521")}, {"sh_parvandeh", typed("22")},
                                         {"sh_hologram", typed("H-77")}, {"serialn", typed("S90")},
                                         {"dd_code_tashkhis", typed("J45")}, {"tarikh_noskheh", typed("1403/05/17")},
                                         {"rd_tarikh_aval", typed("1403/05/18")}, {"sharh", typed("x 12")}},
                                        {});
        const Row s = db.first("SELECT * FROM noskhehha WHERE code_noskheh=?", {code});
        EXPECT_EQ(s.text("sh_bimeh"), "4521");
        EXPECT_EQ(s.text("sh_parvandeh"), "22");
        EXPECT_EQ(s.text("sh_hologram"), "H-77");
        EXPECT_EQ(s.text("serialn"), "S90");
        EXPECT_EQ(s.text("dd_code_tashkhis"), "J45");
        EXPECT_EQ(s.text("tarikh_noskheh"), "1403/05/17");
        EXPECT_EQ(s.text("rd_tarikh_aval"), "1403/05/18");
        EXPECT_EQ(s.text("sharh"), typed("x 12"));
    }
}

// A patient without a birth date gets an empty age with the message; the calendar's rule
// gives the rest.
TEST_P(SheetRulesTest, AgeByTheCalendarsRule) {
    struct Case {
        const char* tavalod;
        std::optional<int> years;
        bool message;
    };
    const std::vector<Case> cases = {
        {"1370/05/10", 33, false}, {"1370/05/11", 32, false}, {"1370", 33, false}, {"70/05/10", 33, false},
        {"1403/05/10", 1, false},  {"", std::nullopt, true},  {"   ", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tavalod);
        db.exec("UPDATE bimaran SET tavalod=? WHERE code_bimar=100", {c.tavalod});
        const PatientAge age = Mohasebe_Sen_Bimar(db, state, 100);
        EXPECT_EQ(age.years, c.years);
        EXPECT_EQ(age.message, c.message ? msg::NoBirthDate : QString());
    }
    // No such patient: no age, nothing to tell.
    EXPECT_EQ(Mohasebe_Sen_Bimar(db, state, 999).years, std::nullopt);
    EXPECT_EQ(Mohasebe_Sen_Bimar(db, state, 999).message, QString());

    QStringList notices;
    const qint64 code = createSheet(db, state, {{"code_bimar", 101}}, {}, &notices);
    EXPECT_TRUE(db.scalar("SELECT sen FROM noskhehha WHERE code_noskheh=?", {code}).isNull());
    EXPECT_EQ(notices, QStringList{msg::NoBirthDate});
}

// A blank number is asked and stored on the patient cut to the setting (0: not cut); a stored
// number is never asked; no answer stores nothing.
TEST_P(SheetRulesTest, MissingInsuranceNumberIsAskedAndStored) {
    struct Case {
        int keep;
        QString typed;
        QString expected;
    };
    const std::vector<Case> cases = {
        {0, " 1234567890123 ", "1234567890123"},
        {8, "1234567890123", "12345678"},
        {20, "12345", "12345"},
        {0, "123456789012345678901234", "12345678901234567890"},   // the patient's column holds 20
        {5, "   ", ""},
        {0, "۱۲۳۴۵", "12345"},   // kept in Latin digits whichever digits were typed
        {3, "٩٨٧٦٥", "987"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        db.exec("UPDATE bimaran SET sh_bimeh='' WHERE code_bimar=101");
        setSetting(db, "settinga", "len_sh_bimeh_bimaran", c.keep);
        int asked = 0;
        const auto ask = [&] { ++asked; return c.typed; };
        EXPECT_EQ(Return_Sh_Bimeh_Bimar(db, 101, ask), c.expected);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(stored(101), c.expected);
        const qint64 code = createSheet(db, state, {{"code_bimar", 101}}, [&] { return c.typed; });
        EXPECT_EQ(db.scalar("SELECT sh_bimeh FROM noskhehha WHERE code_noskheh=?", {code}).toString(), c.expected);
    }
    int asked = 0;
    EXPECT_EQ(Return_Sh_Bimeh_Bimar(db, 100, [&] { ++asked; return QString("x"); }), "12345678");
    EXPECT_EQ(Return_Sh_Bimeh_Bimar(db, 999, [&] { ++asked; return QString("x"); }), "");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Return_Sh_Hologram_Bimar(db, 999), "");
    EXPECT_EQ(Return_Name_Sarparast_Bimar(db, 101), "");
}

TEST_P(SheetRulesTest, DuplicatesCountSamePatientPageAndDate) {
    for (const auto& [code, bimar, page, date] : std::vector<std::tuple<int, int, int, const char*>>{
             {1, 100, 3, "1403/05/01"}, {2, 100, 3, "1403/05/01"}, {3, 100, 4, "1403/05/01"},
             {4, 100, 3, "1403/05/02"}, {5, 101, 3, "1403/05/01"}})
        db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, shomare_safeh_noskheh, tarikh_noskheh) VALUES (?,?,?,?)",
                {code, bimar, page, date});
    EXPECT_EQ(Tedad_Noskheh_Tekrari(db, 100, 3, "1403/05/01"), 2);
    EXPECT_EQ(Tedad_Noskheh_Tekrari(db, 100, 5, "1403/05/01"), 0);
    EXPECT_EQ(Tedad_Noskheh_Tekrari(db, 101, 3, "1403/05/01' OR '1'='1"), 0);
}

}  // namespace
