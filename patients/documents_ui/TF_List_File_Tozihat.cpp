/*
 * A modal dialog wraps a DocumentsPanel, repeats the panel's actions in a menu bar and adds one
 * checkbox backed by a stored setting. The registered hook builds the dialog and runs it: the
 * constructor loads the documents of one patient and visit, showEvent may narrow the template list
 * by a text from the shared state, and done() can refuse to close. m_autoSearchWas carries the
 * stored value between these steps, deciding the filtering on show and telling done() whether
 * there is anything to write.
 */
#include "patients/documents_ui/TF_List_File_Tozihat.h"
#include "core/db/Database.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"
#include "core/settings/SettingsReaders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

namespace clinic::patients::documents {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}

TF_List_File_Tozihat::TF_List_File_Tozihat(AppState& state, qint64 codeMorajeh, qint64 codeBimar, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName("TF_List_File_Tozihat");
    setWindowTitle(u("ليست فايل ها"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    m_panel = new DocumentsPanel(state, visitDocuments(),
                                 {"N1", "N2", "N3", "N4", "N5", u("ليست فايل هاي پيش فرض جهت انتخاب"), true}, this);

    // The menu repeats the panel's commands under their keys, and the exit.
    auto* menus = new QMenuBar(this);
    for (QAction* a : m_panel->actions()) menus->addAction(a);
    auto* exit = new QAction(u("خروج"), this);
    exit->setObjectName("N_exit");
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    // reject() ends in done(), so leaving by Escape still passes the check for unsaved changes.
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    menus->addAction(exit);
    root->setMenuBar(menus);
    // The menu's captions are the short ones.
    const char* captions[] = {"اضافه", "حذف", "ويرايش", "ذخيره", "لغو"};
    // Captions are matched to actions by position, so reordering the panel's actions would
    // mislabel them. The size test covers a panel with fewer than five; the exit is not among the
    // panel's actions and keeps its own text.
    for (int i = 0; i < 5 && i < m_panel->actions().size(); ++i) m_panel->actions().at(i)->setText(u(captions[i]));
    for (QAction* a : m_panel->actions()) a->setShortcutContext(Qt::WindowShortcut);

    root->addWidget(m_panel, 1);
    m_autoSearch = new QCheckBox(u("جستجوی اتوماتیک فایل مربوط به پذیرش"), this);
    m_autoSearch->setObjectName("DBCheckBox_Auto_Search");
    m_autoSearchWas = settingFlag(*state.db, "setting", "auto_search_file_tozihat_paziresh");
    m_autoSearch->setChecked(m_autoSearchWas);
    root->addWidget(m_autoSearch);
    resize(900, 500);

    // The owner is given as patient first, then visit, the reverse of this constructor's
    // parameters.
    m_panel->showOwner({codeBimar, codeMorajeh});
}

void TF_List_File_Tozihat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QListWidget* list = m_panel->templateList();
    const QString search = m_state.patients.File_Tozihat_Jostejo.trimmed();
    // The stored value is tested, not the checkbox, so ticking the box in an open window does not
    // narrow the list there and then.
    if (m_autoSearchWas && !search.isEmpty()) {
        m_panel->searchBox()->setText(search);
        Filter_File_Tozihat_Morajeh(search);
    }
    list->setFocus();
    // Selecting comes after the filtering, so row 0 is the first entry of the narrowed list.
    if (list->count() > 0) list->setCurrentRow(0);
}

// Returning before QDialog::done keeps the window open and exec() running. The setting is written
// only once the panel has agreed to leave.
void TF_List_File_Tozihat::done(int result) {
    // The window does not close over changes of a working copy that the user keeps.
    if (!m_panel->leave()) return;
    // The automatic search is a setting of every workstation: stored when changed.
    if (m_autoSearch->isChecked() != m_autoSearchWas) {
        setSetting(*m_state.db, "setting", "auto_search_file_tozihat_paziresh", m_autoSearch->isChecked() ? 1 : 0);
        m_autoSearchWas = m_autoSearch->isChecked();
    }
    QDialog::done(result);
}

void registerVisitDocumentsWindow() {
    modules::setHook(QStringLiteral("TF_List_File_Tozihat"), [](AppState& state, const QVariantList& args) {
        // value() yields an invalid variant for an absent argument, which converts to code 0.
        const qint64 codeMorajeh = args.value(1).toLongLong();
        const qint64 codeBimar = args.value(2).toLongLong();
        TF_List_File_Tozihat w(state, codeMorajeh, codeBimar, modules::hookParent(args));
        w.exec();
        return QVariant();
    });
}

}  // namespace clinic::patients::documents
