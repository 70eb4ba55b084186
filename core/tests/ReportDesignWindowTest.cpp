/*
 * Drives the template editor window and the report menu of a button through their public calls,
 * with a recording host in place of the desktop. The editor is followed from loading through a
 * broken edit to saving; the menu is triggered entry by entry, and the host's lists show what each
 * entry asked for.
 */
#include "core/report/ReportMenu.h"
#include "core/report/ReportTemplates.h"
#include "core/report_ui/TF_Report_Design.h"
#include "RecordingReportHost.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace clinic;
using namespace clinic::report;

namespace {
QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

TEST(ReportDesignWindow, PreviewFollowsTheSourceAndSaveWritesTheCopy) {
    QTemporaryDir dir;
    const QString source = dir.path() + "/shipped.html";
    // The user folder does not exist yet, so save() has to create it.
    const QString copy = dir.path() + "/user/copy.html";
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>{{name}}</p>");
    f.close();
    ReportData data;
    data.set("name", QStringLiteral("بیمار"));
    data.set("amount", Money::parse("1500000"));

    test::RecordingReportHost host;
    TF_Report_Design window(source, copy, data);
    EXPECT_TRUE(window.previewHtml().contains(QStringLiteral("<p>بیمار</p>")));
    EXPECT_FALSE(window.isModified());

    // The section tag is left open, so the source does not parse: an error appears while the
    // preview keeps the page made from the first source.
    window.setSource("<p>{{amount}}</p>{{#open");
    EXPECT_FALSE(window.errorText().isEmpty());
    EXPECT_TRUE(window.previewHtml().contains(QStringLiteral("بیمار")));   // the last good page stays
    window.setSource("<p>{{amount}}</p>");
    EXPECT_TRUE(window.errorText().isEmpty());
    // The amount was set as Money from 1500000, and the preview groups it.
    EXPECT_TRUE(window.previewHtml().contains("1,500,000"));

    ASSERT_TRUE(window.save());
    EXPECT_EQ(readFile(copy), "<p>{{amount}}</p>");
    EXPECT_EQ(readFile(source), "<p>{{name}}</p>");   // the shipped template stays as delivered
    EXPECT_FALSE(window.isModified());
}

TEST(ReportMenu, ButtonGetsShowDesignTarget) {
    QTemporaryDir home, shipped;
    const QByteArray oldHome = qgetenv("CLINIC_HOME"), oldReports = qgetenv("CLINIC_REPORTS");
    qputenv("CLINIC_HOME", home.path().toUtf8());
    qputenv("CLINIC_REPORTS", shipped.path().toUtf8());
    QDir().mkpath(shipped.path() + "/patients");
    QFile t(shipped.path() + "/patients/List.html");
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("{{#rows}}{{name}};{{/rows}}");
    t.close();

    test::RecordingReportHost host;
    // Counts the runs of the data callback: after Show and Design it stands at 2, and Target
    // leaves it there.
    int built = 0;
    QPushButton button;
    QMenu* menu = attachReportMenu(&button, "patients/List.html", [&built] {
        ++built;
        // The column is Name and the template asks for name: fields are found whatever their case.
        DataTable rows({"Name"});
        rows.addRow({QStringLiteral("الف")});
        ReportData d;
        d.setList("rows", rows);
        return d;
    });
    ASSERT_EQ(button.menu(), menu);
    // The object names are what the lookups below find the actions by, so they are checked
    // together with their order.
    QStringList names;
    for (QAction* a : menu->actions()) names << a->objectName();
    EXPECT_EQ(names, (QStringList{"Show", "Design", "Target"}));

    menu->findChild<QAction*>("Show")->trigger();
    ASSERT_EQ(host.previews.size(), 1);
    EXPECT_EQ(host.previews[0].html, QStringLiteral("الف;"));
    menu->findChild<QAction*>("Design")->trigger();
    // The host only records the design request; no editor opens.
    EXPECT_EQ(host.designs.size(), 1);
    EXPECT_EQ(built, 2);
    menu->findChild<QAction*>("Target")->trigger();
    EXPECT_EQ(built, 2);   // locating the file needs no data
    EXPECT_EQ(host.folders.size(), 1);

    qputenv("CLINIC_HOME", oldHome);
    qputenv("CLINIC_REPORTS", oldReports);
    // An empty old value means the variable was not set, so it is removed again.
    if (oldReports.isEmpty()) qunsetenv("CLINIC_REPORTS");
}
