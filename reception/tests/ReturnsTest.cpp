#include "DeskViewFixture.h"
#include "reception/returns/ReturnsMenu.h"
#include "reception/returns/VisitReturn.h"
#include "reception/visit/VisitStore.h"

#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::returns;
using clinic::reception::visit::VisitLine;

namespace {

class ReturnsTest : public test::DeskViewTest {
public:
    void SetUp() override {
        test::DeskViewTest::SetUp();
        state.rights.insert("ab_odati", 1);
        // A line with every share filled, fractional amounts and two services' worth.
        db.exec("UPDATE morajeat SET r_pezeshk=?, r_bimar=?, r_bimeh=?, r_takhfif=?, r_takhfif_p=?, tedad_darman=2,"
                " code_tabagheh_darman=3, code_yaraneh=2 WHERE code_morajeh=11",
                {Money::parse("300.5").toVariant(), Money::parse("400.1234").toVariant(),
                 Money::parse("834.4444").toVariant(), Money::parse("10").toVariant(), Money::parse("2.5").toVariant()});
    }
    // Runs the item on the line as the grid shows it, answering yes.
    void returnFromDesk(qint64 code) {
        reception::admission::DeskView v = view();
        v.currentLine = *reception::visit::load(db, code);
        Return_Visit(v);
    }
    qint64 counterLines() { return count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh_odati<>0"); }
};
CLINIC_ON_ENGINES(ReturnsTest);

// The counter line is dated today, repeats the codes, negates every amount and the count,
// names the returned line, and is written without a receipt or payment prompt: over both
// lines every amount nets to 0 while the returned line stays as it was.
TEST_P(ReturnsTest, CounterLineNetsTheReturnedLineOut) {
    const VisitLine before = *reception::visit::load(db, 11);
    returnFromDesk(11);
    EXPECT_EQ(asked, QStringList{msg::question()});
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();

    const qint64 code = count("SELECT code_morajeh FROM morajeat WHERE code_morajeh_odati=11");
    ASSERT_GT(code, 0);
    EXPECT_EQ(landedOnWritten, QList<qint64>{code}) << "the list lands on the counter line, not the returned one";
    EXPECT_EQ(reloads, 0);
    const VisitLine c = *reception::visit::load(db, code);
    for (const char* k : {"r_pezeshk", "r_azad", "r_mabeh", "r_bimar", "r_bimeh", "r_yaraneh", "r_mokammel",
                          "r_takhfif", "r_takhfif_p", "r_labratvar_2", "r_bed", "r_bes"})
        EXPECT_EQ(c.money(k) + before.money(k), Money()) << k;
    EXPECT_EQ(c.money("r_bes"), Money::parse("-1234.5678"));
    for (const char* k : {"code_bimar", "code_bimeh", "code_bakhsh", "code_pezeshk", "code_yaraneh", "code_dastyar",
                          "code_darman", "code_tabagheh_darman"})
        EXPECT_EQ(c.integer(k), before.integer(k)) << k;
    EXPECT_EQ(c.integer("tedad_darman"), -2);
    EXPECT_EQ(c.integer("code_pay"), 4);
    EXPECT_EQ(c.integer("esterdad"), 1);
    EXPECT_EQ(c.text("tarikh"), state.Program_Tarikh);
    EXPECT_EQ(c.integer("code_user_insert"), state.Program_Code_User);
    const QString text = QStringLiteral(" عودتی 1403/05/03   Dr B  odati  code_morajeh=11");
    EXPECT_EQ(c.text("sharh_darman"), text);
    EXPECT_EQ(c.text("tozihat"), text);

    const VisitLine after = *reception::visit::load(db, 11);
    EXPECT_EQ(after.money("r_bes"), before.money("r_bes"));
    EXPECT_EQ(after.rowVersion(), before.rowVersion());
    EXPECT_EQ(deskCtx->tag, reception::admission::TagPerson);
}

// Refused before the question, with nothing written: without the right, a permanent line,
// a line returned already and a counter line.
TEST_P(ReturnsTest, RefusalsAskNothingAndWriteNothing) {
    returnFromDesk(11);
    const qint64 counter = count("SELECT code_morajeh FROM morajeat WHERE code_morajeh_odati=11");
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1 WHERE code_morajeh=10");
    asked.clear();
    struct Case { qint64 line; bool right; QString message; };
    const Case cases[] = {
        {1, false, msg::noPermission()},
        {10, true, msg::noPermission()},
        {11, true, msg::alreadyReturned()},
        {counter, true, msg::counterLine()},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        if (c.right) state.rights.insert("ab_odati", 1); else state.rights.remove("ab_odati");
        returnFromDesk(c.line);
        EXPECT_EQ(host.messages, QStringList{c.message}) << c.line;
    }
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(counterLines(), 1);
    EXPECT_EQ(landedOnWritten.size(), 1) << "a refused return writes nothing to land on";
}

// A line returned on another desk after this one read it: the write itself refuses, and the
// database never holds two counter lines for one line.
TEST_P(ReturnsTest, AReturnMadeElsewhereMeanwhileIsNotRepeated) {
    const VisitLine read = *reception::visit::load(db, 11);
    ASSERT_GT(returnLine(*deskCtx, read).code, 0);
    const ReturnOutcome again = returnLine(*deskCtx, read);
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.refusal, msg::alreadyReturned());
    EXPECT_THROW(db.exec("UPDATE morajeat SET code_morajeh_odati=11 WHERE code_morajeh=12"), DbError);
    EXPECT_EQ(counterLines(), 1);
}

// The item sits under the special operations with its caption and Ctrl+O.
TEST(ReturnsMenuTest, ReturnItemIsRegistered) {
    registerReturns();
    const reception::admission::DeskMenuItem* item = reception::admission::findDeskMenuItem("N184");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->menu, QString(reception::admission::deskmenus::AmaliatKhas));
    EXPECT_EQ(item->caption, QStringLiteral("عودت"));
    EXPECT_EQ(item->key, QKeySequence(Qt::CTRL | Qt::Key_O));
}

}  // namespace
