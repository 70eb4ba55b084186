/*
 * Tests the doctor's checkup desk against a real database: the day's waiting and seen lists, one
 * patient's visit rows, the check before editing, and the save. The tests admit patients through
 * the fixture, read lists or rows back, and in the save tests pass the rows they read to saveDesk,
 * which needs their row versions to notice a change made elsewhere. The fixture's admit defaults
 * to doctor 7 and service kind 21, the kind the desk shows.
 */
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "patients/checkup/CheckupDesk.h"
#include "patients/tests/CheckupDeskFixture.h"

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::checkup;

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as who is in it.
std::vector<qint64> codes(const std::vector<DayPatient>& l) {
    std::vector<qint64> out;
    for (const DayPatient& p : l) out.push_back(p.code_bimar);
    return out;
}

// A suite name of its own, so the engine instantiation below applies to the tests of this file.
class CheckupDeskDomainTest : public test::CheckupDeskTest {};
CLINIC_ON_ENGINES(CheckupDeskDomainTest);

TEST_P(CheckupDeskDomainTest, DayListsMembershipOrderAndDoctor) {
    admit(1, Today, "08:00");                     // waiting ...
    admit(1, Today, "09:00", true);               // ... and seen: in both lists
    admit(2, Today, "08:30", false, 8);           // another doctor's patient
    admit(3, Today, "10:00", false, 7, 22);       // outpatient services never reach the desk
    admit(3, "1402/05/09", "11:00", true);        // yesterday's visit
    admit(2, "1402/05/01", "12:00");              // an older visit inserted later moves 2 up

    struct Case {
        qint64 doctor;
        std::vector<qint64> waiting, seen;
        int all;
    };
    // Doctor 0 stands for every doctor. The last number counts patients, not list entries: for
    // doctor 0, patient 1 is in both lists but counts once, which makes 2 with patient 2.
    for (const Case& c : {Case{0, {1, 2}, {1}, 2}, Case{7, {1}, {1}, 1}, Case{8, {2}, {}, 1}, Case{9, {}, {}, 0}}) {
        SCOPED_TRACE(c.doctor);
        // The spaces around the date are deliberate input: the desk must accept and trim them.
        const auto l = dayLists(db, " 1402/05/10 ", c.doctor);
        ASSERT_TRUE(l);
        EXPECT_EQ(codes(l->waiting), c.waiting);
        EXPECT_EQ(codes(l->seen), c.seen);
        EXPECT_EQ(l->all, c.all);
    }
    EXPECT_EQ(dayLists(db, Today, 0)->waiting.front().name, "Ali Karimi");
    // A date must have the padded ten-character form; a missing zero, an empty text or an extra
    // digit gives no result at all, which differs from a day with empty lists.
    for (const char* bad : {"1402/5/10", "", "1402/05/100"}) EXPECT_FALSE(dayLists(db, bad, 0)) << bad;
}

TEST_P(CheckupDeskDomainTest, SeenListPutsTheLatestAdmissionFirst) {
    admit(1, Today, "08:00", true);
    admit(2, Today, "09:00", true);
    admit(3, Today, "07:00", true);
    // Admission times 09:00, 08:00 and 07:00 give 2, 1, 3, which is neither code order nor the
    // order of insertion.
    EXPECT_EQ(codes(dayLists(db, Today, 0)->seen), (std::vector<qint64>{2, 1, 3}));
    EXPECT_EQ(codes(dayLists(db, Today, 0)->waiting), std::vector<qint64>{});
}

TEST_P(CheckupDeskDomainTest, PatientRowsAreOfEveryDoctorAndDateButOnlyVisits) {
    const qint64 today = admit(1, Today, "08:00", false, 9);
    const qint64 older = admit(1, "1402/01/01", "09:00", true, 7);
    admit(1, Today, "10:00", false, 7, 22);
    const auto rows = visitRows(db, 1);
    ASSERT_EQ(rows.size(), 2u);
    // The older date comes first although that visit was inserted second and has the higher code,
    // so rows are sorted by visit date. The third visit is of kind 22 and is left out.
    EXPECT_EQ(rows[0].code_morajeh, older);
    EXPECT_EQ(rows[1].code_morajeh, today);
    EXPECT_TRUE(rows[0].seen);
    EXPECT_TRUE(visitRows(db, 0).empty());
}

