#include "AdmissionFixture.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/daily_cash/DailyCash.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/visit/VisitStore.h"
#include "core/module/ReceptionHooks.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using clinic::reception::visit::VisitLine;

namespace {

class EditDeleteTest : public test::AdmissionTest {
protected:
    VisitLine saved() {
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        EXPECT_TRUE(saveLine(ctx, l, true).saved());
        return l;
    }
};
CLINIC_ON_ENGINES(EditDeleteTest);

TEST_P(EditDeleteTest, RefusalsComeInTheRightsOrder) {
    set("settinga", "code_darman_daryaft_sandogh", 8);
    VisitLine l = saved();
    DeskContext ctx = desk();
    struct Case { const char* name; QStringList rights; std::function<void(VisitLine&)> change; QString edit, del; };
    const std::vector<Case> cases = {
        {"no right", {}, [](VisitLine&) {}, msg::EditNoRight, msg::DeleteNoRight},
        {"another user's line", {"ab_edit_darman", "ab_delete_darman"},
         [](VisitLine& v) { v.set("code_user_insert", 99); }, msg::EditOthers, msg::DeleteOthers},
        {"permanent", {"ab_edit_darman_users", "ab_del_darman_users"},
         [](VisitLine& v) { v.set("code_user_insert", 99); v.set("code_sabt_daem_darman", 4); },
         msg::EditPermanent, msg::DeletePermanent},
        {"held by a prescription sheet", {"ab_edit_darman", "ab_delete_darman"},
         [](VisitLine& v) { v.set("code_noskheh", 12); }, QString(), msg::DeleteHasSheet},
        {"cash-desk line", {"ab_edit_darman", "ab_delete_darman"},
         [](VisitLine& v) { v.set("code_darman", 8); }, msg::EditCashDesk, msg::DeleteCashDesk},
        {"allowed", {"ab_edit_darman", "ab_delete_darman"}, [](VisitLine&) {}, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.rights.clear();
        for (const QString& r : c.rights) state.rights.insert(r, 1);
        VisitLine v = l;
        c.change(v);
        EXPECT_EQ(canEdit(ctx, v), c.edit);
        EXPECT_EQ(canDelete(ctx, v), c.del);
    }
}

TEST_P(EditDeleteTest, DeleteTakesChequesDepositsAndTheLineWithItsAuditRow) {
    VisitLine keep = saved();
    VisitLine l = saved();
    db.exec("INSERT INTO Cheque (code_morajeh, code_bimar) VALUES (?, 100)", {l.code()});
    db.exec("INSERT INTO Variz_Be_Hesab_Banki (code_morajeh, code_bimar) VALUES (?, 100)", {l.code()});
    db.exec("INSERT INTO Cheque (code_morajeh, code_bimar) VALUES (?, 100)", {keep.code()});
    DeskContext ctx = desk();
    const DeleteOutcome d = deleteLine(ctx, l);
    ASSERT_TRUE(d.deleted);
    EXPECT_EQ(d.notices, (QStringList{msg::DepositsDeleted, msg::ChequesDeleted}));
    // The line kept, and the payment line that keeps what the deleted one took.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_morajeh=?", {l.code()}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cheque"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Variz_Be_Hesab_Banki"), 0);
    const Row a = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(a.integer("code_amaliat"), 1);
    EXPECT_EQ(a.integer("code_system"), 1);
    EXPECT_EQ(a.integer("id_delete"), l.code());
    EXPECT_EQ(a.text("tozihat"), QStringLiteral("Code=[2],Code_Bimar=[100],Code_Pezeshk=[5],Azad=[12345],Bimar=[12345],"
                                                "Bimeh=[0],Mabeh=[0],Takhfif=[0],Ghabel_ParDakht=[12345],Pardakhti=[12345][Del]"));
    EXPECT_TRUE(a.text("sharh").startsWith(QStringLiteral("  حذف مراجعات كد مراجعه :2 كد بيمار :100 نام  : Ali Rezaei")));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT s_r_bed FROM bimaran WHERE code_bimar=100")), Money::whole(12345));

    // A line made permanent by another workstation meanwhile is not deleted, and neither is anything else.
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=1");
    db.exec("INSERT INTO Cheque (code_morajeh, code_bimar) VALUES (?, 100)", {keep.code()});
    EXPECT_FALSE(deleteLine(ctx, keep).deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cheque"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 1);
}

// Money taken stays counted until it is refunded: deleting a paid line keeps its payment, in
// the kind, day, shift and user it was taken, as the patient's credit; an unpaid line leaves
// nothing behind.
TEST_P(EditDeleteTest, DeletingAPaidLineKeepsItsMoneyAsThePatientsCredit) {
    set("settinga", "code_darman_daryaft_sandogh", 99);
    VisitLine paid = saved();
    VisitLine unpaid = saved();
    db.exec("UPDATE morajeat SET r_azad=?, r_bimar=?, r_bed=?, r_bes=?, code_pay=3 WHERE code_morajeh=?",
            {Money::whole(1000000).toVariant(), Money::whole(1000000).toVariant(), Money::whole(1000000).toVariant(),
             Money::whole(1000000).toVariant(), paid.code()});
    db.exec("UPDATE morajeat SET r_bes=?, code_pay=0 WHERE code_morajeh=?", {Money().toVariant(), unpaid.code()});
    paid = *reception::visit::load(db, paid.code());
    unpaid = *reception::visit::load(db, unpaid.code());
    const accounts::dailycash::Input day{3, 1, "1403/05/10"};
    const accounts::dailycash::PaymentKinds before = accounts::dailycash::paymentKinds(db, day);
    ASSERT_EQ(before.card.amount, Money::whole(1000000));
    DeskContext ctx = desk();

    // An unpaid line goes alone.
    const qint64 lines = count("SELECT COUNT(*) FROM morajeat");
    EXPECT_EQ(deleteQuestion(ctx, unpaid), msg::AskDelete);
    ASSERT_TRUE(deleteLine(ctx, unpaid).deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), lines - 1);
    EXPECT_EQ(accounts::mandehBimar(db, 100), Money());

    // A line paid on itself: the question names its payment as the credit, and so does the balance.
    EXPECT_EQ(deleteQuestion(ctx, paid), msg::creditLeft(msg::AskDelete, "1,000,000"));
    ASSERT_TRUE(deleteLine(ctx, paid).deleted);
    const accounts::dailycash::PaymentKinds after = accounts::dailycash::paymentKinds(db, day);
    EXPECT_EQ(after.card.amount, before.card.amount);
    EXPECT_EQ(after.cash.amount, before.cash.amount);
    EXPECT_EQ(after.all.amount, before.all.amount);
    EXPECT_EQ(accounts::mandehBimar(db, 100), Money() - Money::whole(1000000));
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT s_r_bes FROM bimaran WHERE code_bimar=100")), Money::whole(1000000));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), lines - 1);
    const Row kept = db.first("SELECT * FROM morajeat");
    EXPECT_GT(kept.integer("code_morajeh"), paid.code());   // a number of its own, never the deleted one's
    EXPECT_EQ(kept.integer("code_darman"), 99);
    EXPECT_EQ(kept.integer("code_bimar"), 100);
    EXPECT_EQ(kept.integer("code_pay"), 3);
    EXPECT_EQ(kept.integer("code_shift"), 1);
    EXPECT_EQ(kept.text("tarikh"), "1403/05/10");
    EXPECT_EQ(Money::fromVariant(kept.value("r_bed")), Money());
    const Row audit = db.first("SELECT * FROM List_Del_Edit WHERE id_delete=?", {paid.code()});
    EXPECT_TRUE(audit.text("tozihat").endsWith("Ghabel_ParDakht=[1000000],Pardakhti=[1000000][Del]"))
        << audit.text("tozihat").toStdString();
}

// The line that keeps a deleted line's payment is itself a payment line: deleting it keeps
// nothing again, also where no cash-desk service is set (its service is then 0), or every
// delete of it would bring it back under a new number.
TEST_P(EditDeleteTest, TheLineKeepingAPaymentGoesWhenDeleted) {
    for (const int payService : {99, 0}) {
        SCOPED_TRACE(payService);
        db.exec("DELETE FROM morajeat");
        set("settinga", "code_darman_daryaft_sandogh", payService);
        VisitLine paid = saved();
        db.exec("UPDATE morajeat SET r_bed=?, r_bes=? WHERE code_morajeh=?",
                {Money::whole(5000).toVariant(), Money::whole(5000).toVariant(), paid.code()});
        paid = *reception::visit::load(db, paid.code());
        DeskContext ctx = desk();
        ASSERT_TRUE(deleteLine(ctx, paid).deleted);
        const Row kept = db.first("SELECT * FROM morajeat");
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(kept.integer("code_darman"), payService);
        ASSERT_TRUE(deleteLine(ctx, *reception::visit::load(db, kept.integer("code_morajeh"))).deleted);
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);

        // A sheet's paid line without a service code (a drug, a test) is a service: its
        // payment is kept.
        VisitLine sheetLine = saved();
        db.exec("UPDATE morajeat SET code_darman=0, code_noskheh=31, r_bed=?, r_bes=? WHERE code_morajeh=?",
                {Money::whole(700).toVariant(), Money::whole(700).toVariant(), sheetLine.code()});
        sheetLine = *reception::visit::load(db, sheetLine.code());
        ASSERT_TRUE(deleteLine(ctx, sheetLine).deleted);
        EXPECT_EQ(Money::fromVariant(db.scalar("SELECT SUM(r_bes) FROM morajeat")), Money::whole(700));
        db.exec("DELETE FROM morajeat");
    }
}

TEST_P(EditDeleteTest, EditWritesItsAuditRowWithTheSaveAndAStaleEditIsRefused) {
    VisitLine l = saved();
    DeskContext ctx = desk();
    beginEdit(ctx, l);
    EXPECT_EQ(l.integer("code_user_edit"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);   // written by the save, not here
    l.set("sharh_darman", "first");
    EXPECT_TRUE(saveLine(ctx, l, false).saved());
    const Row a = db.first("SELECT * FROM List_Del_Edit");
    EXPECT_EQ(a.integer("code_amaliat"), 2);
    EXPECT_EQ(a.integer("id_delete"), 0);
    EXPECT_TRUE(a.text("tozihat").endsWith("][Edit]"));
    EXPECT_EQ(db.scalar("SELECT code_user_edit FROM morajeat WHERE code_morajeh=?", {l.code()}).toLongLong(), 3);
    beginEdit(ctx, l);

    // Another workstation changes the line meanwhile: this edit must not overwrite it.
    auto other = openSecond();
    VisitLine theirs = *reception::visit::load(*other, l.code());
    theirs.set("sharh_darman", "theirs");
    reception::visit::update(*other, theirs);
    l.set("sharh_darman", "mine");
    EXPECT_THROW(saveLine(ctx, l, false), StaleRowError);
    EXPECT_EQ(db.scalar("SELECT sharh_darman FROM morajeat WHERE code_morajeh=?", {l.code()}).toString(), "theirs");
}

// A line opened for editing and saved as it was still records who opened it and when, and
// nothing else: no audit row, no other column.
TEST_P(EditDeleteTest, AnUnchangedEditStillStampsItsEditor) {
    VisitLine l = saved();
    DeskContext ctx = desk();
    const qint64 version = reception::visit::load(db, l.code())->rowVersion();
    beginEdit(ctx, l);
    ASSERT_TRUE(saveLine(ctx, l, false).saved());
    const Row r = db.first("SELECT code_user_edit, edit_time, row_version FROM morajeat WHERE code_morajeh=?", {l.code()});
    EXPECT_EQ(r.integer("code_user_edit"), 3);
    EXPECT_FALSE(r.value("edit_time").isNull());
    EXPECT_EQ(r.integer("row_version"), version + 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM List_Del_Edit"), 0);
    // Saved again as it now is, nothing more is written.
    VisitLine again = *reception::visit::load(db, l.code());
    EXPECT_TRUE(saveLine(ctx, again, false).saved());
    EXPECT_EQ(reception::visit::load(db, l.code())->rowVersion(), version + 1);
}

}  // namespace

// The post-login marking: only lines of earlier days that are not yet permanent, an empty
// (NULL) flag counting as not permanent; an edit opened before the marking no longer
// matches the row's version.
TEST_P(EditDeleteTest, PastLinesBecomePermanentOnce) {
    VisitLine old1 = saved(), old2 = saved(), nullFlag = saved(), today = saved();
    db.exec("UPDATE morajeat SET tarikh=? WHERE code_morajeh IN (?,?,?)",
            {"1402/12/29", old1.code(), old2.code(), nullFlag.code()});
    db.exec("UPDATE morajeat SET code_sabt_daem_darman=NULL WHERE code_morajeh=?", {nullFlag.code()});
    state.Program_Tarikh = today.text("tarikh");
    const qint64 before = db.scalar("SELECT row_version FROM morajeat WHERE code_morajeh=?", {old1.code()}).toLongLong();

    EXPECT_EQ(Sabt_Daem_Morajeat(db, state), 3);   // through the hook the start calls
    EXPECT_EQ(Sabt_Daem_Morajeat(db, state), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_sabt_daem_darman=1"), 3);
    EXPECT_EQ(count("SELECT code_sabt_daem_darman FROM morajeat WHERE code_morajeh=?", {nullFlag.code()}), 1);
    EXPECT_EQ(count("SELECT code_sabt_daem_darman FROM morajeat WHERE code_morajeh=?", {today.code()}), 0);
    EXPECT_GT(db.scalar("SELECT row_version FROM morajeat WHERE code_morajeh=?", {old1.code()}).toLongLong(), before);
}

// A receipt number is never given twice: the line after a deleted last line takes a new one,
// on either series of codes.
TEST_P(EditDeleteTest, ReceiptNumberOfADeletedLineIsNeverGivenAgain) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "codes up" : "codes down");
        set("settinga", "auto_code_morajeh", up ? 1 : 0);
        DeskContext ctx = desk();
        VisitLine l = line(ctx);
        l.setMoney("r_bes", Money());
        l.set("code_pay", 0);
        ASSERT_TRUE(saveLine(ctx, l, true).saved());
        ASSERT_EQ(canDelete(ctx, l), QString());
        ASSERT_TRUE(deleteLine(ctx, l).deleted);
        VisitLine next = line(ctx);
        ASSERT_TRUE(saveLine(ctx, next, true).saved());
        EXPECT_EQ(next.code(), up ? l.code() + 1 : l.code() - 1);
    }
}

