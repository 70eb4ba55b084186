// What the chart hands to admission: on close, the done teeth of the patient of the new line
// admission is typing go into that line's description, never posted; nothing goes into a
// stored line. Leaving the count box of a new line opens the chart when the setting says so.
#include "dental/chart_ui/TF_Tarhe_Dandan.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/admission/DeskPickers.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/tests/AdmissionFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::chart;

namespace {

// Fixture for the chart and the admission desk working together: it grants the dental rights,
// scripts the service picker and gathers every message in told. The pickers are shared by the
// whole process, so SetUp copies them before overwriting one and TearDown puts the copy back.
class ChartAdmissionTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        // The keys go in lower case although two literals are mixed case; the last test removes
        // the view right by its lower-case key.
        for (const char* r : {"ab_view_tarhe_darman", "ab_insert_tarhe_darman", "ab_edit_tarhe_darman",
                              "ab_Done_tarhe_darman"})
            state.rights.insert(QString(r).toLower(), 1);
        saved = reception::admission::pickers();
        // The new line's service: the picker the desk opens after the patient code.
        reception::admission::pickers().service = [](AppState& s, QWidget*) {
            // The picker has no return value: its choice travels through these state fields.
            s.Code_Darman_Entekhabi = 7;
            s.Code_Bimeh_Entekhabi = 2;
            s.reception.Code_Bakhsh_Entekhabi = 1;
        };
    }
    void TearDown() override {
        reception::admission::pickers() = saved;
        AdmissionTest::TearDown();
    }
    std::unique_ptr<reception::admission::TF_Paziresh> openAdmission() {
        auto d = std::make_unique<reception::admission::TF_Paziresh>(state);
        d->ask = [](const QString&) { return false; };
        d->tell = [this](const QString& t) { told << t; };
        d->resize(1200, 800);
        d->show();
        // Qt delivers focus changes to the active window only, and the tests below depend on
        // leaving a box, so the desk must be active before it is handed out.
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    // Brings the desk into Insert mode by entering the patient code with Return. A failed ASSERT
    // here ends only this helper, not the calling test.
    void typeNewLine(reception::admission::TF_Paziresh& d, qint64 patient) {
        auto* code = d.findChild<QLineEdit*>("ME_Code_Bimar");
        code->setText(QString::number(patient));
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EQ(d.mode(), reception::admission::TF_Paziresh::Mode::Insert);
    }
    // A chart window with teeth of two patients confirmed done.
    std::unique_ptr<TF_Tarhe_Dandan> chartWithDoneTeeth() {
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active, sen) VALUES (102, 'Reza', 'Karimi', 1, 40)");
        ChartStore store(db, state);
        for (qint64 p : {100, 102}) EXPECT_TRUE(store.create({p, 5, state.Program_Tarikh}, true));
        auto w = std::make_unique<TF_Tarhe_Dandan>(state);
        // Yes to every question, so a click on a planned tooth's mark confirms it as done.
        w->ask = [](const QString&) { return true; };
        w->tell = [this](const QString& t) { told << t; };
        w->show();
        // The tooth is planned before its mark is clicked, because a click on the mark of an
        // unplanned tooth changes nothing.
        const auto confirm = [&](qint64 patient, int tooth) {
            w->Load_Tarhe_Dandan({patient, 5, state.Program_Tarikh});
            w->Set_Dandan_Tarh(tooth, 1);
            QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("LTP1_%1").arg(tooth)), Qt::LeftButton);
        };
        // The patients alternate on purpose: 100 must collect 16 and 21 as "1621" across the
        // switch to 102, whose 36 must stay out.
        confirm(100, 16);
        confirm(102, 36);
        confirm(100, 21);
        return w;
    }
    QStringList told;
    reception::admission::DeskPickers saved;
};
CLINIC_ON_ENGINES(ChartAdmissionTest);

TEST_P(ChartAdmissionTest, CloseWritesThePatientsDoneTeethIntoTheNewLineOnly) {
    auto desk = openAdmission();
    typeNewLine(*desk, 100);
    auto chartWindow = chartWithDoneTeeth();
    ASSERT_EQ(chartWindow->doneTeeth().of(100), "1621");
    chartWindow->close();
    // Checked in the box and in the session's line, since the text has to reach both.
    EXPECT_EQ(desk->findChild<QLineEdit*>("DBE_sharh_darman")->text(), "1621");
    EXPECT_EQ(reception::admission::session::typingLine()->text("sharh_darman"), "1621");
    EXPECT_EQ(desk->mode(), reception::admission::TF_Paziresh::Mode::Insert) << "never posted";
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

TEST_P(ChartAdmissionTest, NothingIsWrittenWhenAdmissionIsNotTypingANewLine) {
    EXPECT_FALSE(reception::admission::session::setTypingDescription("11")) << "no desk";
    auto desk = openAdmission();
    EXPECT_FALSE(reception::admission::session::typingLine());
    // The chart does hold done teeth here, so the empty description below comes from the desk not
    // typing a line, not from having nothing to hand over.
    auto chartWindow = chartWithDoneTeeth();
    chartWindow->close();
    EXPECT_EQ(desk->mode(), reception::admission::TF_Paziresh::Mode::Browse);
    EXPECT_EQ(desk->findChild<QLineEdit*>("DBE_sharh_darman")->text(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 0);
}

TEST_P(ChartAdmissionTest, LeavingTheCountBoxOfANewLineOpensTheChart) {
    // The desk opens the chart itself, so the test has no pointer to it and counts visible
    // top-level windows by object name.
    const auto chartWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "TF_Tarhe_Dandan" && w->isVisible()) ++n;
        return n;
    };
    set("settingb", "show_dental_tarh_after_insert", 1);
    auto desk = openAdmission();
    typeNewLine(*desk, 100);
    desk->findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    // Moving the focus here is what makes the count box lose it, which triggers the opening.
    desk->findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
    ASSERT_EQ(chartWindows(), 1) << told.join('|').toStdString();
    // A second exit brings the open one forward instead of opening another.
    desk->findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    desk->findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
    EXPECT_EQ(chartWindows(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TF_Tarhe_Dandan") w->close();
    // Pending events are delivered before the next count, which expects no chart window left from
    // the steps above.
    QApplication::processEvents();

    // Without the view right nothing opens.
    state.rights.remove("ab_view_tarhe_darman");
    // The setting is still on, so the missing right is what keeps the chart closed.
    desk->findChild<QLineEdit*>("DBE_tedad_darman")->setFocus();
    desk->findChild<QLineEdit*>("DBE_sharh_darman")->setFocus();
    EXPECT_EQ(chartWindows(), 0);
}

}  // namespace
