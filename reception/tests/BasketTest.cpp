#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/Basket.h"
#include "reception/admission/TariffFill.h"
#include "reception/shortcuts/WalkInPatient.h"
#include "reception/visit/VisitStore.h"
#include "core/time/Clock.h"
#include "reception/balance/RunningBalance.h"

#include <QRegularExpression>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class BasketTest : public test::AdmissionTest {
protected:
    void pick(qint64 darman, int tedad = 1, qint64 user = 3, const char* computer = "desk-1") {
        const Row s = db.first("SELECT code_bimeh, code_bakhsh FROM darmanha WHERE code_darman=?", {darman});
        db.exec("INSERT INTO darmanha_select (code_user_insert, computer_name, insert_time, code_bimeh, code_bakhsh,"
                " code_darman, tedad, sharh_darman) VALUES (?,?,?,?,?,?,?,?)",
                {user, computer, Clock::now().addSecs(++seq), s.integer("code_bimeh"), s.integer("code_bakhsh"), darman,
                 tedad, QStringLiteral("row %1").arg(seq)});
    }
    PickerHandBack picked() {
        PickerHandBack p;
        p.codePezeshk = 5;
        p.codeTakhasos = 2;
        p.codeDastyar = 4;
        return p;
    }
    int seq = 0;
};
CLINIC_ON_ENGINES(BasketTest);

TEST_P(BasketTest, ThreeServicesBecomeThreeLinesAndTheBasketEmpties) {
    pick(7);
    pick(8, 2);
    pick(7);
    pick(8, 1, 3, "desk-2");   // the same user at another workstation
    pick(8, 1, 4);             // another user here
    state.Code_Bimar_Entekhabi = 100;
    DeskContext ctx = desk();
    const BasketOutcome b = writeBasket(ctx, picked());
    ASSERT_TRUE(b.written) << b.message.toStdString();
    EXPECT_EQ(b.codes, (std::vector<qint64>{1, 2, 3}));
    const Rows lines = db.rows("SELECT * FROM morajeat ORDER BY code_morajeh");
    ASSERT_EQ(lines.size(), 3u);
    for (const Row& r : lines) {
        EXPECT_EQ(r.integer("code_bimar"), 100);
        EXPECT_EQ(r.integer("code_pezeshk"), 5);
        EXPECT_EQ(r.integer("code_dastyar"), 4);
        EXPECT_EQ(r.text("tarikh"), "1403/05/10");
    }
    EXPECT_EQ(Money::fromVariant(lines[1]["r_azad"]), Money::whole(100000));   // count 2 of 50000
    EXPECT_EQ(lines[1].text("sharh_darman"), "row 2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select WHERE code_user_insert=3 AND computer_name='desk-1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 2);   // others' baskets stay
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT s_r_bed FROM bimaran WHERE code_bimar=100")),
              Money::whole(12345 * 2 + 100000));
}

TEST_P(BasketTest, ABasketIsWrittenWholeOrNotAtAll) {
    pick(7);
    pick(8);
    pick(777);   // a service the catalogue does not have
    state.Code_Bimar_Entekhabi = 100;
    DeskContext ctx = desk();
    BasketOutcome b = writeBasket(ctx, picked());
    EXPECT_FALSE(b.written);
    EXPECT_EQ(b.failedRow, 2);
    EXPECT_EQ(b.message, missingServiceMessage());
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 3);

    // The same checks as a typed line: an inactive patient stops the whole basket.
    db.exec("DELETE FROM darmanha_select WHERE code_darman=777");
    set("settingb", "check_Active_Bimar_for_Paziresh", 1);
    state.Code_Bimar_Entekhabi = 101;
    DeskContext strict = desk();
    b = writeBasket(strict, picked());
    EXPECT_FALSE(b.written);
    EXPECT_EQ(b.message, msg::InactivePatientSave);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 2);
}

TEST_P(BasketTest, UnpaidWhenTheSettingSaysSo) {
    set("settinga", "adam_pardakhti_dar_entekhab_chantaei", 1);
    pick(7);
    pick(8);
    state.Code_Bimar_Entekhabi = 100;
    DeskContext ctx = desk();
    ASSERT_TRUE(writeBasket(ctx, picked()).written);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE r_bes<>0 OR code_pay<>0"), 0);
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bedehi FROM bimaran WHERE code_bimar=100")), Money::whole(62345));
}

// Picking a basket while a line is being edited keeps the line's changes: the line is
// written with the basket, or, refused, stays as typed with the basket untouched.
TEST_P(BasketTest, TheLineBeingEditedIsWrittenWithTheBasket) {
    state.Code_Bimar_Entekhabi = 100;
    DeskContext ctx = desk();
    visit::VisitLine l = line(ctx);
    ASSERT_TRUE(saveLine(ctx, l, true).saved());
    beginEdit(ctx, l);
    l.set("sharh_darman", "changed while editing");
    pick(8);
    BasketFrom from;
    from.editing = &l;

    visit::VisitLine refused = l;
    refused.set("code_pezeshk", 0);
    BasketFrom refusedFrom;
    refusedFrom.editing = &refused;
    BasketOutcome b = writeBasket(ctx, picked(), refusedFrom);
    EXPECT_FALSE(b.written);
    EXPECT_EQ(b.failedRow, -1);
    EXPECT_EQ(b.message, msg::ZeroDoctor);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 1);

    b = writeBasket(ctx, picked(), from);
    ASSERT_TRUE(b.written) << b.message.toStdString();
    EXPECT_TRUE(b.editedWritten);
    EXPECT_EQ(visit::load(db, l.code())->text("sharh_darman"), "changed while editing");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit WHERE code_amaliat=2"), 1);
}

