/*
 * Drives saveLine from the desk's side and checks three things after it: the outcome returned, the
 * values the save put into the caller's VisitLine, and the rows left in the tables. A test first
 * writes settings, then builds a DeskContext with desk() and a line with line(), and saves with
 * true for a new line or false for an edit. The context holds settings of its own, so a setting
 * written later counts only after DeskSettings::load. Rules outside the desk are replaced through
 * services(), which tests and cases share. The tests cover refusals, codes and balances, day
 * turns, and appointment slots, including one contested from a second connection.
 */
#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/visit/VisitStore.h"
#include "reception/admission/SlotCreation.h"
#include "core/db/RowVersion.h"
#include "core/log/Trace.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

class SaveVisitTest : public test::AdmissionTest {};
CLINIC_ON_ENGINES(SaveVisitTest);

// One way to make a line unsaveable, with the outcome it must give. An empty message or focus is
// an expectation too: the save must then return no text or name no field.
struct RefusalCase {
    const char* name;
    // Runs after the context and the line are built and just before the save, so it can spoil the
    // line, the context, the database or the services.
    std::function<void(SaveVisitTest&, DeskContext&, VisitLine&)> prepare;
    SaveStatus status;
    QString message;
    QString focus;
};

// The cases share one database and one services() table, so the loop puts both back to a
// permissive state before each case. A new case that switches on another setting needs a matching
// reset there, or it will leak into the cases after it.
TEST_P(SaveVisitTest, EveryRefusalLeavesNothingWritten) {
    const std::vector<RefusalCase> cases = {
        {"zero patient", [](auto&, auto&, VisitLine& l) { l.set("code_bimar", 0); },
         SaveStatus::Cancelled, msg::ZeroPatient, {}},
        {"zero doctor", [](auto&, auto&, VisitLine& l) { l.set("code_pezeshk", 0); },
         SaveStatus::Cancelled, msg::ZeroDoctor, {}},
        {"inactive patient",
         [](auto& t, DeskContext& c, VisitLine& l) {
             // The context was built before this setting was written. Without the reload on the
             // next line the save would still work from the old value, and the inactive patient
             // 101 would not be refused for this reason.
             t.set("settingb", "check_Active_Bimar_for_Paziresh", 1);
             c.settings = DeskSettings::load(c.db);
             l.set("code_bimar", 101);
         },
         SaveStatus::Cancelled, msg::InactivePatientSave, {}},
        {"teeth required",
         [](auto& t, DeskContext& c, VisitLine&) {
             t.set("settingc", "elzam_shomare_dandan_paziresh", 1);
             t.set("settingb", "show_dental_chart", 1);
             c.settings = DeskSettings::load(c.db);
         },
         SaveStatus::Refused, msg::ToothRequired, "DBE_UL"},
        {"database rule",
         [](auto& t, DeskContext& c, VisitLine&) {
             t.set("settingc", "check_sp_morajeat_befor_Save_", 1);
             c.settings = DeskSettings::load(c.db);
             // The reply's first value is the permission. The line's r_azad arrives as the text
             // "12345", so the comparison gives false and the save is cancelled with "not today"
             // plus the fixed tail. An amount passed in another form, such as with decimals, would
             // be allowed and fail the case.
             services().beforeSave = [](DeskContext&, const QMap<QString, QString>& p) {
                 // The rule sees the line's values as texts.
                 return BeforeSaveReply{p.value("@r_azad") != "12345", "not today"};
             };
         },
         SaveStatus::Cancelled, "not today" + msg::SpRefusedTail, {}},
        {"unfinished treatments",
         [](auto& t, DeskContext& c, VisitLine&) {
             t.set("settingc", "adam_sabte_paziresh_after_not_finished_ted", "1");
             c.settings = DeskSettings::load(c.db);
             // Two unfinished lines stand against a limit of 1. They are dated 1403/01/01 so that
             // the loop's closing count for 1403/05/10 still finds 0.
             for (int code : {900, 901})
                 c.db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, Not_Finished) VALUES (?,100,'1403/01/01',1)",
                           {code});
         },
         SaveStatus::Cancelled, msg::notFinishedLimit(1), {}},
        {"insurer rules",
         [](auto& t, DeskContext& c, VisitLine&) {
             t.set("setting", "check_sharayet_bimeh", 1);
             c.settings = DeskSettings::load(c.db);
             // Only the answer is replaced; the setting above is what makes the save ask for it.
             services().insurerRulesPass = [](DeskContext&, const VisitLine&) { return false; };
         },
         SaveStatus::Refused, msg::InsurerRulesBreach, "DBE_code_bimar"},
        {"patient period ceiling",
         [](auto&, DeskContext& c, VisitLine& l) {
             // The insurer's share of 6000 is above the patient's ceiling of 5000 for a period
             // that contains the working date. The loop has emptied morajeat, so no earlier line
             // has a part in the result, and both amounts in the message are 5,000.
             c.db.exec("UPDATE bimaran SET saghfe_bimeh=5000, tarikh_bimeh_from='1403/01/01', tarikh_bimeh_to='1403/12/29'"
                       " WHERE code_bimar=100");
             l.setMoney("r_bimeh", Money::whole(6000));
         },
         SaveStatus::Refused, msg::periodCeiling("1403/01/01", "1403/12/29", "5,000", "5,000"), "DBE_code_bimar"},
        {"no insert or edit right",
         [](auto& t, DeskContext&, VisitLine&) { t.appState().rights.clear(); },
         SaveStatus::NotPermitted, {}, {}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM morajeat");
        // Drops the beforeSave or insurerRulesPass function an earlier case installed, so that its
        // refusal cannot answer for a later case.
        resetServices();
        set("settingb", "check_Active_Bimar_for_Paziresh", 0);
        set("settingb", "show_dental_chart", 0);
        set("settingc", "elzam_shomare_dandan_paziresh", 0);
        set("settingc", "check_sp_morajeat_befor_Save_", 0);
        set("settingc", "adam_sabte_paziresh_after_not_finished_ted", "0");
        set("setting", "check_sharayet_bimeh", 0);
        // The ceiling case leaves 5000 on patient 100; with 0 the rule does not stand in the way
        // of the next case.
        db.exec("UPDATE bimaran SET saghfe_bimeh=0");
        state.rights.insert("ab_insert_darman", 1);
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        c.prepare(*this, ctx, l);
        // Counted after prepare, because the unfinished-treatments case inserts two rows itself:
        // there the save must leave 2, not 0.
        const qint64 before = count("SELECT COUNT(*) FROM morajeat");
        const SaveOutcome o = saveLine(ctx, l, true);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(o.focus, c.focus);
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE tarikh='1403/05/10'"), 0);
    }
}

