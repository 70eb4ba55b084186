#include "core/display/BoxColours.h"
#include "AdmissionFixture.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include "reception/search/SearchMessages.h"
#include "reception/search_ui/TF_Search_Morajeat.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QTest>
#include "core/testing/SmallScreen.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::search;
using Outcome = TF_Search_Morajeat::Outcome;

namespace {

class SearchWindowTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (6,'Dr B',1)");
        db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh) VALUES (1,'one'), (2,'two')");
        // Two lines of the working day (doctors 5 and 6), one of the day before.
        const std::tuple<int, const char*, int> lines[] = {{1, "1403/05/10", 5}, {2, "1403/05/10", 6}, {3, "1403/05/09", 5}};
        for (const auto& [code, day, doctor] : lines)
            db.exec("INSERT INTO morajeat (code_morajeh, tarikh, code_bimar, code_pezeshk, code_bakhsh) VALUES (?,?,100,?,1)",
                    {code, day, doctor});
    }
    template <class T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    static void type(QWidget& w, const char* box, const QString& text) { child<QLineEdit>(w, box)->setText(text); }
};
CLINIC_ON_ENGINES(SearchWindowTest);

// F10 opens the search for a user with the report right; OK lists what it found, by the
// filter it built; without the right F10 does nothing and says nothing.
TEST_P(SearchWindowTest, F10SearchesAndRebuildsTheAdmissionList) {
    reception::admission::TF_Paziresh desk(state);
    QStringList told;
    desk.tell = [&](const QString& t) { told << t; };
    int opened = 0;
    std::function<void(TF_Search_Morajeat&)> fill;
    desk.askSearch = [&] {
        ++opened;
        TF_Search_Morajeat w(state, &desk);
        w.tell = [&](const QString& t) { told << t; };
        w.show();
        fill(w);
        w.ok();
        return w.outcome();
    };
    desk.show();
    desk.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&desk));
    auto* grid = desk.findChild<QTableView*>("DBG_morajeat");
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(told.isEmpty());

    state.rights.insert("ab_report_darman", 1);
    fill = [&](TF_Search_Morajeat& w) { type(w, "E_code_pezeshk", "5"); };
    QTest::keyClick(grid, Qt::Key_F10);
    ASSERT_EQ(opened, 1);
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    ASSERT_EQ(grid->model()->rowCount(), 1) << "the working day's line of doctor 5";
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat_filter WHERE program_code_user=3 AND computer_name='desk-1'"), 1);
    const auto last = lastSearch(state);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->params.Code_Pezeshk_Gozaresh, 5);
    EXPECT_EQ(last->params.Name_Pezeshk_Gozaresh, "Dr A");

    // By patient, over both days.
    fill = [&](TF_Search_Morajeat& w) {
        type(w, "E_Tarikh_Az", "1403/05/09");
        child<QCheckBox>(w, "ChB_Tartib_Namayesh_Bimar")->setChecked(true);
    };
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // Nothing chosen: refused, the list stays.
    fill = [&](TF_Search_Morajeat& w) {
        type(w, "E_Tarikh_Az", "");
        type(w, "E_Tarikh_Ta", "");
    };
    QTest::keyClick(grid, Qt::Key_F10);
    EXPECT_EQ(told, QStringList{reception::admission::msg::SearchEmpty});
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

// A number box holding something else is named, and no search is made.
TEST_P(SearchWindowTest, ABadNumberBoxIsNamedAndNothingIsSearched) {
    TF_Search_Morajeat w(state);
    QStringList told;
    w.tell = [&](const QString& t) { told << t; };
    w.show();
    type(w, "E_code_shobeh", "1 or 1=1");
    w.ok();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(cap::Shobeh));
    EXPECT_EQ(w.outcome(), Outcome::Closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(lastSearch(state));
}

// A restricted user finds his doctor fixed and his departments alone on offer; the
// filter keeps to them.
TEST_P(SearchWindowTest, ARestrictedUserIsHeldToHisDoctorAndDepartments) {
    state.rights.insert("restricted_code_pezeshk", 6);
    state.rights.insert("restricted_code_bakhshha", "code_bakhsh=2");
    TF_Search_Morajeat w(state);
    w.show();
    auto* doctor = child<QLineEdit>(w, "E_code_pezeshk");
    EXPECT_EQ(doctor->text(), "6");
    EXPECT_TRUE(doctor->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(w, "B_Pezeshk")->isEnabled());
    auto* departments = child<QComboBox>(w, "DBL_code_bakhsh");
    ASSERT_EQ(departments->count(), 2);   // the empty choice and department 2
    EXPECT_EQ(departments->itemData(1).toLongLong(), 2);
    w.ok();
    ASSERT_EQ(w.outcome(), Outcome::Searched);
    const reception::search::ReportFilter f = *w.filter();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM morajeat m WHERE 1=1" + f.conditions.andClause(), f.conditions.values()).toInt(), 0)
        << "doctor 6 has no line in department 2";
}