// The rows' services are named by reception's catalogue (standing in here), asked once for
// every row of the patient.
TEST_P(CheckupDeskDomainTest, PatientRowsNameTheirServicesFromOneQuestion) {
    for (const qint64 service : {40, 41, 40}) {
        const qint64 code = admit(1, Today, "08:00");
        // admit() doesn't fill code_darman, so the service is set afterwards.
        db.exec("UPDATE morajeat SET code_darman=? WHERE code_morajeh=?", {service, code});
    }
    QList<QList<qint64>> asked;
    modules::setHook(modules::hooknames::ServiceNames, [&](AppState& s, const QVariantList& a) {
        EXPECT_EQ(s.db, &db);
        asked << codesFrom(a.value(0));
        // Service 41 is missing from the answer on purpose: its row must keep an empty name, not
        // fail or take another's.
        return QVariant::fromValue(QHash<qint64, QString>{{40, "Scaling"}});
    });
    const auto rows = visitRows(db, 1);
    // Cleared before the checks because the handler refers to the local asked, and the ASSERT
    // below can leave the test early.
    modules::setHook(modules::hooknames::ServiceNames, {});
    QStringList names;
    for (const VisitRow& r : rows) names << r.name_darman;
    EXPECT_EQ(names, (QStringList{"Scaling", "", "Scaling"}));
    ASSERT_EQ(asked.size(), 1);
    // Compared as a set, so the order in which the codes are asked doesn't matter.
    EXPECT_EQ(QSet<qint64>(asked[0].begin(), asked[0].end()), (QSet<qint64>{40, 41}));
}

TEST_P(CheckupDeskDomainTest, EditNeedsTheRightAndAnAdmittedRow) {
    VisitRow ok;
    ok.code_morajeh = 4;
    ok.code_bimar = 1;
    VisitRow unsaved = ok, negative = ok, noPatient = ok;
    unsaved.code_morajeh = 0;
    negative.code_morajeh = -3;
    noPatient.code_bimar = 0;
    // The right is checked first: even a row that could be edited is refused without it.
    EXPECT_EQ(editRefusal(state, &ok), NoRight);
    state.rights.insert("ab_edit_darman", 1);
    struct Case {
        const VisitRow* row;
        QString refusal;
    };
    // An empty text means the edit may go ahead. No row, a visit code of zero or below, and a
    // missing patient get the same refusal.
    for (const Case& c : {Case{&ok, ""}, Case{nullptr, AdmitFirst}, Case{&unsaved, AdmitFirst},
                          Case{&negative, AdmitFirst}, Case{&noPatient, AdmitFirst}})
        EXPECT_EQ(editRefusal(state, c.row), c.refusal);
}

TEST_P(CheckupDeskDomainTest, SavingASeenVisitMovesItAndWritesTheNote) {
    admit(1, Today, "08:00");
    admit(2, Today, "09:00");
    const VisitRow read = visitRows(db, 1).back();
    const PatientHeader patient = *patientHeader(db, 1);
    EXPECT_EQ(patient.note, "allergic");
    // In the braces: the incident (1, Fall), the result (5, Fracture), the seen mark, then the
    // short and the long text. The patient's note goes to the patient's own row, not to the visit.
    saveDesk(db, state, read, {1, 5, true, "short", "long note"}, patient, "allergic to penicillin");

    const auto l = dayLists(db, Today, 0);
    EXPECT_EQ(codes(l->waiting), std::vector<qint64>{2});
    EXPECT_EQ(codes(l->seen), std::vector<qint64>{1});
    EXPECT_EQ(l->all, 2);
    const VisitRow saved = visitRows(db, 1).back();
    EXPECT_TRUE(saved.seen);
    EXPECT_EQ(saved.name_hadese, "Fall");
    EXPECT_EQ(saved.name_natije_morajeh, "Fracture");
    EXPECT_EQ(saved.sharh_darman, "short");
    EXPECT_EQ(saved.tozihat, "long note");
    // The version must rise with a save, or a second desk holding the old row could overwrite this
    // one unnoticed.
    EXPECT_GT(saved.row_version, read.row_version);
    EXPECT_EQ(patientHeader(db, 1)->note, "allergic to penicillin");
}

TEST_P(CheckupDeskDomainTest, SaveOverAChangedRowWritesNothing) {
    admit(1, Today, "08:00");
    // Both rows are read afresh in each round, so in the second round only the patient row is
    // stale, and the bump left from the first does no harm.
    for (const char* changedElsewhere : {"morajeat", "bimaran"}) {
        SCOPED_TRACE(changedElsewhere);
        const VisitRow read = visitRows(db, 1).back();
        const PatientHeader patient = *patientHeader(db, 1);
        auto other = openSecond();
        other->exec(QString("UPDATE %1 SET row_version=row_version+1").arg(changedElsewhere));
        EXPECT_THROW(saveDesk(db, state, read, {2, 0, true, "x", "y"}, patient, "overwritten"), StaleRowError);
        // Checked together with the note in both rounds: a stale visit or a stale patient row must
        // stop both writes, leaving no half-saved visit.
        EXPECT_FALSE(visitRows(db, 1).back().seen);
        EXPECT_EQ(patientHeader(db, 1)->note, "allergic");
    }
}

}  // namespace
