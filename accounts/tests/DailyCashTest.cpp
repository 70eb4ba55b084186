/*
 * Checks the daily cash report of one clerk's shift at each of its stages: the lists read from
 * morajeat, the named values in reportData() and the printed page. SetUp makes the tables, line()
 * stores one row and shift() gives the input for user 4, shift 2 and 1405/02/10, so a test adds
 * rows that match this input and rows that must be left out. Where the printed text cannot be
 * read, the test on the figures is skipped, while those on lists, values, refusals and traces do
 * not need it. Previews, designs and messages are caught by a RecordingReportHost, which has to
 * exist before the report is shown or designed.
 */
#include "accounts/daily_cash/DailyCash.h"
#include "accounts/daily_cash_ui/DailyCashMenu.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/report/ReportTemplates.h"
#include "core/testing/TestDatabase.h"
#include "accounts/tests/PrintedText.h"
#include "core/tests/RecordingReportHost.h"
#include "core/log/Trace.h"

#include <QRegularExpression>

using namespace clinic;
using namespace clinic::accounts;
using accounts::dailycash::Input;

namespace {

// One evening shift of user 4 on 1405/02/10, with lines of other users, shifts, days and
// departments around it that must not count.
class DailyCashTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Held from the start, so a test about rights has to take it away itself.
        state.rights["ab_view_sarjame_darman_print"] = 1;
        schema::ensureTable(db, "morajeat", {"code_morajeh INTEGER NOT NULL", "code_bimar INTEGER", "code_pezeshk INTEGER",
                                             "code_darman INTEGER", "code_daro INTEGER", "code_bakhsh INTEGER",
                                             "code_bimeh INTEGER", "code_tabagheh_darman INTEGER",
                                             "code_user_insert INTEGER", "code_shift INTEGER", "code_pay INTEGER",
                                             "tarikh VARCHAR(10)", "r_azad {MONEY}", "r_bes {MONEY}", "r_mokammel {MONEY}"});
        schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER NOT NULL PRIMARY KEY", "name_pezeshk VARCHAR(100)"});
        schema::ensureTable(db, "darmanha", {"code_darman INTEGER NOT NULL PRIMARY KEY", "name_darman VARCHAR(100)"});
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "code_meli VARCHAR(10)"});
        db.exec("INSERT INTO users (code_user, name_user, active) VALUES (4, 'Sara', 1)");
    }
    // The defaults give a row of the wanted user, shift and day with zero amounts, so a test names
    // just what matters to it. Designated initializers have to follow the order in which the
    // fields are declared here.
    struct Line {
        qint64 pezeshk = 0, darman = 0, daro = 1, bakhsh = 1, bimeh = 0, tabagheh = 0, bimar = 0, pay = 0;
        const char* azad = "0";
        const char* bes = "0";
        const char* mokammel = "0";
        qint64 user = 4, shift = 2;
        const char* tarikh = "1405/02/10";
    };
    // Codes run 1, 2, 3 within a test and start again in the next, because each test gets a new
    // fixture object. Amounts stay text until Money::parse reads them, so none passes through a
    // floating-point number.
    void line(const Line& l) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_pezeshk, code_darman, code_daro, code_bakhsh,"
                " code_bimeh, code_tabagheh_darman, code_user_insert, code_shift, code_pay, tarikh, r_azad, r_bes,"
                " r_mokammel) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {++m_code, l.bimar, l.pezeshk, l.darman, l.daro, l.bakhsh, l.bimeh, l.tabagheh, l.user, l.shift, l.pay,
                 l.tarikh, Money::parse(l.azad).toVariant(), Money::parse(l.bes).toVariant(),
                 Money::parse(l.mokammel).toVariant()});
    }
    // Each call returns a new Input, so a test can change its own without touching another's.
    Input shift() {
        Input in;
        in.codeUser = 4;
        in.codeShift = 2;
        in.tarikh = "1405/02/10";
        return in;
    }
    qint64 m_code = 0;
};
CLINIC_ON_ENGINES(DailyCashTest);

