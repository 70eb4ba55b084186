#include "core/report/ReportMenu.h"
#include "core/report/ReportTemplates.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace clinic::report {

namespace {
ReportData dataOf(const ReportMenuEntry& e) { return e.data ? e.data() : ReportData(); }

void fill(QMenu* menu, const ReportMenuEntry& entry) {
    QAction* show = menu->addAction(QStringLiteral("Show"));
    show->setObjectName(QStringLiteral("Show"));
    QAction* design = menu->addAction(QStringLiteral("Design"));
    design->setObjectName(QStringLiteral("Design"));
    QAction* target = menu->addAction(QStringLiteral("Target"));
    target->setObjectName(QStringLiteral("Target"));
    QObject::connect(show, &QAction::triggered, menu,
                     [entry] { showReport(entry.templateRelative, dataOf(entry), entry.missing); });
    QObject::connect(design, &QAction::triggered, menu,
                     [entry] { designReport(entry.templateRelative, dataOf(entry), entry.missing); });
    QObject::connect(target, &QAction::triggered, menu, [entry] { targetReport(entry.templateRelative); });
}
}  // namespace

QMenu* makeReportMenu(QWidget* parent, const ReportMenuEntry& entry) {
    auto* menu = new QMenu(parent);
    menu->setLayoutDirection(Qt::RightToLeft);
    fill(menu, entry);
    return menu;
}

QMenu* attachReportMenu(QAbstractButton* button, const QList<ReportMenuEntry>& entries) {
    QMenu* menu = nullptr;
    if (entries.size() == 1) {
        menu = makeReportMenu(button, entries.front());
    } else {
        menu = new QMenu(button);
        menu->setLayoutDirection(Qt::RightToLeft);
        for (const ReportMenuEntry& e : entries) fill(menu->addMenu(e.caption), e);
    }
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        tool->setMenu(menu);
        tool->setPopupMode(QToolButton::InstantPopup);
    } else if (auto* push = qobject_cast<QPushButton*>(button)) {
        push->setMenu(menu);
    } else {
        QObject::connect(button, &QAbstractButton::clicked, menu,
                         [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    }
    return menu;
}

}  // namespace clinic::report
