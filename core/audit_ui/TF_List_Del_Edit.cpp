/*
 * Shows the audit list in a dialog where it can be filtered, printed and, by an administrator,
 * purged. The boxes and radio groups are read into an AuditFilter, the search fills m_rows, and
 * the table is drawn from m_rows. Printing and purging work on m_rows too, not on the boxes, so
 * they act on the last search even if the filter has been changed since. Messages and questions go
 * through the tell and ask callables set in the constructor. A registration function at the end
 * adds the menu entry that opens the dialog.
 */
#include "core/audit_ui/TF_List_Del_Edit.h"
#include "core/text/Digits.h"
#include "core/date/TypedDate.h"
#include "core/date/StoredDate.h"
#include "core/auth/NoRight.h"
#include "core/audit/AuditPurge.h"
#include "core/errors/InputError.h"
#include "core/db/Database.h"
#include "core/module/Registry.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportRenderer.h"
#include "core/state/AppState.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace clinic {

namespace {
const char* kCaption = "ليست حذف و ويرايش";

// Button ids are the list position plus one, which makes them equal to the audit codes: the first
// operation gets 1 (Delete), the seventh system 7 (Prescriptions). The names must therefore be
// passed in code order, since the checked id goes straight into the filter.
QButtonGroup* radioGroup(QWidget* owner, QGroupBox* box, const QStringList& names) {
    auto* group = new QButtonGroup(owner);
    auto* lay = new QHBoxLayout(box);
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names[i], box);
        group->addButton(b, i + 1);
        lay->addWidget(b);
    }
    return group;
}

void clearGroup(QButtonGroup* g) {
    // An exclusive group keeps one button checked; lift that to leave none.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    // Without this, later clicks could leave several buttons of the group checked at once.
    g->setExclusive(true);
}

// Draws the document page by page on the printer with the footer "صفحه : n".
void printPages(QTextDocument& doc, QPrinter* printer) {
    // The bottom 5% of each page is kept for the footer and the document is laid out in the rest.
    // With a page height of 1000 the footer takes 50 and the text 950; the second page (i = 1)
    // then shifts the painter up by 950 and draws the document's band from 950 to 1900.
    QPainter p(printer);
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    const qreal footer = page.height() * 0.05;
    doc.setPageSize(QSizeF(page.width(), page.height() - footer));
    // At least one page is drawn, so even an empty document gets its footer.
    const int pages = std::max(1, doc.pageCount());
    for (int i = 0; i < pages; ++i) {
        // The painter already starts on the first page; a call to newPage() there would put a
        // blank sheet in front.
        if (i > 0) printer->newPage();
        p.save();
        p.translate(0, -i * (page.height() - footer));
        const QRectF clip(0, i * (page.height() - footer), page.width(), page.height() - footer);
        doc.drawContents(&p, clip);
        // The shift has to be undone before the footer is drawn, because the footer is placed in
        // page coordinates and not in document coordinates.
        p.restore();
        p.drawText(QRectF(0, page.height() - footer, page.width(), footer), Qt::AlignCenter,
                   QStringLiteral("صفحه ") + QStringLiteral(" : ") + QString::number(i + 1));
    }
}
}  // namespace