// The insurer's rules passed first: the receptionist hears so before the ceiling's refusal.
TEST_P(SaveVisitTest, InsurerCeilingKeepsAShareOfAtLeastZeroAndRecomputesThePayable) {
    set("setting", "ziro_for_r_bes", 0);
    set("setting", "check_sharayet_bimeh", 1);
    services().insurerRulesPass = [](DeskContext&, const VisitLine&) { return true; };
    db.exec("UPDATE bimeha SET check_saghf_on_paziresh=1");
    // The fee is 10000, split 2000 to the patient and 8000 to the insurer. With 3000 remaining the
    // insurer's share drops to 3000 and the patient's rises to 10000 - 3000 = 7000. With -500
    // remaining the share stops at 0 and the patient owes the whole 10000.
    for (const auto& [remaining, bimeh, bimar] : {std::tuple{"3000", "3000", "7000"}, std::tuple{"-500", "0", "10000"}}) {
        SCOPED_TRACE(remaining);
        // The amount is parsed into the function's own capture, so the stored function does not
        // depend on the loop's variables.
        services().insurerCeilingRemaining = [r = Money::parse(remaining)](DeskContext&, const VisitLine&) {
            return r;
        };
        DeskContext ctx = desk();
        VisitLine l = line(ctx, 100, 8);
        l.setMoney("r_azad", Money::whole(10000));
        l.setMoney("r_bimar", Money::whole(2000));
        l.setMoney("r_bimeh", Money::whole(8000));
        // The refused save still changes the caller's line: the shares are cut and the payable
        // recomputed in memory, while the table stays empty. The receptionist can therefore look
        // at the new amounts and save again.
        const SaveOutcome o = saveLine(ctx, l, true);
        EXPECT_EQ(o.status, SaveStatus::Refused);
        EXPECT_EQ(o.notices, QStringList{msg::InsurerRulesPass});
        EXPECT_EQ(o.focus, "DBE_r_mabeh");
        EXPECT_EQ(l.money("r_bimeh"), Money::parse(bimeh));
        EXPECT_EQ(l.money("r_bimar"), Money::parse(bimar));
        EXPECT_EQ(l.money("r_bed"), Money::parse(bimar));   // payable follows at once
        EXPECT_EQ(l.money("r_bes"), Money::parse(bimar));   // and a new line's paid proposal
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
    }
}

