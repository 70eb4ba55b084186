// What the program creates in a fresh program folder is its owner's only, even when the
// process umask would let others read it: the folder, the connection file, the embedded
// database with its -wal/-shm, the key, traces and exports.
#include "core/app/Startup.h"
#include "core/connection/ConnectionFile.h"
#include "core/connection/Connect_DataBase.h"
#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/log/Trace.h"
#include "core/report/ReportRenderer.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "RecordingReportHost.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace clinic;

namespace {

// The rights of a path as the octal digits ls shows.
int mode(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

struct UmaskGuard {
    explicit UmaskGuard(mode_t m) : old(::umask(m)) {}
    ~UmaskGuard() { ::umask(old); }
    mode_t old;
};

}  // namespace

TEST(OwnerOnlyFiles, AFreshProgramFolderIsTheOwnersOnly) {
    // A permissive umask, as a desktop session has: the rights must come from the code.
    UmaskGuard permissive(022);
    QTemporaryDir parent;
    const QString home = parent.path() + "/clinic/home";   // two levels that do not exist yet
    qputenv("CLINIC_HOME", home.toUtf8());

    AppState state;
    state.Program_Debug = true;
    Database db;
    QString error;
    ASSERT_TRUE(connection::openFromConfigFile(state, db, &error)) << error.toStdString();
    ASSERT_TRUE(db.isOpen());
    db.exec("UPDATE users SET name_user = name_user");   // a write, so that the -wal exists

    // The key and a stored password, as the connection window saves them.
    connection::ConnectionValues v = connection::fromState(state);
    v.windowsLogin = false;
    v.user = "clinic";
    v.password = "secret";
    ASSERT_TRUE(connection::writeConnectionFile(paths::configFile(), v, &error)) << error.toStdString();

    Add_Debug_Log(state, "select 1");
    test::RecordingReportHost host;
    DataTable table({"code"});
    table.addRow({1});
    const QString exported = Export_Query_To_Xlsx_Open(table, paths::exportFolder(), "Lists", "Patients", "p_");
    ASSERT_FALSE(exported.isEmpty());

    const QString data = paths::dataFolder() + "Pezvan.db";
    for (const QString& f : {paths::configFile(), data, data + "-wal", data + "-shm", paths::installationKeyFile(),
                             trace::traceFilePath(), exported})
        EXPECT_EQ(mode(f), 0600) << f.toStdString();
    // Every folder the program made, down to the dated export folder; the parent that
    // existed before is left as it was.
    EXPECT_EQ(mode(parent.path() + "/clinic"), 0700);
    QStringList folders{home};
    QDirIterator it(home, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) folders << it.next();
    EXPECT_GE(folders.size(), 6);   // home, Data, Debug, Export and the export's three levels
    for (const QString& f : folders) EXPECT_EQ(mode(f), 0700) << f.toStdString();
    db.close();
}

// The program's start sets the umask, so files that libraries and other routines create are
// closed as well.
TEST(OwnerOnlyFiles, StartUpUmaskClosesEverythingCreatedAfterIt) {
    UmaskGuard restore(022);
    paths::restrictNewFilesToOwner();
    QTemporaryDir dir;
    QFile f(dir.path() + "/any.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(mode(f.fileName()), 0600);
    ASSERT_TRUE(QDir().mkdir(dir.path() + "/sub"));
    EXPECT_EQ(mode(dir.path() + "/sub"), 0700);
}

TEST(OwnerOnlyFiles, AProgramFolderMadeBeforeTheFirstStartBecomesTheOwnersOnly) {
    QTemporaryDir parent;
    const QString home = parent.path() + "/home";
    ASSERT_TRUE(QDir().mkdir(home));
    for (const QString& f : {parent.path(), home}) ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0755), 0);
    qputenv("CLINIC_HOME", home.toUtf8());
    AppState state;
    startup::initialiseState(state);
    EXPECT_EQ(mode(home), 0700);
    EXPECT_EQ(mode(parent.path()), 0755);   // only the program folder itself
}

// A file the user saves outside the program folder (a PDF on a shared drive) gets the mode
// the user's own umask gives; the program folder's files stay the owner's only.
TEST(OwnerOnlyFiles, FilesSavedOutsideTheProgramFolderGetTheUsersMode) {
    QTemporaryDir home, elsewhere;
    qputenv("CLINIC_HOME", home.path().toUtf8());
    struct Case {
        mode_t userUmask;
        bool inside;
        int expected;
    };
    const Case cases[] = {{022, false, 0644}, {027, false, 0640}, {002, false, 0664}, {022, true, 0600}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        UmaskGuard restore(c.userUmask);
        paths::restrictNewFilesToOwner();
        const QString folder = c.inside ? paths::exportFolder() : elsewhere.path() + "/";
        QFile f(folder + QStringLiteral("saved_%1.pdf").arg(n++));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
        f.close();
        EXPECT_EQ(mode(f.fileName()), 0600) << "the program's umask closes every new file first";
        paths::giveUsualMode(f.fileName());
        EXPECT_EQ(mode(f.fileName()), c.expected);
    }
}

// The print dialog's "print to file" writes the PDF itself, under the program's umask: once
// printed it gets the user's mode like any file saved elsewhere.
TEST(OwnerOnlyFiles, APdfPrintedToFileOutsideTheProgramFolderGetsTheUsersMode) {
    QTemporaryDir home, elsewhere;
    qputenv("CLINIC_HOME", home.path().toUtf8());
    UmaskGuard restore(022);
    paths::restrictNewFilesToOwner();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(elsewhere.path() + "/printed.pdf");
    {
        QPainter painter(&printer);
        painter.drawText(100, 100, QStringLiteral("رسید"));
    }
    ASSERT_EQ(mode(printer.outputFileName()), 0600);
    report::giveUsualModeToPrintedFile(printer);
    EXPECT_EQ(mode(printer.outputFileName()), 0644);
}
