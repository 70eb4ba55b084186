/*
 * Checks the laboratory desk's lookups against a test database: patients by file or insurance
 * number, orders by date, patient, file or admission number, and the services on an order's lines.
 * Patients are written with plain SQL, while orders go through newOrder and saveHeader, so their
 * codes, admission numbers and digit conversion come from the code under test. setDepartment
 * changes the shared state and is not undone, so later lookups see the department of the last
 * order made.
 */
#include "lab/tests/LabOrderTest.h"
#include "lab/results/OrderSearch.h"

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::orders;

namespace {

class LabOrderLookupsTest : public test::LabOrderTest {
protected:
    // Written straight to the table, past createPatient, so a test chooses the patient code itself
    // and can give two patients the same insurance number.
    void patient(qint64 code, qint64 bimeh, const QString& sh_bimeh, qint64 sen = 30, qint64 gens = 2) {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_bimeh, sh_bimeh, sen, Code_Gens) "
                "VALUES (?,?,?,?,?,?,?)", {code, "N" + QString::number(code), "F", bimeh, sh_bimeh, sen, gens});
    }
    qint64 order(const QString& tarikh_noskheh, qint64 dept, const QString& parvandeh = {}, qint64 bimar = 77) {
        setDepartment(dept);
        // newOrder is empty when the state lacks the right to insert, so this dereference relies
        // on the fixture having granted it.
        OrderHeader h = *newOrder(db, state);
        h.tarikh = tarikh_noskheh;
        h.tarikh_noskheh = tarikh_noskheh;
        h.sh_parvandeh = parvandeh;
        h.code_bimar = bimar;
        EXPECT_TRUE(saveHeader(db, state, h).saved());
        return h.code_noskheh;
    }
};

// File and insurance numbers typed in Persian or Arabic-Indic digits are kept in Latin ones and
// find the same patient and orders as the Latin digits.
TEST_P(LabOrderLookupsTest, NumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    patient(9, 2, "4521");
    const qint64 code = order("1402/05/17", 4, QString::fromUtf8("\u06F3\u06F3"), 9);
    EXPECT_EQ(db.scalar("SELECT sh_parvandeh FROM noskhehha WHERE code_noskheh = ?", {code}).toString(), "33");
    for (const char* typed : {"33", "\u06F3\u06F3", "\u0663\u0663"}) {
        EXPECT_EQ(patientByFileNumber(db, QString::fromUtf8(typed)).code_bimar, 9) << typed;
        EXPECT_EQ(ordersByFileNumber(db, QString::fromUtf8(typed)).rows.size(), 1u) << typed;
    }
    for (const char* typed : {"4521", "\u06F4\u06F5\u06F2\u06F1", "\u0664\u0665\u0662\u0661"})
        EXPECT_EQ(patientByInsuranceNumber(db, 2, QString::fromUtf8(typed)).code_bimar, 9) << typed;
}

TEST_P(LabOrderLookupsTest, PatientsAreFoundByFileOrInsuranceNumberAndCreatedWhenMissing) {
    patient(9, 2, "A-1", 41, 1);
    patient(8, 2, "A-1");
    patient(7, 3, "B-1");
    // Insurer and number are matched together: patients 9 and 8 of insurer 2 both hold A-1, so the
    // count is 2, while the same number under insurer 3 finds none.
    PatientMatch m = patientByInsuranceNumber(db, 2, "A-1");
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.code_bimar, 8);
    EXPECT_EQ(patientByInsuranceNumber(db, 3, "A-1").count, 0);
    // The count is of orders, not of patients: patient 9 has two of these three, so P-3 gives 3
    // where counting patients would give 2.
    for (qint64 p : {9, 7, 9}) order("1402/05/17", 4, "P-3", p);
    m = patientByFileNumber(db, "P-3");
    EXPECT_EQ(m.count, 3);
    EXPECT_EQ(m.code_bimar, 9);
    EXPECT_EQ(fileNumberCountText(3), QString("3") + QStringLiteral("  تعداد مراجعات شماره پرونده فوق    "));

    OrderHeader h = *newOrder(db, state);
    h.code_bimar = 9;
    takeAgeAndSex(db, h);
    EXPECT_EQ(h.sen, 41);
    EXPECT_EQ(h.code_gens, 1);
    // No patient has this code, so the age of 41 taken just before must give way to 0, not linger.
    h.code_bimar = 404;
    takeAgeAndSex(db, h);
    EXPECT_EQ(h.sen, 0);

    // An unknown insurance number: the patient is created from the name boxes and the header.
    h.code_bimeh = 5;
    h.sh_bimeh = "Z-9";
    h.sen = 25;
    h.code_gens = 2;
    state.rights.insert("ab_insert_bimar", 1);
    const NewPatientOutcome created = createPatient(db, state, h, "Sara", "Nik");
    ASSERT_EQ(created.refusal, "");
    EXPECT_EQ(created.code_bimar, 10) << "largest code + 1";
    const Row p = db.first("SELECT * FROM bimaran WHERE code_bimar = 10");
    EXPECT_EQ(p.text("name"), "Sara");
    EXPECT_EQ(p.text("famil"), "Nik");
    EXPECT_EQ(p.text("pedar"), "000");
    EXPECT_EQ(p.integer("sen"), 25);
    EXPECT_EQ(p.text("tarikh"), "1402/05/17");
    EXPECT_EQ(p.integer("code_bimeh"), 5);
    EXPECT_EQ(p.text("sh_bimeh"), "Z-9");
    EXPECT_EQ(patientByInsuranceNumber(db, 5, "Z-9").code_bimar, 10);
}

