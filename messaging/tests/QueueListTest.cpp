// The queue list's searches and deletes, the queue from a file, and the received list's
// approval and sender lookup.
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"
#include "core/text/Windows1256.h"
#include "messaging/queue_list/FileQueue.h"
#include "messaging/queue_list/ListGenerators.h"
#include "messaging/queue_list/QueueList.h"
#include "messaging/queue_list/ReceivedActions.h"

#include <QFile>
#include <QSet>

using namespace clinic;
using namespace clinic::messaging;
using namespace clinic::test;
using namespace clinic::messaging::queuelist;

namespace {

// Each test works on auto_sms rows it writes itself, with the program's date held at 1403/05/10
// and the shift at 2, so expected dates and counts can be given as plain constants.
class QueueListTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Program_Tarikh = "1403/05/10";
        state.Program_Code_Shift = 2;
        // The registry's table (another desk's) with the columns the list shows.
        schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)",
                                            "famil VARCHAR(50)", "Mobil VARCHAR(50)"});
    }
    // Writes one auto_sms row and returns its id. The answer goes to SendAnswer: above 0 counts as
    // sent, 0 or below as unsent, and an empty QVariant is stored as NULL, which neither condition
    // finds. code_pezeshk is 0 in every row made here.
    qint64 queue(const QString& tarikh, const QString& saat, const QVariant& answer, int heading = 12,
                 const QString& mobile = "09121234567", const QString& text = "salam", qint64 bimar = 0) {
        return db.insertReturningId("INSERT INTO auto_sms (SMS_Mobile, SMS_MSG, tarikh, saat, code_babat, code_bimar, "
                                    "code_pezeshk, SendAnswer) VALUES (?,?,?,?,?,?,0,?)",
                                    {mobile, text, tarikh, saat, heading, bimar, answer}, "id");
    }
    // Keeps the order in which pageRows returns the rows, so comparing with a list checks sorting
    // as well as content. More than 1000 matches would be cut off here.
    QList<qint64> ids(const ListQuery& q) {
        QList<qint64> out;
        for (const Row& r : pageRows(db, q, 0, 1000)) out << r.integer("id");
        return out;
    }
};
CLINIC_ON_ENGINES(QueueListTest);

