// The rules of ceiling periods and their payments: real dates in order, no overlap for one
// patient and insurer, the rights of every change, and a period deleted with its payments.
#include "core/db/RowVersion.h"
#include "insurance/ceilings/CeilingPeriods.h"
#include "insurance/ceilings/CeilingTexts.h"
#include "insurance/tests/CeilingFixture.h"

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::ceilings;

namespace {

class CeilingPeriodsTest : public test::CeilingFixture {
protected:
    // Only builds the values and stores nothing, unlike the fixture's period(), which inserts a
    // row directly and skips the rules under test.
    PeriodValues values(qint64 patient, qint64 insurer, const char* from, const char* to, qint64 ceiling = 1000) {
        PeriodValues v;
        v.code_bimar = patient;
        v.code_bimeh = insurer;
        v.tarikh_shoro = from;
        v.tarikh_payan = to;
        v.saghf_bimeh = Money::whole(ceiling);
        return v;
    }
    int count(const char* table) { return db.scalar(QString("SELECT count(*) FROM ") + table).toInt(); }
    // Read at the moment of the change, so an edit or delete given this version is not refused as
    // stale.
    qint64 periodVersion(qint64 p) {
        return db.scalar("SELECT row_version FROM bimeh_bimar WHERE code_bb=?", {p}).toLongLong();
    }
    qint64 paymentVersion(qint64 id) {
        return db.scalar("SELECT row_version FROM bimeh_bimar_pardakhti WHERE id=?", {id}).toLongLong();
    }
    // Takes the period's version and its payments as they stand now, like a user deleting what he
    // has just been shown. Any refusal then has a cause other than staleness.
    Change deleteAsShown(qint64 p) { return deletePeriod(db, state, p, periodVersion(p), shownPayments(db, p)); }
};
CLINIC_ON_ENGINES(CeilingPeriodsTest);

// Runs the cases in order against one table, so a period saved by one case is still there for the
// next. Both end days belong to a period: ending on 1405/04/01 collides with the existing one,
// ending on 1405/03/31 does not. The first six months have 31 days and the seventh has 30, hence
// the refusal of 1405/07/31.
TEST_P(CeilingPeriodsTest, DatesAndOverlapsAreRefused) {
    const qint64 existing = period(11, 5, "1405/04/01", "1405/06/31", 1000, false);
    struct Case {
        const char* name;
        PeriodValues v;
        QString refusal;   // empty: saved
    } cases[] = {
        {"no insurer", values(11, 0, "1405/01/01", "1405/01/31"), msg::NoInsurerOrPatient},
        {"no patient", values(0, 5, "1405/01/01", "1405/01/31"), msg::NoInsurerOrPatient},
        {"a temporary patient", values(-2, 5, "1405/01/01", "1405/01/31"), {}},
        {"month 13", values(11, 5, "1405/13/01", "1405/13/02"), msg::BadDates},
        {"day 31 of the seventh month", values(11, 5, "1405/01/01", "1405/07/31"), msg::BadDates},
        {"short text", values(11, 5, "1405/1/01", "1405/01/31"), msg::BadDates},
        {"empty end", values(11, 5, "1405/01/01", ""), msg::BadDates},
        {"start after end", values(11, 5, "1405/03/02", "1405/03/01"), msg::StartAfterEnd},
        {"negative ceiling", values(11, 5, "1405/01/01", "1405/01/31", -1), msg::NegativeCeiling},
        {"ends on the first day of the other", values(11, 5, "1405/03/01", "1405/04/01"), msg::Overlap},
        {"inside the other", values(11, 5, "1405/05/01", "1405/05/02"), msg::Overlap},
        {"around the other", values(11, 5, "1405/01/01", "1405/12/29"), msg::Overlap},
        {"the day before it", values(11, 5, "1405/03/01", "1405/03/31"), {}},
        {"another insurer, same days", values(11, 6, "1405/04/01", "1405/06/31"), {}},
        {"another patient, same days", values(12, 5, "1405/04/01", "1405/06/31"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = count("bimeh_bimar");
        const Change ch = addPeriod(db, state, c.v);
        EXPECT_EQ(ch.refusal, c.refusal);
        // Counting the rows shows that a refused period was not stored in spite of the refusal,
        // and that an accepted one was stored once.
        EXPECT_EQ(count("bimeh_bimar"), before + (c.refusal.isEmpty() ? 1 : 0));
    }
    // An edit may keep its own days, and may not move onto its neighbour's.
    EXPECT_TRUE(editPeriod(db, state, existing, periodVersion(existing), values(11, 5, "1405/04/01", "1405/06/30", 2000)).ok());
    // The edit kept the first day and was compared with other periods, not with its own stored
    // days; the new ceiling shows that it was written.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT saghf_bimeh FROM bimeh_bimar WHERE code_bb=?", {existing})),
              Money::whole(2000));
    // 1405/03/31 is the last day of the period saved by the case "the day before it", so moving
    // the start back by one day makes the two share a day.
    EXPECT_EQ(editPeriod(db, state, existing, periodVersion(existing), values(11, 5, "1405/03/31", "1405/06/30")).refusal, msg::Overlap);
    // The second month has 31 days, so day 30 is real, and a payment may be dated outside its
    // period, which starts on 1405/04/01. The twelfth month of 1405 has 29 days, so the next
    // payment is refused.
    EXPECT_EQ(addPayment(db, state, existing, "1405/02/30", Money::whole(5)).refusal, QString());
    EXPECT_EQ(addPayment(db, state, existing, "1405/12/30", Money::whole(5)).refusal, msg::BadPaymentDate);
}

// Takes away one right at a time while the fixture's other rights stay granted. The changes are
// valid in themselves, for example a new period starting the day after the existing one ends, so
// the missing right is what refuses them. As nothing is carried out, the same period and payment
// serve every case.
TEST_P(CeilingPeriodsTest, EveryChangeNeedsItsRight) {
    const qint64 p = period(11, 5, "1405/01/01", "1405/06/31", 1000, false);
    payment(p, "1405/02/01", 100);
    // No condition is needed, as the payment just added is the only one.
    const qint64 paid = db.scalar("SELECT id FROM bimeh_bimar_pardakhti").toLongLong();
    struct Case {
        const char* right;
        std::function<Change()> change;
    } cases[] = {
        {"ab_insert_noskheh", [&] { return addPeriod(db, state, values(11, 5, "1405/07/01", "1405/07/30")); }},
        {"ab_insert_noskheh", [&] { return addPayment(db, state, p, "1405/03/01", Money::whole(1)); }},
        {"ab_edit_noskheh", [&] { return editPeriod(db, state, p, periodVersion(p), values(11, 5, "1405/01/01", "1405/05/31")); }},
        {"ab_edit_noskheh", [&] { return editPayment(db, state, paid, paymentVersion(paid), "1405/03/01", Money::whole(1)); }},
        {"ab_del_noskheh", [&] { return deleteAsShown(p); }},
        {"ab_del_noskheh", [&] { return deletePayment(db, state, paid, paymentVersion(paid)); }},
    };
    // Puts the stored periods and payments into text in a fixed order, so that two states can be
    // compared as lists. The ceiling is not part of it.
    const auto snapshot = [&] {
        QStringList s;
        for (const Row& r : db.rows("SELECT code_bb, tarikh_payan FROM bimeh_bimar ORDER BY code_bb"))
            s << r.text("code_bb") + r.text("tarikh_payan");
        for (const Row& r : db.rows("SELECT id, pardakhti_bimeh, pardakhti_tarikh FROM bimeh_bimar_pardakhti ORDER BY id"))
            s << r.text("id") + Money::fromVariant(r.value("pardakhti_bimeh")).toPlainText() + r.text("pardakhti_tarikh");
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        const QStringList before = snapshot();
        state.rights.insert(c.right, 0);
        // The change is a function and runs only now, after the right has been withdrawn; the
        // versions it needs are read at this point too.
        EXPECT_EQ(c.change().refusal, msg::NoRight);
        EXPECT_EQ(snapshot(), before);
        // Given back so that the next case lacks nothing but its own right.
        state.rights.insert(c.right, 1);
    }
}

// Two patients with like periods show that the delete goes by the period's code and leaves the
// other period's payment alone.
TEST_P(CeilingPeriodsTest, DeletingAPeriodTakesItsPaymentsOnly) {
    const qint64 gone = period(11, 5, "1405/01/01", "1405/06/31", 1000, false);
    const qint64 kept = period(12, 5, "1405/01/01", "1405/06/31", 1000, false);
    payment(gone, "1405/02/01", 100);
    payment(gone, "1405/03/01", 200);
    payment(kept, "1405/02/01", 300);
    ASSERT_TRUE(deleteAsShown(gone).ok());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeh_bimar WHERE code_bb=?", {gone}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeh_bimar_pardakhti WHERE code_bb=?", {gone}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeh_bimar_pardakhti WHERE code_bb=?", {kept}).toInt(), 1);

    // Inside an outer transaction that is rolled back, neither the period nor its payments go.
    payment(kept, "1405/03/01", 400);
    {
        // Goes out of scope without a commit, which rolls it back. The delete inside reports
        // success but must not commit on its own, or the counts below would be 0 and 0 instead of
        // 1 and 2.
        Transaction outer(db);
        ASSERT_TRUE(deleteAsShown(kept).ok());
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeh_bimar WHERE code_bb=?", {kept}).toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM bimeh_bimar_pardakhti WHERE code_bb=?", {kept}).toInt(), 2);
}

// Two workstations on one period and its payments: a change over the other's later change is
// refused as stale and the other's change stays; a period is not deleted with a payment the
// other workstation added, changed or deleted since it was shown.
TEST_P(CeilingPeriodsTest, ChangeOverAnotherWorkstationsChangeIsRefused) {
    // A second connection to the same database plays the other workstation; each case makes its
    // first change there and its own on db.
    auto second = openSecond();
    struct Case {
        const char* name;
        std::function<Change(Database&, qint64 period, qint64 paid)> other, mine;
    };
    // Keeps the patient, insurer and days of the seeded period, so the version is the only ground
    // for refusing the edit.
    const auto editPeriodOn = [this](Database& d, qint64 p, qint64 version, qint64 ceiling) {
        return editPeriod(d, state, p, version, values(11, 5, "1405/01/01", "1405/06/31", ceiling));
    };
    const std::vector<Case> cases = {
        {"period edit over an edit", [&](Database& d, qint64 p, qint64) { return editPeriodOn(d, p, 0, 2000); },
         [&](Database& d, qint64 p, qint64) { return editPeriodOn(d, p, 0, 3000); }},
        {"period delete over an edit", [&](Database& d, qint64 p, qint64) { return editPeriodOn(d, p, 0, 2000); },
         [&](Database& d, qint64 p, qint64 paid) {
             // The list holds the payments as this workstation saw them, each with its id and
             // version. The delete is refused when that list no longer matches what is stored, for
             // example after a payment was added that it lacks.
             return deletePeriod(d, state, p, 0, {{paid, 0}});
         }},
        {"period delete over a payment added",
         [&](Database& d, qint64 p, qint64) { return addPayment(d, state, p, "1405/04/01", Money::whole(7)); },
         [&](Database& d, qint64 p, qint64 paid) { return deletePeriod(d, state, p, 0, {{paid, 0}}); }},
        {"period delete over a payment edited",
         [&](Database& d, qint64, qint64 paid) { return editPayment(d, state, paid, 0, "1405/04/01", Money::whole(7)); },
         [&](Database& d, qint64 p, qint64 paid) { return deletePeriod(d, state, p, 0, {{paid, 0}}); }},
        {"payment edit over an edit",
         [&](Database& d, qint64, qint64 paid) { return editPayment(d, state, paid, 0, "1405/04/01", Money::whole(7)); },
         [&](Database& d, qint64, qint64 paid) { return editPayment(d, state, paid, 0, "1405/05/01", Money::whole(9)); }},
        {"payment delete over an edit",
         [&](Database& d, qint64, qint64 paid) { return editPayment(d, state, paid, 0, "1405/04/01", Money::whole(7)); },
         [&](Database& d, qint64, qint64 paid) { return deletePayment(d, state, paid, 0); }},
        {"payment edit over a delete", [&](Database& d, qint64, qint64 paid) { return deletePayment(d, state, paid, 0); },
         [&](Database& d, qint64, qint64 paid) { return editPayment(d, state, paid, 0, "1405/05/01", Money::whole(9)); }},
        {"payment delete over a delete", [&](Database& d, qint64, qint64 paid) { return deletePayment(d, state, paid, 0); },
         [&](Database& d, qint64, qint64 paid) { return deletePayment(d, state, paid, 0); }},
    };
    // Includes the ceiling, which is what the period edits here change. It reads through db, so it
    // sees what the second connection has stored.
    const auto snapshot = [&] {
        QStringList s;
        for (const Row& r : db.rows("SELECT code_bb, saghf_bimeh FROM bimeh_bimar ORDER BY code_bb"))
            s << r.text("code_bb") + "=" + Money::fromVariant(r.value("saghf_bimeh")).toPlainText();
        for (const Row& r : db.rows("SELECT id, pardakhti_bimeh, pardakhti_tarikh FROM bimeh_bimar_pardakhti ORDER BY id"))
            s << r.text("id") + Money::fromVariant(r.value("pardakhti_bimeh")).toPlainText() + r.text("pardakhti_tarikh");
        return s;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one period with one payment. Payments go first because they refer
        // to their period by code_bb.
        db.exec("DELETE FROM bimeh_bimar_pardakhti");
        db.exec("DELETE FROM bimeh_bimar");
        // Both workstations read the period and its payment at version 0.
        const qint64 p = period(11, 5, "1405/01/01", "1405/06/31", 1000, false);
        payment(p, "1405/02/01", 100);
        const qint64 paid = db.scalar("SELECT id FROM bimeh_bimar_pardakhti").toLongLong();
        // The cases pass 0 as the version they have read, so seeded rows with another version
        // would make the refusals below meaningless.
        ASSERT_EQ(periodVersion(p), 0);
        ASSERT_EQ(paymentVersion(paid), 0);
        // The other change must really go through, otherwise there would be nothing for the second
        // one to be stale against.
        ASSERT_TRUE(c.other(*second, p, paid).ok());
        const QStringList theirs = snapshot();
        // In the first case the other workstation sets the ceiling to 2000 and the edit to 3000
        // still carries version 0, so it is refused and 2000 stays. A payment that has been
        // deleted meanwhile gives the same message as one that was edited.
        EXPECT_EQ(c.mine(db, p, paid).refusal, rowversion::staleMessage());
        EXPECT_EQ(snapshot(), theirs);
    }
}

// Patient 15 has a period of his own, and patient 11 has none, so he gets those of his head,
// patient 10. Patient 14 names a head who does not exist and gets an empty list, with found set to
// false.
TEST_P(CeilingPeriodsTest, WindowListsOwnElseTheHeadsElseTheNewestTen) {
    familyYear();
    bool found = false;
    EXPECT_EQ(periodsFor(db, 15, &found).size(), 1u);
    EXPECT_TRUE(found);
    // Both of the head's periods are listed, the family one for insurer 5 and the one for insurer
    // 6 that covers the head alone.
    const Rows dependant = periodsFor(db, 11, &found);   // none of his own: the head's two
    ASSERT_EQ(dependant.size(), 2u);
    EXPECT_EQ(dependant[0].integer("code_bimar"), 10);
    EXPECT_EQ(dependant[0].text("name_bimar").trimmed(), "N10 F10");
    EXPECT_EQ(dependant[0].text("name_bimeh"), "Insurer A");
    EXPECT_TRUE(periodsFor(db, 14, &found).empty());
    EXPECT_FALSE(found);
    // Together with the five periods from familyYear this makes thirteen, more than the ten that
    // are listed.
    for (int i = 0; i < 8; ++i) period(20 + i, 5, "1406/01/01", "1406/01/31", 10, false);
    const Rows newest = periodsFor(db, 0);
    ASSERT_EQ(newest.size(), 10u);
    // The eight new periods have the same days, so the one added last, for patient 20 + 7 = 27,
    // has to come first.
    EXPECT_EQ(newest[0].integer("code_bimar"), 27);
}

}  // namespace