TEST_P(LabOrderLookupsTest, SearchesListEveryDepartmentOldestFirstWithTheirTotals) {
    const qint64 a = order("1402/05/10", 4, "P-1");
    const qint64 b = order("1402/05/12", 5);
    order("1402/06/01", 4);
    db.exec("UPDATE noskhehha SET r_bed = 5200, r_bes = 6000, r_mandeh = -800 WHERE code_noskheh IN (?, ?)", {a, b});
    OrderFilter f;
    f.fromDate = "1402/05/01";
    f.toDate = "1402/05/31";
    // The state stands at department 4 after the last order, yet b of department 5 is found too,
    // so this search does not follow the desk's department.
    OrderList l = searchOrders(db, f);
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].integer("code_noskheh"), a);
    EXPECT_EQ(l.rows[0].text("name_bimar"), " ");
    EXPECT_EQ(l.totals.count, 2);
    EXPECT_EQ(l.totals.r_bed, test::M(10400));
    EXPECT_EQ(l.totals.r_mandeh, test::M(-1600));
    // Without its upper bound the filter means 1402/05/01 alone, not everything from that day on.
    // That day has no order, while 1402/05/12 below has one.
    f.toDate.clear();
    EXPECT_EQ(searchOrders(db, f).rows.size(), 0u) << "one date alone is that day";
    f.fromDate = "1402/05/12";
    EXPECT_EQ(searchOrders(db, f).totals.count, 1);
    f = {};
    f.sh_parvandeh = "P-1";
    EXPECT_EQ(searchOrders(db, f).totals.count, 1);
    f = {};
    // The text has to stay one value that matches no patient: cut down to 77, or joined into the
    // SQL, it would find orders.
    f.code_bimar = "77' OR 1=1";
    EXPECT_EQ(searchOrders(db, f).totals.count, 0);
    EXPECT_EQ(ordersByPatient(db, 77).totals.count, 3);
    EXPECT_EQ(ordersByFileNumber(db, "P-1").rows.size(), 1u);
    EXPECT_TRUE(orderByCode(db, b).has_value());

    // Unlike the searches above, newestOrders keeps to the desk's department: two of the three
    // orders are in 4, larger code first.
    setDepartment(4);
    const Rows newest = newestOrders(db);
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_GT(newest[0].integer("code_noskheh"), newest[1].integer("code_noskheh"));
}

