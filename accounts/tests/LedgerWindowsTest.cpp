#include "accounts/headings/Headings.h"
#include "accounts/headings_ui/HeadingsWindow.h"
#include "accounts/ledger_ui/TF_Bed_Bes.h"
#include "accounts/tests/LedgerFixture.h"
#include "core/tests/PdfText.h"
#include "core/tests/RecordingReportHost.h"
#include "core/text/NumberInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::accounts;

namespace {

class LedgerWindowsTest : public test::LedgerFixture {
protected:
    // Every question answered Yes; messages kept.
    template <typename W>
    void answer(W& w) {
        if constexpr (requires { w.ask; }) w.ask = [this](const QString& q) { questions << q; return true; };
        w.tell = [this](const QString& t) { told << t; };
    }
    QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    QStringList questions, told;
};
CLINIC_ON_ENGINES(LedgerWindowsTest);

TEST_P(LedgerWindowsTest, DebitIsBookedFromTheBoxesAndAnEmptyAmountKeepsTheRowInEdit) {
    db.execute("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil, adam_namayesh_dar_tafkik_be_hesab)"
               " VALUES (?,?,?,?)",
               {3, "لابراتوار نور", "0012", 1});
    state.accounts.Bed_Bes_Bedehkar = true;
    TF_Bed_Bes w(state);
    answer(w);
    EXPECT_FALSE(edit(w, "DBE_Bes")->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>("SB_Bestankar")->isVisibleTo(&w));

    // The party picker hands back a detail code; a new row takes the party's own flag.
    w.pickParty = [this] { state.accounts.Code_Tafzil_Entekhabi = "0012"; };
    w.Add_Record_Hesab();
    ASSERT_TRUE(w.pending());
    w.choosePartyForRow();
    auto* names = w.findChild<QComboBox*>("DBL_Name_Moshtari");
    EXPECT_EQ(names->currentText(), "لابراتوار نور");
    EXPECT_TRUE(w.findChild<QCheckBox*>("DBCB_Adam_Namayesh")->isChecked());
    // A party can be chosen by name: the row takes its detail code, and leaving the list its flag.
    w.findChild<QCheckBox*>("DBCB_Adam_Namayesh")->setChecked(false);
    edit(w, "DBE_Code_Tafzil")->clear();
    w.show();
    QApplication::setActiveWindow(&w);
    names->setFocus();
    const int at = names->findText("لابراتوار نور");
    ASSERT_GT(at, 0);
    names->setCurrentIndex(at);
    emit names->activated(at);
    EXPECT_EQ(edit(w, "DBE_Code_Tafzil")->text(), "0012");
    edit(w, "DBE_Shomare_Sanad")->setFocus();
    EXPECT_TRUE(w.findChild<QCheckBox*>("DBCB_Adam_Namayesh")->isChecked());

    w.findChild<QPushButton*>("SB_Save")->click();   // nothing typed into the debit box
    EXPECT_EQ(told.value(0), accounts::ledger::amountRefusedText());
    EXPECT_TRUE(w.pending());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toLongLong(), 0);

    edit(w, "DBE_Bed")->setText("1,500,000");
    edit(w, "DBE_Shomare_Sanad")->setText("44");
    edit(w, "DBE_Sharh")->setText("خريد");
    QTest::keyClick(edit(w, "DBE_Sharh"), Qt::Key_Return);   // Enter in the description saves
    EXPECT_FALSE(w.pending());
    const Row r = db.first("SELECT * FROM hesab");
    EXPECT_EQ(r.text("code_tafzil"), "0012");
    EXPECT_EQ(Money::fromVariant(r.value("bed")), Money::whole(1500000));
    EXPECT_EQ(Money::fromVariant(r.value("bes")), Money());
    EXPECT_EQ(r.integer("shomare_sanad"), 44);
    EXPECT_EQ(r.integer("adam_namayesh_dar_tafkik_be_hesab"), 1);
    ASSERT_EQ(w.rows().size(), 1u);
    EXPECT_EQ(w.grid()->item(0, 7)->text(), "1,500,000");
    EXPECT_EQ(w.grid()->item(0, 8)->text(), "");   // 0 shows empty
    EXPECT_TRUE(questions.contains("  حساب  ذخيره شود ؟ "));