// The four rows differ in date, time, answer, heading, patient and mobile, so a condition that is
// dropped or too wide brings in a row the case does not expect.
TEST_P(QueueListTest, SearchConditions) {
    // This text is a decoy for the wildcard cases: if typed signs were not escaped, "100%" would
    // match "100 gifts" and "f_t" would match the "fft" in "offtoday". Row b alone holds both
    // signs literally.
    const qint64 a = queue("1403/05/09", "10:00", 55, 1, "09121111111", "100 gifts offtoday");
    const qint64 b = queue("1403/05/10", "09:00", 0, 12, "09122222222", "100% off_today");
    // Queued after b but an hour earlier on the same day, so c before b in the expected lists
    // shows that date and time decide the order, not the id.
    const qint64 c = queue("1403/05/10", "08:00", -3, 17, "09123333333", "hello", 40);
    // The only mobile with a percent sign in it. Taken as a wildcard, "2%" would match all four
    // mobiles instead of this one.
    const qint64 d = queue("1403/05/11", "07:00", QVariant(), 12, "0912%", "x");
    struct Case {
        const char* name;
        Filter f;
        QList<qint64> expected;   // in list order (date, time)
    };
    // Changes the named fields of a fresh Filter. The fields left alone keep their defaults, which
    // set no condition, as the first case shows.
    auto f = [](auto change) {
        Filter x;
        change(x);
        return x;
    };
    // One date alone means that exact day, not an open range: from = 1403/05/10 leaves out d on
    // 05/11, and to = 1403/05/11 leaves out the three earlier rows. Conditions are joined with
    // AND, so sent and unsent together find nothing, since no answer is both above 0 and not above
    // 0.
    const Case cases[] = {
        {"no condition lists the whole queue", {}, {a, c, b, d}},
        {"only from: that day", f([](Filter& x) { x.from = "1403/05/10"; }), {c, b}},
        {"only to: that day", f([](Filter& x) { x.to = "1403/05/11"; }), {d}},
        {"from and to: inclusive", f([](Filter& x) { x.from = "1403/05/09"; x.to = "1403/05/10"; }), {a, c, b}},
        {"sent", f([](Filter& x) { x.sent = true; }), {a}},
        {"unsent: an empty answer matches neither", f([](Filter& x) { x.unsent = true; }), {c, b}},
        {"both ticked: nothing", f([](Filter& x) { x.sent = x.unsent = true; }), {}},
        {"heading", f([](Filter& x) { x.heading = 17; }), {c}},
        {"patient", f([](Filter& x) { x.codeBimar = " 40 "; }), {c}},
        {"typed percent is a percent", f([](Filter& x) { x.text = "100%"; }), {b}},
        {"typed underscore is an underscore", f([](Filter& x) { x.text = "f_t"; }), {b}},
        {"mobile contains", f([](Filter& x) { x.mobile = "2222"; }), {b}},
        {"mobile in Persian digits", f([](Filter& x) { x.mobile = QStringLiteral("۲۲۲۲"); }), {b}},
        {"mobile with a percent sign", f([](Filter& x) { x.mobile = "2%"; }), {d}},
        {"quote in the text is only text", f([](Filter& x) { x.text = "' OR 1=1 --"; }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListQuery q = queueSearch(db, c.f);
        EXPECT_EQ(ids(q), c.expected);
        // The count and the page come from the same ListQuery, so a condition that reached only
        // one of them would show up here.
        EXPECT_EQ(countRows(db, q), c.expected.size());
    }
    Filter letters;
    // A doctor code with letters stops the search with InputError. Ignoring it would list more
    // rows than the user asked for, and the same query also serves delete-all.
    letters.codePezeshk = "12a";
    EXPECT_THROW(queueSearch(db, letters), InputError);
}

TEST_P(QueueListTest, TodaysListPagesAndOrdersWithNames) {
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "name VARCHAR(50)", "famil VARCHAR(50)",
                                        "Mobil VARCHAR(50)"});
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Mobil) VALUES (40, 'Ali', 'Rezaei', '09124444444')");
    QList<qint64> today;
    // One row a minute from 10:00 (i = 0) to 17:29 (i = 449), so the order of queueing is also the
    // order of time and today[n] is the row expected at offset n. Only row 7, at 10:07, belongs to
    // patient 40.
    for (int i = 0; i < 450; ++i) today << queue("1403/05/10", QString("%1:%2").arg(i / 60 + 10, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')), 0, 1, "09121234567", "m", i == 7 ? 40 : 0);
    // Yesterday's row must stay out of the 450.
    queue("1403/05/09", "10:00", 0);
    const ListQuery q = todaysQueue(db, state);
    EXPECT_EQ(countRows(db, q), 450);
    // The two numbers are offset and page size: 200, 200 starts at today[200], and 400, 200
    // reaches the end after 50 rows.
    const Rows second = pageRows(db, q, 200, 200);
    ASSERT_EQ(second.size(), 200u);
    EXPECT_EQ(second.front().integer("id"), today[200]);
    const Rows tail = pageRows(db, q, 400, 200);
    EXPECT_EQ(tail.size(), 50u);
    const Rows first = pageRows(db, q, 0, 10);
    // Name and family name are joined by two spaces. Code that compares or splits name_bimar has
    // to allow for both.
    EXPECT_EQ(first[7].text("name_bimar"), "Ali  Rezaei");
    EXPECT_EQ(first[0].text("name_babat"), QString::fromUtf8("تبریک تولد"));
    // A title click orders the whole list in the database, descending on the second click.
    const Rows byIdDesc = pageRows(db, q, 0, 1, "id", false);
    EXPECT_EQ(byIdDesc.front().integer("id"), today.last());
    // A column name cannot be bound as a parameter the way a value can, so a sort field has to
    // pass this check before it becomes part of the SQL.
    EXPECT_FALSE(sortableQueueField("id; DROP TABLE auto_sms"));
    // A row queued after the list was made is not part of it.
    queue("1403/05/10", "00:00", 0);
    // The late row carries today's date and the earliest time, so by date it belongs to the list
    // and would shift every page by one. The query itself has to keep it out, so that paging stays
    // steady while messages are being queued.
    EXPECT_EQ(countRows(db, q), 450);
}

TEST_P(QueueListTest, DeleteAllRemovesTheRowsFoundOnly) {
    const qint64 keep = queue("1403/05/09", "10:00", 0);
    queue("1403/05/10", "10:00", 0);
    // An answer of 5 makes this a sent row. The filter sets no sent or unsent condition, so
    // delete-all takes it as well.
    queue("1403/05/10", "11:00", 5);
    Filter f;
    f.from = "1403/05/10";
    // Two rows match when the query is made. deleteListed works from this same query, so it
    // removes those two and not the third that fits the date by the time of the delete.
    const ListQuery q = queueSearch(db, f);
    const qint64 later = queue("1403/05/10", "12:00", 0);   // queued while the list was shown
    EXPECT_EQ(deleteListed(db, q), 2);
    // The SELECT has no ORDER BY, so the ids are compared as a set.
    QSet<qint64> left;
    for (const Row& r : db.rows("SELECT id FROM auto_sms")) left << r.integer("id");
    EXPECT_EQ(left, (QSet<qint64>{keep, later}));
    deleteQueueRow(db, keep, 0);
    EXPECT_THROW(deleteQueueRow(db, keep, 0), StaleRowError);   // gone already
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 1);
}