// A walk-in's basket: every line carries his name and the one patient row written for him;
// a basket row's count is the one typed there.
TEST_P(BasketTest, AWalkInsLinesCarryHisNameAndOnePatientRow) {
    set("settinga", "bimar_sarpaei_with_code_bimar", 1);
    pick(7, 3);
    pick(8, 0);
    state.Code_Bimar_Entekhabi = 0;
    DeskContext ctx = desk();
    BasketFrom from;
    from.walkInName = QStringLiteral("Walk In Visitor");
    from.walkInPatient = [&](Database& tx) { return reception::shortcuts::addWalkInPatient(tx, from.walkInName); };
    const BasketOutcome b = writeBasket(ctx, picked(), from);
    ASSERT_TRUE(b.written) << b.message.toStdString();
    const Rows lines = db.rows("SELECT code_bimar, bimar_sarpaei, tedad_darman FROM morajeat ORDER BY code_morajeh");
    ASSERT_EQ(lines.size(), 2u);
    const qint64 patient = lines[0].integer("code_bimar");
    EXPECT_LT(patient, 0);
    for (const Row& r : lines) {
        EXPECT_EQ(r.integer("code_bimar"), patient);
        EXPECT_EQ(r.text("bimar_sarpaei"), "Walk In Visitor");
    }
    EXPECT_EQ(lines[0].integer("tedad_darman"), 3);
    EXPECT_EQ(lines[1].integer("tedad_darman"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bimaran WHERE famil='Walk In Visitor'"), 1);
}

// The lines of a basket read the patient, each service, the doctor and the insurer once and
// take each lock once; the patient's balance copies and running balances are written once
// after the last line, to the figures a line-by-line save leaves: every line its running
// balance in date order, the last line written the patient's whole balance.
TEST_P(BasketTest, ABasketReadsItsRowsAndWritesTheBalanceOnce) {
    set("setting", "update_list_bimaran_after_insert_morajeat", 1);
    // An older credit, and a line dated after the basket's day.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES (1, 100, '1403/05/01', 0, 70000)");
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, r_bed, r_bes) VALUES (2, 100, '1403/05/20', 9000, 0)");
    for (qint64 darman : {7, 8, 7, 8, 7}) pick(darman);
    state.Code_Bimar_Entekhabi = 100;
    DeskContext ctx = desk();
    QStringList sent;
    db.setTraceHook([&](const QString& sql) { sent << sql; });
    const BasketOutcome b = writeBasket(ctx, picked());
    db.setTraceHook({});
    ASSERT_TRUE(b.written) << b.message.toStdString();
    ASSERT_EQ(b.codes.size(), 5u);

    const Rows lines = db.rows("SELECT code_morajeh, r_bed, r_bes, r_mandeh, tash FROM morajeat WHERE code_bimar=100"
                               " ORDER BY tarikh, code_morajeh");
    Money running, bed, bes;
    for (const Row& r : lines) {
        running += Money::fromVariant(r["r_bed"]) - Money::fromVariant(r["r_bes"]);
        bed += Money::fromVariant(r["r_bed"]);
        bes += Money::fromVariant(r["r_bes"]);
    }
    Money at;
    for (const Row& r : lines) {
        at += Money::fromVariant(r["r_bed"]) - Money::fromVariant(r["r_bes"]);
        const Money expected = r.integer("code_morajeh") == b.codes.back() ? running : at;
        EXPECT_EQ(Money::fromVariant(r["r_mandeh"]), expected.abs()) << r.integer("code_morajeh");
        EXPECT_EQ(r.text("tash"), reception::balance::tashFor(expected)) << r.integer("code_morajeh");
    }
    const Row p = db.first("SELECT bedehi, s_r_bed, s_r_bes, Last_Tarikh FROM bimaran WHERE code_bimar=100");
    EXPECT_EQ(Money::fromVariant(p["bedehi"]), running);
    EXPECT_EQ(Money::fromVariant(p["s_r_bed"]), bed);
    EXPECT_EQ(Money::fromVariant(p["s_r_bes"]), bes);
    EXPECT_EQ(p.text("last_tarikh"), "1403/05/20");

    // What the lines share is asked once (each of the two services once); each line still
    // numbers and inserts itself.
    const struct {
        const char* starts;
        int times;
    } once[] = {
        {"SELECT * FROM bimaran WHERE code_bimar=?", 1},
        {"SELECT * FROM darmanha WHERE code_darman=?", 2},
        {"SELECT darsad FROM pezeshkan", 1},
        {"SELECT check_saghf_on_paziresh FROM bimeha", 1},
        {"SELECT code_pezeshk FROM pezeshkan WHERE active", 1},
        {"UPDATE bimaran SET bedehi", 1},
        {"UPDATE morajeat SET r_mandeh=ABS", 1},
        {"SELECT SUM(r_bed) - SUM(r_bes) AS mandeh_bimar", 1},
        {"SELECT row_version FROM bimaran WHERE code_bimar=?", 1},
        {"SELECT 1 FROM pezeshkan WHERE code_pezeshk=?", 1},
        {"SELECT 1 FROM darmanha WHERE code_darman=?", 2},
        {"INSERT INTO morajeat", 5},
    };
    for (const auto& o : once)
        EXPECT_EQ(sent.filter(QRegularExpression("^" + QRegularExpression::escape(o.starts))).size(), o.times) << o.starts;
}

}  // namespace
