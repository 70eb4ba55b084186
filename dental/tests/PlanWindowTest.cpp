// The plan window driven by its controls' names: choose a patient, add a priced line,
// approve it, transfer it to admission, tick it, and hand it to the appointment book.
#include "PlanFixture.h"
#include "core/module/NamedHooks.h"
#include "core/errors/InputError.h"
#include "dental/plan/PlanMessages.h"
#include "dental/plan/PlanStore.h"
#include "dental/plan_ui/PlanListModel.h"
#include "dental/plan_ui/TF_tarhe_darman.h"
#include "reception/admission_ui/TF_Paziresh.h"
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>

using namespace clinic;
using namespace clinic::dental;

namespace {

class PlanWindowTest : public test::PlanTest {
protected:
    std::unique_ptr<TF_tarhe_darman> open() {
        auto w = std::make_unique<TF_tarhe_darman>(state);
        w->ask = [this](const QString& q) { asked << q; return true; };
        w->tell = [this](const QString& t) { told << t; };
        w->pickPatient = [] { return qint64(100); };
        w->pickService = [this] {
            state.Code_Darman_Entekhabi = 7;
            state.Code_Bimeh_Entekhabi = 2;
            state.reception.Code_Bakhsh_Entekhabi = 1;
            state.Code_Pezeshk_Entekhabi = 5;
        };
        w->openAdmission = [this] {
            if (!desk) {
                desk = std::make_unique<reception::admission::TF_Paziresh>(state);
                desk->ask = [](const QString&) { return false; };
                desk->tell = [](const QString&) {};
            }
            return true;
        };
        return w;
    }
    static QLineEdit* box(QWidget& w, const char* column) {
        return w.findChild<QLineEdit*>(QStringLiteral("DBE_") + column);
    }
    static void leave(QLineEdit* e) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &out);
    }
    static void enter(QWidget* e) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &k);
    }
    QStringList asked, told;
    std::unique_ptr<reception::admission::TF_Paziresh> desk;
};
CLINIC_ON_ENGINES(PlanWindowTest);

TEST_P(PlanWindowTest, EveryCommandIsThereByName) {
    auto w = open();
    for (const char* b : {"BB_Select_Bimar", "BB_Add", "BB_Select_Darman", "BB_Edit", "BB_Del", "BB_Save", "BB_Cancel",
                          "BB_taeid_Done", "BB_Enteghal_Be_Paziresh", "BB_All", "BB_Selected", "BB_Report", "BB_Print"})
        EXPECT_TRUE(w->findChild<QPushButton*>(b)) << b;
    for (const char* a : {"N_Add", "N_Enteghal_Be_Paziresh", "N_bargasht_az_taeid", "N_vaght_Dehi_Otomatik",
                          "N_Mavared_Yek_Bimar", "N_Chap_Sadeh", "N_Chap_Ba_Hazineh", "N_Save_Layout", "N_Exit", "Q1",
                          "W1", "A1", "S1", "Universal1"})
        EXPECT_TRUE(w->findChild<QAction*>(a)) << a;
    EXPECT_EQ(w->findChild<QAction*>("N_vaght_Dehi_Otomatik")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(w->findChild<QAction*>("N_Enteghal_Be_Paziresh")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F5));
    EXPECT_EQ(w->findChild<QPushButton*>("BB_Enteghal_Be_Paziresh")->text(), QString("->"));
    EXPECT_EQ(w->findChild<QPushButton*>("BB_taeid_Done")->text(), QStringLiteral("تاييد"));
}

