// The service picker's pop-up, on every list and box: the service list's column layout saved
// for this workstation (administrators only) and the exit.
#include "core/display/GridLayoutFile.h"
#include "core/state/AppState.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "core/auth/NoRight.h"
#include <QAbstractScrollArea>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace clinic::reception::picker {

// The widgets are found through findChildren, so this has to run after buildUi(): a box or list
// added later would get no pop-up. The menu belongs to the dialog.
void TF_Select_Darman::buildPopup() {
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    QAction* save = menu->addAction(QStringLiteral("ذخيره ترتيب نمايش فيلدها  ليست"));
    save->setObjectName("N_Save_List");
    connect(save, &QAction::triggered, this, &TF_Select_Darman::Save_List);
    QAction* exit = menu->addAction(QStringLiteral("خروج"));
    exit->setObjectName("N_Exit");
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    // reject() ends in done(), so this way out also hands back the rows under the cursors.
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    for (QWidget* w : findChildren<QWidget*>()) {
        // Direct children of a scroll area, such as its viewport, are skipped, because the area
        // itself gets the policy.
        if (qobject_cast<QMenu*>(w) || qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, menu, [w, menu](const QPoint& p) {
            // A scroll area reports the point in viewport coordinates, so mapping it from the view
            // would shift the menu by the height of the header.
            const auto* view = qobject_cast<QAbstractScrollArea*>(w);
            menu->popup((view ? view->viewport() : w)->mapToGlobal(p));
        });
    }
}

void TF_Select_Darman::Save_List() {
    if (!m_state.Program_admin) return tell(clinic::noRightText());
    const QString failed = display::saveGridLayout(*m_services->horizontalHeader(), m_state.Program_Path, ServiceListLayout);
    tell(failed.isEmpty() ? QStringLiteral(". ذخيره گرديد ") : failed);
}

}  // namespace clinic::reception::picker