TEST_P(DailyCashTest, PrintedFiguresOfOneShift) {
    // Eight doctors: the eighth (the smallest) is neither shown nor counted.
    for (int k = 1; k <= 8; ++k) {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?,?)", {k, QStringLiteral("Dr%1x").arg(k)});
        // Doctors 1 to 7 get 100,000 each and the eighth 1,000, which puts him last by amount and
        // outside the seven that are printed.
        line({.pezeshk = k, .azad = k == 8 ? "1000" : "100000"});
    }
    line({.pezeshk = 3, .azad = "50000"});   // Dr3 first: 150,000
    // Amounts as large as this would change the order and the total at once if a row of another
    // shift or day were counted.
    line({.pezeshk = 1, .azad = "999999", .shift = 1});           // another shift
    line({.pezeshk = 1, .azad = "999999", .tarikh = "1405/02/11"});  // another day
    // Consumables, largest first.
    db.exec("INSERT INTO darmanha (code_darman, name_darman) VALUES (70, 'Gauze'), (71, 'Syringe')");
    // The consumables in these tests carry daro 2, while a row that leaves the field out has 1.
    line({.darman = 70, .daro = 2, .azad = "3000"});
    line({.darman = 71, .daro = 2, .azad = "8000"});
    // Supplementary insurance.
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_meli) VALUES (9, 'Ali', 'Karimi', '0012345678')");
    line({.bimar = 9, .mokammel = "250000"});
    line({.bimar = 9, .mokammel = "0"});
    // Payments: two cash, a cheque, a card payment and a refund.
    line({.pay = 1, .bes = "400000"});
    // pay 1 is cash, 2 a cheque, 3 a card and 4 a refund. Cash is 400,000 + 100,000 = 500,000, and
    // the total is 500,000 + 300,000 + 200,000 - 50,000 = 950,000. The refund is stored as a
    // negative amount, so plain adding takes it off.
    line({.pay = 1, .bes = "100000"});
    line({.pay = 2, .bes = "300000"});
    line({.pay = 3, .bes = "200000"});
    line({.pay = 4, .bes = "-50000"});
    line({.pay = 1, .bes = "777777", .user = 5});   // another clerk

    const test::PrintedText printed = test::printTemplate(accounts::dailycash::Template, accounts::dailycash::reportData(db, state, shift()));
    if (printed.text.isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString& text = printed.text;
    auto lineWith = [&](const QString& word) { return printed.lineWith(word); };
    EXPECT_TRUE(lineWith("Dr3x").contains("150,000"));
    EXPECT_TRUE(lineWith("Dr7x").contains("100,000"));
    EXPECT_FALSE(text.contains("Dr8x"));
    // Doctor 3 with 150,000 and six others with 100,000 make 750,000. With the eighth doctor's
    // 1,000 the line would read 751,000.
    EXPECT_TRUE(lineWith(QString::fromUtf8("جمع کل کارکرد")).contains("750,000"));
    // The 8,000 was stored after the 3,000, so its earlier place comes from the amount. indexOf
    // gives -1 for a word that is not there, which would pass here; the next line makes sure that
    // it was printed.
    EXPECT_LT(text.indexOf("Syringe"), text.indexOf("Gauze"));
    EXPECT_TRUE(lineWith("Syringe").contains("8,000"));
    EXPECT_TRUE(lineWith("Ali Karimi").contains("0012345678"));
    EXPECT_TRUE(lineWith("Ali Karimi").contains("250,000"));
    EXPECT_TRUE(text.contains("Sara"));
    EXPECT_TRUE(text.contains("1405/02/10"));
    // Cash, card, cheque, refund and their total, then their counts.
    const QString amounts = lineWith("950,000");
    for (const char* a : {"500,000", "200,000", "300,000", "-50,000", "950,000"}) EXPECT_TRUE(amounts.contains(a)) << a;
    EXPECT_FALSE(text.contains("777,777"));
    // Counts: cash 2, card, cheque and refund 1 each, total 5 (direction marks dropped).
    QString counts = lineWith(QString::fromUtf8("تعداد"));
    // The marks are invisible but are not white space, so one of them between two counts would
    // keep the \s+ in the pattern below from matching.
    counts.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
    // The extracted line runs from left to right: the total 5, then 1, 1, 1, and the 2 for cash
    // last, the reverse of how the page is read. The anchors and \D leave no room for any other
    // figure on the line.
    EXPECT_TRUE(counts.contains(QRegularExpression("^\\D*5\\s+1\\s+1\\s+1\\D+2\\D*$"))) << counts.toStdString();
}

// The day's report runs across the page's width, read from the right: squeezed into half
// the width its three signatures ran together.
TEST_P(DailyCashTest, TheReportRunsAcrossThePage) {
    // One payment is enough, since the check counts tables and not figures.
    line({.pay = 1, .bes = "400000"});
    const test::PrintedLayout l = test::layoutOf(accounts::dailycash::Template, accounts::dailycash::reportData(db, state, shift()));
    // Some tables have to be found first, or the equality below would also hold with zero on both
    // sides.
    EXPECT_GT(l.tables, 5);
    EXPECT_EQ(l.fullWidthRightToLeft, l.tables);
}