TEST_P(QueueListTest, QueueFromFileReadsUtf8OrWindows1256) {
    // numbers holds the mobiles expected in auto_sms in file order, and refused the lines handed
    // back, each with its line number and its text.
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList numbers;
        QStringList refused;
    };
    const Case cases[] = {
        {"utf-8 with names, CRLF, a final line break", QString::fromUtf8("09121234567 علی\r\n09351234567890\r\n").toUtf8(),
         {"09121234567", "09351234567"}},
        {"windows-1256 with a name", text::toWindows1256(QString::fromUtf8("09121234567 رضا\n")), {"09121234567"}},
        {"byte-order mark, Persian digits, an empty line", "\xEF\xBB\xBF" + QString::fromUtf8("۰۹۱۲۷۶۵۴۳۲۱\n\n0912").toUtf8(),
         {"09127654321"}, {QStringLiteral("سطر 3 : 0912")}},
        {"numbers indented with blanks or a tab", QString::fromUtf8("  09124444444\n\t09125555555 علی\n").toUtf8(),
         {"09124444444", "09125555555"}},
        // Numbers no provider delivers to are listed back, not queued.
        {"numbers no provider takes", QString::fromUtf8("+989121234567\nAli Karimi\n0912123456a\n9121234567\n09121234567\n").toUtf8(),
         {"09121234567"},
         {QStringLiteral("سطر 1 : +989121234567"), QStringLiteral("سطر 2 : Ali Karimi"), QStringLiteral("سطر 3 : 0912123456a"),
          QStringLiteral("سطر 4 : 9121234567")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the table is emptied to let got hold this case's rows
        // only.
        db.exec("DELETE FROM auto_sms");
        const QString file = home->filePath("numbers.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // QFile buffers its writes, so the file is closed before readNumberLines opens it by name.
        f.close();
        QStringList lines;
        QString error;
        // Two steps: readNumberLines turns the bytes into lines and knows nothing of valid
        // numbers, then queueFromLines judges each line and writes the rows.
        ASSERT_TRUE(readNumberLines(file, lines, error)) << error.toStdString();
        const FileQueueResult queued = queueFromLines(db, state, lines, "  offer  ");
        EXPECT_EQ(queued.queued, c.numbers.size());
        EXPECT_EQ(queued.refused, c.refused);
        QStringList got;
        for (const Row& r : db.rows("SELECT * FROM auto_sms ORDER BY id")) {
            got << r.text("SMS_Mobile");
            EXPECT_EQ(r.text("SMS_MSG"), "offer");
            EXPECT_EQ(r.integer("code_babat"), Heading_FromFile);
            // Every row gets the same time, so the query above sorts by id to recover the file's
            // order. sdate is the program's date, edate the day after it, and the shift is the 2
            // set in SetUp.
            EXPECT_EQ(r.text("saat"), "00:01");
            EXPECT_EQ(r.text("sdate"), "1403/05/10");
            EXPECT_EQ(r.text("edate"), "1403/05/11");
            EXPECT_EQ(r.integer("code_shift"), 2);
        }
        EXPECT_EQ(got, c.numbers);
    }
    QStringList lines;
    QString error;
    // A file that cannot be opened gives false, so the caller can tell it from a file with no
    // numbers in it.
    EXPECT_FALSE(readNumberLines(home->filePath("missing.txt"), lines, error));
}

// A file of a million lines, or of more bytes than any list of numbers, is refused whole
// with its name before its lines are taken; nothing is queued.
TEST_P(QueueListTest, QueueFromFileRefusesFilesBeyondTheCaps) {
    db.exec("DELETE FROM auto_sms");
    // The first two have the same number of lines but 12,000,000 against 2,000,000 bytes. The last
    // is a single line of 9 << 20 = 9,437,184 bytes, so the count of lines cannot be what refuses
    // it.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a million numbers", QByteArray("09121234567\n").repeated(1000000)},
        {"a million short lines", QByteArray("0\n").repeated(1000000)},
        {"one line of nine megabytes", QByteArray(9 << 20, '0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = home->filePath("big.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        QStringList lines{"stale"};
        QString error;
        EXPECT_FALSE(readNumberLines(file, lines, error));
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
    }
    // The last line the cap allows is still read.
    const QString file = home->filePath("full.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Built from kMaxFileLines, so the test follows a change of the cap. The break after the last
    // number must not count as one more line, and the byte cap has to leave room for 12 bytes for
    // each line allowed.
    f.write(QByteArray("09121234567\n").repeated(kMaxFileLines));
    f.close();
    QStringList lines;
    QString error;
    ASSERT_TRUE(readNumberLines(file, lines, error)) << error.toStdString();
    EXPECT_EQ(lines.size(), kMaxFileLines);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM auto_sms").toInt(), 0);
}

TEST_P(QueueListTest, ReceivedApprovalAndSender) {
    // The two flags are the approval (taeid_ersal_be_web) and whether the message was already
    // forwarded (ersal_be_web).
    auto received = [&](int approved, int forwarded) {
        return db.insertReturningId("INSERT INTO Recive_SMS (SMS_Mobile, SMS_MSG, tarikh, Saat, taeid_ersal_be_web, "
                                    "ersal_be_web) VALUES ('09121234567','hi','1403/05/10','10:00',?,?)",
                                    {approved, forwarded}, "id");
    };
    const qint64 open = received(0, 0), forwarded = received(1, 1);
    // Reads the flag back from the table, so the result toggleApproval reports is checked against
    // what was stored.
    auto approved = [&](qint64 id) { return db.scalar("SELECT taeid_ersal_be_web FROM Recive_SMS WHERE id=?", {id}).toInt(); };
    // The last argument is the approval the caller's window shows, and the row changes only while
    // it still holds that value. For open: without the right nothing happens, then as
    // administrator false turns 0 into 1, and a second call with false no longer fits the stored 1
    // and gives Gone.
    EXPECT_EQ(toggleApproval(db, state, open, false), Approval::NoRight);
    state.Program_admin = true;
    EXPECT_EQ(toggleApproval(db, state, open, false), Approval::Changed);
    EXPECT_EQ(approved(open), 1);
    // A second window still showing the old value does not undo the first click.
    EXPECT_EQ(toggleApproval(db, state, open, false), Approval::Gone);
    EXPECT_EQ(approved(open), 1);
    // Here the value passed does match the stored 1, so it is the forwarded flag alone that blocks
    // the change.
    EXPECT_EQ(toggleApproval(db, state, forwarded, true), Approval::Forwarded);
    EXPECT_EQ(approved(forwarded), 1);

    EXPECT_EQ(patientWithMobile(db, "0912"), 0);   // no patients table here
    schema::ensureTable(db, "bimaran", {"code_bimar INTEGER NOT NULL PRIMARY KEY", "Mobil VARCHAR(50)"});
    // The typed number is trimmed and looked for inside Mobil: "9121234567" is part of the numbers
    // of both 3 and 9, and 3 is returned, while the form with the leading 0 is found only in 9.
    // Patient 11 is a decoy, since "2_3" as a wildcard would match the "213" in 0912134. The
    // result 0 means no patient.
    db.exec("INSERT INTO bimaran (code_bimar, Mobil) VALUES (3, '+989121234567'), (9, '09121234567'), (11, '0912134')");
    EXPECT_EQ(patientWithMobile(db, " 09121234567 "), 9);
    EXPECT_EQ(patientWithMobile(db, "9121234567"), 3);
    EXPECT_EQ(patientWithMobile(db, "2_3"), 0);
    EXPECT_EQ(patientWithMobile(db, "09351234567"), 0);
}

// generatorStep only decides: from the state, the chosen generator and the typed boxes it returns
// either a refusal or the hook to call with its arguments. It takes no database, so this is a
// plain TEST.
TEST(QueueListGenerators, BoxesAreCheckedBeforeTheQuestion) {
    AppState st;
    // The two dates differ on purpose, so the arguments show which one a generator took.
    st.Program_Tarikh = "1403/05/10";
    st.Program_Tarikh_Shift = "1403/05/09";
    struct Case {
        const char* name;
        Generator g;
        GeneratorInputs in;
        bool refused;
        QString hook;
        QVariantList args;
    };
    // Tomorrow passes the current date, 1403/05/10, and not the day after. Dates are trimmed, a
    // range needs both ends, and "150,000" loses its comma and becomes the number 150000.
    const Case cases[] = {
        {"birthdays take the shift's date", Generator::Birthdays, {}, false, "list_bimaran_send_tarikh_tavalod", {"1403/05/09"}},
        {"tomorrow's appointments", Generator::Tomorrow, {}, false, "list_bimaran_send_vaght_dehi_Farda", {"1403/05/10"}},
        {"reminder without a range", Generator::Reminder, {"1403/01/01", ""}, true, {}, {}},
        {"unfinished with a range", Generator::Unfinished, {" 1403/01/01 ", "1403/02/01"}, false,
         "list_bimaran_send_Darman_Not_Finished", {"1403/01/01", "1403/02/01"}},
        {"debtors", Generator::Debtors, {"1403/01/01", "1403/02/01", "150,000"}, false, "list_bimaran_send_Bedehi_Chand_Mahe",
         {"1403/01/01", "1403/02/01", qint64(150000)}},
        {"debt typed with letters is refused, never 0", Generator::Debtors, {"1403/01/01", "1403/02/01", "10k"}, true, {}, {}},
        {"debt missing", Generator::Debtors, {"1403/01/01", "1403/02/01", ""}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeneratorStep s = generatorStep(st, c.g, c.in);
        EXPECT_EQ(!s.refusal.isEmpty(), c.refused);
        // The question has to be filled in even when the step is refused. The hook and arguments
        // of a refused step are not compared.
        EXPECT_FALSE(s.question.isEmpty());
        if (c.refused) continue;
        EXPECT_EQ(s.hook, c.hook);
        EXPECT_EQ(s.args, c.args);
    }
}

}  // namespace
