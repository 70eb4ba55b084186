/*
 * Turns buttons, keys and row changes into calls on a DocumentShelf, and shows one owner's
 * documents in a grid beside a filtered list of templates. showOwner sets the owner before it
 * reads either list. Add, Delete and Save read the rows again, because ids and versions are kept
 * in the grid items, and the buttons follow the shelf's editing state. Moving to another row first
 * ends the pending edit; m_shownRow and m_moving separate the user's moves from those the panel
 * makes itself.
 */
#include "patients/documents_ui/DocumentsPanel.h"
#include "core/date/FaDate.h"
#include "core/db/Database.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::patients::documents {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// Static, so one pair of hooks serves all panels; while a hook is empty the panel shows its own
// dialogs.
std::function<void(const QString&)>& informHook() {
    static std::function<void(const QString&)> h;
    return h;
}
std::function<bool(const QString&)>& askHook() {
    static std::function<bool(const QString&)> h;
    return h;
}

// A document without a valid date gets an empty cell instead of a converted date.
QString stampText(const QDateTime& d) { return d.isValid() ? TFaDate::CreateByGregorianDate(d).ToString() : QString(); }

const QString kSearchPrompt = QString::fromUtf8("جستجوی نام فایل؟");
}  // namespace

void DocumentsPanel::setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask) {
    informHook() = std::move(inform);
    askHook() = std::move(ask);
}

void DocumentsPanel::inform(const QString& t) {
    if (informHook()) informHook()(t);
    else prompting::tell(this, t, {.title = window()->windowTitle()});
}

bool DocumentsPanel::ask(const QString& t) {
    if (askHook()) return askHook()(t);
    return prompting::ask(this, t, {.title = window()->windowTitle()});
}

DocumentsPanel::DocumentsPanel(AppState& state, const Kind& kind, const PanelNames& names, QWidget* parent)
    : QWidget(parent),
      m_shelf(std::make_unique<DocumentShelf>(*state.db, state, kind)),
      m_emptySearchOnEntry(names.emptySearchOnEntry) {
    setLayoutDirection(Qt::RightToLeft);
    // The shelf has no widget to show dialogs on, so its messages and questions are routed through
    // the panel.
    m_shelf->inform = [this](const QString& t) { inform(t); };
    m_shelf->ask = [this](const QString& t) { return ask(t); };

    auto* root = new QHBoxLayout(this);

    // The stored documents, read-only.
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName("DBG_Tozihat");
    m_grid->setHorizontalHeaderLabels({u("كد"), u("نام فايل"), u("ايجاد"), u("ويرايش")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->installEventFilter(this);
    root->addWidget(m_grid, 3);

    // The templates.
    auto* side = new QVBoxLayout;
    auto* caption = new QLabel(names.listCaption, this);
    caption->setObjectName("Label_List");
    side->addWidget(caption);
    auto* kindLabel = new QLabel(QStringLiteral("Microsoft Word Document"), this);
    kindLabel->setObjectName("Label_Word");
    side->addWidget(kindLabel);
    m_search = new QLineEdit(kSearchPrompt, this);
    m_search->setObjectName("E_Search_File_Name");
    m_search->installEventFilter(this);
    side->addWidget(m_search);
    m_templates = new QListWidget(this);
    m_templates->setObjectName("FileListBox");
    m_templates->installEventFilter(this);
    side->addWidget(m_templates, 1);
    auto* folder = new QPushButton(u("مسیر فایلهای پیش فرض"), this);
    folder->setObjectName("BB_defult_Directori");
    side->addWidget(folder);
    root->addLayout(side, 2);

    // The commands.
    auto* commands = new QVBoxLayout;
    // Makes a button and an action with a shortcut key that run the same method. The inner handler
    // captures b and run by value, since it is called long after this lambda has returned.
    auto command = [&](const char* name, const char* caption, const char* hint, const QString& actionName,
                       Qt::Key key, void (DocumentsPanel::*run)()) {
        auto* b = new QPushButton(u(caption), this);
        b->setObjectName(name);
        b->setToolTip(u(hint));
        connect(b, &QPushButton::clicked, this, run);
        commands->addWidget(b);
        auto* a = new QAction(u(caption), this);
        a->setObjectName(actionName);
        a->setShortcut(QKeySequence(key));
        // The key works while the focus is in the panel or one of its children; an embedding page
        // may widen this, as PatientDocumentsPage does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The key works as the button does: not while the button is off.
        connect(a, &QAction::triggered, this, [this, b, run] {
            if (b->isEnabled()) (this->*run)();
        });
        addAction(a);
        return b;
    };
    m_add = command("BB_Add", "اضافه", "اضافه (F5)", names.add, Qt::Key_F5, &DocumentsPanel::addSelected);
    m_del = command("BB_Del", "حذف", "حذف (F6)", names.del, Qt::Key_F6, &DocumentsPanel::deleteCurrent);
    m_edit = command("BB_Edit", "ويرايش", "ويرايش (F7)", names.edit, Qt::Key_F7, &DocumentsPanel::editCurrent);
    m_save = command("BB_Save", "ذخيره", "ذخيره (F8)", names.save, Qt::Key_F8, &DocumentsPanel::saveEdit);
    m_cancel = command("BB_Cancel", "لغو", "لغو تغييرات (F9)", names.cancel, Qt::Key_F9, &DocumentsPanel::cancelEdit);
    commands->addStretch();
    root->addLayout(commands);

    connect(folder, &QPushButton::clicked, this, &DocumentsPanel::openTemplateFolder);
    // textEdited reports typing only, not text set by code, so clearing the box elsewhere has to
    // refresh the list itself where that is needed.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& t) { filterTemplates(t.trimmed()); });
    connect(m_templates, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_add->isEnabled()) addSelected();
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_edit->isEnabled()) editCurrent();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) { rowMoved(row); });
    // Needs all five buttons to exist; with nothing pending yet, Save and Cancel start switched
    // off.
    updateButtons();
}

