/*
 * Checks the body mass index calculation and the row object behind both examination lists, reading
 * the database directly to see what was stored. The tests take a row through load, add or edit,
 * setValue, heightLeft and then save, cancel or remove. The shared state supplies rights, date and
 * stamp codes, while the scripted prompts answer the questions and record every text shown. Order
 * matters: load fixes the patient a new row belongs to, and heightLeft computes the index that
 * save then stores.
 */
#include "core/db/RowVersion.h"
#include "core/db/Stamp.h"
#include "core/time/Clock.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/examination/BodyMassIndex.h"
#include "patients/examination/ExaminationRows.h"
#include "patients/tests/PatientFixture.h"

#include <QSet>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::examination;
using Result = ExaminationRows::Result;
using Mode = ExaminationRows::Mode;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Heights come in centimetres, so 180 becomes 1.8 and its square 3.24. A height of zero or below
// must give no index at all; a negative one would otherwise pass unnoticed, since its square is
// positive.
TEST(BodyMassIndex, WeightOverSquaredHeightInMetresToTwoDecimals) {
    struct Case { double height, weight; std::optional<double> index; };
    const Case cases[] = {
        {180, 80, 24.69},     // 80 / 3.24 = 24.691...
        {160, 55.5, 21.68},   // 21.679...: rounds up
        {200, 100, 25.00},
        {0, 80, std::nullopt},
        {-170, 70, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " cm " << c.weight << " kg");
        const auto index = Mohasebe_BMI(c.height, c.weight);
        // Stopping the test when only one side has a value keeps both dereferences below valid.
        ASSERT_EQ(index.has_value(), c.index.has_value());
        if (index) {
            EXPECT_DOUBLE_EQ(Format_Float_2(*index), *c.index);
        }
    }
}

class ExaminationRowsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        // The rights are granted to the shared state; the test of refusals clears them in a copy.
        for (const char* r : {"ab_add_examination", "ab_del_examination", "ab_edit_examination"}) state.rights.insert(r, 1);
        // Branch 4, shift 2 and the user code 3 expected later all differ, so stamps written to
        // each other's columns would show up.
        state.Program_code_shobeh = 4;
        state.Program_Code_Shift = 2;
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
    }
    void TearDown() override {
        // Tests pin the clock with setNow. Resetting it here also covers a test that a failed
        // ASSERT ended early, so the pinned time can't leak into the next one.
        Clock::reset();
        PatientTest::TearDown();
    }
    // The name is pasted into the SQL, so pass literal table names only. The count covers the rows
    // of all patients, not just the loaded one.
    int stored(const QString& table) { return db.scalar("SELECT count(*) FROM " + table).toInt(); }
    // Adds and saves a measurement row for the loaded patient.
    void measure(ExaminationRows& rows, double weight, double height, const QString& date = "1402/05/10") {
        // Set before add(), because the new row is expected to carry this date as its tarikh.
        state.Program_Tarikh = date;
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with whatever was stored.
        ASSERT_EQ(rows.add(), Result::Done);
        rows.setValue("vazn", weight);
        rows.setValue("ghad", height);
        // Fills bmi from the two values just set; 80 kg at 180 cm gives 24.69.
        ASSERT_EQ(rows.heightLeft(), Result::Done);
        ASSERT_EQ(rows.save(), Result::Done);
    }
    // Answers yes until a test calls answer(false), and keeps the texts of questions and messages
    // for comparison.
    clinic::patients::clinical::ScriptedPrompts prompts{true};
};
CLINIC_ON_ENGINES(ExaminationRowsTest);