    // Without the delete right the button only says so.
    told.clear();
    state.rights.remove("ab_del_hesab");
    w.findChild<QPushButton*>("SB_Del")->click();
    EXPECT_EQ(told, QStringList{accounts::ledger::noRightText()});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toLongLong(), 1);
}

TEST_P(LedgerWindowsTest, DebitHandedOverOpensItsCreditOnceWithTheVoucherTotal) {
    book("5", "100", "0", 12, "1405/02/10", "خريد");
    book("6", "250", "0", 12, "1405/02/10", "خريد لوازم");
    state.accounts.Bed_Bes_Bedehkar = true;
    {
        TF_Bed_Bes debit(state);
        answer(debit);
        debit.selectRow(0);   // newest first: the 250 row
        debit.handOver();
        EXPECT_EQ(debit.result(), QDialog::Accepted);
    }
    state.accounts.Bed_Bes_Bedehkar = false;
    {
        TF_Bed_Bes credit(state);
        answer(credit);
        QCoreApplication::processEvents();
        EXPECT_EQ(told, QStringList{accounts::ledger::creditAddedText()});
        ASSERT_TRUE(credit.pending());
        EXPECT_FALSE(edit(credit, "DBE_Bed")->isEnabled());
        EXPECT_FALSE(credit.findChild<QPushButton*>("SB_Bestankar")->isVisibleTo(&credit));
        EXPECT_EQ(edit(credit, "DBE_Bes")->text(), "350");
        EXPECT_EQ(edit(credit, "DBE_Tarikh")->text(), "1405/02/10");
        EXPECT_EQ(credit.rows().size(), 2u);
        edit(credit, "DBE_Code_Tafzil")->setText("900");
        credit.saveRow();
        EXPECT_FALSE(credit.pending());
    }
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT bes FROM hesab WHERE code_tafzil=?", {"900"})), Money::whole(350));
    told.clear();
    TF_Bed_Bes again(state);
    answer(again);
    QCoreApplication::processEvents();
    EXPECT_FALSE(again.pending());
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(again.rows().size(), 1u);   // the credit window's own opening list
}

TEST_P(LedgerWindowsTest, SearchAndTitleSortWorkOnTheListedRows) {
    book("1", "300", "0");
    book("2", "100", "0");
    book("3", "200", "0");
    book("4", "900", "0", 0, "1405/02/09");
    TF_Bed_Bes w(state);
    answer(w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // An empty date box takes the working date when entered; the search keeps to that day.
    edit(w, "E_Az_Tarikh")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit(w, "E_Az_Tarikh")->text(), "1405/02/10");
    w.findChild<QPushButton*>("SB_Search")->click();
    EXPECT_EQ(w.rows().size(), 3u);
    EXPECT_EQ(w.findChild<QLabel*>("L_Caption")->text(), accounts::ledger::searchCaption(accounts::ledger::Side::Debit, 3));
    // Rows without a payment kind show none: the kinds' list gains no entry "0".
    auto* kinds = w.findChild<QComboBox*>("DBLC_Code_Pay");
    for (int i = 0; i < int(w.rows().size()); ++i) {
        w.grid()->setCurrentCell(i, 0);
        EXPECT_EQ(kinds->findText("0"), -1);
        EXPECT_EQ(kinds->currentIndex(), -1);
    }

    auto amounts = [&] {
        QStringList out;
        for (int i = 0; i < w.grid()->rowCount(); ++i) out << w.grid()->item(i, 7)->text();
        return out;
    };
    w.grid()->horizontalHeader()->sectionClicked(7);
    EXPECT_EQ(amounts(), (QStringList{"100", "200", "300"}));
    EXPECT_TRUE(w.grid()->horizontalHeaderItem(7)->font().bold());
    w.grid()->horizontalHeader()->sectionClicked(7);
    EXPECT_EQ(amounts(), (QStringList{"300", "200", "100"}));
    w.grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(w.grid()->horizontalHeaderItem(7)->font().bold());
}