TEST_P(PlanWindowTest, AddPriceApproveTransferAndTick) {
    auto w = open();
    w->add();   // no patient chosen yet
    EXPECT_EQ(told, QStringList{dental::plan::texts::ChoosePatientFirst});
    w->findChild<QPushButton*>("BB_Select_Bimar")->click();
    EXPECT_EQ(w->patient(), 100);
    EXPECT_EQ(w->list().rowCount(), 0);

    w->findChild<QPushButton*>("BB_Add")->click();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding);
    EXPECT_EQ(box(*w, "code_darman")->text(), QString("7"));
    box(*w, "tedad_darman")->setText("2");
    leave(box(*w, "tedad_darman"));
    EXPECT_EQ(box(*w, "r_azad")->text(), QString("2,000"));
    EXPECT_EQ(box(*w, "r_bed")->text(), QString("450"));
    EXPECT_EQ(box(*w, "meghdar")->text(), QString("60"));
    box(*w, "r_takhfif")->setText("50");
    leave(box(*w, "r_takhfif"));
    EXPECT_EQ(box(*w, "r_bed")->text(), QString("420"));
    enter(box(*w, "r_bed"));   // Enter in the payable saves
    EXPECT_TRUE(asked.contains(dental::plan::texts::AskSave));
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Browse);
    ASSERT_EQ(w->list().rowCount(), 1);
    EXPECT_EQ(w->totalsAll().s_r_bed, Money::parse("420"));
    EXPECT_EQ(w->totalsSelected().s_r_bed, Money());
    const qint64 code = w->currentCode();

    told.clear();
    w->findChild<QPushButton*>("BB_Enteghal_Be_Paziresh")->click();
    EXPECT_EQ(told, QStringList{dental::plan::texts::MustBeApproved});
    w->findChild<QPushButton*>("BB_taeid_Done")->click();
    EXPECT_TRUE(dental::plan::loadLine(db, code).flag("done"));
    w->findChild<QPushButton*>("BB_Edit")->click();
    EXPECT_EQ(told.last(), dental::plan::texts::LineDone);
    w->findChild<QPushButton*>("BB_Enteghal_Be_Paziresh")->click();
    EXPECT_TRUE(dental::plan::loadLine(db, code).flag("transfer"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND r_bed=?", {m("420")}), 1);
    w->transfer();
    EXPECT_EQ(told.last(), dental::plan::texts::AlreadyTransferred);
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat"), 1);

    w->toggleSelectedCurrent();
    EXPECT_EQ(w->totalsSelected().s_r_bed, Money::parse("420"));
    EXPECT_EQ(w->list().data(w->list().index(0, w->list().columnOf("selected")), Qt::DisplayRole).toString(), "+");

    // F12 hands the line's five values to the appointment book.
    QVariantList handed;
    modules::setHook("Vaght_Dehi_Az_Tarhe_Darman", [&](AppState&, const QVariantList& a) { handed = a; return true; });
    w->findChild<QAction*>("N_vaght_Dehi_Otomatik")->trigger();
    EXPECT_EQ(handed, (QVariantList{qint64(100), qint64(7), qint64(5), qint64(2), qint64(60)}));
}

// Over the report across patients, an approval, a save and a delete read that report again,
// on the line by its code (or the row that took its place), not the picked patient's lines.
TEST_P(PlanWindowTest, WritesOverTheReportKeepTheReportAndTheLine) {
    const qint64 a = planLine(100, "100");
    const qint64 b = planLine(101, "200");
    const qint64 c = planLine(101, "300");
    auto w = open();
    w->choosePatient();   // patient 100: his one line
    ASSERT_EQ(w->list().rowCount(), 1);
    w->runReport();       // every line of the working date
    ASSERT_EQ(w->list().rowCount(), 3);
    auto listed = [&] {
        QList<qint64> out;
        for (const Row& r : w->list().rows()) out << r.integer("code_tarhe_darman");
        return out;
    };
    w->setCurrentRow(w->list().rowOfCode(b));

    w->approve();
    EXPECT_EQ(listed(), (QList<qint64>{a, b, c})) << "approve";
    EXPECT_EQ(w->currentCode(), b) << "approve";
    w->unapprove();
    w->edit();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Editing);
    box(*w, "sharh_darman")->setText("checked");
    w->save();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Browse) << told.join('|').toStdString();
    EXPECT_EQ(listed(), (QList<qint64>{a, b, c})) << "save";
    EXPECT_EQ(w->currentCode(), b) << "save";
    EXPECT_EQ(box(*w, "sharh_darman")->text(), "checked");

    w->remove();
    EXPECT_EQ(listed(), (QList<qint64>{a, c})) << "delete";
    EXPECT_EQ(w->currentCode(), c) << "delete: the row that took the line's place";
    EXPECT_EQ(box(*w, "r_bed")->text(), Money::parse("300").toPlainText());
}

// A title click over a column with empty cells sorts it both ways, the empty cells as one
// group (first ascending, last descending), and amounts by value; the prints take the rows
// in the order shown.
TEST_P(PlanWindowTest, ATitleSortOverEmptyCellsSortsBothWays) {
    const qint64 a = planLine(100, "400000");
    const qint64 b = planLine(100, "50000");
    const qint64 c = planLine(100, "600000");
    const qint64 d = planLine(100, "1000000");
    // Descriptions: none, "b", blank, "a" (the amounts are never empty: NOT NULL).
    const struct { qint64 code; QVariant sharh; } cells[] = {{a, QVariant()}, {b, "b"}, {c, ""}, {d, "a"}};
    for (const auto& x : cells)
        db.exec("UPDATE tarhe_darman SET sharh_darman=? WHERE code_tarhe_darman=?", {x.sharh, x.code});
    auto w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->choosePatient();
    auto listed = [&] {
        QList<qint64> out;
        for (const Row& r : w->list().rows()) out << r.integer("code_tarhe_darman");
        return out;
    };
    ASSERT_EQ(listed(), (QList<qint64>{a, b, c, d}));
    auto* grid = w->findChild<QTableView*>("DBG_tarhe_darman");
    ASSERT_NE(grid, nullptr);
    struct Click { const char* field; QList<qint64> ascending, descending; };
    const Click clicks[] = {
        {"sharh_darman", {a, c, d, b}, {b, d, c, a}},
        {"r_bed", {b, a, c, d}, {d, c, a, b}},
    };
    for (const Click& k : clicks) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::string(k.field) + (descending ? " descending" : " ascending"));
            emit grid->horizontalHeader()->sectionClicked(w->list().columnOf(k.field));
            ASSERT_EQ(w->list().sortedDescending(), descending);
            EXPECT_EQ(listed(), descending ? k.descending : k.ascending);
        }
    }
}

