#include "accounts/summaries/WorkSummary.h"
#include "accounts/tests/WorkSummaryFixture.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::summaries;

namespace {

class WorkSummaryTest : public test::WorkSummaryFixture {};
CLINIC_ON_ENGINES(WorkSummaryTest);

Money m(const char* text) { return Money::parse(text); }

TEST_P(WorkSummaryTest, DayFiguresBalanceDepositAndProfit) {
    fillDay();
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate(Day));

    EXPECT_EQ(w.visits.bes, m("2250"));    // P
    EXPECT_EQ(w.visits.bed, m("3200"));
    EXPECT_EQ(w.visits.azad, m("3500"));
    EXPECT_EQ(w.visits.mandeh(), m("950"));
    EXPECT_EQ(w.financePaid, m("500"));    // M: the automatic posting is left out
    EXPECT_EQ(w.expensesPayable, m("800"));
    EXPECT_EQ(w.balance(), m("1750"));     // P − M
    EXPECT_EQ(w.toDeposit(), m("-150"));   // less the cheque 1500 and the card 400
    EXPECT_EQ(w.profit(), m("1450"));      // P less the expenses payable

    EXPECT_EQ(w.collectedDebt, m("400"));
    EXPECT_EQ(w.refundsToPatients, m("-250"));
    EXPECT_EQ(w.cash.count, 2);
    EXPECT_EQ(w.cash.amount, m("450"));
    EXPECT_EQ(w.cheque.count, 1);
    EXPECT_EQ(w.card.amount, m("400"));
    EXPECT_EQ(w.refundKind.amount, m("-100"));
    EXPECT_EQ(w.allKinds.count, 5);
    EXPECT_EQ(w.allKinds.amount, m("2250"));

    ASSERT_EQ(w.departments.size(), 3u);
    EXPECT_EQ(w.departments[1].name, "Lab");
    EXPECT_EQ(w.departments[1].tedad, 3);
    EXPECT_EQ(w.departments[1].bes, m("1400"));
    EXPECT_EQ(w.departments[2].bes, m("150"));

    // Heading 4 stays out of the list although it counts in M above.
    ASSERT_EQ(w.headings.size(), 2u);
    EXPECT_EQ(w.headings[0].code, 2);
    EXPECT_EQ(w.headings[0].name, "Rent");
    EXPECT_EQ(w.headings[0].bed, m("5300"));
    EXPECT_EQ(w.headings[1].bes, m("800"));

    ASSERT_EQ(w.services.size(), 1u);
    EXPECT_EQ(w.services[0].name, "DeskPayment");
    EXPECT_EQ(w.services[0].rows, 2);
    EXPECT_EQ(w.services[0].paid, m("150"));

    EXPECT_EQ(w.smsSent, 2);
    EXPECT_EQ(w.smsSentYesterday, 1);
    EXPECT_EQ(w.bookedTomorrow, 2);
    EXPECT_EQ(w.bookedDayAfter, 1);
    EXPECT_EQ(w.bookedThirdDay, 0);
    EXPECT_TRUE(w.messages.isEmpty());
}

// The page reads the scope's visit lines in one grouped pass (beside the desk's service list
// and the sheets' corrections, which group otherwise) and the ledger's rows in one.
TEST_P(WorkSummaryTest, TheLinesAndTheLedgerAreReadOnce) {
    fillDay();
    for (const Scope& s : {Scope::userShiftDate(4, 1, Day), Scope::workingDate(Day), Scope::dateRange(Day, Day)}) {
        QStringList sent;
        db.setTraceHook([&](const QString& sql) { sent << sql; });
        buildWorkSummary(db, state, s);
        db.setTraceHook({});
        const QRegularExpression visits("\\bFROM morajeat\\b"), ledger("\\bFROM hesab\\b");
        EXPECT_EQ(sent.filter(visits).size(), 3) << sent.join('\n').toStdString();
        EXPECT_EQ(sent.filter(ledger).size(), 1) << sent.join('\n').toStdString();
    }
}

// Payments taken at the cash desk are lines of its own service: they count in the money but
// are no services, so the departments' counts and the desk's service list leave them out.
TEST_P(WorkSummaryTest, CashDeskPaymentsAreNoServices) {
    schema::ensureColumns(db, "settinga", {"code_darman_daryaft_sandogh INTEGER"});
    db.exec("UPDATE settinga SET code_darman_daryaft_sandogh=900");
    fillDay();
    db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (910, 'Dressing')");
    visit({4, 1, DeskDepartment, 910, 1, "300", "300", "0", "300", "300"});
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate(Day));

    ASSERT_EQ(w.departments.size(), 3u);
    EXPECT_EQ(w.departments[2].name, "Desk");
    EXPECT_EQ(w.departments[2].tedad, 1);           // the dressing, not the two payments
    EXPECT_EQ(w.departments[2].bes, m("450"));     // their money still counts
    ASSERT_EQ(w.services.size(), 1u);
    EXPECT_EQ(w.services[0].name, "Dressing");
    EXPECT_EQ(w.services[0].rows, 1);
    EXPECT_EQ(w.visits.bes, m("2550"));
}

