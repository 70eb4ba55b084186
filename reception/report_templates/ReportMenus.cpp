/*
 * Fills the reports menu from the template groups and ends it with an entry that opens the picker
 * dialog. A chosen action asks the admission window for its current row and hands it with the
 * group's number to runGroup, which does the work and shows its own messages. The database and
 * state are held by reference, so they must outlive the menu.
 */
#include "reception/report_templates/ReportMenus.h"
#include "reception/admission/DeskMenu.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/report_templates/Tselect_bimeh_report_F.h"

#include <QMenu>
#include <QMessageBox>

namespace clinic::report_templates {

namespace {

QMenu* subMenu(QMenu* parent, const QString& caption) { return admission::subMenuOf(parent, caption); }

void addGroup(QMenu* menu, QWidget* parent, const TemplateGroup& g, Database& db, AppState& state,
              const std::function<CurrentRow()>& row) {
    QMenu* m = subMenu(menu, g.caption);
    if (!g.sub.isEmpty()) m = subMenu(m, g.sub);
    const int n = g.number;
    auto item = [&](const char* caption, Action a) {
        // The row function is copied and called on the click, so the report gets the row current
        // then. With m as context, the connection ends with the submenu.
        m->addAction(QString::fromLatin1(caption), m, [&db, &state, row, n, a, parent] {
            runGroup(db, state, row(), n, a, [parent](const QString& q) {
                return QMessageBox::question(parent, QString(), q, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
            });
        });
    };
    if (g.canPrint) item("Print", Action::Print);
    item("Show", Action::Show);
    item("Design", Action::Design);
    if (g.target != TargetKind::None) item("Target", Action::Target);
}

}  // namespace

void addReportMenus(QMenu& menu, QWidget* parent, Database& db, AppState& state, std::function<CurrentRow()> row) {
    for (const TemplateGroup& g : templateGroups()) addGroup(subMenu(&menu, g.menu), parent, g, db, state, row);
    menu.addAction(QStringLiteral("انتخاب گزارش جهت چاپ"), &menu, [parent, &db, &state, row] {
        Tselect_bimeh_report_F picker(db, state, row(), parent);
        picker.exec();
    });
}

}  // namespace clinic::report_templates