TEST_P(ExaminationRowsTest, EveryDeclaredColumnIsInItsTable) {
    ASSERT_EQ(questions().size(), 19u);
    for (const auto& [table, cols] : {std::pair{QString("Examination"), measurementColumns()},
                                      std::pair{QString("ExaminationDetail"), questionnaireColumns()}}) {
        const QStringList have = db.columns(table);
        for (const QString& c : stampColumns() + QStringList{"id"}) EXPECT_TRUE(have.contains(c)) << c.toStdString();
        QSet<QString> seen;
        for (const Column& c : cols) {
            // Compared in lower case, so BPH is looked up as bph, and two names that differ only
            // in case count as a duplicate.
            const QString name = QString(c.name).toLower();
            EXPECT_TRUE(have.contains(name)) << c.name;
            EXPECT_FALSE(seen.contains(name)) << "one column bound to two boxes: " << c.name;
            seen.insert(name);
        }
    }
}

TEST_P(ExaminationRowsTest, NewRowBelongsToTheWindowsPatientWithItsStamps) {
    const QDateTime at(QDate(2023, 8, 1), QTime(9, 30, 0));
    // A fixed time lets insert_time be compared exactly.
    Clock::setNow(at);
    ExaminationRows m(db, state, RowKind::Measurement);
    m.load(1);
    state.Code_Bimar_Entekhabi = 2;   // another window handed over another patient meanwhile
    measure(m, 80, 180);
    const Row r = db.first("SELECT * FROM Examination");
    // The patient given to load() counts, not the 2 that the state already held when add() ran.
    EXPECT_EQ(r.integer("code_bimar"), 1);
    EXPECT_EQ(r.text("tarikh"), "1402/05/10");
    EXPECT_EQ(r.integer("code_user_insert"), 3);
    EXPECT_EQ(r.integer("code_shift"), 2);
    EXPECT_EQ(r.integer("code_shobeh"), 4);
    EXPECT_EQ(dateTimeOf(r.value("insert_time")), at);
    EXPECT_DOUBLE_EQ(r.value("bmi").toDouble(), 24.69);
    EXPECT_EQ(m.mode(), Mode::Browse);
    EXPECT_DOUBLE_EQ(m.value("bmi").toDouble(), 24.69) << "the stored row is the current one";

    ExaminationRows q(db, state, RowKind::Questionnaire);
    q.load(1);
    ASSERT_EQ(q.add(), Result::Done);
    q.setValue("BPH", 12.5);
    q.setValue("Pulse", 72);
    q.setValue("Elat_Bimari_Post", 1);
    q.setValue("mizan_masraf_gahveh", 1);
    q.setValue("sabeghe_teb_sozani_yes", 1);
    q.setValue("sabeghe_teb_sozani_no", 1);   // yes and no are independent boxes
    q.setValue("masraf_mavad_sorkh_sharh", u("روغن زیتون"));
    ASSERT_EQ(q.save(), Result::Done);
    const Row d = db.first("SELECT * FROM ExaminationDetail");
    EXPECT_EQ(d.integer("code_bimar"), 1);
    EXPECT_DOUBLE_EQ(d.value("BPH").toDouble(), 12.5);
    EXPECT_EQ(d.integer("Pulse"), 72);
    // Flags that were never set must read as 0 beside their ticked neighbours, which exposes a
    // value bound to the wrong column.
    struct Flag { const char* column; int ticked; };
    for (const Flag& f : {Flag{"Elat_Bimari_Post", 1}, Flag{"Elat_Zibaei", 0}, Flag{"mizan_masraf_gahveh", 1},
                          Flag{"mizan_masraf_chay", 0}, Flag{"sabeghe_teb_sozani_yes", 1}, Flag{"sabeghe_teb_sozani_no", 1}})
        EXPECT_EQ(d.integer(f.column), f.ticked) << f.column;
    EXPECT_EQ(d.text("masraf_mavad_sorkh_sharh"), u("روغن زیتون"));
    // Each row asks once on add and once on save. The whole list is compared, so an extra question
    // or a changed blank fails the test.
    EXPECT_EQ(prompts.questions, QStringList({u(" مورد جدید اضافه شود  ؟ "), u(" مورد ذخیره شود ؟ "),
                                              u(" مورد جدید اضافه شود  ؟ "), u(" مورد ذخیره شود ؟ ")}));
}

