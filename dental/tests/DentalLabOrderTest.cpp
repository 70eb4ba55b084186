// Laboratory orders: the order of a visit line, its charge, the link to the line, the
// posting lock and the rights.
#include "DentalLabFixture.h"
#include "core/db/RowVersion.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "dental/lab/LabTexts.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::lab;

namespace {

class DentalLabOrderTest : public test::DentalLabTest {
protected:
    LinkWriter linkLine(qint64 line = 41) {
        return [this, line](qint64 code) {
            db.exec("UPDATE morajeat SET code_labratvar = ? WHERE code_morajeh = ?", {code, line});
        };
    }
    qint64 linked(qint64 line = 41) {
        return db.scalar("SELECT code_labratvar FROM morajeat WHERE code_morajeh = ?", {line}).toLongLong();
    }
    qint64 ledgerRow() {
        return db.insertReturningId("INSERT INTO hesab (sharh, bes) VALUES (?, ?)", {"x", 1}, "ID");
    }
    Order saved(qint64 code) { return *loadOrder(db, code); }
};
CLINIC_ON_ENGINES(DentalLabOrderTest);

// The alarm after login (asked by the core through its hook) counts the orders whose alarm
// date is the day.
TEST_P(DentalLabOrderTest, OrdersAlarmedOnADayAreCountedForTheAlarm) {
    order(7, false, 0, "1405/02/10");
    const auto alarmed = [&](const char* day) {
        return modules::callHook(modules::hooknames::LabOrdersAlarmedOn, state, {QString::fromLatin1(day)}).toInt();
    };
    EXPECT_EQ(alarmed("1405/02/10"), 1);
    EXPECT_EQ(alarmed("1405/02/11"), 0);
    EXPECT_EQ(alarmedOn(db, state, "1405/02/10"), 1);
}

TEST_P(DentalLabOrderTest, VisitLineKeepsOneOrderAndANewOneWhenItsOrderIsGone) {
    OrderStart s = startOrder(db, state, line());
    ASSERT_TRUE(s.isNew);
    EXPECT_EQ(s.order.value("code_bimar").toLongLong(), 100);
    EXPECT_EQ(s.order.value("code_dastyar").toLongLong(), 3);
    EXPECT_EQ(s.order.value("tarikh").toString(), "1405/02/10");
    const qint64 code = saveOrder(db, state, s.order, true, linkLine()).code;
    EXPECT_EQ(linked(), code);

    // Opened again the line edits the same order.
    const OrderStart again = startOrder(db, state, line());
    EXPECT_FALSE(again.isNew);
    EXPECT_EQ(again.order.value("code_labratvar").toLongLong(), code);

    // The line names an order that was removed behind its back: a new order, linked anew.
    db.exec("DELETE FROM labratvar");
    OrderStart fresh = startOrder(db, state, line());
    ASSERT_TRUE(fresh.isNew);
    const qint64 next = saveOrder(db, state, fresh.order, true, linkLine()).code;
    EXPECT_EQ(linked(), next);
    EXPECT_NE(next, code);
}

// The teeth of an order typed in any digits are kept in Latin ones, as the visit lines keep them.
TEST_P(DentalLabOrderTest, TeethTypedInAnyDigitsAreKeptInLatinOnes) {
    for (const char* typed : {"12", "۱۲", "١٢"}) {
        OrderStart s = startOrder(db, state, line());
        s.order.insert("ur", QString::fromUtf8(typed));
        s.order.insert("ll", QString::fromUtf8(typed) + " 3");
        const qint64 code = saveOrder(db, state, s.order, s.isNew, linkLine()).code;
        const Order back = saved(code);
        EXPECT_EQ(back.value("ur").toString(), "12") << typed;
        EXPECT_EQ(back.value("ll").toString(), "12 3") << typed;
    }
}

TEST_P(DentalLabOrderTest, ChargeIsTariffTimesCount) {
    Order o = newOrder(state, line());
    o.insert("tedad", 3);
    chooseTariff(db, o, 7, 1);
    EXPECT_EQ(Money::fromVariant(o.value("r_bes")), Money::whole(450000));
    setCount(db, o, 2);   // a changed count recomputes
    EXPECT_EQ(Money::fromVariant(o.value("r_bes")), Money::whole(300000));
    chooseTariff(db, o, 7, 99);   // no such tariff: the charge stays
    EXPECT_EQ(Money::fromVariant(o.value("r_bes")), Money::whole(300000));
    EXPECT_EQ(o.value("code_tarefeh").toLongLong(), 99);
    o.remove("tedad");
    chooseTariff(db, o, 8, 5);   // an empty count is 0
    EXPECT_EQ(Money::fromVariant(o.value("r_bes")), Money());
}

TEST_P(DentalLabOrderTest, DeletingAnOrderClearsEveryLineLinkedToIt) {
    OrderStart s = startOrder(db, state, line());
    const qint64 code = saveOrder(db, state, s.order, true, linkLine()).code;
    bool clearedFirst = false;
    EXPECT_TRUE(deleteOrder(db, state, saved(code), [&] { clearedFirst = true; }).ok);
    EXPECT_TRUE(clearedFirst);
    EXPECT_EQ(linked(), 0);
    EXPECT_FALSE(loadOrder(db, code));
}

TEST_P(DentalLabOrderTest, RefusedLinkLeavesNoOrder) {
    OrderStart s = startOrder(db, state, line());
    EXPECT_THROW(saveOrder(db, state, s.order, true, [](qint64) { throw DbError("refused"); }), DbError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 0);
}

TEST_P(DentalLabOrderTest, PostedOrderIsLockedWhileItsLedgerRowExists) {
    const qint64 code = order(7, true, 12, "1405/02/10");
    const qint64 id = ledgerRow();
    db.exec("UPDATE labratvar SET code_sabt_daem_Labratvar = ? WHERE code_labratvar = ?", {id, code});
    Order o = saved(code);
    EXPECT_EQ(mayEdit(db, state, o).message, texts::postedNoEdit());
    EXPECT_EQ(mayDelete(db, state, o).message, texts::postedNoDelete());
    o.insert("sharh", "changed");
    EXPECT_EQ(saveOrder(db, state, o, false).message, texts::postedNoEdit());
    EXPECT_EQ(deleteOrder(db, state, o).message, texts::postedNoDelete());
    EXPECT_TRUE(saved(code).value("sharh").toString().isEmpty());

    // Its ledger row deleted, the order opens to edits again.
    db.exec("DELETE FROM hesab WHERE ID = ?", {id});
    EXPECT_TRUE(mayEdit(db, state, o).ok);
    EXPECT_TRUE(saveOrder(db, state, o, false).ok);
    EXPECT_EQ(saved(code).value("sharh").toString(), "changed");
    EXPECT_EQ(saved(code).value("code_user_edit").toLongLong(), 1);
}

TEST_P(DentalLabOrderTest, EditOverAnotherWorkstationsSaveIsRefused) {
    const qint64 code = order(7, false, 0, "");
    Order mine = saved(code), theirs = saved(code);
    theirs.insert("sharh", "theirs");
    ASSERT_TRUE(saveOrder(db, state, theirs, false).ok);
    mine.insert("sharh", "mine");
    EXPECT_EQ(saveOrder(db, state, mine, false).message, rowversion::staleMessage());
    EXPECT_EQ(saved(code).value("sharh").toString(), "theirs");
    theirs.insert("sharh", "again");   // the saver's own copy stays current
    EXPECT_TRUE(saveOrder(db, state, theirs, false).ok);
}

// Two workstations on one order: a delete over the other's later save or delete is refused
// and leaves the order and its visit line's link as the other left them.
TEST_P(DentalLabOrderTest, DeleteOverAnotherWorkstationsChangeIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Database&, Order)> other;
        bool stays;
    };
    const std::vector<Case> cases = {
        {"saved there", [this](Database& d, Order o) {
             o.insert("sharh", "theirs");
             ASSERT_TRUE(saveOrder(d, state, o, false).ok);
         }, true},
        {"deleted there", [this](Database& d, Order o) { ASSERT_TRUE(deleteOrder(d, state, o).ok); }, false},
    };
    auto second = openSecond();
    for (const Case& c : cases) {
        OrderStart s = startOrder(db, state, line());
        const qint64 code = saveOrder(db, state, s.order, true, linkLine()).code;
        const Order mine = saved(code);
        c.other(*second, saved(code));
        EXPECT_EQ(deleteOrder(db, state, mine).message, rowversion::staleMessage()) << c.name;
        EXPECT_EQ(loadOrder(db, code).has_value(), c.stays) << c.name;
        EXPECT_EQ(linked(), c.stays ? code : 0) << c.name;
        if (c.stays) {
            EXPECT_EQ(saved(code).value("sharh").toString(), "theirs") << c.name;
        }
        db.exec("DELETE FROM labratvar");
    }
}