// Follows one part-paid line through the numbers: 12345 payable less 2345 paid leaves 10000, which
// must appear both as the line's r_mandeh and as the patient's bedehi. The setting below is what
// has the patient's row updated along with the line.
TEST_P(SaveVisitTest, SaveGivesNumbersAndBalanceCopiesInOneGo) {
    set("setting", "update_list_bimaran_after_insert_morajeat", 1);
    DeskContext ctx = desk();
    VisitLine a = line(ctx);
    a.setMoney("r_bes", Money::whole(2345));   // partly paid
    ASSERT_TRUE(saveLine(ctx, a, true).saved());
    EXPECT_EQ(a.code(), 1);
    EXPECT_EQ(a.integer("code_nobat"), 0);      // no turn rule applies to this kind
    EXPECT_EQ(a.integer("radif_morajeh"), 1);
    EXPECT_EQ(a.integer("code_mah"), 5);
    EXPECT_EQ(a.integer("darsad_pezeshk"), 40);
    EXPECT_EQ(a.money("r_bed"), Money::whole(12345));
    EXPECT_EQ(a.money("r_mandeh"), Money::whole(10000));
    EXPECT_EQ(a.text("tash"), QStringLiteral("بد"));
    const Row p = db.first("SELECT bedehi, s_r_bed, s_r_bes, Last_Tarikh FROM bimaran WHERE code_bimar=100");
    EXPECT_EQ(Money::fromVariant(p["bedehi"]), Money::whole(10000));
    EXPECT_EQ(Money::fromVariant(p["s_r_bed"]), Money::whole(12345));
    EXPECT_EQ(Money::fromVariant(p["s_r_bes"]), Money::whole(2345));
    EXPECT_EQ(p.text("Last_Tarikh"), "1403/05/10");

    VisitLine b = line(ctx, 100, 8);
    // A second line of the same patient on the same day takes the next code and the next
    // radif_morajeh, both 2.
    ASSERT_TRUE(saveLine(ctx, b, true).saved());
    EXPECT_EQ(b.code(), 2);
    EXPECT_EQ(b.integer("radif_morajeh"), 2);

    // An edit keeps the code and numbers; empty amounts are stored as 0.
    b.set("r_takhfif", QVariant());
    b.set("sharh_darman", "edited");
    ASSERT_TRUE(saveLine(ctx, b, false).saved());
    EXPECT_EQ(b.code(), 2);
    EXPECT_EQ(db.scalar("SELECT sharh_darman FROM morajeat WHERE code_morajeh=2").toString(), "edited");
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_takhfif FROM morajeat WHERE code_morajeh=2")), Money());
}