// A report that finds no line leaves no line current: the boxes are emptied, and the delete
// and edit commands act on nothing rather than on the patient's line shown before.
TEST_P(PlanWindowTest, AReportOfNoLinesLeavesNoLineToActOn) {
    const qint64 a = planLine(100, "100");
    auto w = open();
    w->choosePatient();
    ASSERT_EQ(w->currentCode(), a);
    ASSERT_EQ(box(*w, "r_bed")->text(), Money::parse("100").toPlainText());
    w->findChild<QLineEdit*>("E_Az_Tarikh")->setText("1390/01/01");   // a day without lines
    w->runReport();
    ASSERT_EQ(w->list().rowCount(), 0);
    EXPECT_EQ(w->currentCode(), 0);
    EXPECT_TRUE(box(*w, "r_bed")->text().isEmpty()) << "the boxes still showed the patient's line";
    EXPECT_TRUE(box(*w, "tedad_darman")->text().isEmpty());
    w->remove();
    w->edit();
    EXPECT_EQ(w->mode(), TF_tarhe_darman::Mode::Browse);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman"), 1);
}

// With the basket setting on, an empty basket falls back to the picked service; a full one
// becomes the patient's lines and ends the add.
TEST_P(PlanWindowTest, BasketOnTheServicePick) {
    db.exec("UPDATE setting SET show_multi_Select_darman=1");
    auto w = open();
    w->choosePatient();
    w->add();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding);
    EXPECT_EQ(box(*w, "code_darman")->text(), QString("7"));
    w->cancel();
    for (qint64 darman : {8, 7})
        db.exec("INSERT INTO darmanha_select (code_darman, tedad, code_bimeh, code_bakhsh, code_user_insert, computer_name)"
                " VALUES (?,1,2,1,3,'desk-1')", {darman});
    w->add();
    EXPECT_EQ(w->mode(), TF_tarhe_darman::Mode::Browse);
    EXPECT_EQ(w->list().rowCount(), 2);
    EXPECT_EQ(w->totalsAll().s_r_bed, Money::parse("5225"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM darmanha_select"), 0);
}

// Moving off a plan line makes its doctor the next new line's: a move down the list hands on
// the line left, and an add moves off the line shown, whatever doctor another desk offered
// meanwhile; the service picker then offers that doctor.
TEST_P(PlanWindowTest, ANewLineStartsWithTheDoctorOfTheLineMovedOff) {
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, darsad, code_takhasos) VALUES (6,'Dr B',1,40,2)");
    const qint64 a = planLine(100, "100");   // doctor 5
    const qint64 b = planLine(100, "200");
    db.exec("UPDATE tarhe_darman SET code_pezeshk=6 WHERE code_tarhe_darman=?", {b});
    auto w = open();
    qint64 offered = -1;
    w->pickService = [&] {
        offered = state.reception.Code_Pezeshk_Jari;
        state.Code_Darman_Entekhabi = 7;
        state.Code_Bimeh_Entekhabi = 2;
        state.reception.Code_Bakhsh_Entekhabi = 1;
        state.Code_Pezeshk_Entekhabi = offered;
    };
    w->choosePatient();
    ASSERT_EQ(w->list().rowCount(), 2);
    auto* grid = w->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(w->list().index(w->list().rowOfCode(a), 0));
    grid->setCurrentIndex(w->list().index(w->list().rowOfCode(b), 0));
    ASSERT_EQ(w->currentCode(), b);
    EXPECT_EQ(state.reception.Code_Pezeshk_Jari, 5) << "the line moved off, not the one moved onto";

    state.reception.Code_Pezeshk_Jari = 9;   // another desk offered its doctor meanwhile
    w->add();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding);
    EXPECT_EQ(offered, 6);
    box(*w, "tedad_darman")->setText("1");
    leave(box(*w, "tedad_darman"));
    w->save();
    ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Browse);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_darman WHERE code_bimar=100 AND code_pezeshk=6"), 2);
}

}  // namespace