// A day whose every box is filled prints on one A4 page: its second page held only the
// signatures.
TEST_P(DailyCashTest, AFullDayPrintsOnOnePage) {
    // Eight doctors are one more than the report prints, so the doctors' list is full.
    for (int i = 1; i <= 8; ++i) {
        db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (?, ?)", {i, QStringLiteral("دکتر نمونه شماره %1").arg(i)});
        db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_meli) VALUES (?, ?, ?, ?)",
                {i, QStringLiteral("بیمار"), QStringLiteral("نمونه %1").arg(i), QStringLiteral("00123456%1").arg(i)});
        // 1 + i % 3 runs 2, 3, 1, 2 and so on, which spreads the amounts over cheque, card and
        // cash.
        line({.pezeshk = i, .bimar = i, .pay = 1 + i % 3, .azad = "120000", .bes = "1250000", .mokammel = "350000"});
    }
    const test::PrintedLayout l = test::layoutOf(accounts::dailycash::Template, accounts::dailycash::reportData(db, state, shift()));
    EXPECT_EQ(l.pages, 1);
}

TEST_P(DailyCashTest, BoxesLimitOnlyTheirLists) {
    // This row and the next each belong to all three lists: they have a doctor, a consumable with
    // daro 2 and a patient with a supplementary amount. They differ in department, insurer and
    // service class, so a box that applies to a list brings it from two entries down to one.
    line({.pezeshk = 1, .darman = 70, .daro = 2, .bakhsh = 1, .bimeh = 3, .tabagheh = 5, .bimar = 9, .azad = "10",
          .mokammel = "10"});
    line({.pezeshk = 2, .darman = 71, .daro = 2, .bakhsh = 2, .bimeh = 4, .tabagheh = 6, .bimar = 8, .azad = "20",
          .mokammel = "20"});
    struct Case {
        const char* name;
        qint64 bakhsh, bimeh, tabagheh;
        size_t doctors, consumables, patients;
    };
    // After the name come the three box codes, department, insurer and service class, with 0 for
    // an empty box, and then the expected sizes of the three lists. Service class 6 belongs to the
    // second row.
    const Case cases[] = {
        {"no box", 0, 0, 0, 2, 2, 2},
        {"department limits all three", 1, 0, 0, 1, 1, 1},
        {"insurer limits only the patients", 0, 3, 0, 2, 2, 1},
        {"service class limits only the consumables", 0, 0, 6, 2, 1, 2},
    };
    for (const Case& c : cases) {
        // A new Input for each case, so no box of the case before stays set.
        Input in = shift();
        in.codeBakhsh = c.bakhsh;
        in.codeBimeh = c.bimeh;
        in.codeTabaghehDarman = c.tabagheh;
        EXPECT_EQ(accounts::dailycash::doctorsWork(db, in).size(), c.doctors) << c.name;
        EXPECT_EQ(accounts::dailycash::consumables(db, state, in).size(), c.consumables) << c.name;
        EXPECT_EQ(accounts::dailycash::supplementaryPatients(db, in).size(), c.patients) << c.name;
    }
}

TEST_P(DailyCashTest, EmptyShiftShowsItsHeaderAndZeroTotals) {
    const report::ReportData d = accounts::dailycash::reportData(db, state, shift());
    EXPECT_EQ(d.values().value("M_User").toString(), "Sara");
    EXPECT_EQ(d.values().value("M_Tarikh").toString(), "1405/02/10");
    EXPECT_FALSE(d.values().value("M_Shift").toString().isEmpty());
    // A total with nothing to add has to be the text 0; a value that was left out would read as an
    // empty text.
    for (const char* total : {"M_SUM_Karkerd_Pezeshk", "M_SUM_Masraf_Morajeat", "M_SUM_Mablagh"})
        EXPECT_EQ(d.values().value(total).toString(), "0") << total;
    // With no doctors the numbered name is left out altogether, not set to an empty text.
    EXPECT_FALSE(d.contains("M_Name_Pezeshk_1"));

    // With the debug switch each of the four reads is kept in sql_text_log, values included.
    Input traced = shift();
    traced.debug = true;
    // Counted just before the traced run, so rows that are already in the log do not disturb the
    // expected four.
    const qint64 before = db.scalar("SELECT COUNT(*) FROM sql_text_log").toLongLong();
    accounts::dailycash::reportData(db, state, traced);
    const Rows logged = db.rows("SELECT * FROM sql_text_log ORDER BY id");
    ASSERT_EQ(qint64(logged.size()), before + 4);
    // The date itself is in the logged text, so the statement was kept with its values filled in
    // and not with bare placeholders.
    EXPECT_TRUE(logged.back().text("sql_text").contains("1405/02/10"));
}

