/*
 * Turns the table from templateGroups() into submenus of the menu it is given, then adds one entry
 * that opens the report picker. Building the menu runs no report: the handlers call row() and then
 * runGroup, or open the dialog, only when an action is triggered. They hold db, state and parent
 * by reference or pointer, so these must outlive the menu.
 */
#include "reception/report_templates_ui/ReportMenus.h"
#include "core/prompts/Prompts.h"
#include "reception/admission/DeskMenu.h"
#include "reception/menu_tree/MenuTree.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/report_templates_ui/Tselect_bimeh_report_F.h"

#include <QMenu>

namespace clinic::reception::reporttemplates {

namespace {

QMenu* subMenu(QMenu* parent, const QString& caption) { return reception::admission::subMenuOf(parent, caption); }

void addGroup(QMenu* menu, QWidget* parent, const TemplateGroup& g, Database& db, AppState& state,
              const std::function<CurrentRow()>& row, const std::function<void()>& debtsUpdated) {
    QMenu* m = subMenu(menu, g.caption);
    // With a sub caption the group sits one level deeper; m then means the inner menu, which gets
    // the object name and the items.
    if (!g.sub.isEmpty()) m = subMenu(m, g.sub);
    // The items' component names, captions and keys as the staff know them.
    const reception::menutree::TemplateItems names = reception::menutree::templateItems(g.number, g.sub);
    m->menuAction()->setObjectName(names.entry);
    const int n = g.number;
    auto item = [&](const QString& name, const QString& caption, const QKeySequence& key, Action a) {
        QAction* x = m->addAction(caption);
        // n and a are copied because g and the arguments are gone when the action fires. With x as
        // context the connection ends together with the action.
        QObject::connect(x, &QAction::triggered, x, [&db, &state, row, n, a, parent, debtsUpdated] {
            runGroup(
                db, state, row(), n, a, [parent](const QString& q) { return prompting::ask(parent, q); }, debtsUpdated);
        });
        x->setObjectName(name);
        x->setShortcut(key);
    };
    if (g.canPrint) item(names.print, QStringLiteral("Print"), names.printKey, Action::Print);
    item(names.show, QStringLiteral("Show"), names.showKey, Action::Show);
    item(names.design, names.designCaption, {}, Action::Design);
    if (g.target != TargetKind::None) item(names.target, QStringLiteral("Target"), {}, Action::Target);
}

}  // namespace

void addReportMenus(QMenu& menu, QWidget* parent, Database& db, AppState& state, std::function<CurrentRow()> row,
                    std::function<void()> debtsUpdated) {
    for (const TemplateGroup& g : templateGroups())
        addGroup(subMenu(&menu, g.menu), parent, g, db, state, row, debtsUpdated);
    QAction* picker = menu.addAction(QStringLiteral("انتخاب گزارش جهت چاپ"));
    picker->setObjectName("N116");
    QObject::connect(picker, &QAction::triggered, picker, [parent, &db, &state, row] {
        // The row is read once, as the dialog opens; exec() blocks until it closes, so w can live
        // on the stack.
        Tselect_bimeh_report_F w(db, state, row(), parent);
        w.exec();
    });
}

}  // namespace clinic::reception::reporttemplates