// The credit column orders its amounts as figures on both engines: PostgreSQL hands NUMERIC
// amounts back as doubles whose text is "4e+05", which as text came before "50000".
TEST_P(LedgerWindowsTest, TheCreditTitleOrdersAmountsAsFigures) {
    book("1", "0", "400000");
    book("2", "0", "50000");
    book("3", "0", "600000");
    book("4", "0", "1000000");
    state.accounts.Bed_Bes_Bedehkar = false;   // the credit side's window
    TF_Bed_Bes w(state);
    answer(w);
    ASSERT_EQ(accounts::ledger::sideOf(state), accounts::ledger::Side::Credit);
    ASSERT_EQ(w.grid()->horizontalHeaderItem(8)->text(), QStringLiteral("بستانكار"));
    auto amounts = [&] {
        QStringList out;
        for (int i = 0; i < w.grid()->rowCount(); ++i) out << w.grid()->item(i, 8)->text();
        return out;
    };
    w.grid()->horizontalHeader()->sectionClicked(8);
    EXPECT_EQ(amounts(), (QStringList{"50,000", "400,000", "600,000", "1,000,000"}));
    w.grid()->horizontalHeader()->sectionClicked(8);
    EXPECT_EQ(amounts(), (QStringList{"1,000,000", "600,000", "400,000", "50,000"}));
}

TEST_P(LedgerWindowsTest, HeadingPickerHandsBackTheRowUnderTheCursorHoweverItCloses) {
    state.Program_admin = true;
    accounts::headings::addHeading(db, state, 3, "هزينه");
    accounts::headings::addHeading(db, state, 5, "درآمد");
    const qint64 fees = accounts::headings::addSubHeading(db, state, 5, "ويزيت");
    state.Program_admin = false;

    TF_Babat_item picker(state);
    picker.addHeading();   // not an administrator: nothing, silently
    EXPECT_EQ(picker.headingGrid()->rowCount(), 2);
    picker.selectHeading(5);
    EXPECT_EQ(picker.subHeadingGrid()->rowCount(), 1);
    picker.reject();   // the close box
    EXPECT_EQ(state.headings.Code_Babat_Entekhabi, 5);
    EXPECT_EQ(state.headings.Code_Babat_Item_Entekhabi, fees);

    TF_Babat_item other(state);
    other.selectHeading(3);   // a heading without sub-headings hands back 0
    other.accept();
    EXPECT_EQ(state.headings.Code_Babat_Entekhabi, 3);
    EXPECT_EQ(state.headings.Code_Babat_Item_Entekhabi, 0);

    // The multi-select toggles this user's tick by a double-click and warns below two.
    TF_Babat_item_Select ticks(state);
    answer(ticks);
    ticks.selectHeading(5);
    ticks.subHeadingGrid()->setCurrentCell(0, 0);
    ticks.toggleCurrent();
    EXPECT_EQ(ticks.subHeadingGrid()->item(0, 1)->text(), "*");
    ticks.accept();
    EXPECT_EQ(told, QStringList{accounts::headings::tooFewTicksText()});
    EXPECT_TRUE(state.headings.Sql_Where_Babat_Item_Entekhabi.isEmpty());
}

TEST_P(LedgerWindowsTest, AdministratorKeepsTheListsFromTheGrids) {
    state.Program_admin = true;
    TF_Babat_item w(state);
    answer(w);
    w.addHeading();
    auto* heads = w.headingGrid();
    const int row = heads->rowCount() - 1;
    heads->item(row, 0)->setText("7");
    heads->item(row, 1)->setText("تعميرات");
    w.saveHeading();
    EXPECT_EQ(heads->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(db.scalar("SELECT name_babat FROM babat WHERE code_babat=?", {7}).toString(), "تعميرات");

    w.selectHeading(7);
    w.addSubHeading();
    w.subHeadingGrid()->item(0, 0)->setText("برق");
    w.saveSubHeading();
    EXPECT_EQ(db.scalar("SELECT name_babat_item FROM babat_item WHERE code_babat=?", {7}).toString(), "برق");

    // A code already used is refused with a message and nothing is added.
    w.addHeading();
    heads->item(heads->rowCount() - 1, 0)->setText("7");
    w.saveHeading();
    EXPECT_EQ(told, QStringList{accounts::headings::duplicateCodeText()});
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM babat WHERE code_babat=?", {7}).toLongLong(), 1);
}

}  // namespace

