// Every window or routine that a menu, a button or a desk asks for by name is answered by a
// desk of the program, registered as the program registers them: the main window's entries,
// and the names the desks open one another by.
#include "app/AllModules.h"
#include "core/SourceDir.h"
#include "core/app/MenuCatalog.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace clinic;

namespace {

struct SourceNames {
    QSet<QString> asked;        // opened windows, called routines, windows created by class name
    QSet<QString> setAtRunTime; // routines a window answers while it is open (setHook)
};

// The names a desk asks for in so many words, and those a window answers itself while open.
SourceNames namesInSource() {
    static const QRegularExpression asked(
        R"re((?:openNamedWindow|callHook|modules::window|openCodeList)\(\s*(?:QStringLiteral\(|QString::fromLatin1\()?"(\w+)")re");
    static const QRegularExpression choice(R"re(openCodeList\([^;]*\?\s*"(\w+)"\s*:\s*"(\w+)")re");
    static const QRegularExpression desk(R"re(openDesk\([^,;]*,[^,;]*,\s*(?:QStringLiteral\()?"(\w+)")re");
    static const QRegularExpression answered(R"re(setHook\(\s*(?:QStringLiteral\()?"(\w+)"\)?\s*,\s*\[)re");
    SourceNames out;
    QSet<QString>& names = out.asked;
    QDirIterator it(QStringLiteral(CLINIC_SOURCE_DIR), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/tests/") || path.contains("/bench/") || path.contains("/build") || path.contains("/testing/"))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = asked.globalMatch(text); m.hasNext();) names << m.next().captured(1);
        for (auto m = desk.globalMatch(text); m.hasNext();) names << m.next().captured(1);
        for (auto m = choice.globalMatch(text); m.hasNext();) {
            const auto c = m.next();
            names << c.captured(1) << c.captured(2);
        }
        for (auto m = answered.globalMatch(text); m.hasNext();) out.setAtRunTime << m.next().captured(1);
    }
    return out;
}

TEST(WindowNames, EveryNameAMenuButtonOrDeskAsksForIsRegistered) {
    registerAllModules();
    const std::vector<MenuEntry> registered = modules::menuEntries();
    QStringList missing;
    using menucatalog::Opening;
    for (const menucatalog::CatalogEntry& e : menucatalog::entries()) {
        const bool entry = modules::findMenuEntry(registered, e.objectName) != nullptr;
        switch (e.opening) {
        case Opening::Registered:
            if (!entry) missing << e.objectName;
            break;
        case Opening::Modal:
        case Opening::ModalMaximised:
        case Opening::SingleInstance:
            if (!entry && !modules::hasWindow(e.window)) missing << e.objectName + " (" + e.window + ")";
            break;
        case Opening::As:
            if (!menucatalog::find(e.window)) missing << e.objectName + " -> " + e.window;
            break;
        default:
            break;
        }
    }
    // A routine the main window or the messages window answers while it is open (the
    // reminder alarm, the status line, a conversation) is set by that window, not registered.
    const SourceNames source = namesInSource();
    for (const QString& name : source.asked)
        if (!modules::hasHook(name) && !modules::hasWindow(name) && !source.setAtRunTime.contains(name)) missing << name;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

}  // namespace
