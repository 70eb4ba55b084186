// Another desk works on admission's current visit line through the session: admission's own
// save rules and after-save steps run, a quiet edit keeps the prompts silent, a refusal
// raises and leaves line and desk as they were.
#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/admission/TariffFill.h"
#include "reception/visit/VisitStore.h"
#include "core/module/Registry.h"
#include "core/report/ReportHost.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;

namespace {

class AdmissionSessionTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.rights.insert("ab_show_list_paziresh", 1);
        set("setting", "print_ghabz_bimar", 1);   // a person's save offers the receipt
        set("settingb", "check_Active_Bimar_for_Paziresh", 1);
    }
    // The desk, open, recording what it asks and tells (receipts declined).
    std::unique_ptr<TF_Paziresh> openDesk() {
        auto w = std::make_unique<TF_Paziresh>(state);
        w->ask = [this](const QString& q) { asked << q; return false; };
        w->tell = [this](const QString& t) { told << t; };
        return w;
    }
    static QVariantHash serviceLine(qint64 bimar = 100, qint64 darman = 7) {
        return {{"code_bimar", bimar}, {"code_pezeshk", 5}, {"code_darman", darman}, {"code_bimeh", 2}, {"code_bakhsh", 1}};
    }
    template <class F>
    QString refusalOf(F&& f) {
        try {
            f();
        } catch (const AdmissionRefused& e) {
            return e.message();
        }
        return "no refusal";
    }
    QStringList asked, told;
};
CLINIC_ON_ENGINES(AdmissionSessionTest);

TEST_P(AdmissionSessionTest, WithoutAnOpenDeskNothingIsCurrentAndWritesRefuse) {
    EXPECT_FALSE(session::currentLine());
    EXPECT_EQ(refusalOf([] { session::editCurrent([](reception::visit::VisitLine& l) { l.set("code_noskheh", 4); }); }),
              session::noDeskMessage());
    EXPECT_EQ(refusalOf([] { session::appendLine(serviceLine()); }), session::noDeskMessage());
    {
        auto desk = openDesk();   // open, then closed again: the session forgets it
    }
    EXPECT_EQ(refusalOf([] { session::appendLine(serviceLine()); }), session::noDeskMessage());
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

// The appended line is priced from the tariff, numbered, stored, becomes the desk's current
// line, and the desk's after-save step (the receipt offer) follows.
TEST_P(AdmissionSessionTest, AppendedLineIsPricedStoredAndCurrent) {
    auto desk = openDesk();
    EXPECT_FALSE(session::currentLine());
    const reception::visit::VisitLine l = session::appendLine(serviceLine());
    ASSERT_GT(l.code(), 0);
    const auto stored = reception::visit::load(db, l.code());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->money("r_azad"), Money::parse("12345"));
    EXPECT_EQ(stored->money("r_bed"), Money::parse("12345"));
    EXPECT_EQ(stored->integer("code_noa_khedmat"), 22);
    EXPECT_EQ(stored->integer("code_user_insert"), 3);
    EXPECT_GT(stored->integer("radif_morajeh"), 0);
    ASSERT_TRUE(session::currentLine());
    EXPECT_EQ(session::currentLine()->code(), l.code());
    EXPECT_EQ(asked, QStringList{msg::AskReceipt});
    EXPECT_EQ(desk->mode(), TF_Paziresh::Mode::Browse);
}

// The edit is stored through the desk's save (row version, only what changed) and the
// desk shows it; silent keeps the after-save prompts quiet and the Tag comes back to 0.
TEST_P(AdmissionSessionTest, EditOfCurrentLineIsStoredQuietOnlyWhenSilent) {
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent);
        auto desk = openDesk();
        const reception::visit::VisitLine appended = session::appendLine(serviceLine());
        asked.clear();
        const reception::visit::VisitLine edited =
            session::editCurrent([](reception::visit::VisitLine& l) { l.set("code_noskheh", 42); }, silent);
        const auto stored = reception::visit::load(db, appended.code());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->integer("code_noskheh"), 42);
        EXPECT_EQ(stored->rowVersion(), appended.rowVersion() + 1);
        EXPECT_EQ(stored->money("r_azad"), appended.money("r_azad"));
        EXPECT_EQ(edited.integer("code_noskheh"), 42);
        EXPECT_EQ(session::currentLine()->integer("code_noskheh"), 42);
        EXPECT_EQ(asked, silent ? QStringList{} : QStringList{msg::AskReceipt});
        EXPECT_EQ(desk->context().tag, TagPerson);
    }
}

// A receipt printed from the desk counts the print on the line: a later edit through the
// session (the dental laboratory's link) is the desk's own, not a stale one.
TEST_P(AdmissionSessionTest, EditAfterTheDesksReceiptPrintIsNotTakenForStale) {
    struct PrintingHost : report::ReportHost {
        void message(const QString&) override {}
        void openFolder(const QString&) override {}
        bool preview(const report::Rendered&) override { return true; }
        bool print(const report::Rendered&) override { return true; }
        void design(const QString&, const QString&, const report::ReportData&) override {}
    } host;
    report::setHost(&host);
    auto desk = openDesk();
    const reception::visit::VisitLine l = session::appendLine(serviceLine());
    desk->Print_Ghabz();
    ASSERT_EQ(count("SELECT tedad_print FROM morajeat WHERE code_morajeh=?", {l.code()}), 1);
    EXPECT_EQ(refusalOf([] { session::editCurrent([](reception::visit::VisitLine& c) { c.set("code_noskheh", 9); }); }),
              "no refusal");
    EXPECT_EQ(reception::visit::load(db, l.code())->integer("code_noskheh"), 9);
    report::setHost(nullptr);
}

