/*
 * These tests follow a card terminal payment from the typed amount to the stored reply. The plain
 * tests cover the parts that need no database: reading a reply, confining program names to allowed
 * folders, and building the magnifier's mask. The fixture's tests then choose a pos_bank row, send
 * an amount by request or program, store replies and link them to payment lines. The last test
 * drives the amount box with real key presses. Sends go through a Recorder, so no request leaves
 * the test and no program is run.
 */
#include "TerminalFixture.h"
#include "accounts/terminal/PaymentTerminal.h"
#include "accounts/terminal/TerminalProgram.h"
#include "accounts/terminal/TerminalReply.h"
#include "accounts/terminal/TerminalRequests.h"
#include "accounts/terminal_ui/AmountBox.h"
#include "core/text/NumberInput.h"
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::terminal;

namespace {

using test::TerminalTest;
CLINIC_ON_ENGINES(TerminalTest);

// Lines are joined with CR LF and none follows the last. The Latin-1 conversion suits only the
// plain ASCII text used here.
QByteArray reply(const QStringList& lines) { return lines.join("\r\n").toLatin1(); }

// A reply is read by line position: the third line is the card, the fourth the amount and the
// sixth the date. The amount may have blanks around it or grouping commas, so "  1250000 " and
// "1,250,000" both give 1250000. "12O0" holds a letter O and is refused whole, not cut to 12. The
// "LF only" reply has 1000 in fourth place and is still unpaid, because only CR LF parts the
// lines.
TEST(TerminalReply, OnlyAReadableAmountAboveZeroIsAPayment) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool paid;
        Money amount;
    };
    const Case cases[] = {
        {"plain", reply({"a", "b", "6037", "1250000", "x", "1405/01/15"}), true, Money::whole(1250000)},
        {"blanks around", reply({"a", "b", "6037", "  1250000 ", "x", "d"}), true, Money::whole(1250000)},
        {"grouped", reply({"a", "b", "6037", "1,250,000", "x", "d"}), true, Money::whole(1250000)},
        {"zero", reply({"a", "b", "6037", "0", "x", "d"}), false, Money()},
        {"negative", reply({"a", "b", "6037", "-500", "x", "d"}), false, Money()},
        {"blank", reply({"a", "b", "6037", "   ", "x", "d"}), false, Money()},
        {"not a number", reply({"a", "b", "6037", "12O0", "x", "d"}), false, Money()},
        {"line missing", reply({"a", "b", "6037"}), false, Money()},
        {"LF only", QByteArray("a\nb\n6037\n1000\nx\nd"), false, Money()},
        {"empty", QByteArray(), false, Money()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TerminalReply r = parseReply(c.bytes);
        EXPECT_EQ(r.paid, c.paid);
        // An unpaid reply must carry the default amount, so "-500" does not leave -500 behind in
        // the result.
        EXPECT_EQ(r.amount, c.amount);
        if (!c.paid) {
            EXPECT_EQ(replyMessage(r), "\n\rError\n\r");
        }
    }
}

// The golden reply is in Windows-1256, so the Persian text in the card and date lines comes out
// right only if the bytes are decoded with that code page.
TEST(TerminalReply, ReadsTheArabicCodePageAndTellsTheGroupedAmount) {
    const TerminalReply r = parseReply(test::golden("reply-1256.bin"));
    ASSERT_TRUE(r.paid);
    EXPECT_EQ(r.card, QStringLiteral("کارت ملت 6104-33**-****-9876"));
    EXPECT_EQ(r.date, QStringLiteral("1405/01/15 گچ"));
    EXPECT_EQ(r.amount, Money::whole(1250000));
    EXPECT_EQ(replyMessage(r), QStringLiteral("\n\r1,250,000\n\r\n\rکارت ملت 6104-33**-****-9876\n\r\n\r1405/01/15 گچ"
                                              "\n\r\n\rSuccess"));
    // Every byte of the upper half means something (or the replacement), never nothing.
    QByteArray upper;
    // The counter is an int because an 8-bit one could never exceed 0xFF and the loop would not
    // end. It yields the 128 bytes from 0x80 to 0xFF, hence the expected size below.
    for (int b = 0x80; b <= 0xFF; ++b) upper += char(b);
    EXPECT_EQ(decodeWindows1256(upper).size(), 128);
    EXPECT_EQ(decodeWindows1256ByTable(upper).size(), 128);
    // The two decoders must agree on each upper byte, so that a reply reads the same whichever of
    // them is used.
    EXPECT_EQ(decodeWindows1256ByTable(upper), decodeWindows1256(upper));
    for (const QByteArray& bytes : {QByteArray("\x81\xed\x90\xc7"), test::golden("reply-1256.bin")}) {
        EXPECT_EQ(decodeWindows1256ByTable(bytes), decodeWindows1256(bytes));
        EXPECT_TRUE(decodeWindows1256ByTable(bytes).contains(QStringLiteral("\u067E\u064A\u06AF")));
    }
}