// A save is the order as the window shows it: saved unchanged it is still stamped with its
// editor and moves its version on, so a copy read before it is refused as any stale copy is.
TEST_P(DentalLabOrderTest, UnchangedSaveStampsTheEditorAndMovesTheVersion) {
    const qint64 code = order(7, false, 0, "");
    Order mine = saved(code), theirs = saved(code);
    const qint64 version = mine.value("row_version").toLongLong();
    state.Program_Code_User = 2;
    ASSERT_TRUE(saveOrder(db, state, mine, false).ok);
    EXPECT_EQ(mine.value("row_version").toLongLong(), version + 1);
    EXPECT_EQ(saved(code).value("row_version").toLongLong(), version + 1);
    EXPECT_EQ(saved(code).value("code_user_edit").toLongLong(), 2);
    EXPECT_EQ(saveOrder(db, state, theirs, false).message, rowversion::staleMessage());
    EXPECT_TRUE(saveOrder(db, state, mine, false).ok) << "the saver's own copy stays current";
}

// The order window's line and names: the visit line as stored (an empty one when it is
// gone), and the names beside the order's codes, NULL for a code that names nothing.
TEST_P(DentalLabOrderTest, StoredLineAndTheNamesBesideAnOrder) {
    EXPECT_EQ(storedLine(db, 41).integer("code_bimar"), 100);
    EXPECT_EQ(storedLine(db, 404).integer("code_bimar"), 0);
    db.exec("INSERT INTO users (code_user, name_user) VALUES (61, 'Desk One')");
    Order o = newOrder(state, line());
    chooseTariff(db, o, 7, 2);
    o.insert("code_user_insert", 61);
    o.insert("code_pezeshk", 404404);
    const Row names = namesOf(db, o);
    EXPECT_EQ(names.text("name_moshtari"), "Lab A");
    EXPECT_EQ(names.text("name_tarefeh"), "bridge_50%");
    EXPECT_EQ(names.text("name_user_insert"), "Desk One");
    EXPECT_TRUE(names.value("name_pezeshk").isNull()) << "no such doctor";
    EXPECT_TRUE(names.value("name_user_edit").isNull());
}