TEST_P(DailyCashTest, ShowDesignAndTargetAreRefusedWithoutTheRightOrParameters) {
    // The host is not passed to any call: while it exists, it records previews, designs and opened
    // folders.
    test::RecordingReportHost host;
    struct Case {
        const char* name;
        bool right;
        Input in;
        QString message;
    };
    // Each bad input differs from a good one in a single field, so the refusal can be put down to
    // that field.
    Input noUser = shift(), shortDate = shift();
    noUser.codeUser = 0;
    shortDate.tarikh = "1405/2";
    const Case cases[] = {
        {"no right", false, shift(), accounts::dailycash::noRightText()},
        {"no user", true, noUser, accounts::dailycash::badParametersText()},
        {"short date", true, shortDate, accounts::dailycash::badParametersText()},
    };
    for (const Case& c : cases) {
        state.rights["ab_view_sarjame_darman_print"] = c.right ? 1 : 0;
        try {
            accounts::dailycash::showReport(db, state, c.in);
            // Reached just when showReport returns without throwing. The catch below compares the
            // text as well, so a refusal for another reason also fails.
            ADD_FAILURE() << c.name;
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
    state.rights["ab_view_sarjame_darman_print"] = 0;
    EXPECT_THROW(accounts::dailycash::designReport(state), InputError);
    EXPECT_THROW(accounts::dailycash::targetReport(state), InputError);
    // All refusals above came before anything was handed to the host.
    EXPECT_TRUE(host.previews.isEmpty() && host.designs.isEmpty() && host.folders.isEmpty());

    state.rights["ab_view_sarjame_darman_print"] = 1;
    accounts::dailycash::showReport(db, state, shift());
    // With the right given back, the same host does record a preview, so the empty lists above
    // were not due to a host that records nothing.
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_TRUE(host.previews[0].html.contains("Sara"));
}

// With the debug switch the doctors', consumables' and patients' lists each trace their
// statement and how many rows it read; nothing of it reaches the clerk as a message.
TEST_P(DailyCashTest, RowCountsGoToTheDebugTrace) {
    // This row counts in all three lists and the next one just among the doctors, which gives the
    // expected 2, 1 and 1.
    line({.pezeshk = 1, .darman = 70, .daro = 2, .bimar = 9, .azad = "10", .mokammel = "10"});
    line({.pezeshk = 2, .azad = "20"});
    QStringList traced;
    // Each trace arrives as a list of parts; joining them with a bar keeps one entry per trace, so
    // that the traces can be filtered and counted.
    trace::setSink([&](const QStringList& lines) { traced << lines.join('|'); });
    test::RecordingReportHost host;
    accounts::dailycash::reportData(db, state, shift());
    EXPECT_TRUE(traced.isEmpty()) << "the switch off traces nothing";
    Input debug = shift();
    debug.debug = true;
    accounts::dailycash::reportData(db, state, debug);
    // The sink holds a reference to the local list, so it is taken off before the test can end,
    // and before the ASSERT below, which may leave the function early.
    trace::setSink({});
    // A report makes four reads but just three of them trace a row count, so the entries are
    // filtered by that label before they are counted.
    const QStringList counts = traced.filter("Tedad Record");
    ASSERT_EQ(counts.size(), 3) << traced.join('\n').toStdString();
    const QStringList rows = {"2", "1", "1"};   // two doctors, one consumable, one patient
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(counts[i].endsWith("Tedad Record ||" + rows[i] + "|  ")) << counts[i].toStdString();
        EXPECT_TRUE(counts[i].contains("FROM morajeat")) << "the statement itself comes first";
    }
    EXPECT_TRUE(host.messages.isEmpty());
}

// Show and Design name a missing template in the window's own words, Show after its lists
// were read.
TEST_P(DailyCashTest, TemplateMissing) {
    // The object has to be a named variable: it takes the shipped templates away for as long as it
    // lives, and an unnamed one would end on this very line.
    test::WithoutShippedTemplates none;
    test::RecordingReportHost host;
    // Neither this call nor the next throws: a template that is not there is told through the
    // host, while a right not held throws an InputError.
    accounts::dailycash::showReport(db, state, shift());
    accounts::dailycash::designReport(state);
    // The message names the path of the user's copy, and it is compared whole, line ends and
    // spaces included.
    const QString said = "File \n\r" + report::userCopyPath(accounts::dailycash::Template) + "\n\r  Not Exit !";
    EXPECT_EQ(host.messages, (QStringList{said, said}));
    EXPECT_TRUE(host.previews.isEmpty() && host.designs.isEmpty());
}

}  // namespace