// A cancelled booking keeps its patient's code; the coming days count the live bookings only.
TEST_P(WorkSummaryTest, CancelledBookingsAreNoAppointments) {
    fillDay();
    db.exec("INSERT INTO vaght_dehi (tarikh, code_bimar, canceli) VALUES ('1405/02/11', 9, 1), ('1405/02/12', 10, 1),"
            " ('1405/02/12', 11, 0)");
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate(Day));
    EXPECT_EQ(w.bookedTomorrow, 2);
    EXPECT_EQ(w.bookedDayAfter, 2);
    EXPECT_EQ(w.bookedThirdDay, 0);
}

// The desk's services are named from the catalogue, all at once; a code the catalogue lacks
// prints blank.
TEST_P(WorkSummaryTest, DeskServicesAreNamedFromTheCatalogue) {
    fillDay();
    db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (905, 'Suture'), (907, 'Other')");
    visit({4, 1, DeskDepartment, 905, 1, "10", "10", "0", "10", "10"});
    visit({4, 1, DeskDepartment, 906, 1, "20", "20", "0", "20", "20"});
    visit({4, 1, 1, 907, 1, "20", "20", "0", "20", "20"});   // another department's service
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate(Day));
    QList<std::pair<qint64, QString>> names;
    for (const auto& s : w.services) names.append({s.code, s.name});
    EXPECT_EQ(names, (QList<std::pair<qint64, QString>>{{900, "DeskPayment"}, {905, "Suture"}, {906, ""}}));
}

// A new database names no cash-desk service (0): the desk's payment lines, and the payment a
// deleted paid line leaves behind, carry service 0 then. They are money, still no service.
TEST_P(WorkSummaryTest, PaymentLinesOfServiceZeroAreNoServices) {
    schema::ensureColumns(db, "settinga", {"code_darman_daryaft_sandogh INTEGER"});
    db.exec("UPDATE settinga SET code_darman_daryaft_sandogh=0");
    fillDay();
    const WorkSummary before = buildWorkSummary(db, state, Scope::workingDate(Day));
    visit({4, 1, DeskDepartment, 0, 3, "0", "0", "0", "0", "540000"});
    const WorkSummary after = buildWorkSummary(db, state, Scope::workingDate(Day));

    ASSERT_EQ(after.departments.size(), before.departments.size());
    EXPECT_EQ(after.departments[2].tedad, before.departments[2].tedad);
    EXPECT_EQ(after.departments[2].bes - before.departments[2].bes, m("540000"));
    EXPECT_EQ(after.services.size(), before.services.size());
    for (const auto& s : after.services) EXPECT_NE(s.code, 0) << s.name.toStdString();
    EXPECT_EQ(*after.card.amount - *before.card.amount, m("540000"));
}

// A discount given as the doctor's discount is a discount the payable leaves out: the page
// prints it among the discounts, so its payable reads as the formula printed beneath it.
TEST_P(WorkSummaryTest, PayableReadsAsItsFormulaWithTheDoctorsDiscount) {
    fillDay();
    db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_user_insert, code_shift, code_bakhsh, code_darman,"
            " code_pay, tedad_darman, r_azad, r_bimar, r_takhfif, r_takhfif_p, r_bed, r_bes)"
            " VALUES (50,?,4,1,1,100,3,2,600000,600000,0,60000,540000,540000)", {Day});
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate(Day));
    EXPECT_EQ(w.visits.takhfif, m("60000"));
    EXPECT_EQ(*w.visits.azad - *w.visits.bimeh - orZero(w.visits.yaraneh) - orZero(w.visits.mokammel) -
                  *w.visits.takhfif + orZero(w.visits.mabeh),
              *w.visits.bed);
    EXPECT_EQ(w.departments[0].takhfif, m("60000"));
}

