#include "patients/documents_ui/PatientDocumentsPage.h"
#include "core/db/Database.h"
#include "patients/PatientCodes.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace clinic::patients::documents {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}

PatientDocumentsPage::PatientDocumentsPage(AppState& state, std::function<qint64()> current, QWidget* parent)
    : QWidget(parent), m_state(state), m_current(std::move(current)) {
    auto* root = new QVBoxLayout(this);
    auto* who = new QHBoxLayout;
    auto label = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        who->addWidget(l);
        return l;
    };
    m_name = label("DBT_name");
    m_famil = label("DBT_famil");
    m_code = label("DBT_code_bimar");
    who->addStretch();
    root->addLayout(who);
    m_panel = new DocumentsPanel(state, patientDocuments(),
                                 {"N_Add_Tozihat", "N_Del_Tozihat", "N_Edit_Tozihat", "N_Save_F8", "N_Cancel_Tozihat",
                                  u("ليست انتخاب")},
                                 this);
    root->addWidget(m_panel, 1);
    // The page's F5 to F9 work wherever the caret is in the registry while the page is
    // current (a click on its tab leaves the caret in the search panel); a page not shown
    // takes no key, and the registry lends its own F5 to F9 to the page meanwhile.
    for (QAction* a : m_panel->actions()) a->setShortcutContext(Qt::WindowShortcut);
}

void PatientDocumentsPage::refresh() {
    const qint64 code = m_current ? m_current() : 0;
    DocumentShelf& shelf = m_panel->shelf();
    // Another patient: a pending edit of the previous one ends first; when its user keeps the
    // changes they are stored rather than lost.
    if (shelf.editing() && shelf.owner().codeBimar != code && !m_panel->leave()) m_panel->saveEdit();
    const PatientNames names = patientNames(*m_state.db, code);
    m_name->setText(names.name);
    m_famil->setText(names.famil);
    m_code->setText(code != 0 ? QString::number(code) : QString());
    m_panel->showOwner({code, 0});
}

void PatientDocumentsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

}  // namespace clinic::patients::documents
