// Laboratory tariffs: codes over all laboratories, the name search taking typed text as
// typed, a used tariff kept, rights, and what the window hands back on closing.
#include "DentalLabFixture.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/TF_Tarif_Tarefeh_Labratvar.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::lab;

namespace {

class DentalLabTariffTest : public test::DentalLabTest {};
CLINIC_ON_ENGINES(DentalLabTariffTest);

// Keeps the order of the list, so comparisons check the sorting as well as the matches.
QStringList names(const std::vector<Tariff>& list) {
    QStringList out;
    for (const Tariff& t : list) out << t.name;
    return out;
}

TEST_P(DentalLabTariffTest, NewTariffTakesNextCodeOverAllLaboratories) {
    // The fields are code, laboratory, name and amount; code 0 asks for a new tariff, and any
    // other code edits that one.
    const Outcome first = saveTariff(db, state, {0, 7, "inlay", Money::whole(10)});
    const Outcome second = saveTariff(db, state, {0, 8, "veneer", Money::whole(20)});
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(first.code, 6);   // the largest code is laboratory 8's 5
    EXPECT_EQ(second.code, 7);
    const Row r = db.first("SELECT code_moshtari, code_user_insert, insert_time FROM Tarefeh_Labratvar WHERE code_tarefeh = 7");
    EXPECT_EQ(r.integer("code_moshtari"), 8);
    EXPECT_EQ(r.integer("code_user_insert"), 1);
    EXPECT_FALSE(r.value("insert_time").isNull());
    // Without a chosen laboratory nothing is written.
    EXPECT_EQ(saveTariff(db, state, {0, 0, "x", Money()}).message, texts::chooseLaboratoryFirst());
}

TEST_P(DentalLabTariffTest, NameSearchMatchesTypedTextLiterally) {
    // bridgeX50 is the decoy: if % and _ worked as LIKE wildcards, typing 50% or e_5 would find it
    // too, and a lone _ would match every name.
    db.exec("INSERT INTO Tarefeh_Labratvar (code_tarefeh, name_tarefeh, code_moshtari, mablagh) VALUES "
            "(3, 'bridgeX50', 7, 1), (4, 'پروتز كامل', 7, 1)");
    // Laboratory 8 also has a crown, which must stay out of these lists because the search is for
    // laboratory 7.
    const struct { QString typed; QStringList expected; } cases[] = {
        {"", {"crown", "bridge_50%", "bridgeX50", "پروتز كامل"}},
        {"50%", {"bridge_50%"}},
        {"_", {"bridge_50%"}},
        {"e_5", {"bridge_50%"}},
        {"  crown ", {"crown"}},
        {"کامل", {"پروتز كامل"}},   // Persian kaf finds the Arabic kaf typed earlier
    };
    for (const auto& c : cases) EXPECT_EQ(names(tariffs(db, 7, c.typed)), c.expected) << c.typed.toStdString();
}

TEST_P(DentalLabTariffTest, UsedTariffIsNeverDeleted) {
    // Tariff 2 is now named by an order, while tariff 1 is used by none and may go.
    order(7, false, 0, "1405/02/10", 1, 2);
    EXPECT_EQ(deleteTariff(db, state, 2).message, texts::usedTariffNoDelete());
    EXPECT_TRUE(deleteTariff(db, state, 1).ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Tarefeh_Labratvar WHERE code_tarefeh IN (1, 2)").toInt(), 1);
}

TEST_P(DentalLabTariffTest, WithoutTheRightNothingChanges) {
    state.rights.remove("ab_tarif_tarefeh_labratvar");
    EXPECT_EQ(saveTariff(db, state, {0, 7, "x", Money()}).message, texts::noRight());
    // Code 1 exists, so this is the edit path; the call before it was the insert path.
    EXPECT_EQ(saveTariff(db, state, {1, 7, "x", Money()}).message, texts::noRight());
    EXPECT_FALSE(deleteTariff(db, state, 1).ok);
    // Both laboratories have a crown, so 2 means that tariff 1 was neither renamed nor deleted.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Tarefeh_Labratvar WHERE name_tarefeh = 'crown'").toInt(), 2);
}

TEST_P(DentalLabTariffTest, WindowHandsBackTheChosenRowAndZeroOnEscape) {
    {
        TF_Tarif_Tarefeh_Labratvar w(state);
        auto* grid = w.findChild<QTableWidget*>("DBG_Tarefeh");
        ASSERT_EQ(grid->rowCount(), 2);   // laboratory 7, the first
        // The second row is tariff 2, so a window that handed back the first row regardless would
        // be caught.
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(w.handedBack().laboratory, 7);
        EXPECT_EQ(w.handedBack().tariff, 2);
    }
    {
        TF_Tarif_Tarefeh_Labratvar w(state);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.handedBack().tariff, 0);
        EXPECT_EQ(w.handedBack().laboratory, 0);
    }
    {
        // A key in the laboratory list reads the tariffs again though the choice stays.
        TF_Tarif_Tarefeh_Labratvar w(state);
        auto* grid = w.findChild<QTableWidget*>("DBG_Tarefeh");
        ASSERT_EQ(grid->rowCount(), 2);
        // Added behind the window's back: the third row can appear only if the key press makes the
        // window read the table again.
        db.exec("INSERT INTO Tarefeh_Labratvar (code_tarefeh, name_tarefeh, code_moshtari, mablagh) VALUES (9, 'onlay', 7, 1)");
        // Shift moves no selection, so a reload tied to a changed choice would not be enough.
        QTest::keyClick(w.findChild<QComboBox*>("DBLCB_Labratvar"), Qt::Key_Shift);
        EXPECT_EQ(grid->rowCount(), 3);
    }
    db.exec("DELETE FROM moshtari");
    TF_Tarif_Tarefeh_Labratvar empty(state);
    // An exact comparison, so the windows opened earlier in this test must have told nothing.
    EXPECT_EQ(told, QStringList{texts::noLaboratory()});
    // Even when accepted, a window without laboratories hands back zero.
    empty.accept();
    EXPECT_EQ(empty.handedBack().laboratory, 0);
}

TEST_P(DentalLabTariffTest, EditingAUsedTariffWarnsWhileTheAlarmIsTicked) {
    order(7, false, 0, "1405/02/10", 1, 1);
    TF_Tarif_Tarefeh_Labratvar w(state);
    // Yes to editing, no at the used-tariff question.
    prompts().ask = [this](QWidget*, const QString& q) {
        asked << q;
        return q == texts::askEdit();
    };
    w.edit();
    // The general question comes first and the one about the used tariff second, with the warning
    // told once.
    EXPECT_EQ(asked, (QStringList{texts::askEdit(), texts::usedTariffAsk()}));
    EXPECT_EQ(told, QStringList{texts::usedTariffWarning()});
    // Refusing the second question leaves the amount box locked.
    EXPECT_TRUE(w.findChild<QLineEdit*>("DBE_Mablagh")->isReadOnly());

    prompts().ask = [](QWidget*, const QString&) { return true; };
    w.edit();
    w.findChild<QLineEdit*>("DBE_Mablagh")->setText("175000");
    w.save();
    EXPECT_EQ(tariffByCode(db, 1).amount, Money::whole(175000));
    // The order priced before keeps its charge.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT r_bes FROM labratvar")), Money::whole(150000));
}

}  // namespace