// With automatic codes off, the codes run downwards from -1. The three negative lines stay in the
// table when the setting is turned on, and the upward series must still begin at 1.
TEST_P(SaveVisitTest, NegativeCodesAndTheCeilingOnCodes) {
    set("settinga", "auto_code_morajeh", 0);
    // Each half builds its context after its settings are written; reusing this one below would
    // carry the old numbering mode along.
    DeskContext neg = desk();
    for (qint64 expected : {-1, -2, -3}) {
        VisitLine l = line(neg);
        ASSERT_TRUE(saveLine(neg, l, true).saved());
        EXPECT_EQ(l.code(), expected);
    }
    set("settinga", "auto_code_morajeh", 1);
    set("setting", "hade_code_morajeh", 3);
    DeskContext up = desk();
    for (qint64 expected : {1, 2}) {
        VisitLine l = line(up);
        ASSERT_TRUE(saveLine(up, l, true).saved());
        EXPECT_EQ(l.code(), expected);
    }
    // The line that would take code 3 is refused before it gets it.
    VisitLine third = line(up);
    // The limit is exclusive: with 3 set, codes 1 and 2 are given out and the line that would
    // become 3 is refused.
    const SaveOutcome o = saveLine(up, third, true);
    EXPECT_EQ(o.status, SaveStatus::Refused);
    EXPECT_TRUE(o.message.startsWith(msg::CodeCeiling1));
    EXPECT_TRUE(o.message.endsWith(msg::CodeCeiling2));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh=3"), 0);
}

TEST_P(SaveVisitTest, TurnsAreLargestPlusOnePerDepartmentAndTypedTurnsStay) {
    set("setting", "nobat_on_bakhsh", 1);
    DeskContext ctx = desk();
    // A typed turn of 0 stands for none typed, which leaves the save to give one.
    auto save = [&](qint64 darman, qint64 typed = 0) {
        VisitLine l = line(ctx, 100, darman);
        l.set("code_nobat", typed);
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l;
    };
    EXPECT_EQ(save(7).integer("code_nobat"), 1);
    EXPECT_EQ(save(7).integer("code_nobat"), 2);
    EXPECT_EQ(save(8).integer("code_nobat"), 1);     // another department counts apart
    EXPECT_EQ(save(7, 9).integer("code_nobat"), 9);  // a typed turn is never replaced
    const VisitLine after = save(7);
    EXPECT_EQ(after.integer("code_nobat"), 10);      // and the count never collides with it
    // A deleted line does not free its turn for a duplicate.
    db.exec("DELETE FROM morajeat WHERE code_nobat=2 AND code_bakhsh=1");
    // Turns 1, 9 and 10 remain in the department, so the largest plus one is 11. Counting the
    // remaining lines instead would give 4.
    EXPECT_EQ(save(7).integer("code_nobat"), 11);
}

// The day's turns are counted on the working date: a line dated back takes the next turn of
// today, not the first of its own day.
TEST_P(SaveVisitTest, TurnsAreCountedOnTheWorkingDate) {
    set("setting", "nobat_on_bakhsh", 1);
    DeskContext ctx = desk();
    VisitLine today = line(ctx);
    ASSERT_TRUE(saveLine(ctx, today, true).saved());
    VisitLine back = line(ctx);
    back.set("tarikh", "1403/05/01");
    ASSERT_TRUE(saveLine(ctx, back, true).saved());
    EXPECT_EQ(today.integer("code_nobat"), 1);
    EXPECT_EQ(back.integer("code_nobat"), 2);
}

