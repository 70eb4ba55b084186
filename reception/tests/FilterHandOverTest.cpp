#include "AdmissionFixture.h"
#include "reception/search/FilterHandOver.h"
#include "core/db/Schema.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::search;

namespace {

// Payments of three kinds and insurer shares on 1403/05/10 with amounts a floating-point
// sum gets wrong, a fourth kind on the day after, and the cash book of both days.
class FilterHandOverTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("DELETE FROM pay");
        db.exec("INSERT INTO pay (Code_Pay, Name_Pay) VALUES (1,'cash'), (2,'card'), (3,'cheque'), (4,'transfer')");
        const std::tuple<int, const char*, int, const char*, const char*> lines[] = {
            {1, "1403/05/10", 2, "1234567.1001", "99999999999.9999"}, {2, "1403/05/10", 2, "0.0002", "99999999999.9999"},
            {3, "1403/05/10", 1, "100", "99999999999.9999"},          {4, "1403/05/10", 3, "-40.5", "0.0002"},
            {5, "1403/05/10", 4, "0", "0"},                  // no payment: its kind gets no slot
            {6, "1403/05/11", 4, "999", "7"},
        };
        for (const auto& [code, day, pay, bes, bimeh] : lines)
            db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_pay, r_bes, r_bimeh) VALUES (?,?,100,?,?,?)",
                    {code, day, pay, Money::parse(bes).toVariant(), Money::parse(bimeh).toVariant()});
        schema::ensureTable(db, "babat", {"code_babat INTEGER NOT NULL", "name_babat VARCHAR(100)"});
        schema::ensureTable(db, "hesab_sandogh", {"id {ID}", "tarikh VARCHAR(10)", "code_babat INTEGER", "bed {MONEY}"});
        db.exec("INSERT INTO babat (code_babat, name_babat) VALUES (7,'rent'), (9,'tea')");
        const std::tuple<const char*, QVariant, const char*> cash[] = {
            {"1403/05/10", 9, "10.0001"}, {"1403/05/10", 7, "20"}, {"1403/05/10", 9, "0.0002"},
            {"1403/05/10", QVariant(), "5"}, {"1403/05/11", 7, "1000"},
        };
        for (const auto& [day, babat, bed] : cash)
            db.exec("INSERT INTO hesab_sandogh (tarikh, code_babat, bed) VALUES (?,?,?)",
                    {day, babat, Money::parse(bed).toVariant()});
    }
    reception::search::ReportFilter filterFor(const QString& from, const QString& to) {
        reception::search::ReportFilter f;
        f.conditions.add("m.tarikh>=?", {from});
        f.params.Tarikh_Az_Gozaresh = from;
        f.params.Tarikh_Ta_Gozaresh = to;
        f.params.Code_User_Gozaresh = 4;
        f.params.Code_Shift_Gozaresh = 2;
        return f;
    }
    Row filterRow() {
        return db.first("SELECT * FROM morajeat_filter WHERE program_code_user=? AND computer_name=?",
                        {state.Program_Code_User, state.Computer_Name});
    }
    static QString slotText(const Row& r, int i) {
        const QVariant v = r[QStringLiteral("r_pay_%1").arg(i)];
        return r.text(QStringLiteral("name_pay_%1").arg(i)) + '=' +
               (v.isNull() ? QStringLiteral("null") : Money::fromVariant(v).toPlainText());
    }
};
CLINIC_ON_ENGINES(FilterHandOverTest);

// The row carries the sums of the first date's day only, whatever the second date, exact to
// the ten-thousandth; slots beyond the day's kinds are emptied even after a busier day.
TEST_P(FilterHandOverTest, RowHoldsTheFirstDaysSumsSlotBySlot) {
    handOver(db, state, filterFor("1403/05/11", "1403/05/11"));   // a day of one kind and one heading
    handOver(db, state, filterFor("1403/05/10", "1403/05/30"));
    const Row r = filterRow();
    ASSERT_TRUE(r.has("tarikh_from"));
    EXPECT_EQ(r.text("tarikh_from"), "1403/05/10");
    EXPECT_EQ(r.text("tarikh_to"), "1403/05/30");
    EXPECT_EQ(r.text("tarikh_emroz").trimmed(), state.Program_Tarikh);
    EXPECT_EQ(r.integer("code_user"), 4);
    EXPECT_EQ(r.integer("code_shift"), 2);
    EXPECT_EQ(r.integer("program_code_shift"), state.Program_Code_Shift);

    const std::pair<int, const char*> expected[] = {
        {0, "=null"},
        {1, "cash=100"},          {2, "card=1234567.1003"}, {3, "cheque=-40.5"}, {4, "=null"}, {10, "=null"},
        {11, " بیمه =299999999999.9999"},    {12, " هزینه صندوق =-35.0003"}, {13, "=null"},
        {20, "=null"},            // the entry without a heading keeps its slot empty
        {21, "rent=20"},          {22, "tea=10.0003"},      {23, "=null"},   {30, "=null"},
    };
    for (const auto& [slot, text] : expected) EXPECT_EQ(slotText(r, slot), QString::fromUtf8(text)) << "slot " << slot;
    EXPECT_TRUE(lastSearch(state).has_value());
}

// Each user and workstation keeps its own row: another desk's hand-over leaves it alone.
TEST_P(FilterHandOverTest, AnotherWorkstationsHandOverLeavesThisRow) {
    handOver(db, state, filterFor("1403/05/10", "1403/05/10"));
    AppState other = state;
    other.Computer_Name = "desk-2";
    handOver(db, other, filterFor("1403/05/11", "1403/05/11"));
    EXPECT_EQ(filterRow().text("tarikh_from"), "1403/05/10");
    EXPECT_EQ(slotText(filterRow(), 1), "cash=100");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat_filter"), 2);
}

// A database without the cash book still hands over the payments; its cash slots stay empty.
TEST_P(FilterHandOverTest, WithoutTheCashBookItsSlotsStayEmpty) {
    db.exec("DROP TABLE hesab_sandogh");
    const PaySlots s = daySums(db, state, "1403/05/10");
    EXPECT_EQ(s[1].name, "cash");
    EXPECT_FALSE(s[ExpenseSlot].amount);
    EXPECT_FALSE(s[FirstCashSlot + 1].amount);
}

}  // namespace