namespace {

TEST_P(LedgerWindowsTest, VoucherPrintsTheCurrentRowWithItsNamesAndSignatures) {
    test::RecordingReportHost host;
    db.execute("UPDATE setting SET onvan=?", {"درمانگاه نمونه"});
    db.execute("INSERT INTO moshtari (code_moshtari, name_moshtari, code_tafzil) VALUES (?,?,?)", {3, "لابراتوار نور", "0012"});
    db.execute("INSERT INTO babat (code_babat, name_babat) VALUES (?,?)", {1, "هزينه لابراتوار"});
    book("0012", "1250000", "0", 77, "1405/02/10", "روكش");
    TF_Bed_Bes w(state);
    answer(w);
    w.findChild<QPushButton*>("SB_Print")->click();
    ASSERT_EQ(host.previews.size(), 1);
    // The words on paper, without pdftotext's direction marks and presentation forms.
    QString text = test::pageText(host.previews[0]).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    for (const QString& want : {QString("سند حسابداري"), QString("درمانگاه نمونه"), QString("77"), QString("1405/02/10"),
                                QString("لابراتوار نور"), QString("1,250,000"), QString("روكش"), QString("مدير مالي"),
                                QString("مدير عامل")})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
}

}  // namespace

namespace {

// Keys as a Persian keyboard sends them: key events carrying the characters (QTest's own
// key clicks take Latin letters only).
void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The voucher number and the date read the same typed in Latin, Persian or Arabic-Indic
// digits, saved by Enter in the description, by the save button or by F8 with the focus still
// in the box: the row holds the same number and day.
TEST_P(LedgerWindowsTest, VoucherNumberAndDateTypedInAnyDigitsAreStoredAlike) {
    enum class Route { Enter, Button, KeyInBox };
    struct Case { const char* box; const char* typed; const char* check; };
    const Case cases[] = {
        {"DBE_Shomare_Sanad", "44", "shomare_sanad=44"},
        {"DBE_Shomare_Sanad", "۴۴", "shomare_sanad=44"},
        {"DBE_Shomare_Sanad", "٤٤", "shomare_sanad=44"},
        {"DBE_Tarikh", "1405/02/09", "tarikh='1405/02/09'"},
        {"DBE_Tarikh", "۱۴۰۵/۰۲/۰۹", "tarikh='1405/02/09'"},
        {"DBE_Tarikh", "١٤٠٥/٠٢/٠٩", "tarikh='1405/02/09'"},
    };
    state.accounts.Bed_Bes_Bedehkar = true;
    for (const Route route : {Route::Enter, Route::Button, Route::KeyInBox})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + " route " + std::to_string(int(route)));
            db.exec("DELETE FROM hesab");
            told.clear();
            TF_Bed_Bes w(state);
            answer(w);
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.Add_Record_Hesab();
            ASSERT_TRUE(w.pending());
            edit(w, "DBE_Bed")->setText("1000");
            edit(w, "DBE_Shomare_Sanad")->setText("44");
            edit(w, "DBE_Sharh")->setText("x");
            auto* box = edit(w, c.box);
            box->setFocus();
            box->selectAll();
            typeInto(box, QString::fromUtf8(c.typed));
            if (route == Route::Enter) {
                edit(w, "DBE_Sharh")->setFocus();
                QTest::keyClick(edit(w, "DBE_Sharh"), Qt::Key_Return);
            } else if (route == Route::Button) {
                QTest::mouseClick(w.findChild<QPushButton*>("SB_Save"), Qt::LeftButton);
            } else {
                QTest::keyClick(box, Qt::Key_F8);
            }
            EXPECT_FALSE(w.pending()) << told.join('|').toStdString();
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM hesab WHERE ") + c.check).toLongLong(), 1)
                << told.join('|').toStdString();
        }
}