TEST_P(WorkSummaryTest, UserPagesAddUpToTheDayPage) {
    fillDay();
    const WorkSummary day = buildWorkSummary(db, state, Scope::workingDate(Day));
    const WorkSummary a = buildWorkSummary(db, state, Scope::userShiftDate(4, 1, Day));
    const WorkSummary b = buildWorkSummary(db, state, Scope::userShiftDate(5, 2, Day));
    EXPECT_EQ(a.visits.bes, m("2600"));
    EXPECT_EQ(b.financePaid, m("200"));

    using Get = Sum (*)(const WorkSummary&);
    const std::pair<const char*, Get> figures[] = {
        {"paid", [](const WorkSummary& w) -> Sum { return w.visits.bes; }},
        {"payable", [](const WorkSummary& w) -> Sum { return w.visits.bed; }},
        {"finance", [](const WorkSummary& w) -> Sum { return w.financePaid; }},
        {"expenses", [](const WorkSummary& w) -> Sum { return w.expensesPayable; }},
        {"refunds", [](const WorkSummary& w) -> Sum { return w.refundsToPatients; }},
        {"collected", [](const WorkSummary& w) -> Sum { return w.collectedDebt; }},
        {"cash", [](const WorkSummary& w) -> Sum { return w.cash.amount; }},
        {"cheque", [](const WorkSummary& w) -> Sum { return w.cheque.amount; }},
        {"card", [](const WorkSummary& w) -> Sum { return w.card.amount; }},
        {"refund kind", [](const WorkSummary& w) -> Sum { return w.refundKind.amount; }},
        {"all kinds", [](const WorkSummary& w) -> Sum { return w.allKinds.amount; }},
        {"balance", [](const WorkSummary& w) -> Sum { return w.balance(); }},
        {"to deposit", [](const WorkSummary& w) -> Sum { return w.toDeposit(); }},
        {"profit", [](const WorkSummary& w) -> Sum { return w.profit(); }},
    };
    for (const auto& [name, get] : figures) EXPECT_EQ(orZero(get(a)) + orZero(get(b)), orZero(get(day))) << name;
    EXPECT_EQ(a.allKinds.count + b.allKinds.count, day.allKinds.count);
    EXPECT_EQ(a.cash.count + b.cash.count, day.cash.count);
    // Messages and appointments belong to the centre's day, whoever asks.
    EXPECT_EQ(a.smsSent, day.smsSent);
    EXPECT_EQ(b.bookedTomorrow, day.bookedTomorrow);
}

// Each payment row lands in the same places whichever scope reads it.
TEST_P(WorkSummaryTest, RefundRuleIsOneForEveryScope) {
    struct Case {
        const char *bed, *bes;
        qint64 pay;
        const char *cash, *refundKind, *refunds, *collected;   // "" : the sum stays empty
    };
    const Case cases[] = {
        {"700", "700", 1, "700", "", "", ""},
        {"0", "-250", 1, "-250", "", "-250", ""},     // cash handed back: a refund to the patient
        {"0", "-100", 4, "", "-100", "-100", ""},
        {"500", "-100", 4, "", "-100", "", ""},       // something payable: not a refund to the patient
        {"0", "400", 3, "", "", "", "400"},           // an old debt collected
        {"300", "-50", 1, "-50", "", "", ""},
    };
    auto sum = [](const char* t) -> Sum { return *t ? Sum(Money::parse(t)) : std::nullopt; };
    for (const Case& c : cases) {
        db.exec("DELETE FROM morajeat");
        visit({4, 1, 1, 100, c.pay, "0", "0", "0", c.bed, c.bes});
        for (const Scope& s : {Scope::userShiftDate(4, 1, Day), Scope::workingDate(Day), Scope::dateRange(Day, Day)}) {
            const WorkSummary w = buildWorkSummary(db, state, s);
            const QString at = QString("%1/%2 kind %3 scope %4").arg(c.bed, c.bes).arg(c.pay).arg(int(s.kind));
            EXPECT_EQ(w.cash.amount, sum(c.cash)) << at.toStdString();
            EXPECT_EQ(w.refundKind.amount, sum(c.refundKind)) << at.toStdString();
            EXPECT_EQ(w.refundsToPatients, sum(c.refunds)) << at.toStdString();
            EXPECT_EQ(w.collectedDebt, sum(c.collected)) << at.toStdString();
            EXPECT_EQ(w.allKinds.amount, sum(c.bes)) << at.toStdString();
        }
    }
}

TEST_P(WorkSummaryTest, RangeSpansItsDatesAndCountsNoComingDays) {
    fillDay();
    const WorkSummary w = buildWorkSummary(db, state, Scope::dateRange("1405/02/09", "1405/02/10"));
    EXPECT_EQ(w.visits.bes, m("3249"));
    EXPECT_EQ(w.smsSent, 3);
    EXPECT_EQ(w.smsSentYesterday + w.bookedTomorrow + w.bookedDayAfter + w.bookedThirdDay, 0);
    EXPECT_TRUE(w.messages.isEmpty());
}

TEST_P(WorkSummaryTest, EmptyDayAndMissingSettingAndCalendarEnd) {
    db.exec("UPDATE settinga SET code_bakhsh_sandogh=NULL");
    visit({4, 1, DeskDepartment, 900, 1, "0", "0", "0", "0", "10"});
    EXPECT_TRUE(buildWorkSummary(db, state, Scope::workingDate(Day)).services.empty());

    // The last day of the calendar: the coming days cannot be reached and count nothing.
    const WorkSummary w = buildWorkSummary(db, state, Scope::workingDate("1405/12/29"));
    EXPECT_FALSE(w.visits.bes.has_value());
    EXPECT_FALSE(w.financePaid.has_value());
    EXPECT_EQ(w.balance(), Money());
    EXPECT_TRUE(w.departments.empty());
    EXPECT_EQ(w.messages.size(), 1);
    EXPECT_EQ(w.bookedTomorrow + w.bookedDayAfter + w.bookedThirdDay, 0);
}

}  // namespace