namespace {

// Letters in a number or amount box stop the save with a message, before the question:
// stored, they would have read as 0.
TEST_P(PlanWindowTest, LettersInANumberBoxStopTheSave) {
    for (const char* column : {"tedad_darman", "meghdar", "r_takhfif"}) {
        auto w = open();
        w->findChild<QPushButton*>("BB_Select_Bimar")->click();
        w->findChild<QPushButton*>("BB_Add")->click();
        ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding);
        box(*w, column)->setText("3b");
        told.clear();
        asked.clear();
        w->findChild<QPushButton*>("BB_Save")->click();
        EXPECT_EQ(told, QStringList{" عدد وارد نماييد "}) << column;
        EXPECT_TRUE(asked.isEmpty()) << column;
        EXPECT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding) << column;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tarhe_darman").toInt(), 0) << column;
    }
}

// A count or minutes below zero would store a negative charge: refused, naming the box, before
// the question; the store refuses such a line too.
TEST_P(PlanWindowTest, ANegativeCountOrMinutesIsRefusedNamingTheBox) {
    const std::pair<const char*, QString> cases[] = {{"tedad_darman", plan::texts::NegativeCount},
                                                     {"meghdar", plan::texts::NegativeMinutes}};
    for (const auto& [column, message] : cases) {
        auto w = open();
        w->findChild<QPushButton*>("BB_Select_Bimar")->click();
        w->findChild<QPushButton*>("BB_Add")->click();
        ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding);
        box(*w, column)->setText("-3");
        told.clear();
        asked.clear();
        w->findChild<QPushButton*>("BB_Save")->click();
        EXPECT_EQ(told, QStringList{message}) << column;
        EXPECT_TRUE(asked.isEmpty()) << column;
        EXPECT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding) << column;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tarhe_darman").toInt(), 0) << column;
        plan::PlanLine l = plan::newLine(state, 100);
        l.set(column, -3);
        EXPECT_THROW(plan::insertLine(db, l), InputError) << column;
    }
}

}  // namespace

namespace {

// The line's date, count and patient percentage typed in Latin, Persian or Arabic-Indic
// digits store one line, saved by the button or by Enter in the payable with the date still
// as typed (never left, so never written out by its box).
TEST_P(PlanWindowTest, DigitsOfAnyKindStoreTheSameLine) {
    struct Typed {
        const char* how;
        QString date, count, percent;
        bool byButton;
    };
    const Typed rows[] = {
        {"latin, button", "1402/05/09", "2", "25", true},
        {"persian, button", QStringLiteral("۱۴۰۲/۰۵/۰۹"), QStringLiteral("۲"), QStringLiteral("۲۵"), true},
        {"arabic-indic, enter", QStringLiteral("١٤٠٢/٠٥/٠٩"), QStringLiteral("٢"), QStringLiteral("٢٥"), false},
        {"persian short date, enter", QStringLiteral("۱۴۰۲/۵/۹"), QStringLiteral("۲"), QStringLiteral("۲۵٫۰"), false},
    };
    for (const Typed& r : rows) {
        db.exec("DELETE FROM tarhe_darman");
        auto w = open();
        w->choosePatient();
        w->add();
        ASSERT_EQ(w->mode(), TF_tarhe_darman::Mode::Adding) << r.how;
        box(*w, "tedad_darman")->setText(r.count);
        box(*w, "darsad_bimar")->setText(r.percent);
        box(*w, "tarikh")->setText(r.date);
        told.clear();
        if (r.byButton) w->findChild<QPushButton*>("BB_Save")->click();
        else enter(box(*w, "r_bed"));
        EXPECT_TRUE(told.isEmpty()) << r.how << told.join('|').toStdString();
        const auto line = db.first("SELECT tarikh, tedad_darman, darsad_bimar FROM tarhe_darman");
        EXPECT_EQ(line.text("tarikh"), "1402/05/09") << r.how;
        EXPECT_EQ(line.integer("tedad_darman"), 2) << r.how;
        EXPECT_DOUBLE_EQ(line.value("darsad_bimar").toDouble(), 25.0) << r.how;
    }
}

// A count that is no whole number in range is refused naming the box, the focus back in it
// and nothing stored: never cut, rounded or stripped into another number.
TEST_P(PlanWindowTest, ACountThatIsNoWholeNumberIsRefused) {
    for (const QString& typed : {QStringLiteral("1.5"), QStringLiteral("۱٫۵"), QStringLiteral("1000000000000000"),
                                QStringLiteral("2a")}) {
        auto w = open();
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->choosePatient();
        w->add();
        box(*w, "tedad_darman")->setText(typed);
        told.clear();
        w->findChild<QPushButton*>("BB_Save")->click();
        EXPECT_EQ(told, QStringList{" عدد وارد نماييد "}) << typed.toStdString();
        EXPECT_TRUE(box(*w, "tedad_darman")->hasFocus()) << typed.toStdString();
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM tarhe_darman").toInt(), 0) << typed.toStdString();
    }
}

}  // namespace