TEST_P(ExaminationRowsTest, RefusalsChangeNothing) {
    ExaminationRows m(db, state, RowKind::Measurement);
    m.load(1);
    // Gives delete and edit a row to act on, so that the missing right is what stops them. The two
    // questions asked here are cleared next, as the final check expects none.
    measure(m, 70, 170);
    prompts.questions.clear();
    // A copy, so that clearing its rights leaves the original state fit for the two no-patient
    // cases.
    AppState noRights = state;
    noRights.rights.clear();
    struct Case {
        const char* what;
        RowKind kind;
        qint64 patient;
        AppState* who;
        Result (ExaminationRows::*op)();
        Result result;
        QString message;
    };
    // Patient 0 means none is chosen. The two messages for it differ only in their trailing
    // blanks: two for the measurement, one for the questionnaire.
    const Case cases[] = {
        {"measurement, no patient", RowKind::Measurement, 0, &state, &ExaminationRows::add, Result::NoPatient,
         u(" لطفا بیمار انتخاب شود  ")},
        {"questionnaire, no patient", RowKind::Questionnaire, 0, &state, &ExaminationRows::add, Result::NoPatient,
         u(" لطفا بیمار انتخاب شود ")},
        {"add without right", RowKind::Measurement, 1, &noRights, &ExaminationRows::add, Result::NoRight, " no permission "},
        {"delete without right", RowKind::Measurement, 1, &noRights, &ExaminationRows::remove, Result::NoRight,
         " no permission "},
        {"edit without right", RowKind::Measurement, 1, &noRights, &ExaminationRows::edit, Result::NoRight,
         " no permission "},
        {"questionnaire add without right", RowKind::Questionnaire, 1, &noRights, &ExaminationRows::add, Result::NoRight,
         " no permission "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        ExaminationRows rows(db, *c.who, c.kind);
        rows.load(c.patient);
        EXPECT_EQ((rows.*c.op)(), c.result);
        EXPECT_EQ(prompts.messages, QStringList{c.message});
        EXPECT_EQ(rows.mode(), Mode::Browse);
    }
    EXPECT_TRUE(prompts.questions.isEmpty()) << "a refusal asks nothing";
    EXPECT_EQ(stored("Examination"), 1);
    EXPECT_EQ(stored("ExaminationDetail"), 0);
}

TEST_P(ExaminationRowsTest, NoAnswersChangeNothing) {
    ExaminationRows m(db, state, RowKind::Measurement);
    m.load(1);
    measure(m, 70, 170);
    // Switched only after measure(), which needs a yes to both of its questions.
    prompts.answer(false);
    EXPECT_EQ(m.add(), Result::Declined);
    EXPECT_EQ(m.remove(), Result::Declined);
    EXPECT_EQ(m.edit(), Result::Declined);
    EXPECT_EQ(m.mode(), Mode::Browse);
    EXPECT_EQ(m.save(), Result::Nothing) << "nothing to save while browsing";
    EXPECT_EQ(stored("Examination"), 1);
}

TEST_P(ExaminationRowsTest, EditDeleteCancelAndOrder) {
    ExaminationRows m(db, state, RowKind::Measurement);
    m.load(1);
    // Entered out of date order: 70 on the 11th, then 71 and 72 on the 10th. The 10th sorts first
    // and, within it, the later entry leads, giving 72, 71, 70.
    measure(m, 70, 170, "1402/05/11");
    measure(m, 71, 170, "1402/05/10");
    measure(m, 72, 170, "1402/05/10");
    // This second patient's row must stay out of the list of m and survive its delete. It brings
    // the table to four rows.
    ExaminationRows other(db, state, RowKind::Measurement);
    other.load(2);
    measure(other, 50, 150);

    m.load(1);
    auto weights = [&] {
        QList<int> w;
        for (const Row& r : m.rows()) w << r.value("vazn").toInt();
        return w;
    };
    EXPECT_EQ(weights(), QList<int>({72, 71, 70})) << "by date, newest first within a date";

    // Cancel drops a new row and an edit alike.
    ASSERT_EQ(m.add(), Result::Done);
    m.setValue("vazn", 99);
    m.cancel();
    // Index 1 is the row weighing 71, which has to come back once the 98 is cancelled.
    m.setCurrent(1);
    ASSERT_EQ(m.edit(), Result::Done);
    m.setValue("vazn", 98);
    m.cancel();
    EXPECT_EQ(weights(), QList<int>({72, 71, 70}));
    EXPECT_EQ(stored("Examination"), 4);

    const QDateTime at(QDate(2023, 9, 2), QTime(11, 0, 0));
    Clock::setNow(at);
    // A user other than the inserting 3, so that the edit stamp and the untouched insert stamp can
    // be told apart.
    state.Program_Code_User = 8;
    m.setCurrent(1);
    ASSERT_EQ(m.edit(), Result::Done);
    m.setValue("vazn", 65);
    m.setValue("ghad", 0);
    // Zero and empty heights are both refused and leave the index of the stored row, 71 / 2.89 =
    // 24.57.
    EXPECT_EQ(m.heightLeft(), Result::Refused);
    EXPECT_EQ(prompts.messages.last(), noHeightMessage());
    EXPECT_DOUBLE_EQ(m.value("bmi").toDouble(), Format_Float_2(71 / 2.89)) << "the index keeps its value";
    m.setValue("ghad", QVariant());
    EXPECT_EQ(m.heightLeft(), Result::Refused);
    m.setValue("ghad", 170);
    // The index follows the new weight: 65 / 2.89 = 22.491, stored as 22.49.
    ASSERT_EQ(m.heightLeft(), Result::Done);
    ASSERT_EQ(m.save(), Result::Done);
    const Row edited = db.first("SELECT * FROM Examination WHERE vazn = 65");
    ASSERT_FALSE(edited.isEmpty());
    EXPECT_EQ(edited.integer("code_user_edit"), 8);
    EXPECT_EQ(dateTimeOf(edited.value("edit_time")), at);
    EXPECT_EQ(edited.integer("code_user_insert"), 3);
    EXPECT_DOUBLE_EQ(edited.value("bmi").toDouble(), 22.49);
    EXPECT_EQ(m.value("vazn").toInt(), 65) << "the edited row stays current";

    // Browsing: leaving the height box computes nothing.
    m.setCurrent(0);
    EXPECT_EQ(m.heightLeft(), Result::Nothing);

    // Index 0 is the row weighing 72, so 65 and 70 remain.
    ASSERT_EQ(m.remove(), Result::Done);
    EXPECT_EQ(weights(), QList<int>({65, 70}));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Examination WHERE code_bimar = 2").toInt(), 1);
}

TEST_P(ExaminationRowsTest, RowChangedElsewhereIsNotOverwritten) {
    ExaminationRows m(db, state, RowKind::Measurement);
    m.load(1);
    measure(m, 70, 170);
    ASSERT_EQ(m.edit(), Result::Done);
    m.setValue("vazn", 75);
    // Another workstation saves the row meanwhile.
    db.exec("UPDATE Examination SET vazn = 90, row_version = row_version + 1");
    // The row_version m holds is now one behind the table, so save() refuses and reloads. The
    // typed 75 is dropped for the stored 90, and with the fresh version the delete goes through.
    EXPECT_EQ(m.save(), Result::Refused);
    EXPECT_EQ(prompts.messages.last(), rowversion::staleMessage());
    EXPECT_EQ(m.value("vazn").toInt(), 90) << "reloaded";
    EXPECT_EQ(m.remove(), Result::Done) << "the reloaded row can be deleted";
    EXPECT_EQ(stored("Examination"), 0);
}

}  // namespace