DocumentsPanel::~DocumentsPanel() = default;

// Enter on the template list adds and Enter on the grid edits, under the same button state as a
// double click. A handled key is swallowed; anything else, including Enter while the button is
// off, goes on to the widget.
bool DocumentsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_templates && m_add->isEnabled()) {
                addSelected();
                return true;
            }
            if (watched == m_grid && m_edit->isEnabled()) {
                editCurrent();
                return true;
            }
        }
    }
    // The box holds its prompt until the user comes to type.
    if (watched == m_search && event->type() == QEvent::FocusIn) {
        // Removing the prompt needs no new filtering, because the prompt was never used as a
        // filter; removing a real search text does, or the list would stay narrowed under an empty
        // box.
        if (m_search->text() == kSearchPrompt) {
            m_search->clear();
        } else if (m_emptySearchOnEntry && !m_search->text().isEmpty()) {
            m_search->clear();
            filterTemplates({});
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentsPanel::showOwner(const Owner& owner) {
    m_shelf->setOwner(owner);
    reloadRows();
    // The prompt is ordinary text in the box, so it is turned into an empty filter here; otherwise
    // it would be searched for as a file name.
    filterTemplates(m_search->text() == kSearchPrompt ? QString() : m_search->text().trimmed());
}

void DocumentsPanel::filterTemplates(const QString& text) {
    m_templates->clear();
    m_templates->addItems(m_shelf->templates(text));
    // The first match becomes current, so Enter or Add works on it at once.
    if (m_templates->count() > 0) m_templates->setCurrentRow(0);
}

// Rebuilds the grid and puts the selection back on keepId. With rows 41, 42 and 43 and keepId 42,
// row 1 is selected; if 42 is no longer listed, row 0 is, and an empty grid leaves m_shownRow at
// -1.
void DocumentsPanel::reloadRows(qint64 keepId) {
    // Emptying the grid and selecting a cell both emit currentCellChanged; without this flag
    // rowMoved would take them for the user's moves and try to discard a pending edit.
    m_moving = true;
    m_grid->setRowCount(0);
    int keep = -1;
    for (const DocumentRow& r : m_shelf->rows()) {
        const int i = m_grid->rowCount();
        m_grid->insertRow(i);
        auto* code = new QTableWidgetItem(QString::number(r.id));
        code->setData(Qt::UserRole, r.id);
        // The version as listed travels with the row, so that deleteCurrent can tell the shelf
        // which state of the document the user saw.
        code->setData(Qt::UserRole + 1, r.version);
        m_grid->setItem(i, 0, code);
        m_grid->setItem(i, 1, new QTableWidgetItem(r.fileName));
        m_grid->setItem(i, 2, new QTableWidgetItem(stampText(r.inserted)));
        m_grid->setItem(i, 3, new QTableWidgetItem(stampText(r.edited)));
        if (r.id == keepId) keep = i;
    }
    if (keep < 0 && m_grid->rowCount() > 0) keep = 0;
    if (keep >= 0) m_grid->setCurrentCell(keep, 0);
    m_shownRow = keep;
    m_moving = false;
    updateButtons();
}

// Returns 0 when no row is current, which the commands take as nothing to do.
qint64 DocumentsPanel::currentId() const {
    const int row = m_grid->currentRow();
    if (row < 0 || !m_grid->item(row, 0)) return 0;
    return m_grid->item(row, 0)->data(Qt::UserRole).toLongLong();
}

void DocumentsPanel::rowMoved(int row) {
    // A move to another column of the same row also arrives here and must not end the edit.
    if (m_moving || row == m_shownRow) return;
    // Another document: the pending edit ends, unless the user keeps changes made in it.
    if (!m_shelf->discard()) {
        // The grid has already moved, so it is set back: with row 2 shown and row 5 clicked, row 2
        // becomes current again. The flag stops this step from calling discard a second time.
        m_moving = true;
        m_grid->setCurrentCell(m_shownRow, 0);
        m_moving = false;
        return;
    }
    m_shownRow = row;
    updateButtons();
}

// Callers must look at the result: on false the edit is still pending, and PatientDocumentsPage
// then saves it before changing the patient.
bool DocumentsPanel::leave() {
    const bool left = m_shelf->discard();
    updateButtons();
    return left;
}

// Either the first three commands are on or the last two, as the shelf holds one pending copy at a
// time. The shortcut keys, double clicks and Enter test these same states.
void DocumentsPanel::updateButtons() {
    const bool editing = m_shelf->editing();
    m_add->setEnabled(!editing);
    m_del->setEnabled(!editing);
    m_edit->setEnabled(!editing);
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
}

void DocumentsPanel::addTemplate(const QString& file) {
    // A codeBimar of 0 means no patient is chosen, so there is no owner to store the document for.
    if (file.isEmpty() || m_shelf->owner().codeBimar == 0) return;
    const qint64 id = m_shelf->add(file);
    // An id of 0 means nothing was added, and the grid stays as it is. Otherwise the new row is
    // selected, matching the document the shelf has just opened.
    if (id != 0) reloadRows(id);
    updateButtons();
}

void DocumentsPanel::addSelected() {
    if (QListWidgetItem* item = m_templates->currentItem()) addTemplate(item->text());
}

void DocumentsPanel::deleteCurrent() {
    const qint64 id = currentId();
    if (id == 0) return;
    const qint64 version = m_grid->item(m_grid->currentRow(), 0)->data(Qt::UserRole + 1).toLongLong();
    // Deleted or refused as changed elsewhere, the list is read again either way.
    m_shelf->remove(id, version);
    reloadRows(id);
}

void DocumentsPanel::editCurrent() {
    const qint64 id = currentId();
    if (id == 0) return;
    m_shelf->open(id);
    updateButtons();
}

void DocumentsPanel::saveEdit() {
    // Taken before save, which may end the edit and with it the pending id; the saved row is then
    // selected again with its new version.
    const qint64 keep = m_shelf->pendingId();
    // Stored or refused as changed elsewhere, the list shows the documents as they are now.
    m_shelf->save();
    reloadRows(keep);
    updateButtons();
}

void DocumentsPanel::cancelEdit() {
    // The user may refuse to drop changes, so the buttons are set from the shelf's state and not
    // simply switched back.
    m_shelf->discard();
    updateButtons();
}

void DocumentsPanel::openTemplateFolder() { report::host().openFolder(m_shelf->templateFolder()); }

}  // namespace clinic::patients::documents