TF_List_Del_Edit::TF_List_Del_Edit(AppState& state, Database& db, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(db) {
    setObjectName("F_List_Del_Edit");
    setWindowTitle(QString::fromUtf8(kCaption));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 640);

    auto* filter = new QGroupBox(this);
    auto* grid = new QGridLayout(filter);
    E_Tarikh_From = new QLineEdit(filter);
    E_Tarikh_To = new QLineEdit(filter);
    for (QLineEdit* e : {E_Tarikh_From, E_Tarikh_To}) {
        e->setMaxLength(10);
        e->setLayoutDirection(Qt::LeftToRight);
        // The dialog's eventFilter fills these two boxes when they gain the focus.
        e->installEventFilter(this);
    }
    CB_User = new QComboBox(filter);
    // The blank first entry carries code 0, which the filter reads as any user. Cancel_Search
    // relies on it being at index 0.
    CB_User->addItem(QString(), 0);
    for (const auto& [code, name] : auditUserChoices(db)) CB_User->addItem(name, code);
    E_Tozihat = new QLineEdit(filter);
    E_Sharh = new QLineEdit(filter);

    grid->addWidget(new QLabel(QStringLiteral("تاريخ از :"), filter), 0, 0);
    grid->addWidget(E_Tarikh_From, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("تا :"), filter), 0, 2);
    grid->addWidget(E_Tarikh_To, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("نام كاربر :"), filter), 0, 4);
    grid->addWidget(CB_User, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("توضيحات:"), filter), 1, 0);
    grid->addWidget(E_Tozihat, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("شرح :"), filter), 1, 4);
    grid->addWidget(E_Sharh, 1, 5);

    auto* mavared = new QGroupBox(QStringLiteral(" [ موارد ]  "), filter);
    // Delete comes first and Edit second so that the button ids 1 and 2 match their codes.
    RG_Mavared = radioGroup(this, mavared, {audit::operationName(audit::Delete), audit::operationName(audit::Edit)});
    auto* list = new QGroupBox(QStringLiteral("[ ليست ]"), filter);
    RG_List = radioGroup(this, list, audit::systemNames());
    grid->addWidget(mavared, 2, 0, 1, 2);
    grid->addWidget(list, 2, 2, 1, 4);

    auto* buttons = new QHBoxLayout;
    auto* bSearch = new QPushButton(QStringLiteral("جستجو"), this);
    auto* bCancel = new QPushButton(QStringLiteral("لغو جستجو"), this);
    auto* bPrint = new QPushButton(QStringLiteral("چاپ ليست"), this);
    auto* bExit = new QPushButton(QStringLiteral("خروج"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of them.
    // With this off on all four, Enter triggers none, and the search keeps its own key, Alt+Enter.
    bSearch->setAutoDefault(false);
    bCancel->setAutoDefault(false);
    bPrint->setAutoDefault(false);
    bExit->setAutoDefault(false);
    buttons->addWidget(bSearch);
    buttons->addWidget(bCancel);
    buttons->addWidget(bPrint);
    buttons->addStretch();
    buttons->addWidget(bExit);
    connect(bSearch, &QPushButton::clicked, this, &TF_List_Del_Edit::Filter_List_Del_Edit);
    connect(bCancel, &QPushButton::clicked, this, &TF_List_Del_Edit::Cancel_Search);
    connect(bPrint, &QPushButton::clicked, this, &TF_List_Del_Edit::Print_List_Del_Edit);
    connect(bExit, &QPushButton::clicked, this, &QDialog::reject);   // Esc too (QDialog)

    DBG_List = new QTableWidget(this);
    DBG_List->setObjectName("DBG_List_Del_Edit");
    DBG_List->setColumnCount(9);
    DBG_List->setHorizontalHeaderLabels({QStringLiteral("كد"), QStringLiteral("تاريخ"), QStringLiteral("شرح"),
                                         QStringLiteral("توضيحات"), QStringLiteral("نوع"), QStringLiteral("ليست"),
                                         QStringLiteral("شماره حذف"), QStringLiteral("كاربر"),
                                         QStringLiteral("زمان و ساعت")});
    DBG_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_List->horizontalHeader()->setStretchLastSection(true);
    // This policy builds the pop-up from the table's own actions, so an action added to the table
    // appears there, while one added to the dialog does not.
    DBG_List->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* aPrint = new QAction(QStringLiteral("چاپ ليست"), DBG_List);
    connect(aPrint, &QAction::triggered, this, &TF_List_Del_Edit::Print_List_Del_Edit);
    DBG_List->addAction(aPrint);
    // The search and the purge are hidden from the pop-up: only their keys reach them.
    auto* aSearch = new QAction(QStringLiteral("جستجو"), this);
    aSearch->setObjectName("N_Search");
    aSearch->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    // Window scope lets the key work from whichever box of the dialog has the focus.
    aSearch->setShortcutContext(Qt::WindowShortcut);
    connect(aSearch, &QAction::triggered, this, &TF_List_Del_Edit::Filter_List_Del_Edit);
    addAction(aSearch);
    auto* aDelete = new QAction(QStringLiteral("حذف ليست"), this);
    aDelete->setObjectName("N_Delete_List");
    aDelete->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    aDelete->setShortcutContext(Qt::WindowShortcut);
    connect(aDelete, &QAction::triggered, this, &TF_List_Del_Edit::Delete_List_Del_Edit);
    addAction(aDelete);
    // The title is read when the message is shown, not when the callable is set, so it carries the
    // count of the latest search.
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };

    auto* main = new QVBoxLayout(this);
    main->addWidget(filter);
    main->addLayout(buttons);
    main->addWidget(DBG_List, 1);
}

// The date is written on every focus-in, over whatever the box held, so a different bound has to
// be typed after entering the box. The event is then passed on, because the line edit still needs
// it to take the focus properly.
bool TF_List_Del_Edit::eventFilter(QObject* watched, QEvent* event) {
    // Entering a date box puts the working date into it.
    if (event->type() == QEvent::FocusIn && (watched == E_Tarikh_From || watched == E_Tarikh_To))
        static_cast<QLineEdit*>(watched)->setText(m_state.Program_Tarikh);
    return QDialog::eventFilter(watched, event);
}

