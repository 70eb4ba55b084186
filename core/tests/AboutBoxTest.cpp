// The about box: the connection status an administrator reads in it, on both engines, and
// the double-click that shows it only to an administrator.
#include "core/app/MenuCommands.h"
#include "core/app_ui/TF_About.h"
#include "core/connection/ConnectionStatus.h"
#include "core/module/Registry.h"
#include "core/testing/TestDatabase.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

// DbTest supplies all the set-up; the derived type gives these tests a suite name of their own,
// which CLINIC_ON_ENGINES needs to instantiate them.
class AboutBoxTest : public clinic::test::DbTest {};
CLINIC_ON_ENGINES(AboutBoxTest);

TEST_P(AboutBoxTest, StatusNamesTheEngineDatabaseAndServerWithoutTlsLocally) {
    const ConnectionStatus s = connectionStatus(db, state);
    EXPECT_FALSE(s.database.isEmpty());
    EXPECT_FALSE(s.server.isEmpty());
    EXPECT_FALSE(s.tls);   // the local test server and an embedded file are both unencrypted links
    if (GetParam() == Engine::Postgres) {
        EXPECT_EQ(s.engine, "PostgreSQL");
        EXPECT_TRUE(s.tlsApplies);
        EXPECT_EQ(s.database, params.database);
        // Only the ending is compared: with port 5432 the text must end in ":5432", whatever form
        // of the host stands before it.
        EXPECT_TRUE(s.server.endsWith(':' + QString::number(params.port))) << s.server.toStdString();
    } else {
        EXPECT_EQ(s.engine, "SQLite");
        EXPECT_FALSE(s.tlsApplies);
        // With no server behind SQLite, this field carries the absolute path of the database file.
        EXPECT_EQ(s.server, QFileInfo(params.sqliteFile).absoluteFilePath());
    }
    const QStringList lines = connectionStatusLines(s);
    // The last line keeps two cases apart: "No" where the link could be encrypted but is not, "-"
    // where encryption does not apply.
    EXPECT_EQ(lines, (QStringList{"Engine=" + s.engine, "DataBase=" + s.database, "Server=" + s.server,
                                  GetParam() == Engine::Postgres ? "TLS=No" : "TLS=-"}));
}

TEST_P(AboutBoxTest, OnlyAnAdministratorsDoubleClickShowsTheStatus) {
    struct Case {
        bool admin;
        bool shown;
    };
    // A new box is built for each case, so a status shown in one cannot carry over into the next.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.admin ? "administrator" : "user");
        state.Program_admin = c.admin;
        TF_About box(state);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.height(), TF_About::CompactHeight);
        EXPECT_FALSE(box.statusShown());

        auto* address = box.findChild<QLabel*>("Image_Address");
        // Stops the test here if the label is not found by its object name; the double-click below
        // needs a real widget.
        ASSERT_NE(address, nullptr);
        QTest::mouseDClick(address, Qt::LeftButton);
        EXPECT_EQ(box.statusShown(), c.shown);
        EXPECT_EQ(box.height(), c.shown ? TF_About::FullHeight : TF_About::CompactHeight);
        if (c.shown) {
            EXPECT_TRUE(box.statusText().contains(connectionStatus(db, state).engine));
        }

        // The arm picture keeps its secret: a double-click there shows nothing.
        if (!c.shown) {
            // Tried only while the status is still hidden: in the administrator's case it is
            // already on view, and the check below would fail whatever the picture did.
            state.Program_admin = true;
            QTest::mouseDClick(box.findChild<QLabel*>("Image_Arm"), Qt::LeftButton);
            EXPECT_FALSE(box.statusShown());
        }
    }
}

TEST(AboutBox, ReleaseDateAndMenuItemOpenIt) {
    // The number packs a date as decimal digits: 13970418 is year 1397, month 04, day 18, and the
    // month keeps its leading zero.
    EXPECT_EQ(releaseDateText(13970418), "1397/04/18");
    AppState state;
    TF_About box(state);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("درباره"));
    EXPECT_EQ(box.findChild<QLabel*>("L_Release_Date")->text(), releaseDateText(state.Program_Version));

    registerAboutBox();
    // For every user, from the menu and from the tool bar alike.
    QStringList opened;
    CommandHost host;
    // Records the window class instead of opening anything. An opening that is not modal goes
    // unrecorded, so it would leave the list short and fail the last check.
    host.openWindow = [&](const QString& windowClass, menucatalog::Opening how, const QString&) {
        if (how == menucatalog::Opening::Modal) opened << windowClass;
    };
    MenuCommands commands(state, host);
    EXPECT_TRUE(commands.available("N_About"));
    EXPECT_TRUE(commands.run("N_About"));
    EXPECT_TRUE(commands.run("SB_About"));
    EXPECT_EQ(opened, (QStringList{"TF_About", "TF_About"}));
}

}  // namespace