// Deleting or lowering a line the patient has already paid (at the cash desk, on a line of
// its own) leaves him in credit: the question says so, with the credit. A line paid on
// itself leaves its payment as his credit when deleted; a raise and a new line are asked as
// always.
TEST_P(EditDeleteTest, QuestionsNameTheCreditADeleteOrALoweringLeaves) {
    set("settinga", "code_darman_daryaft_sandogh", 99);
    auto add = [&](qint64 code, qint64 darman, const char* bed, const char* bes) {
        db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_darman, code_pezeshk, code_user_insert,"
                " tedad_darman, r_bed, r_bes) VALUES (?, '1403/05/10', 100, ?, 5, 3, 1, ?, ?)",
                {code, darman, Money::parse(bed).toVariant(), Money::parse(bes).toVariant()});
        return *reception::visit::load(db, code);
    };
    const VisitLine service = add(1, 7, "180000", "0");
    add(2, 99, "0", "180000");                           // paid at the cash desk
    const VisitLine paidOnItself = add(3, 8, "50000", "50000");
    DeskContext ctx = desk();

    EXPECT_EQ(deleteQuestion(ctx, service), msg::creditLeft(msg::AskDelete, "180,000"));
    EXPECT_TRUE(deleteQuestion(ctx, service).contains(QStringLiteral("بیمار 180,000 بستانکار می شود")));
    EXPECT_EQ(deleteQuestion(ctx, paidOnItself), msg::creditLeft(msg::AskDelete, "50,000"));

    struct Case { const char* name; const char* bed; bool editing; QString question; };
    const Case cases[] = {
        {"lowered", "90000", true, msg::creditLeft(msg::AskSave, "90,000")},
        {"raised", "200000", true, msg::AskSave},
        {"unchanged", "180000", true, msg::AskSave},
        {"a new line", "90000", false, msg::AskSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitLine edited = service;
        edited.setMoney("r_bed", Money::parse(c.bed));
        EXPECT_EQ(saveQuestion(ctx, edited, c.editing), c.question);
    }
}