namespace {
QString dayIn(const QLineEdit* box) {
    return date::stored(box->text());
}
}  // namespace

AuditFilter TF_List_Del_Edit::currentFilter() const {
    AuditFilter f;
    // checkedId() is -1 when no button is checked; raising it to 0 gives the filter's value for no
    // restriction.
    f.code_amaliat = std::max(0, RG_Mavared->checkedId());
    f.code_user = CB_User->currentData().toLongLong();
    f.code_system = std::max(0, RG_List->checkedId());
    f.sharh = E_Sharh->text();
    f.tozihat = E_Tozihat->text();
    // The bounds as the days they name, in any digits (a text that names none as typed).
    f.tarikhFrom = dayIn(E_Tarikh_From);
    f.tarikhTo = dayIn(E_Tarikh_To);
    return f;
}

void TF_List_Del_Edit::Filter_List_Del_Edit() { Open_List_Del_Edit(currentFilter()); }

// Replaces both the kept rows and the table. m_rows must stay in step with what is shown, since
// the purge deletes exactly these ids and the printout lists exactly these rows.
void TF_List_Del_Edit::Open_List_Del_Edit(const AuditFilter& f) {
    m_rows = searchAudit(m_db, f);
    // The row count is set before the cells because setItem() ignores a row outside the table; a
    // smaller count also drops the surplus rows of the previous search.
    DBG_List->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const AuditRow& r = m_rows[size_t(i)];
        const QStringList cells = {QString::number(r.id), r.tarikh, r.sharh, r.tozihat,
                                   QString::number(r.code_amaliat), QString::number(r.code_system),
                                   QString::number(r.id_delete), r.name_user,
                                   r.post_time.toString("yyyy-MM-dd HH:mm:ss")};
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // searches need no cleanup here.
        for (int c = 0; c < cells.size(); ++c) DBG_List->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    setWindowTitle(QStringLiteral(" ليست حذف و ويرايش تعداد موارد :  ") + QString::number(m_rows.size()));
}

// Purges the rows of the last search after a warning and a question. The right is checked before
// either is shown, so a user without it gets only the refusal; purgeAudit checks it again for
// itself. With nothing listed, the key does nothing.
void TF_List_Del_Edit::Delete_List_Del_Edit() {
    if (m_rows.empty()) return;
    if (!m_state.Program_admin) return tell(audit::PurgeRefused);
    tell(audit::PurgeWarning);
    if (!ask(audit::PurgeQuestion)) return;
    try {
        purgeAudit(m_db, m_state, m_rows);
    } catch (const InputError& e) {
        // On a refusal the method leaves before the list is emptied, so the rows stay on screen.
        return tell(e.message());
    }
    // The rows shown are gone: the list stays empty, and the caption keeps its count until
    // the next search.
    m_rows.clear();
    DBG_List->setRowCount(0);
}

// Only the search boxes are reset. The table and m_rows keep the last result, so printing and
// purging still apply to it until a new search runs.
void TF_List_Del_Edit::Cancel_Search() {
    clearGroup(RG_Mavared);
    clearGroup(RG_List);
    E_Tarikh_From->clear();
    E_Tarikh_To->clear();
    E_Sharh->clear();
    E_Tozihat->clear();
    CB_User->setCurrentIndex(0);
}

void TF_List_Del_Edit::Print_List_Del_Edit() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    const QString html = auditPrintHtml(m_rows);
    // The preview can ask for painting more than once, for instance after a change of page setup,
    // so each request builds its document anew. The HTML is captured by copy, and every repaint
    // shows the same rows.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [html](QPrinter* p) {
        QTextDocument doc;
        doc.setDefaultTextOption(QTextOption(Qt::AlignRight));
        doc.setHtml(html);
        printPages(doc, p);
    });
    preview.exec();
    report::giveUsualModeToPrintedFile(printer);
}

void registerAuditViewer() {
    MenuEntry e;
    e.menu = menus::Other;
    e.objectName = "N_List_Del_Edit";
    e.caption = QStringLiteral("   ليست حذف و ويرايش");
    e.shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Space);
    e.right = "ab_bazresi_list_del_edit_paziresh";
    e.refusal = clinic::noRightText();
    e.hidden = true;
    e.order = 170;
    e.open = [](AppState& state, QWidget* mainWindow) {
        // Without a database object there is nothing to search and the dialog takes a reference to
        // one, so the entry opens nothing.
        if (!state.db) return;
        TF_List_Del_Edit w(state, *state.db, mainWindow);
        // exec() returns only when the dialog is closed, which is why it can live on the stack
        // here.
        w.exec();
    };
    modules::addMenuEntry(std::move(e));
}

}  // namespace clinic