// The two stored switches are written back only when changed, and enter the filter.
TEST_P(SearchWindowTest, StoredSwitchesAreSavedWhenChanged) {
    TF_Search_Morajeat w(state);
    w.show();
    child<QCheckBox>(w, "ChB_adam_mohasebe_dar_karkerd")->setChecked(true);
    w.ok();
    EXPECT_EQ(count("SELECT adam_mohasebe_dar_karkerd FROM settinga"), 1);
    EXPECT_TRUE(w.filter()->conditions.andClause().contains("m.adam_mohasebe_dar_karkerd=0"));
    TF_Search_Morajeat again(state);
    EXPECT_TRUE(child<QCheckBox>(again, "ChB_adam_mohasebe_dar_karkerd")->isChecked());

    // Closed with Esc, without a search, the changed switch is written back all the same.
    again.show();
    child<QCheckBox>(again, "ChB_adam_namayesh_sandogh_dar_karkerd")->setChecked(true);
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(count("SELECT adam_namayesh_sandogh_dar_karkerd FROM settinga"), 1);
    EXPECT_EQ(count("SELECT adam_mohasebe_dar_karkerd FROM settinga"), 1);
}

// Opening the search clears the service picked before, so an old pick is no criterion.
TEST_P(SearchWindowTest, OpeningClearsThePickedService) {
    state.Code_Darman_Entekhabi = 7;
    TF_Search_Morajeat w(state);
    EXPECT_EQ(state.Code_Darman_Entekhabi, 0);
}

}  // namespace

namespace {

// Enter walks the criteria across the pages and steps over those the centre hides.
// On a 1366×768 screen the window and its OK button stay on the screen: the pages scroll.
TEST_P(SearchWindowTest, FitsASmallScreenWithItsOkButton) {
    const test::SmallScreen screen;
    TF_Search_Morajeat w(state);
    EXPECT_LE(w.minimumSizeHint().height(), 768 - 48);
    EXPECT_LE(w.height(), std::max(w.screen()->availableGeometry().height() - 48, w.minimumSizeHint().height()));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const auto* ok = w.findChild<QWidget*>("BB_OK");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(w.rect().contains(QRect(ok->mapTo(&w, QPoint(0, 0)), ok->size())));
}

TEST_P(SearchWindowTest, EnterWalksTheCriteriaAcrossThePages) {
    TF_Search_Morajeat w(state);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto enterFrom = [&](const char* name) {
        QWidget* from = w.findChild<QWidget*>(name);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(enterFrom("E_Tarikh_Ta"), "E_code_pezeshk");
    // Assistant, subsidy and supplementary insurer are off on a new database.
    EXPECT_EQ(enterFrom("DBL_code_bakhsh"), "E_code_user");
    EXPECT_EQ(enterFrom("DBL_code_shift"), "B_Darman");
    EXPECT_EQ(enterFrom("DBL_code_pay"), "BB_OK");

    // Boxes are white while entered; one left empty takes the unused colour again, one left
    // holding a value stays white.
    auto base = [&](const char* name) { return w.findChild<QLineEdit*>(name)->palette().color(QPalette::Base); };
    auto* doctor = w.findChild<QLineEdit*>("E_code_pezeshk");
    EXPECT_EQ(base("E_code_pezeshk"), display::InactiveBorder);
    doctor->setFocus();
    EXPECT_EQ(base("E_code_pezeshk"), QColor(Qt::white));
    w.findChild<QLineEdit*>("E_code_user")->setFocus();
    EXPECT_EQ(base("E_code_pezeshk"), display::InactiveBorder);
    doctor->setFocus();
    doctor->setText("5");
    w.findChild<QLineEdit*>("E_code_user")->setFocus();
    EXPECT_EQ(base("E_code_pezeshk"), QColor(Qt::white));
}

}  // namespace