TEST_P(DentalLabOrderTest, RightsGuardEachCommand) {
    const qint64 code = order(7, false, 0, "");
    const Order o = saved(code);
    state.rights.remove("ab_edit_labratvar");
    EXPECT_EQ(mayEdit(db, state, o).message, texts::noRight());
    state.rights.remove("ab_del_labratvar");
    EXPECT_EQ(mayDelete(db, state, o).message, texts::noRight());
    EXPECT_FALSE(deleteOrder(db, state, o).ok);
    Order fresh = newOrder(state, line());
    EXPECT_TRUE(saveOrder(db, state, fresh, true).ok);   // the insert right alone saves
    state.rights.remove("ab_insert_labratvar");
    Order another = newOrder(state, line());
    EXPECT_EQ(saveOrder(db, state, another, true).message, texts::noRight());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toInt(), 2);
}

TEST_P(DentalLabOrderTest, EmptyInvoiceAndPostingAreStoredAsZero) {
    Order o = newOrder(state, line());
    o.insert("sh_factor", QVariant());
    o.insert("code_sabt_daem_labratvar", "");
    const qint64 code = saveOrder(db, state, o, true).code;
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar WHERE code_labratvar = ? AND sh_factor = 0 "
                        "AND code_sabt_daem_Labratvar = 0", {code}).toInt(), 1);
}

// Dates typed as digits are stored as the calendar's text; a day the calendar does not have
// refuses the save, naming the box, and writes nothing.
TEST_P(DentalLabOrderTest, DatesAreCalendarDaysOrTheSaveIsRefused) {
    struct Case { const char* column; const char* typed; const char* stored; };
    const Case cases[] = {
        {"taikh_tahvil", "14051003", "1405/10/03"},
        {"tarikh_alarm", "1405/1/5", "1405/01/05"},
        {"taikh_tahvil", "1405/13/45", nullptr},
        {"tarikh", "1403/12/30", "1403/12/30"},   // 1403 is a leap year
        {"tarikh", "1404/12/30", nullptr},
        {"tarikh_alarm", "abc", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const qint64 before = db.scalar("SELECT COUNT(*) FROM labratvar").toLongLong();
        Order o = newOrder(state, line());
        o.insert(c.column, c.typed);
        const Outcome out = saveOrder(db, state, o, true);
        if (c.stored) {
            ASSERT_TRUE(out.ok) << out.message.toStdString();
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM labratvar WHERE code_labratvar = ?").arg(c.column),
                                {out.code}).toString(), c.stored);
        } else {
            EXPECT_TRUE(out.message.contains(c.typed)) << out.message.toStdString();
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM labratvar").toLongLong(), before);
        }
    }
}

}  // namespace