// The name is trimmed and both slash styles are accepted before the path is checked. The reason is
// filled exactly when the name is refused, so callers can show it without a further test.
TEST(TerminalProgram, OnlyAFileInsideTheProgramFolderIsStarted) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("app/sub");
    const QString app = root.filePath("app");
    // Empty files are enough, as nothing is run. "outside" really exists, so refusing "../outside"
    // must come from where it lies and not from its absence.
    for (const QString& f : {root.filePath("app/pos.exe"), root.filePath("app/sub/pos2"), root.filePath("outside")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The link itself sits in the app folder and only its target lies outside, so a check of the
    // written path alone would let it through.
    ASSERT_TRUE(QFile::link(root.filePath("outside"), root.filePath("app/escape")));
    struct Case {
        QString name;
        bool accepted;
    };
    const Case cases[] = {
        {"pos.exe", true},
        {"  pos.exe ", true},
        {"sub/pos2", true},
        {"sub\\pos2", true},
        {"", false},
        {"   ", false},
        {root.filePath("outside"), false},
        {"/bin/sh", false},
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"../outside", false},
        {"sub/../../outside", false},
        {"..\\outside", false},
        {"missing.exe", false},
        {"sub", false},          // a folder is no program
        {"escape", false},       // a link leading out of the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QString why;
        const auto program = programInside(app, c.name, &why);
        EXPECT_EQ(program.has_value(), c.accepted);
        EXPECT_EQ(why.isEmpty(), c.accepted);
    }
}

// The binary's folder first, then the installed helper programs' folder: a terminal program
// installed among the helpers is found, the program folder's own file wins, and a name found
// nowhere is refused with the first folder's reason.
TEST(TerminalProgram, AFileMissingBesideTheProgramIsLookedForAmongTheHelpers) {
    QTemporaryDir root;
    QDir(root.path()).mkpath("bin");
    QDir(root.path()).mkpath("helpers");
    // "pos" exists in both folders, which is what lets the test tell the search order.
    for (const QString& f : {root.filePath("helpers/terminal_simulator"), root.filePath("bin/pos"),
                             root.filePath("helpers/pos")}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList folders = {root.filePath("bin"), root.filePath("helpers")};
    // The result is a canonical path, so the expected one is made canonical too; otherwise a
    // temporary folder reached through a link would fail the comparison.
    EXPECT_EQ(programInsideAny(folders, "terminal_simulator"),
              QFileInfo(root.filePath("helpers/terminal_simulator")).canonicalFilePath());
    EXPECT_EQ(programInsideAny(folders, "pos"), QFileInfo(root.filePath("bin/pos")).canonicalFilePath());
    QString why;
    EXPECT_FALSE(programInsideAny(folders, "missing", &why));
    EXPECT_TRUE(why.contains(root.filePath("bin/missing"))) << why.toStdString();
    // Seen from helpers, this path leads back to a file that is inside helpers, and it is still
    // refused. Ending up in an allowed folder is not enough for a name that climbs out first.
    EXPECT_FALSE(programInsideAny(folders, "../helpers/pos"));
}

// The commas are counted from the right, so five digits give "99,999;0;". The lengths 3 and 19 lie
// just outside the range and give an empty mask, meaning no magnifier text format.
TEST(TerminalAmountBox, MagnifierMaskGroupsByThreesFromFourTo18Digits) {
    const std::pair<int, const char*> cases[] = {
        {3, ""}, {4, "9,999;0;"}, {5, "99,999;0;"}, {6, "999,999;0;"}, {7, "9,999,999;0;"},
        {18, "999,999,999,999,999,999;0;"}, {19, ""},
    };
    for (const auto& [length, mask] : cases) EXPECT_EQ(magnifierMask(length), QString::fromLatin1(mask)) << length;
}

TEST_P(TerminalTest, EveryPaidReplyIsStoredForThisWorkstationEvenWithNothingPending) {
    // Only the last seven characters are compared, because the amount, card and date come before
    // "Success" in the message.
    EXPECT_EQ(receiveReply(db, state, reply({"a", "b", "6037-1", " 250000 ", "x", "1405/01/14"})).right(7), "Success");
    EXPECT_EQ(receiveReply(db, state, reply({"a", "b", "6037-2", "0", "x", "d"})), "\n\rError\n\r");
    // The zero reply must leave no row. In the paid one, tarikh is the desk's working date,
    // 1405/01/15, while sdate keeps the date from the reply, 1405/01/14. A code_morajeh of 0 marks
    // a reply not yet linked to a payment line.
    const Rows rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("tarikh"), "1405/01/15");
    EXPECT_EQ(rows[0].text("sh_kart"), "6037-1");
    EXPECT_EQ(Money::fromVariant(rows[0].value("mablagh")), Money::whole(250000));
    EXPECT_EQ(rows[0].text("sdate"), "1405/01/14");
    EXPECT_EQ(rows[0].text("computer_name"), "DESK-1");
    EXPECT_EQ(rows[0].integer("code_morajeh"), 0);
}