// Bounds typed in Persian or Arabic-Indic digits, or unpadded, find the orders the Latin
// bounds find, at the desk's search and at the results window's.
TEST_P(LabOrderLookupsTest, SearchesFindTheSameOrdersWithPersianBounds) {
    order("1402/05/10", 4, "P-1");
    order("1402/05/12", 5);
    order("1402/06/01", 4);
    struct Case { const char* from; const char* to; int found; };
    // Besides the three digit sets, the bounds come without leading zeros and as eight digits
    // without slashes. In the last case the missing lower bound leaves the single day 1402/05/12,
    // hence 1 and not 2.
    const Case cases[] = {
        {"1402/05/01", "1402/05/31", 2}, {"۱۴۰۲/۰۵/۰۱", "۱۴۰۲/۰۵/۳۱", 2}, {"١٤٠٢/٠٥/٠١", "١٤٠٢/٠٥/٣١", 2},
        {"1402/5/1", "۱۴۰۲۰۵۳۱", 2},     {"", "۱۴۰۲/۰۵/۱۲", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        OrderFilter f;
        f.fromDate = QString::fromUtf8(c.from);
        f.toDate = QString::fromUtf8(c.to);
        EXPECT_EQ(searchOrders(db, f).totals.count, c.found);
        EXPECT_EQ(int(lab::results::ordersByDates(db, f.fromDate, f.toDate).size()), c.found);
    }
    OrderFilter byPatient;
    byPatient.code_bimar = QString::fromUtf8("۷۷");
    EXPECT_EQ(searchOrders(db, byPatient).totals.count, 3) << "a patient code in Persian digits";
}

TEST_P(LabOrderLookupsTest, AnAdmissionNumberIsFoundWithinTheMonthOfTheDateGiven) {
    const qint64 esfand = order("1402/12/20", 4);
    const qint64 farvardin = order("1403/01/05", 4);
    // Both print 14422-1, since 11 x 1402 + 12 - 1012 and 11 x 1403 + 1 - 1012 are both 14422 and
    // each order is the first of its month. The lookup therefore needs a date to tell them apart.
    ASSERT_EQ(header(esfand).shomare_nobat, header(farvardin).shomare_nobat);
    const Rows inEsfand = ordersByAdmissionNumber(db, "14422-1", "1402/12/01");
    ASSERT_EQ(inEsfand.size(), 1u);
    EXPECT_EQ(inEsfand[0].integer("code_noskheh"), esfand);
    const Rows inFarvardin = ordersByAdmissionNumber(db, " 14422-1 ", "1403/01/30");
    ASSERT_EQ(inFarvardin.size(), 1u);
    EXPECT_EQ(inFarvardin[0].integer("code_noskheh"), farvardin);
    // An empty date gives no month to narrow by, so both orders come back, the newer one first.
    const Rows any = ordersByAdmissionNumber(db, "14422-1", "");
    ASSERT_EQ(any.size(), 2u);
    EXPECT_EQ(any[0].integer("code_noskheh"), farvardin);
    // The number typed in Persian digits is the same number.
    EXPECT_EQ(ordersByAdmissionNumber(db, QStringLiteral("۱۴۴۲۲-۱"), "1402/12/01").size(), 1u);
}

}  // namespace

// A TEST_P body runs through its suite's instantiation, which also takes in cases defined after
// it, such as the one below.
CLINIC_ON_ENGINES(LabOrderLookupsTest);

namespace {

// What the desk shows beside an order's lines and hands to the tariff windows: the lines'
// service names (only the services on this order's lines), a service's class, and the largest
// sheet code the worklist's last-code box takes.
TEST_P(LabOrderLookupsTest, LineServicesTheirClassAndTheLargestSheetCode) {
    EXPECT_EQ(largestOrderCode(db), std::nullopt) << "no sheet yet";
    tariff({11, 2, 4, 100, "1000", 1000, 0});
    tariff({12, 2, 4, 101, "2000", 2000, 0});
    tariff({13, 2, 4, 102, "3000", 3000, 0});
    const OrderHeader h = savedOrder();
    addLine(h.code_noskheh, 100);
    addLine(h.code_noskheh, 102);
    const OrderHeader other = savedOrder();
    addLine(other.code_noskheh, 101);

    const QHash<qint64, QString> names = lineServiceNames(db, h.code_noskheh);
    // The keys are service codes, not the test numbers on the lines: tests 100 and 102 are
    // services 11 and 13. Service 12 is on the other order and stays out.
    EXPECT_EQ(names, (QHash<qint64, QString>{{11, "Test 100"}, {13, "Test 102"}}));
    EXPECT_TRUE(lineServiceNames(db, 999).isEmpty());

    EXPECT_EQ(serviceClass(db, 12), 7);
    EXPECT_EQ(serviceClass(db, 404), 0) << "a service that is gone has no class";

    EXPECT_EQ(largestOrderCode(db), std::max(h.code_noskheh, other.code_noskheh));
}

}  // namespace