// A heading's code is typed into its grid cell in any digits: «۷» is kept as 7; «1.5», «7a» or
// «1/5» is refused naming the column and no heading is added, whether typed in the cell or
// put there by a paste.
TEST_P(LedgerWindowsTest, AHeadingCodeTypedInAnyDigitsIsKeptAndOneThatIsNoNumberIsRefused) {
    state.Program_admin = true;
    struct Case { const char* typed; bool pasted; qint64 code; };   // code 0: refused
    const Case cases[] = {{"۷", false, 7}, {"٩", false, 9}, {"1.5", false, 0}, {"7a", false, 0}, {"1/5", false, 0},
                          {"۱۲", true, 12}, {"7a", true, 0}, {"1.5", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pasted ? " pasted" : " typed"));
        db.exec("DELETE FROM babat");
        told.clear();
        TF_Babat_item w(state);
        answer(w);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.addHeading();
        auto* heads = w.headingGrid();
        const int row = heads->rowCount() - 1;
        heads->item(row, 1)->setText("تعميرات");
        if (c.pasted) {
            heads->item(row, 0)->setText(QString::fromUtf8(c.typed));
        } else {
            heads->setCurrentCell(row, 0);
            // The grid edits its current cell as soon as it is editable; else the edit is opened here.
            if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) heads->editItem(heads->item(row, 0));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            typeInto(editor, QString::fromUtf8(c.typed));
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits the editor after the key, and a refusal is told after the commit.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        }
        w.saveHeading();
        if (c.code) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            EXPECT_EQ(db.scalar("SELECT name_babat FROM babat WHERE code_babat=?", {c.code}).toString(), "تعميرات");
        } else {
            ASSERT_FALSE(told.isEmpty());
            EXPECT_EQ(told[0], text::notANumberText(QStringLiteral("كد")));
            EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM babat").toLongLong(), 0);
        }
    }
}

// A voucher number that is no whole number is refused naming the box, with the focus back in
// it; no row is stored with voucher 0.
TEST_P(LedgerWindowsTest, AVoucherNumberThatIsNoWholeNumberIsRefused) {
    state.accounts.Bed_Bes_Bedehkar = true;
    for (const char* typed : {"4.5", "۴.۵", "abc", "-"}) {
        SCOPED_TRACE(typed);
        told.clear();
        TF_Bed_Bes w(state);
        answer(w);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Add_Record_Hesab();
        edit(w, "DBE_Bed")->setText("1000");
        auto* box = edit(w, "DBE_Shomare_Sanad");
        box->setFocus();
        box->setText(QString::fromUtf8(typed));
        w.findChild<QPushButton*>("SB_Save")->click();
        EXPECT_EQ(told.value(0), text::notANumberText(QStringLiteral("شماره سند")));
        EXPECT_TRUE(w.pending());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM hesab").toLongLong(), 0);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

// Search bounds typed in Persian or Arabic-Indic digits, or unpadded, find the rows the Latin
// bounds find.
TEST_P(LedgerWindowsTest, TheSearchFindsTheSameRowsWithPersianBounds) {
    book("1", "300", "0", 0, "1405/02/08");
    book("2", "100", "0", 0, "1405/02/09");
    book("3", "200", "0", 0, "1405/02/10");
    struct Case { const char* from; const char* to; };
    const Case cases[] = {
        {"1405/02/09", "1405/02/10"}, {"۱۴۰۵/۰۲/۰۹", "۱۴۰۵/۰۲/۱۰"}, {"١٤٠٥/٠٢/٠٩", "١٤٠٥/٠٢/١٠"}, {"1405/2/9", "۱۴۰۵۰۲۱۰"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to);
        TF_Bed_Bes w(state);
        answer(w);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        edit(w, "E_Az_Tarikh")->setText(QString::fromUtf8(c.from));
        edit(w, "E_Ta_Tarikh")->setFocus();
        edit(w, "E_Ta_Tarikh")->setText(QString::fromUtf8(c.to));   // the focus still in the box
        w.findChild<QPushButton*>("SB_Search")->click();
        EXPECT_EQ(w.rows().size(), 2u);
    }
}

}  // namespace
