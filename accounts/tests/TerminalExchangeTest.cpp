// The exchanges with terminals, against the terminal simulator: as a terminal service on
// 127.0.0.1 (requests recorded) and as a terminal program answering on a local socket.
#include "TerminalFixture.h"
#include "accounts/terminal/TerminalAnswers.h"
#include "accounts/terminal/TerminalRequests.h"
#include "accounts/terminal_ui/TerminalWindows.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include "core/SourceDir.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::terminal;

namespace {

// A recorded request, divided at the empty line that ends the HTTP headers.
struct Recorded {
    // The request line and the headers, without the empty line that closes them.
    QByteArray head;
    QByteArray body;
};

// One terminal service for the whole program; it records every request in a file.
class TerminalService : public ::testing::Test {
protected:
    // The simulator is started once for the suite and reports the port it listens on as its first
    // output line. Both waits and checks are fatal because no address can be formed without that
    // number.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        s_process = new QProcess;
        s_process->start(TERMINAL_SIMULATOR, {"--http", "0", "--record", s_dir->filePath("requests.txt")});
        ASSERT_TRUE(s_process->waitForReadyRead(10000));
        const QByteArray line = s_process->readLine().trimmed();
        ASSERT_TRUE(line.startsWith("PORT "));
        // "PORT " is five characters, so "PORT 40123" gives 40123.
        s_port = line.mid(5).toInt();
    }
    static void TearDownTestSuite() {
        // The process is ended and waited for before its object and the folder with its open
        // recording are deleted.
        s_process->kill();
        s_process->waitForFinished(5000);
        delete s_process;
        delete s_dir;
    }
    // The last part of the path tells the simulator which answer to give.
    static QString url(const QString& answer) { return QStringLiteral("http://127.0.0.1:%1/pos/%2").arg(s_port).arg(answer); }
    // Reads the recording anew at each call and takes its last request, so it is meaningful only
    // after an exchange has returned. If the file cannot be opened, both parts are empty.
    static Recorded last() {
        QFile f(s_dir->filePath("requests.txt"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = f.readAll();
        // The start marker is 12 bytes long with its line end, so adding 12 lands on the first
        // byte of the request.
        const qsizetype start = all.lastIndexOf("=== request\n") + 12;
        const QByteArray request = all.mid(start, all.lastIndexOf("\n=== end\n") - start);
        // The separator is four bytes; the body begins right after it and is kept byte for byte.
        const qsizetype split = request.indexOf("\r\n\r\n");
        return {request.left(split), request.mid(split + 4)};
    }
    // A terminal as the settings would hold it. The address has spaces around it, which must be
    // gone before the request is sent, and "%s" in the body template is the place of the amount.
    static PosRow row(int kind, const QString& answer) {
        PosRow r;
        r.kind = kind;
        r.ip = "192.168.10.20";
        r.fileName = " " + url(answer) + " ";
        r.bodyTemplate = R"( {"Amount":"%s","TerminalId":12345678,"InvoiceNumber":"INV-7","IsBon":false} )";
        return r;
    }
    // Takes a payment through all three steps: building the request, sending it and turning the
    // reply into the user's message. When no request can be built, the refusal is returned and
    // nothing is sent.
    static QString exchange(int kind, const QString& answer, const QString& amount = "1250000") {
        const ServiceRequest r = serviceRequest(row(kind, answer), amount, "DESK-1");
        if (!r.request) return r.refusal;
        net::HttpOptions o;
        // Five seconds bound the exchange, so a simulator that hangs fails the test and does not
        // block it.
        o.totalTimeoutMs = 5000;
        return answerMessage(kind, net::perform(*r.request, o));
    }
    // These belong to the suite and not to one test: set once at its start, then used by the
    // static helpers.
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QProcess* s_process = nullptr;
    static inline int s_port = 0;
};

TEST_F(TerminalService, RequestBodiesAndHeadersAreTheServicesOwn) {
    struct Case {
        int kind;
        QString message;
        QList<QByteArray> headers;
    };
    // An empty message means that a success of this kind tells the user nothing. Kind 4 also
    // repeats the amount in its message.
    const Case cases[] = {
        {1, {}, {"User-Agent: Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                 "Chrome/65.0.3325.181 Safari/537.36",
                 "Content-Type: application/x-www-form-urlencoded"}},
        {3, QStringLiteral("تراکنش موفق"),
         {"Accept: application/json", "Cache-Control: no-cashe", "Content-Type: application/json; charset=utf-8"}},
        {4, QStringLiteral("تراکنش موفق\r\nمبلغ : 1250000ریال"),
         {"Accept: application/x-www-form-urlencoded", "Cache-Control: no-cashe",
          "Content-Type: application/x-www-form-urlencoded; charset=utf-8"}},
        {5, {}, {"Content-Type: application/json; charset=utf-8"}},
        {6, {}, {"Content-Type: application/json; charset=utf-8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The exchange has to come first, because the recording read below is its result.
        EXPECT_EQ(exchange(c.kind, "success"), c.message);
        const Recorded r = last();
        // The whole body is compared with a stored file for each kind, so a change in field order
        // or encoding shows.
        EXPECT_EQ(r.body, test::golden(QStringLiteral("kind%1.txt").arg(c.kind)));
        EXPECT_TRUE(r.head.startsWith("POST /pos/success HTTP/1.1\r\n"));
        const QList<QByteArray> lines = r.head.split('\n');
        // Splitting at the line feed leaves the carriage return on each line except the last,
        // whose end was cut with the separator. A header listed above must therefore not be the
        // last one sent.
        for (const QByteArray& h : c.headers) EXPECT_TRUE(lines.contains(h + '\r')) << h.constData();
    }
}

// An amount typed in Persian digits is not refused as below the minimum, and every service
// receives it in Latin digits.
TEST_F(TerminalService, AnAmountTypedInPersianDigitsIsSentInLatinOnes) {
    // Kind 2 is absent because it starts a local program and sends no HTTP request.
    for (int kind : {1, 3, 4, 5, 6}) {
        SCOPED_TRACE(kind);
        const ServiceRequest latin = serviceRequest(row(kind, "success"), "1250000", "DESK-1");
        const ServiceRequest persian = serviceRequest(row(kind, "success"), QStringLiteral("۱۲۵۰۰۰۰"), "DESK-1");
        // Both requests must exist before their bodies are read; a refusal of the Persian amount
        // is printed here.
        ASSERT_TRUE(latin.request && persian.request) << persian.refusal.toStdString();
        // Comparing with the Latin request covers each kind's own body format without naming it.
        // Nothing is sent.
        EXPECT_EQ(persian.request->body, latin.request->body);
    }
}

TEST_F(TerminalService, EveryAnswerIsToldAndNoneEndsTheDesk) {
    const QString failed = QStringLiteral("تراکنش ناموفق");
    struct Case {
        int kind;
        const char* answer;
        QString message;   // a trailing "*": the start of the message
    };
    // A refused payment of kind 4 adds the reason given by the service, while kind 3 has only the
    // fixed text. An answer that is not JSON counts as a failure for both and is shown as
    // received, so the cashier sees what came back.
    const Case cases[] = {
        {3, "failure", failed},
        {4, "failure", failed + QStringLiteral("\r\nموجودی کافی نیست")},
        {3, "nonjson", failed + "\r\n<html>terminal busy</html>"},
        {4, "nonjson", failed + "\r\n<html>terminal busy</html>"},
        {5, "nonjson", {}},                                  // kinds 5 and 6 do not read the answer
        {1, "error", "Error on request: \r\nHTTP 500*"},
        {3, "error", "Error on request: \r\nHTTP 500*"},
        {4, "error", "Error on request: \r\nHTTP 500*"},
        {5, "error", "Error on request: \r\nHTTP 500*"},
        {6, "error", "Error on request: \r\nHTTP 500*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.answer);
        const QString got = exchange(c.kind, c.answer);
        // After the HTTP status the wording is left open, so the star is cut off and only the
        // start is compared.
        if (c.message.endsWith('*')) {
            EXPECT_TRUE(got.startsWith(c.message.chopped(1))) << got.toStdString();
        } else {
            EXPECT_EQ(got, c.message);
        }
    }
    // A service that is not there.
    const ServiceRequest r = serviceRequest(row(3, "success"), "5000", "DESK-1");
    // A copy of a valid request with only the address changed, to a port where no listener is
    // expected. The failure then comes from the connection and not from the request.
    net::HttpRequest closed = *r.request;
    closed.url = "http://127.0.0.1:1/pos";
    // A failed connection has no HTTP status but gets the same opening words as an error answer.
    EXPECT_TRUE(answerMessage(3, net::perform(closed, {})).startsWith("Error on request: \r\n"));
}

TEST_F(TerminalService, TheWaitEndsAtTheTimeOutOrWhenCancelled) {
    // This path keeps the request waiting without an answer, so only the time limit or the user
    // can end it.
    const ServiceRequest r = serviceRequest(row(3, "silence"), "5000", "DESK-1");
    net::HttpOptions options;
    options.totalTimeoutMs = 1200;
    QElapsedTimer clock;
    clock.start();
    // Running out of time still gives a response, one that describes the error. An empty result is
    // reserved for cancelling.
    const std::optional<net::HttpResponse> silent = performWithWait(nullptr, *r.request, options);
    ASSERT_TRUE(silent.has_value());
    // The limit is 1.2 seconds; the wide margin allows for a slow machine.
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_TRUE(answerMessage(3, *silent).startsWith("Error on request: \r\n"));

    // With a limit of 60 seconds, an end within 8 can only come from the cancel below.
    options.totalTimeoutMs = 60000;
    // The timer fires while performWithWait is handling events. It looks for the visible progress
    // dialog among the top-level windows, as the test has no pointer to it.
    QTimer::singleShot(300, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<QProgressDialog*>(w); wait && wait->isVisible()) wait->cancel();
    });
    clock.restart();
    EXPECT_FALSE(performWithWait(nullptr, *r.request, options).has_value());
    EXPECT_LT(clock.elapsed(), 8000);
}

// The terminal program: started as a real one, answering a listening main window.
class TerminalProgramTest : public test::TerminalTest {
protected:
    // The simulator learns its socket name and the file for its arguments from the environment,
    // which a started process inherits. Both must therefore be set before any send.
    void SetUp() override {
        TerminalTest::SetUp();
        // The process number keeps test programs running at the same time from listening under one
        // name.
        name = QStringLiteral("TF_Main_sim_%1").arg(QCoreApplication::applicationPid());
        folder = QFileInfo(TERMINAL_SIMULATOR).absolutePath();
        program = QFileInfo(TERMINAL_SIMULATOR).fileName();
        qputenv("TERMINAL_SIM_ARGS_FILE", args.filePath("args.txt").toLocal8Bit());
        qputenv("TERMINAL_SIM_SOCKET", name.toLocal8Bit());
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the variables are removed here,
        // including the two that single tests set.
        for (const char* v : {"TERMINAL_SIM_ARGS_FILE", "TERMINAL_SIM_SOCKET", "TERMINAL_SIM_REPLY_FILE",
                              "TERMINAL_SIM_REPLY"})
            qunsetenv(v);
        TerminalTest::TearDown();
    }
    // Runs `send` and waits for the program's answer; the message shown.
    QString answered(const std::function<bool(const SendActions&)>& send) {
        // Listening starts before the send, since the program may answer as soon as it runs.
        TerminalAnswers answers(db, state, {});
        // The names come from the stored terminal rows, so a caller must have added its row first.
        EXPECT_EQ(answers.listen(TerminalAnswers::workstationNames(db, state)), QStringList{name});
        QSignalSpy spy(&answers, &TerminalAnswers::replyHandled);
        Recorder rec;
        SendActions a = rec.actions(folder);
        // The other actions stay recorded; only starting is real, so that a true process connects
        // back.
        a.start = startDetached;
        EXPECT_TRUE(send(a));
        // Anything told during the send would be an error message, as the outcome arrives later
        // through the signal.
        EXPECT_TRUE(rec.told.isEmpty()) << rec.told.join('|').toStdString();
        // The returned text matches no expected message, so a missing answer fails in the caller
        // with a readable reason.
        if (!spy.wait(10000)) return QStringLiteral("no answer");
        return spy.at(0).at(0).toString();
    }
    // The simulator writes one argument a line. Empty lines are dropped, so an empty argument
    // would not be seen here.
    QStringList argsSeen() {
        QFile f(args.filePath("args.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }
    QTemporaryDir args;
    QString name, folder, program;
};
CLINIC_ON_ENGINES(TerminalProgramTest);

// A kind-2 row with no answering name still gets its answer: the program, started with the
// amount alone, answers the main window by its own name. A service row names nothing.
TEST_P(TerminalProgramTest, AProgramRowWithoutAnAnsweringNameIsAnsweredAsTheMainWindow) {
    // Kind 5 is a service, so its row adds no name to listen under.
    addTerminal(5, "192.168.1.51", "http://127.0.0.1:1/pay", "");
    EXPECT_TRUE(TerminalAnswers::workstationNames(db, state).isEmpty());
    addTerminal(2, "", program, "");
    addTerminal(2, "", program, "  ");
    // An empty name and one of spaces both fall back to the main window's name, which is listed
    // once for the two rows.
    EXPECT_EQ(TerminalAnswers::workstationNames(db, state), QStringList{TerminalAnswers::mainWindowName()});
}

TEST_P(TerminalProgramTest, AReplyFromTheProgramIsStoredAndAnAmountlessOneIsNot) {
    addTerminal(2, "192.168.1.50", program, name);
    // The cash desk's form: address, whole amount, answering name.
    const QString message = answered([&](const SendActions& a) { return sendToProgram(db, state, "1250000", a); });
    EXPECT_TRUE(message.endsWith("Success")) << message.toStdString();
    // This way of sending passes the address, the amount and the answering name, in that order.
    EXPECT_EQ(argsSeen(), (QStringList{"192.168.1.50", "1250000", name}));
    Rows rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    // The stored amount is read from the program's reply and must equal the one sent.
    EXPECT_EQ(Money::fromVariant(rows[0].value("mablagh")), Money::whole(1250000));
    EXPECT_EQ(rows[0].text("sh_kart"), "6037-99**-****-1234");

    // Kind 2 at admission, answering in the Arabic code page.
    qputenv("TERMINAL_SIM_REPLY_FILE", QByteArray(CLINIC_SOURCE_DIR "/accounts/tests/golden/terminal/reply-1256.bin"));
    // The reply file is set before this send because the new process reads its environment at its
    // start.
    answered([&](const SendActions& a) { return sendAmount(db, state, "1250000", a).sent; });
    // The amount is the only argument here, so the answering name reaches the simulator through
    // the environment.
    EXPECT_EQ(argsSeen(), QStringList{"1250000"});
    rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    // Persian text that comes out readable shows that the bytes were decoded from the Arabic code
    // page and not taken as UTF-8.
    EXPECT_EQ(rows[1].text("sh_kart"), QStringLiteral("کارت ملت 6104-33**-****-9876"));

    // The file's reply is removed so that the next program answers with the text set below, whose
    // amount field holds only spaces.
    qunsetenv("TERMINAL_SIM_REPLY_FILE");
    qputenv("TERMINAL_SIM_REPLY", "SIM|00|6037|   |x|1405/01/15");
    EXPECT_EQ(answered([&](const SendActions& a) { return sendToProgram(db, state, "1000", a); }), "\n\rError\n\r");
    // The error was shown and the two earlier payments are all that is stored.
    EXPECT_EQ(stored().size(), 2u);
}

// A terminal row added while the program runs (the settings window) answers at once: listening
// again takes the new row's name, once, and its program's reply is stored.
TEST_P(TerminalProgramTest, ATerminalRowAddedLaterIsListenedForWithoutARestart) {
    TerminalAnswers answers(db, state, {});
    // With no terminal row there is no name to take, and this is not an error.
    EXPECT_TRUE(answers.listenForWorkstation().isEmpty());
    addTerminal(2, "192.168.1.50", program, name);
    // Only names newly taken are returned, which is why the repeated call below gives an empty
    // list.
    EXPECT_EQ(answers.listenForWorkstation(), QStringList{name});
    EXPECT_TRUE(answers.listenForWorkstation().isEmpty()) << "each name is listened under once";
    QSignalSpy spy(&answers, &TerminalAnswers::replyHandled);
    Recorder rec;
    SendActions a = rec.actions(folder);
    a.start = startDetached;
    // The same answers object receives this reply, so the name added later works like one known
    // from the start.
    ASSERT_TRUE(sendToProgram(db, state, "90000", a));
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_TRUE(spy.at(0).at(0).toString().endsWith("Success"));
    // The row is looked for after the signal, which is sent once the reply has been handled.
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(Money::fromVariant(stored()[0].value("mablagh")), Money::whole(90000));
}

}  // namespace
