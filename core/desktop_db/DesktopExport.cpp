/*
 * Runs an export from question to opened folder, and opens the file for imports. Each refusal is
 * settled before any table is touched, and user contact goes through the callbacks passed in.
 */
#include "core/desktop_db/DesktopExport.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QPointer>
#include <QWidget>

namespace clinic::desktop_db {

QString msg::missingFile() {
    return Folder + '/' + FileName + QStringLiteral("  عدم وجود فايل اكسس در مسير برنامه ");
}

namespace {
std::function<bool(const QString&)>& testAsk() {
    static std::function<bool(const QString&)> f;
    return f;
}
}  // namespace

void setHostAsk(std::function<bool(const QString&)> ask) { testAsk() = std::move(ask); }

DesktopUi hostUi(QWidget* parent) {
    // The pointer turns null when the window is destroyed, so a callback that outlives it does not
    // use a dangling parent.
    QPointer<QWidget> p(parent);
    return {[p](const QString& q) {
                // Looked up at each question, so setHostAsk also affects callbacks made earlier.
                if (testAsk()) return testAsk()(q);
                return prompting::ask(p, q);
            },
            [](const QString& t) { report::host().message(t); }};
}

int exportList(AppState& state, const DesktopUi& ui, const QString& right, const TableDef& table,
               const std::function<QList<QVariantList>()>& rows, const QString& question) {
    if (!ui.ask(question)) return -1;
    if (!state.right(right)) { ui.inform(msg::NoRight); return -1; }
    // The program makes the file and its tables when they are missing.
    const std::unique_ptr<Database> side = open(state, Mode::Write);
    if (!side) { ui.inform(msg::NotConnected); return -1; }
    ui.inform(msg::Wait);
    ensure(*side, table);
    // rows() is evaluated before replaceRows starts, so if it throws, the old rows are still
    // there.
    const int written = replaceRows(*side, table.name, table.names(), rows());
    side->close();
    report::host().openFolder(folderPath(state));
    return written;
}

std::unique_ptr<Database> openForImport(const AppState& state, const DesktopUi& ui) {
    std::unique_ptr<Database> side = open(state, Mode::Read);
    if (!side) ui.inform(msg::missingFile());
    return side;
}

}  // namespace clinic::desktop_db
