/*
 * Shows one lookup table in a LookupGridPanel inside a dialog and keeps the editing keys for
 * administrators. The two VisitCodeList descriptions supply what differs: window name, table and
 * captions. The panel does the editing; the dialog only filters the grid's key presses before they
 * reach it.
 */
#include "patients/checkup_ui/TF_VisitCodeList.h"
#include "core/lookup_tables/LookupCatalogue.h"
#include "core/settings_ui/LookupGridPanel.h"
#include "core/state/AppState.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::patients::checkup {

// One static object per list: the registered window factories keep references to it, so it must
// live as long as they do.
const VisitCodeList& visitReasons() {
    static const VisitCodeList l{"TF_hadese", "hadese", QStringLiteral("علت مراجعه / حادثه"),
                                 QStringLiteral("علت مراجعه / حادثه")};
    return l;
}

const VisitCodeList& visitOutcomes() {
    static const VisitCodeList l{"TF_natije_morajeh", "natije_morajeh", QStringLiteral("نتیجه مراجعه / تشخیص"),
                                 QStringLiteral("نتیجه / تشخیص")};
    return l;
}

TF_VisitCodeList::TF_VisitCodeList(AppState& state, const VisitCodeList& list, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QString::fromLatin1(list.windowClass).mid(1));   // F_hadese, F_natije_morajeh
    setWindowTitle(list.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    m_panel = new settingswindow::LookupGridPanel(*state.db, lookups::lookupTable(QString::fromLatin1(list.table)), this);
    layout->addWidget(m_panel);
    m_panel->grid()->setHorizontalHeaderLabels({QStringLiteral("کد"), list.nameCaption});
    m_panel->grid()->horizontalHeader()->setStretchLastSection(true);
    // Installed after the panel's own filter, so it sees the keys first.
    m_panel->grid()->installEventFilter(this);
    m_panel->reload();
    resize(420, 360);
}

bool TF_VisitCodeList::eventFilter(QObject* o, QEvent* e) {
    // Program_admin is read at each key press, not once at opening.
    if (o == m_panel->grid() && e->type() == QEvent::KeyPress && !m_state.Program_admin) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Delete without Ctrl does not count as a change and goes on. Returning true below stops a
        // key before the panel's filter sees it.
        const bool changes = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Insert ||
                             (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier));
        // Only an administrator changes the lists; for others these keys do nothing.
        if (changes) return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::patients::checkup