// Each refusal raises with admission's own message; the database, the desk's current line
// and its Tag stay as they were.
TEST_P(AdmissionSessionTest, RefusedSaveRaisesAndChangesNothing) {
    auto desk = openDesk();
    const reception::visit::VisitLine current = session::appendLine(serviceLine());
    asked.clear();
    struct Case {
        const char* name;
        std::function<void()> act;
        QString message;
    };
    const auto edit = [](std::function<void(reception::visit::VisitLine&)> f, bool silent) {
        return [f, silent] { session::editCurrent(f, silent); };
    };
    const auto withChanged = [&](QVariantHash v, const QString& c, const QVariant& x) { v.insert(c, x); return v; };
    const std::vector<Case> cases = {
        {"no doctor", [&] { session::appendLine(withChanged(serviceLine(), "code_pezeshk", 0)); }, msg::ZeroDoctor},
        {"inactive patient", [&] { session::appendLine(serviceLine(101)); }, msg::InactivePatientSave},
        {"unknown service", [&] { session::appendLine(serviceLine(100, 999)); }, missingServiceMessage()},
        {"quiet edit to an inactive patient", edit([](reception::visit::VisitLine& l) { l.set("code_bimar", 101); }, true),
         msg::InactivePatientSave},
        {"edit without doctor", edit([](reception::visit::VisitLine& l) { l.set("code_pezeshk", 0); }, false), msg::ZeroDoctor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(c.act), c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
        const auto stored = reception::visit::load(db, current.code());
        EXPECT_EQ(stored->rowVersion(), current.rowVersion());
        EXPECT_EQ(stored->integer("code_bimar"), 100);
        EXPECT_EQ(stored->integer("code_pezeshk"), 5);
        EXPECT_EQ(session::currentLine()->integer("code_bimar"), 100);
        EXPECT_EQ(desk->context().tag, TagPerson);
    }
    EXPECT_TRUE(asked.isEmpty());

    // Without the insert right the desk appends nothing.
    state.rights.remove("ab_insert_darman");
    EXPECT_EQ(refusalOf([] { session::appendLine(serviceLine()); }), msg::NoInsertRight);
    // A line changed on another workstation since the desk read it is not overwritten.
    db.exec("UPDATE morajeat SET row_version=row_version+1, sharh_darman='elsewhere' WHERE code_morajeh=?",
            {current.code()});
    EXPECT_EQ(refusalOf(edit([](reception::visit::VisitLine& l) { l.set("code_noskheh", 7); }, true)), reception::visit::staleRowMessage());
    EXPECT_EQ(reception::visit::load(db, current.code())->text("sharh_darman"), "elsewhere");
    EXPECT_EQ(reception::visit::load(db, current.code())->integer("code_noskheh"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
}

}  // namespace

namespace {

// A caller's write joins the appended line's transaction: it sees the written line, and its
// refusal undoes the line and reaches the caller with its message.
TEST_P(AdmissionSessionTest, AlongsideWriteStandsOrFallsWithTheAppendedLine) {
    auto desk = openDesk();
    db.exec("CREATE TABLE side_mark (code_morajeh INTEGER)");
    qint64 seen = 0;
    const reception::visit::VisitLine l = session::appendLine(serviceLine(), [&](Database& tx, const reception::visit::VisitLine& w) {
        seen = w.code();
        tx.exec("INSERT INTO side_mark (code_morajeh) VALUES (?)", {w.code()});
    });
    EXPECT_EQ(seen, l.code());
    EXPECT_EQ(count("SELECT COUNT(*) FROM side_mark WHERE code_morajeh=?", {l.code()}), 1);

    const QString refusal = refusalOf([&] {
        session::appendLine(serviceLine(), [](Database& tx, const reception::visit::VisitLine& w) {
            tx.exec("INSERT INTO side_mark (code_morajeh) VALUES (?)", {w.code()});
            throw AdmissionRefused("taken meanwhile");
        });
    });
    EXPECT_EQ(refusal, QString("taken meanwhile"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM side_mark"), 1);
    EXPECT_EQ(session::currentLine()->code(), l.code());
    // A refusal of the desk's own comes before the caller's write, which then never runs.
    bool ran = false;
    EXPECT_EQ(refusalOf([&] { session::appendLine(serviceLine(101), [&](Database&, const reception::visit::VisitLine&) { ran = true; }); }),
              msg::InactivePatientSave);
    EXPECT_FALSE(ran);
}

}  // namespace

namespace {

// The treatment plan opens admission by its class name, as one desk opens another's window.
TEST_P(AdmissionSessionTest, OtherDesksOpenAdmissionByItsClassName) {
    const auto create = modules::window("TF_Paziresh");
    ASSERT_TRUE(create);
    std::unique_ptr<QWidget> w(create(state, nullptr));
    EXPECT_TRUE(qobject_cast<TF_Paziresh*>(w.get()));
}

}  // namespace