// The before-post refusals come in their order: no patient, else no doctor; an inactive
// patient is told after either when the desk checks it.
TEST_P(SaveVisitTest, BeforePostRefusalsComeInTheirOrder) {
    // An empty said means that nothing stands against posting. Patient 0 also counts as not active
    // once the check is on, which is why that case expects two messages joined by a line break.
    struct Case { const char* name; qint64 bimar, pezeshk; bool checkActive; QString said; };
    const std::vector<Case> cases = {
        {"no patient and no doctor", 0, 0, false, msg::ZeroPatient},
        {"no doctor", 100, 0, false, msg::ZeroDoctor},
        {"no doctor, inactive patient", 101, 0, true, msg::ZeroDoctor + "\n" + msg::InactivePatientSave},
        {"no patient, checked", 0, 5, true, msg::ZeroPatient + "\n" + msg::InactivePatientSave},
        {"inactive patient", 101, 5, true, msg::InactivePatientSave},
        {"active patient", 100, 5, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("settingb", "check_Active_Bimar_for_Paziresh", c.checkActive ? 1 : 0);
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        l.set("code_bimar", c.bimar);
        l.set("code_pezeshk", c.pezeshk);
        // Asks the check directly and saves nothing, so the cases need no clearing of the table
        // between them.
        EXPECT_EQ(beforePostRefusal(ctx, l), c.said);
    }
}

// Under the debug switch the save announces its steps and the database's rule its call.
TEST_P(SaveVisitTest, TheSaveTracesItsStepsAndTheDatabasesRule) {
    set("settingc", "check_sp_morajeat_befor_Save_", 1);
    state.Program_Debug = true;
    QStringList traced;
    // The sink holds a reference to the local list, so it must be removed before this function can
    // return.
    trace::setSink([&](const QStringList& lines) { traced << lines; });
    DeskContext ctx = desk();
    VisitLine l = line(ctx);
    // The result is kept rather than asserted here: a failing ASSERT returns at once and would
    // leave the sink and the debug switch set for later tests.
    const bool saved = saveLine(ctx, l, true).saved();
    trace::setSink({});
    state.Program_Debug = false;
    ASSERT_TRUE(saved);
    const QString all = traced.join('\n');
    for (const char* t : {"Q_Setting.FieldByName(check_sharayet_bimeh).AsBoolean", "Begin _sp_morajeat_befor_Save_",
                          "EXEC  _sp_morajeat_befor_Save_ @", "End  _sp_morajeat_befor_Save_   @allow_save:"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(t))) << t << "\n" << all.toStdString();
    // A missing text has index -1, which would satisfy this comparison for the first one; the loop
    // above has already checked that both are present.
    EXPECT_LT(all.indexOf("Begin _sp_morajeat"), all.indexOf("End  _sp_morajeat"));
}

TEST_P(SaveVisitTest, BookedVisitTakesTheAppointmentSlot) {
    DeskContext ctx = desk();
    VisitLine first = line(ctx, 100, 9);
    // Treatment 9 is the kind that needs a slot, and the doctor has none for the day yet. The
    // answer is only advice to the desk, as the save below goes through without slots.
    EXPECT_TRUE(needsSlotsFirst(ctx, first));
    ASSERT_TRUE(saveLine(ctx, first, true).saved());
    EXPECT_EQ(first.integer("code_nobat"), 0);       // no slots that day: no turn

    Create_Timeing_Pezeshk(ctx, 5, "1403/05/10");
    Create_Timeing_Pezeshk(ctx, 5, "1403/05/10");     // a second run adds nothing
    EXPECT_EQ(count("SELECT COUNT(*) FROM vaght_dehi WHERE code_pezeshk=5"), 96);
    EXPECT_FALSE(needsSlotsFirst(ctx, first));
    // Gives turn 1 to another patient, so that the first free slot is the one with turn 2.
    db.exec("UPDATE vaght_dehi SET code_bimar=555 WHERE code_nobat=1");

    VisitLine a = line(ctx, 100, 9);
    ASSERT_TRUE(saveLine(ctx, a, true).saved());
    EXPECT_EQ(a.integer("code_nobat"), 2);            // the first free slot
    EXPECT_EQ(count("SELECT code_bimar FROM vaght_dehi WHERE code_nobat=2"), 100);
    VisitLine again = line(ctx, 100, 9);
    ASSERT_TRUE(saveLine(ctx, again, true).saved());
    EXPECT_EQ(again.integer("code_nobat"), 2);        // the patient's own slot again
}

// A day whose slots were made without turns gives no visit turn 0: the slot a visit takes,
// or the patient's own booked slot, takes the day's next turn.
TEST_P(SaveVisitTest, ASlotWithoutATurnTakesTheDaysNext) {
    // The three slots are inserted directly and carry no turn, unlike those Create_Timeing_Pezeshk
    // makes.
    DeskContext ctx = desk();
    for (const char* t : {"10:00", "10:15", "10:30"})
        db.exec("INSERT INTO vaght_dehi (code_pezeshk, tarikh, saat) VALUES (5, '1403/05/10', ?)", {t});
    db.exec("UPDATE vaght_dehi SET code_bimar=101 WHERE saat='10:30'");   // booked before it had a turn
    VisitLine booked = line(ctx, 101, 9);
    ASSERT_TRUE(saveLine(ctx, booked, true).saved());
    // Turns follow the order of saving, not the hour: the 10:30 slot takes 1 because its patient
    // is saved first, and the walk-in's slot then takes 2.
    EXPECT_EQ(booked.integer("code_nobat"), 1);
    VisitLine walkIn = line(ctx, 100, 9);
    ASSERT_TRUE(saveLine(ctx, walkIn, true).saved());
    EXPECT_EQ(walkIn.integer("code_nobat"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM vaght_dehi WHERE code_nobat IN (1, 2) AND code_bimar IN (100, 101)"), 2);
    VisitLine again = line(ctx, 101, 9);
    ASSERT_TRUE(saveLine(ctx, again, true).saved());
    EXPECT_EQ(again.integer("code_nobat"), 1) << "the patient's slot keeps the turn it was given";
}

// A booking clerk at another workstation read the day while the first slot was free.
// Whichever desk writes first, each slot ends with one patient and the later write is
// refused or moves on.
TEST_P(SaveVisitTest, ReceptionAndBookingOnOneSlotLeaveOnePatientPerSlot) {
    DeskContext ctx = desk();
    Create_Timeing_Pezeshk(ctx, 5, "1403/05/10");
    auto clerk = openSecond();
    // Captures the slot's row_version along with its id, as the clerk's screen would hold them.
    // The moment of this call decides whether a later booking is still current.
    const auto readFirst = [&] {
        const Row r = clerk->first("SELECT id, row_version FROM vaght_dehi WHERE code_pezeshk=5 AND code_nobat=1");
        return rowversion::RowRef{"vaght_dehi", "id", r.value("id"), r.integer("row_version")};
    };
    // The update goes through only while the row still has the version in the reference; otherwise
    // it throws StaleRowError.
    const auto book = [&](const rowversion::RowRef& slot, qint64 patient) {
        rowversion::update(*clerk, {slot, {{"code_bimar", patient}}, {}, {}});
    };
    // Reception first: the clerk's booking over the slot it read free is refused.
    const rowversion::RowRef read = readFirst();
    VisitLine a = line(ctx, 100, 9);
    ASSERT_TRUE(saveLine(ctx, a, true).saved());
    EXPECT_EQ(a.integer("code_nobat"), 1);
    // The reference was read before reception saved, and taking the slot changed its version. The
    // count after it shows that patient 100 was not overwritten.
    EXPECT_THROW(book(read, 555), StaleRowError);
    EXPECT_EQ(count("SELECT code_bimar FROM vaght_dehi WHERE code_nobat=1"), 100);

    // The clerk first: reception takes the next free slot.
    db.exec("UPDATE vaght_dehi SET code_bimar=NULL WHERE code_nobat=1");
    // The first visit goes together with its slot, so the second half starts with patient 100
    // holding neither.
    db.exec("DELETE FROM morajeat");
    // Reads the slot afresh, since the earlier reference is stale by now and would be refused
    // again.
    book(readFirst(), 555);
    VisitLine b = line(ctx, 100, 9);
    ASSERT_TRUE(saveLine(ctx, b, true).saved());
    EXPECT_EQ(b.integer("code_nobat"), 2);
    EXPECT_EQ(count("SELECT code_bimar FROM vaght_dehi WHERE code_nobat=1"), 555);
    EXPECT_EQ(count("SELECT code_bimar FROM vaght_dehi WHERE code_nobat=2"), 100);
}

// Both checks are switched on, but the test installs no answer of its own in services(), so the
// save meets the rule the database already has and must pass it.
TEST_P(SaveVisitTest, TheDatabasesOwnRulesAllowByDefault) {
    set("settingc", "check_sp_morajeat_befor_Save_", 1);
    db.exec("UPDATE bimeha SET check_saghf_on_paziresh=1");
    DeskContext ctx = desk();
    VisitLine l = line(ctx);   // r_bimeh 0: the ceiling is not asked
    const SaveOutcome o = saveLine(ctx, l, true);
    EXPECT_TRUE(o.saved()) << o.message.toStdString();
}

}  // namespace