TEST_P(TerminalTest, APaymentLineTakesThisWorkstationsOldestUnlinkedReplyOfItsAmount) {
    // The state is copied so that only the workstation name differs, and the returned id lets each
    // row be followed later.
    auto store = [&](const QString& computer, qint64 amount) {
        AppState other = state;
        other.Computer_Name = computer;
        return storeReply(db, other, {true, "card", Money::whole(amount), "d"});
    };
    // The other desk's reply is stored first on purpose: taking the oldest row by amount alone
    // would pick this one and fail the test.
    const qint64 elsewhere = store("DESK-2", 5000);
    const qint64 first = store("DESK-1", 5000);
    const qint64 otherAmount = store("DESK-1", 7000);
    const qint64 second = store("DESK-1", 5000);
    auto linkOf = [&](qint64 id) {
        return db.scalar("SELECT code_morajeh FROM pos_tarakonesh WHERE id=?", {id}).toLongLong();
    };
    linkPaymentLine(db, state, Money::whole(5000), 901);
    EXPECT_EQ(linkOf(first), 901);
    // One payment line takes one reply, so the equal second reply stays free for the next line of
    // 5000.
    EXPECT_EQ(linkOf(second), 0);
    linkPaymentLine(db, state, Money::whole(5000), 902);
    EXPECT_EQ(linkOf(second), 902);
    linkPaymentLine(db, state, Money::whole(5000), 903);   // none left: nothing changes
    EXPECT_EQ(linkOf(first), 901);
    EXPECT_EQ(linkOf(elsewhere), 0);
    EXPECT_EQ(linkOf(otherAmount), 0);
}

// The kind 1 row belongs to another desk and the kind 4 row is inactive, so neither may serve.
// Kind 5 is added before kind 3, yet kind 3 serves: the order of adding does not decide. The
// blanks around its address and around the amount are dropped before sending.
TEST_P(TerminalTest, TheFirstActiveTerminalOfThisWorkstationServes) {
    addTerminal(1, "10.0.0.99", "http://elsewhere/pay", "TF_Main", "DESK-2");
    addTerminal(5, "10.0.0.5", "http://127.0.0.1:1/iran");
    addTerminal(4, "10.0.0.4", "http://127.0.0.1:1/pas", "TF_Main", "DESK-1", 0);
    addTerminal(3, "10.0.0.3", "  http://127.0.0.1:1/beh  ");
    Recorder rec;
    const SendOutcome o = sendAmount(db, state, " 1500 ", rec.actions());
    ASSERT_EQ(rec.requests.size(), 1);
    EXPECT_TRUE(o.sent);
    EXPECT_FALSE(o.clearBox);
    EXPECT_EQ(rec.requests[0].url, "http://127.0.0.1:1/beh");
    EXPECT_TRUE(rec.requests[0].body.contains("\"Amount\":\"1500\""));
}

// A row added in the settings grid before its computer name was typed serves the workstations
// without a row of their own; a row naming this workstation goes first.
TEST_P(TerminalTest, ARowNamingNoWorkstationServesThoseWithoutTheirOwn) {
    // Another desk's row must be passed over even while this desk has none of its own.
    addTerminal(1, "10.0.0.99", "http://elsewhere/pay", "TF_Main", "DESK-2");
    addTerminal(3, "10.0.0.3", "http://127.0.0.1:1/shared", "TF_Main", "");
    Recorder rec;
    EXPECT_TRUE(sendAmount(db, state, "1500", rec.actions()).sent);
    ASSERT_EQ(rec.requests.size(), 1);
    EXPECT_EQ(rec.requests[0].url, "http://127.0.0.1:1/shared");

    // The desk's own row has the same kind and is added later, so only its workstation name can
    // put it ahead of the shared one.
    addTerminal(3, "10.0.0.4", "http://127.0.0.1:1/own");
    Recorder own;
    EXPECT_TRUE(sendAmount(db, state, "1500", own.actions()).sent);
    ASSERT_EQ(own.requests.size(), 1);
    EXPECT_EQ(own.requests[0].url, "http://127.0.0.1:1/own");
}

