/*
 * Drives the walk-in dialog without a user: fields are found by object name and filled, then
 * confirm or reject is called and the answer read back. Messages go through the dialog's tell
 * callback into a list, so a refused value can be counted and no box blocks the run.
 */
#include "AdmissionFixture.h"
#include "reception/walkin_ui/TF_bimar_sarpaei.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::walkin;

namespace {

class WalkInDialogTest : public test::AdmissionTest {
protected:
    void SetUp() override {
        AdmissionTest::SetUp();
        state.db = &db;
        db.exec("DELETE FROM pay");
        // The first kind of payment is inactive on purpose, so that choosing the first of all and
        // choosing the first active one give different codes, 1 and 2.
        db.exec("INSERT INTO pay (Code_Pay, Name_Pay, active) VALUES (1, 'cash', 0), (2, 'card', 1)");
    }
    std::unique_ptr<TF_bimar_sarpaei> open() {
        auto d = std::make_unique<TF_bimar_sarpaei>(state, "visit");
        // The callback writes into the fixture's list, so a dialog must not outlive the test that
        // opened it.
        d->tell = [this](const QString& t) { told << t; };
        return d;
    }
    QStringList told;
};
CLINIC_ON_ENGINES(WalkInDialogTest);

TEST_P(WalkInDialogTest, ConfirmingAtOnceHandsBackTheDefaults) {
    auto d = open();
    d->confirm();
    const WalkInAnswer& a = d->answer();
    EXPECT_TRUE(a.confirmed);
    EXPECT_EQ(a.name, QString());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.amount.has_value());   // the caller keeps its own 0
    EXPECT_EQ(a.codePay, 1);              // the first kind of all, though not active
    EXPECT_EQ(d->findChild<QLabel*>("Label_E_R_Azad")->text(), "0");
}

TEST_P(WalkInDialogTest, TypedValuesComeBackEscLeavesThemUnconfirmedAndBadNumbersKeepItOpen) {
    auto d = open();
    // The spaces around the name are there to be trimmed in the answer.
    d->findChild<QLineEdit*>("E_bimar_sarpaei")->setText("  Reza Moradi ");
    d->findChild<QLineEdit*>("E_Tedad_Darman")->setText("3");
    d->findChild<QLineEdit*>("E_R_Azad")->setText("1250000");
    EXPECT_EQ(d->findChild<QLabel*>("Label_E_R_Azad")->text(), "1,250,000");
    d->reject();   // Esc: what was typed, but no line
    EXPECT_FALSE(d->answer().confirmed);
    EXPECT_EQ(d->answer().name, "Reza Moradi");
    EXPECT_EQ(d->answer().count, 3);
    EXPECT_EQ(d->answer().amount, Money::parse("1250000"));

    auto e = open();
    // Shown first, because a dialog that was never shown is not visible either, and the later
    // checks could not tell open from closed.
    e->show();
    e->findChild<QLineEdit*>("E_Tedad_Darman")->setText("two");
    e->confirm();
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(e->isVisible()) << "a count that is no number keeps the dialog open";
    EXPECT_FALSE(e->answer().confirmed);

    // An emptied count is no count either: refused, never handed back as 0.
    e->findChild<QLineEdit*>("E_Tedad_Darman")->clear();
    e->confirm();
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(e->isVisible());
}

}  // namespace
