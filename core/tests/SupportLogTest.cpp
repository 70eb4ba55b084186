// The support log: what went wrong reaches Debug/errors.log with the debug switch off,
// without the values a statement carried, capped and rotated, readable by its owner only.
#include "core/db/StatementFailures.h"
#include "core/log/SupportLog.h"
#include "core/state/Paths.h"
#include "core/testing/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace clinic;

namespace {

QString logText() {
    QFile f(supportlog::filePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

class SupportLogTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        QFile::remove(supportlog::filePath());
        supportlog::installStatementFailures();
    }
    void TearDown() override {
        statementfailures::setObserver({});
        supportlog::setLimits(supportlog::kDefaultCap, supportlog::kDefaultKept);
        test::DbTest::TearDown();
    }
};
CLINIC_ON_ENGINES(SupportLogTest);

// A statement that fails is written with its error and its text, never the values bound to
// it; the debug switch is off.
TEST_P(SupportLogTest, FailedStatementIsLoggedWithoutItsValues) {
    ASSERT_FALSE(state.Program_Debug);
    EXPECT_THROW(db.exec("INSERT INTO users (code_user, name_user, no_such_column) VALUES (?, ?, ?)",
                         {7, QStringLiteral("bound-name-value"), QStringLiteral("bound-secret-value")}),
                 DbError);
    const QString text = logText();
    EXPECT_TRUE(text.contains("statement failed")) << text.toStdString();
    EXPECT_TRUE(text.contains("no_such_column")) << text.toStdString();
    EXPECT_FALSE(text.contains("bound-name-value"));
    EXPECT_FALSE(text.contains("bound-secret-value"));
    // A secret spelled inside a text is masked as the trace masks it.
    supportlog::write("connection failed: password=hunter2 host=x");
    EXPECT_FALSE(logText().contains("hunter2"));
    EXPECT_EQ(modeOf(supportlog::filePath()), 0600);
}

}  // namespace

// Past the cap the file moves aside and a new one starts; only the kept number of older
// files stay, each near the cap, and every one is its owner's only even under an open umask.
TEST(SupportLog, CapRotatesAndKeepsTheFilesPrivate) {
    QTemporaryDir home;
    qputenv("CLINIC_HOME", home.path().toUtf8());
    const mode_t before = ::umask(022);
    supportlog::setLimits(1000, 2);
    const QString path = supportlog::filePath();
    for (int i = 0; i < 100; ++i) supportlog::write(QStringLiteral("failure number %1 ").arg(i) + QString(40, 'x'));
    ::umask(before);
    supportlog::setLimits(supportlog::kDefaultCap, supportlog::kDefaultKept);
    for (const QString& f : {path, path + ".1", path + ".2"}) {
        SCOPED_TRACE(f.toStdString());
        ASSERT_TRUE(QFileInfo::exists(f));
        EXPECT_LE(QFileInfo(f).size(), 1000);
        EXPECT_EQ(modeOf(f), 0600);
    }
    EXPECT_FALSE(QFileInfo::exists(path + ".3"));
    EXPECT_TRUE(logText().contains("failure number 99"));
    // Qt's own warnings reach it too.
    supportlog::installQtMessages();
    qWarning("a warning of the toolkit");
    supportlog::removeQtMessages();
    EXPECT_TRUE(logText().contains("Qt warning: a warning of the toolkit"));
}