TEST_P(TerminalTest, RefusedSendsTellWhyAndSendNothing) {
    struct Case {
        const char* what;
        int kind;
        QString ip;
        QString box;
        QString message;
    };
    const QString minimum = belowMinimumText();
    const Case cases[] = {
        {"empty box", 3, "10.0.0.30", "   ", {}},
        {"zero", 3, "10.0.0.30", "0", notAboveZeroText()},
        {"letters", 3, "10.0.0.30", "12a", text::notANumberText(QStringLiteral("مبلغ كارتخوان"))},
        {"kind 3 at 999", 3, "10.0.0.30", "999", minimum},
        {"kind 4 at 999", 4, "10.0.0.30", "999", minimum},
        {"kind 3 grouped", 3, "10.0.0.30", "1,000", minimum},
        {"kind 1 with a 7-character address", 1, "1.2.3.4", "5000", notConfiguredText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied for each case, since a row left from the previous case could serve
        // instead of the one being tested.
        db.exec("DELETE FROM pos_bank");
        addTerminal(c.kind, c.ip, "http://127.0.0.1:1/pos");
        Recorder rec;
        const SendOutcome o = sendAmount(db, state, c.box, rec.actions());
        EXPECT_FALSE(o.sent);
        EXPECT_FALSE(o.clearBox);
        EXPECT_TRUE(rec.requests.isEmpty());
        EXPECT_EQ(rec.told, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    db.exec("DELETE FROM pos_bank");
    Recorder rec;
    sendAmount(db, state, "5000", rec.actions());
    EXPECT_EQ(rec.told, QStringList{noTerminalText()});
}

TEST_P(TerminalTest, TheSmallestAcceptedAmountsAndAddressesAreSent) {
    struct Case {
        int kind;
        QString ip;
        QString box;
    };
    const Case cases[] = {{3, "10.0.0.30", "1000"}, {4, "10.0.0.40", "1000"}, {1, "10.0.0.1", "1"},
                          {5, "x", "1"}, {6, "x", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        db.exec("DELETE FROM pos_bank");
        addTerminal(c.kind, c.ip, "http://127.0.0.1:1/pos");
        Recorder rec;
        EXPECT_TRUE(sendAmount(db, state, c.box, rec.actions()).sent);
        EXPECT_EQ(rec.requests.size(), 1);
    }
}

// Kind 1 clears the box whatever becomes of the request, unlike kind 3, where even a successful
// send leaves the amount standing.
TEST_P(TerminalTest, KindOneEmptiesTheBoxEvenWhenTheRequestFailed) {
    addTerminal(1, "10.0.0.10", "http://127.0.0.1:1/pay");
    Recorder rec;
    rec.answer = net::HttpResponse{net::HttpResponse::Outcome::NotSent, 0, {}, "Could not connect"};
    const SendOutcome o = sendAmount(db, state, "5000", rec.actions());
    EXPECT_TRUE(o.clearBox);
    EXPECT_EQ(rec.told, QStringList{"Error on request: \r\nCould not connect"});
    rec.answer.reset();   // cancelled while waiting: no message, the box is emptied all the same
    rec.told.clear();
    EXPECT_TRUE(sendAmount(db, state, "5000", rec.actions()).clearBox);
    EXPECT_TRUE(rec.told.isEmpty());
}

TEST_P(TerminalTest, WithTheChoiceOnTheChosenTerminalReceivesTheAmount) {
    // With this setting at 1 the choose action decides the terminal, and the first row is no
    // longer taken by itself.
    setSetting(db, "settingc", "select_pos_bank", 1);
    addTerminal(3, "10.0.0.30", "http://127.0.0.1:1/beh");
    addTerminal(5, "10.0.0.50", "http://127.0.0.1:1/iran");
    Recorder rec;
    QList<PosRow> offered;
    rec.choose = [&](const QList<PosRow>& rows) -> std::optional<PosRow> {
        offered = rows;
        return std::nullopt;
    };
    EXPECT_FALSE(sendAmount(db, state, "5000", rec.actions()).sent);   // closed without a choice
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(rec.requests.isEmpty());
    // The second row is picked because the first is what a send without the choice would use; a
    // request to it would not prove that the choice was followed.
    rec.choose = [](const QList<PosRow>& rows) -> std::optional<PosRow> { return rows.at(1); };
    EXPECT_TRUE(sendAmount(db, state, "5000", rec.actions()).sent);
    ASSERT_EQ(rec.requests.size(), 1);
    EXPECT_EQ(rec.requests[0].url, "http://127.0.0.1:1/iran");
}

// The program gets the trimmed address, the amount without its fraction (1250000.4 becomes
// 1250000) and the sender name exactly as stored, trailing blank included. That name says who is
// to receive the answer, so it must not be tidied.
TEST_P(TerminalTest, TheCashDeskStartsTheFirstRowsProgramWithAddressWholeAmountAndAnsweringName) {
    QTemporaryDir folder;
    QFile program(folder.filePath("pos_sim.exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    addTerminal(2, " 192.168.1.50 ", "pos_sim.exe", "TF_Main ");
    // This row's program lies outside the folder and would be refused, so a successful start shows
    // that the first row was used.
    addTerminal(3, "10.0.0.30", "../other.exe");
    Recorder rec;
    EXPECT_TRUE(sendToProgram(db, state, " 1250000.4 ", rec.actions(folder.path())));
    ASSERT_EQ(rec.started.size(), 1);
    EXPECT_EQ(rec.started[0].mid(1), (QStringList{"192.168.1.50", "1250000", "TF_Main "}));
    EXPECT_TRUE(rec.told.isEmpty());

    // Kind 2 at admission: the amount is the program's only argument.
    Recorder kind2;
    EXPECT_TRUE(sendAmount(db, state, "1250000", kind2.actions(folder.path())).sent);
    ASSERT_EQ(kind2.started.size(), 1);
    EXPECT_EQ(kind2.started[0].mid(1), QStringList{"1250000"});

    db.exec("DELETE FROM pos_bank");
    addTerminal(2, "192.168.1.50", "../../bin/sh");
    Recorder refused;
    EXPECT_FALSE(sendToProgram(db, state, "1000", refused.actions(folder.path())));
    EXPECT_TRUE(refused.started.isEmpty());
    ASSERT_EQ(refused.told.size(), 1);
    // Only the fixed opening is compared, since the reason for the refusal follows it.
    EXPECT_TRUE(refused.told[0].startsWith("Error on request: \r\n"));

    db.exec("DELETE FROM pos_bank");
    addTerminal(2, "1.2.3.45", "pos_sim.exe");   // 8 characters: configured
    addTerminal(3, "1.2.3.4", "pos_sim.exe");
    Recorder eight;
    EXPECT_TRUE(sendToProgram(db, state, "1000", eight.actions(folder.path())));
    // Both rows are set to a seven-character address, so neither can count as configured.
    db.exec("UPDATE pos_bank SET pos_ip='1.2.3.4'");
    Recorder seven;
    EXPECT_FALSE(sendToProgram(db, state, "1000", seven.actions(folder.path())));
    EXPECT_EQ(seven.told, QStringList{notConfiguredText()});
}

TEST_P(TerminalTest, TheAmountBoxSendsOnEnterAndMagnifiesLongAmountsWhileFocused) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* v = new QVBoxLayout(&window);
    v->addWidget(box);
    v->addWidget(other);
    QStringList told;
    accounts::terminal::attachAmountBox(box, db, state, [] { return QString("0"); },
                                        [&](const QString& t) { told << t; });
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, and the magnifier follows the focus, so the checks
    // below mean nothing before this point.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    auto* magnifier = window.findChild<QLineEdit*>("ME_Mablagh");
    ASSERT_NE(magnifier, nullptr);
    // Three digits have no mask and the magnifier stays hidden. Two more make five, which shows it
    // with the five-digit mask and the text 12,345.
    QTest::keyClicks(box, "123");
    EXPECT_FALSE(magnifier->isVisible());
    QTest::keyClicks(box, "45");
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_EQ(magnifier->property("editMask").toString(), "99,999;0;");
    EXPECT_EQ(magnifier->displayText(), "12,345");
    EXPECT_EQ(magnifier->y(), box->y() + box->height() + 14);
    // The box still holds 12345 here, so the magnifier is hidden by the lost focus and not by a
    // shorter amount.
    other->setFocus();
    EXPECT_FALSE(magnifier->isVisible());

    // Enter is the desk's send, not the box's: an empty box does nothing, a zero is refused.
    QSignalSpy returned(box, &QLineEdit::returnPressed);
    box->clear();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(told.isEmpty());
    box->setText("0");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(told, QStringList{accounts::terminal::notAboveZeroText()});
    EXPECT_EQ(returned.count(), 0);
}

}  // namespace
