// The order dialog on admission's own current line: the link is written and cleared
// through the admission session, as a quiet edit of the line.
#include "core/tests/RecordingReportHost.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/LabPrompts.h"
#include "dental/lab_ui/TF_labratvar_paziresh.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/tests/AdmissionFixture.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::reception::admission;

namespace {

// Both tests look at the link from two sides: the window asks the admission session to write it,
// and the checks then read the morajeat and labratvar tables directly.
class DentalLabAdmissionTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        // The order window needs all three rights here: insert for the first save, edit for the
        // line's existing order and delete for its removal.
        for (const char* r : {"ab_insert_labratvar", "ab_edit_labratvar", "ab_del_labratvar"}) state.rights.insert(r, 1);
        // Each question is answered yes, so remove() goes through without a user; the texts are
        // kept for the checks.
        dental::lab::prompts().ask = [this](QWidget*, const QString& q) { asked << q; return true; };
        dental::lab::prompts().tell = [this](QWidget*, const QString& t) { told << t; };
    }
    void TearDown() override {
        // The replaced prompts capture this test object, so they must be put back before it is
        // destroyed.
        dental::lab::prompts() = saved;
        AdmissionTest::TearDown();
    }
    qint64 linked(qint64 line) { return count("SELECT code_labratvar FROM morajeat WHERE code_morajeh = ?", {line}); }
    QStringList asked, told, deskAsked;
    // Copied when the test object is built, which is before SetUp replaces the prompts.
    dental::lab::Prompts saved = dental::lab::prompts();
    test::RecordingReportHost host;
};
CLINIC_ON_ENGINES(DentalLabAdmissionTest);

TEST_P(DentalLabAdmissionTest, OrderIsLinkedToTheDesksLineAndUnlinkedOnDelete) {
    auto desk = std::make_unique<TF_Paziresh>(state);
    desk->ask = [this](const QString& q) { deskAsked << q; return false; };
    desk->tell = [](const QString&) {};
    const reception::visit::VisitLine l =
        session::appendLine({{"code_bimar", 100}, {"code_pezeshk", 5}, {"code_darman", 7}, {"code_bimeh", 2}, {"code_bakhsh", 1}});
    // Appending the line may itself have asked something; cleared here, the list holds just what
    // saving the order causes.
    deskAsked.clear();
    qint64 code = 0;
    {
        TF_labratvar_paziresh w(state, l.code());
        ASSERT_TRUE(w.isNew());
        w.save();
        code = w.order().value("code_labratvar").toLongLong();
        ASSERT_GT(code, 0) << told.join("|").toStdString();
    }
    EXPECT_EQ(linked(l.code()), code);
    // The row and the session's own copy of the line must agree, or a later save from the desk
    // could work from an old link.
    EXPECT_EQ(session::currentLine()->integer("code_labratvar"), code);
    EXPECT_TRUE(deskAsked.isEmpty());   // a quiet edit: no after-save prompts of the desk

    TF_labratvar_paziresh again(state, l.code());
    EXPECT_FALSE(again.isNew());
    again.remove();
    EXPECT_EQ(linked(l.code()), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM labratvar"), 0);
}

TEST_P(DentalLabAdmissionTest, RefusedLinkLeavesNoOrder) {
    // No desk open: the session refuses, and the order is not kept either.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_labratvar) VALUES (900, 100, 0)");
    TF_labratvar_paziresh w(state, 900);
    w.save();
    EXPECT_EQ(told, QStringList{session::noCurrentLineMessage()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM labratvar"), 0);
    // The window stays in editing after the refusal, so what was typed is still there.
    EXPECT_TRUE(w.editing());
}

}  // namespace
