// Handing the patient to the imaging program: which program starts with which arguments,
// and every refusal starts nothing.
#include "dental/imaging/ProgramLink.h"
#include "core/testing/TestDatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::imaging;

namespace {

// Runs Link_Program_Bimar against rows of link_program and compares what reached the desktop.
// SetUp stores patient 123 and a small executable script, link() adds a program row, and hand()
// makes the call with a recording desktop whose start launches nothing. The first two tests read
// started, told and clipboard after a hand(); the last one uses the real start and reads the file
// the script leaves behind.
class ImagingHandOverTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        db.exec("INSERT INTO bimaran (code_bimar, name, famil) VALUES (?, ?, ?)", {123, "علی", "رضایی نژاد"});
        program = home->filePath("standin.sh");
        QFile f(program);
        f.open(QIODevice::WriteOnly);
        // Writes each argument on a line of its own, beside itself.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
        // Closed before it is made executable and run: the text is then on disk, and Linux can
        // refuse to execute a file still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void link(int code, int active, const QString& path, const QString& templ = {}) {
        db.exec("INSERT INTO link_program (code_link_program, name_link_program, active, program_path, "
                "argument_template) VALUES (?, ?, ?, ?, ?)",
                {code, QString("p%1").arg(code), active, path, templ});
    }
    // The desktop, recorded; starts succeed unless told otherwise.
    LinkOutcome hand(const QString& code, bool startWorks = true) {
        // Cleared on each call, so a test can call hand() in a loop and still compare whole lists.
        started.clear();
        told.clear();
        clipboard.clear();
        LinkDesktop d;
        d.start = [&, startWorks](const QString& p, const QStringList& a) {
            // Recorded before the answer is given, so a failing start shows here too. The bars
            // keep the argument borders visible: a name split at its blanks would add bars.
            started << p + "|" + a.join('|');
            return startWorks;
        };
        d.toClipboard = [&](const QString& t) { clipboard = t; };
        d.tell = [&](const QString& m) { told << m; };
        return Link_Program_Bimar(db, state, code, d);
    }
    QString program;
    QStringList started, told;
    QString clipboard;
};
CLINIC_ON_ENGINES(ImagingHandOverTest);

TEST_P(ImagingHandOverTest, EachProgramGetsItsArgumentList) {
    struct Case {
        int code;
        QString templ;
        QStringList args;
    };
    // Without a template the program's code decides the arguments; a template replaces them. In
    // the last row the double blank yields no empty argument.
    const QList<Case> cases = {
        {4, {}, {"123"}},
        {5, {}, {"--patient", "123"}},
        // The name is one argument however many blanks it holds.
        {6, {}, {"123", "علی رضایی نژاد"}},
        {6, "-c {code}  --name={name} --x", {"-c", "123", "--name=علی رضایی نژاد", "--x"}},
    };
    for (const Case& c : cases) {
        // An earlier active row left in place would make two, which is refused with
        // TwoActivePrograms.
        db.exec("DELETE FROM link_program");
        link(c.code, 1, program, c.templ);
        // The blanks around the code are dropped: argument and clipboard both hold 123.
        const LinkOutcome o = hand(" 123 ");
        EXPECT_TRUE(o.started) << c.code;
        EXPECT_EQ(started, QStringList{program + "|" + c.args.join('|')}) << c.code << c.templ.toStdString();
        EXPECT_EQ(clipboard, "123");
        EXPECT_TRUE(told.isEmpty());
    }
    // A placeholder filled with nothing leaves no argument: an empty name gives one entry, not
    // two.
    EXPECT_EQ(linkArguments("{code} {name}", "9", ""), QStringList{"9"});
}

TEST_P(ImagingHandOverTest, RefusalsStartNothing) {
    QFile plain(home->filePath("plain.txt"));
    plain.open(QIODevice::WriteOnly);
    plain.close();
    struct Case {
        const char* what;
        QList<QVariantList> rows;   // code, active, path
        QString code;
        QString message;            // empty: nothing said either
    };
    // Code 7 is active and its path runs, yet it is refused silently; the other refusals each give
    // one message.
    const QList<Case> cases = {
        {"no patient", {{4, 1, program}}, "0", NoPatientChosen},
        {"empty list", {{4, 1, program}}, "", NoPatientChosen},
        {"not a number", {{4, 1, program}}, "12x", NoPatientChosen},
        {"no active row", {{4, 0, program}}, "123", NoLinkProgram},
        {"code 0", {{0, 1, program}}, "123", NoLinkProgram},
        {"two active", {{4, 1, program}, {5, 1, program}}, "123", TwoActivePrograms},
        {"other code", {{7, 1, program}}, "123", {}},
        {"no path", {{4, 1, ""}}, "123", NoProgramPath},
        {"missing", {{4, 1, home->filePath("gone")}}, "123", ProgramNotRunnable + home->filePath("gone")},
        {"not executable", {{4, 1, plain.fileName()}}, "123", ProgramNotRunnable + plain.fileName()},
        {"folder", {{4, 1, home->path()}}, "123", ProgramNotRunnable + home->path()},
    };
    for (const Case& c : cases) {
        db.exec("DELETE FROM link_program");
        for (const QVariantList& r : c.rows) link(r[0].toInt(), r[1].toInt(), r[2].toString());
        const LinkOutcome o = hand(c.code);
        EXPECT_FALSE(o.started) << c.what;
        EXPECT_TRUE(started.isEmpty()) << c.what;
        EXPECT_TRUE(clipboard.isEmpty()) << c.what;
        EXPECT_EQ(told, c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.what;
    }
    // A program that does not start is reported, not passed for started.
    db.exec("DELETE FROM link_program");
    // The script passes the path checks, so this refusal comes from start answering false.
    link(4, 1, program);
    EXPECT_FALSE(hand("123", false).started);
    EXPECT_EQ(told, QStringList{ProgramNotStarted + program});
}

TEST_P(ImagingHandOverTest, TheStandInProgramReceivesThePatient) {
    link(6, 1, program);
    // Only start is real; the clipboard and message hooks stay empty, so a successful hand-over
    // must manage without them.
    const LinkOutcome o = Link_Program_Bimar(db, state, "123", LinkDesktop{realDesktop().start, {}, {}});
    ASSERT_TRUE(o.started);
    QFile out(program + ".args");
    // The shell creates the file before it writes to it, so the wait is for content, at most ten
    // seconds.
    QDeadlineTimer deadline(10000);
    while (!(out.exists() && out.size() > 0) && !deadline.hasExpired()) QThread::msleep(20);
    // The first line alone ends the wait; this pause lets the name's line follow.
    QThread::msleep(50);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), QString("123\nعلی رضایی نژاد\n"));
}

}  // namespace
