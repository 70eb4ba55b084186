// The quick search's pop-up PM_Fast_Bimar: the same commands as its buttons and keys (F8 saves
// through N1), on every control of the window, plus the grid's column layout and the
// insurance-number update by the card's national code.
#include "core/display/GridLayoutFile.h"
#include "core/state/AppState.h"
#include "patients/PatientListStatus.h"
#include "patients/PatientRecord.h"
#include "patients/registry_ui/PatientListModel.h"
#include "patients/registry_ui/PatientWindows.h"
#include "patients/quick_search_ui/TF_Fast_Search_Bimarn.h"
#include "core/auth/NoRight.h"
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

namespace clinic::patients {

using namespace patients;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

void TF_Fast_Search_Bimarn::buildPopup() {
    auto* menu = new QMenu(this);
    menu->setObjectName("PM_Fast_Bimar");
    const struct {
        const char* name;
        const char* caption;
        QKeySequence key;
    } items[] = {
        {"N1", "ذخیره", QKeySequence(Qt::Key_F8)},
        {"N2", "مشخصات کامل  ", QKeySequence(Qt::ALT | Qt::Key_B)},
        {"N3", "جستجو", QKeySequence(Qt::ALT | Qt::Key_Return)},
        {"N4", "خروج", QKeySequence(Qt::Key_Escape)},
        {"N5", "ذخیره ترتیب نمایش فیلد ها", {}},
        {"N6", "بروز کردن شماره بیمه های دیگر دیگر این کد ملی", {}},
    };
    for (const auto& i : items) {
        auto* a = menu->addAction(u(i.caption));
        a->setObjectName(i.name);
        if (!i.key.isEmpty()) {
            a->setShortcut(i.key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        const QString name = QString::fromLatin1(i.name);
        connect(a, &QAction::triggered, this, [this, name] { runPopupItem(name); });
    }
    const auto carry = [menu](QWidget* w) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, menu, [w, menu](const QPoint& p) {
            QWidget* at = w;
            if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) at = view->viewport();
            menu->popup(at->mapToGlobal(p));
        });
    };
    carry(this);
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w) && w->parentWidget() && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            carry(w);
}

void TF_Fast_Search_Bimarn::runPopupItem(const QString& name) {
    if (name == "N1") return registerPatient();
    if (name == "N2") return openFullForm();
    if (name == "N3") return findPatient();
    if (name == "N4") {
        m_escape = true;
        return reject();
    }
    if (name == "N5") return saveGridLayout();
    if (name == "N6") return updateInsuranceNumbers();
}

void TF_Fast_Search_Bimarn::openFullForm() {
    const PatientRecord* cur = m_model->record(DBG_Bimaran->currentIndex().row());
    const qint64 code = m_listOpen && cur ? cur->code() : 0;
    openPatientRegistry(m_state, this, code);
}

void TF_Fast_Search_Bimarn::saveGridLayout() {
    if (!m_state.Program_admin) return inform(clinic::noRightText());
    const QString failed =
        display::saveGridLayout(*DBG_Bimaran->horizontalHeader(), m_state.Program_Path, FastSearchGridLayout);
    inform(failed.isEmpty() ? u(". ذخيره گرديد ") : failed);
}

void TF_Fast_Search_Bimarn::updateInsuranceNumbers() {
    inform(updatedMessage(updateInsuranceFromCard(*m_state.db, m_inputs)));
    // The update rereads the shared list itself and tells its opening on the status line; the
    // mark for closing is a registration's alone, so closing tells nothing more after it.
    announcePatientListOpen(m_state);
    if (hasPrimedSearch(m_inputs)) showFilter(primedFilter(*m_state.db, m_inputs));
}

}  // namespace clinic::patients
