/*
 * Lists receipts and lets the user add, change, delete, search and print them, with one set of
 * boxes for the row being worked on. showList puts the rows of a query into m_rows and the grid,
 * and rowChanged copies the current row into the boxes while browsing. setMode unlocks the boxes
 * and locks the grid for adding or editing; save and cancel lead back to browsing. m_lastList
 * holds the query behind the list, so reload can run it again after a change. Keys and double
 * clicks in the boxes arrive through eventFilter.
 */
#include "warehouse/consumables_ui/TForm_Vorod_Daro.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/db/CodeNames.h"
#include "core/display/FocusEntry.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "warehouse/consumables/ConsumablesPrints.h"
#include "warehouse/consumables/ConsumablesTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::warehouse::consumables {

namespace {
QLineEdit* lineBox(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QLineEdit* digitBox(const char* name) {
    QLineEdit* e = lineBox(name);
    display::takeDigitsOnly(e);
    return e;
}
display::DateBox* dateBox(const char* name, const QString& caption) {
    auto* e = new display::DateBox(caption, nullptr);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QPushButton* button(const QString& caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button is an auto-default one unless told otherwise, and Enter could then
    // press it. Enter is used here to move between the boxes.
    b->setAutoDefault(false);
    return b;
}
void menuCommand(QMenu* menu, const QString& caption, const char* key, const std::function<void()>& run) {
    QAction* a = menu->addAction(caption);
    a->setShortcut(QKeySequence(QString::fromLatin1(key)));
    // The menu is the context object, so the connection ends with it. run is copied into the
    // connection and may outlive the constructor's command list.
    QObject::connect(a, &QAction::triggered, menu, run);
}
}  // namespace

TForm_Vorod_Daro::TForm_Vorod_Daro(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_entries(*state.db, state) {
    setObjectName("TForm_Vorod_Daro");
    setWindowTitle(QStringLiteral("ورود دارو"));
    tell = [this](const QString& t) { prompting::tell(this, t); };
    ask = [this](const QString& q) {
        return prompting::ask(this, q);
    };

    m_grid = ui::listGrid("DBG_Vorod_Daro",
                          {QStringLiteral("تاريخ"), QStringLiteral("كد"), QStringLiteral("نام دارو"), QStringLiteral("تعداد"),
                           QStringLiteral("كد بخش"), QStringLiteral("نام بخش"), QStringLiteral("تاريخ انقضا"),
                           QStringLiteral("شرح")},
                          false);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    // Column 1 is the link code. The grid is disabled during add and edit, so this comes only
    // while browsing, when pickLinkCode opens the list just to look.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 1) pickLinkCode(m_code);
    });

    m_tarikh = dateBox("DBE_Tarikh", QStringLiteral("تاريخ"));
    m_code = lineBox("DBE_Code_Ertebat");
    m_name = new QLabel;
    m_name->setObjectName("DBL_Name_Darman");
    m_tedad = digitBox("DBE_Tedad");
    m_bakhsh = digitBox("DBE_Code_Bakhsh");
    m_bakhshName = new QComboBox;
    m_bakhshName->setObjectName("DBLCB_Name_Bakhsh");
    m_exp = dateBox("DBE_Exp_Tarikh", QStringLiteral("تاريخ انقضا"));
    m_sharh = lineBox("DBE_Sharh");
    for (QWidget* w : std::initializer_list<QWidget*>{m_tarikh, m_code, m_tedad, m_bakhsh, m_bakhshName, m_exp, m_sharh})
        w->installEventFilter(this);
    fillDepartments();
    // activated fires only when the user chooses an item. putInBoxes sets the index from code, and
    // that must not write back into the department code box.
    connect(m_bakhshName, qOverload<int>(&QComboBox::activated), this, &TForm_Vorod_Daro::departmentChosen);

    auto* entry = new QGridLayout;
    const QList<QPair<QString, QWidget*>> fields = {
        {QStringLiteral("تاريخ"), m_tarikh},       {QStringLiteral("كد ارتباط"), m_code},
        {QStringLiteral("نام دارو"), m_name},      {QStringLiteral("تعداد"), m_tedad},
        {QStringLiteral("كد بخش"), m_bakhsh},      {QStringLiteral("نام بخش"), m_bakhshName},
        {QStringLiteral("تاريخ انقضا"), m_exp},    {QStringLiteral("شرح"), m_sharh}};
    for (int i = 0; i < fields.size(); ++i) {
        // Four fields to a line, each with its label above its box. Field 5 has 5 / 4 * 2 = 2 and
        // 5 % 4 = 1, so its label is in grid row 2 and its box in row 3, both in column 1.
        entry->addWidget(new QLabel(fields[i].first), i / 4 * 2, i % 4);
        entry->addWidget(fields[i].second, i / 4 * 2 + 1, i % 4);
    }

    // Commands: buttons and the menu with their keys.
    struct Command {
        QString caption;
        const char* name;
        const char* key;
        std::function<void()> run;
    };
    // Buttons and menu entries are both made from this table, so a command runs the same code
    // whether clicked or called by its key.
    const std::vector<Command> commands = {
        {QStringLiteral("اضافه"), "BB_Add", "F5", [this] { add(); }},
        {QStringLiteral("حذف"), "BB_Del", "F6", [this] { remove(); }},
        {QStringLiteral("ويرايش"), "BB_Edit", "F7", [this] { edit(); }},
        {QStringLiteral("ذخيره"), "BB_Save", "F8", [this] { save(); }},
        {QStringLiteral("لغو"), "BB_Cancel", "F9", [this] { cancel(); }},
        {QStringLiteral("چاپ"), "BB_Print", "Alt+P", [this] { print(); }},
    };
    auto* bar = new QMenuBar;
    QMenu* menu = bar->addMenu(QStringLiteral("عمليات"));
    auto* buttons = new QHBoxLayout;
    for (const Command& c : commands) {
        auto* b = button(c.caption, c.name);
        connect(b, &QPushButton::clicked, this, c.run);
        buttons->addWidget(b);
        menuCommand(menu, c.caption, c.key, c.run);
    }
    menuCommand(menu, QStringLiteral("موجودي"), "Alt+M", [this] { searchStock(); });
    menuCommand(menu, QStringLiteral("كاردكس"), "Alt+K", [this] { searchHistory(); });

    m_stockButton = button(QStringLiteral("موجودي:"), "BB_Mojodi");
    connect(m_stockButton, &QPushButton::clicked, this, &TForm_Vorod_Daro::showStock);
    m_stock = new QLabel;
    m_stock->setObjectName("L_Mojodi");
    auto* history = button(QStringLiteral("كاردكس ورود"), "BB_Kardex_Vorod");
    connect(history, &QPushButton::clicked, this, &TForm_Vorod_Daro::entryHistory);
    buttons->addWidget(m_stockButton);
    buttons->addWidget(m_stock);
    buttons->addWidget(history);
    buttons->addStretch();

    // The search row.
    m_sBakhsh = digitBox("E_S_Code_Bakhsh");
    m_sCode = lineBox("E_S_Code_Ertebat");
    m_sSharh = lineBox("E_S_Sharh");
    m_sFrom = dateBox("E_S_Az_Tarikh", QStringLiteral("از تاريخ"));
    m_sTo = dateBox("E_S_Ta_Tarikh", QStringLiteral("تا تاريخ"));
    m_sExpFrom = dateBox("E_S_Az_Exp_Tarikh", QStringLiteral("از تاريخ انقضا"));
    m_sExpTo = dateBox("E_S_Ta_Exp_Tarikh", QStringLiteral("تا تاريخ انقضا"));
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_sCode, m_sFrom, m_sTo, m_sExpFrom, m_sExpTo}) e->installEventFilter(this);
    auto* find = button(QStringLiteral("جستجو و گزارش مديريتي"), "BB_Search");
    connect(find, &QPushButton::clicked, this, &TForm_Vorod_Daro::search);
    auto* clear = button(QStringLiteral("پاك كردن"), "BB_Clear");
    connect(clear, &QPushButton::clicked, this, &TForm_Vorod_Daro::clearSearch);
    auto* searchRow = new QGridLayout;
    const QList<QPair<QString, QWidget*>> boxes = {
        {QStringLiteral("كد بخش"), m_sBakhsh},          {QStringLiteral("كد ارتباط"), m_sCode},
        {QStringLiteral("شرح"), m_sSharh},              {QStringLiteral("از تاريخ"), m_sFrom},
        {QStringLiteral("تا تاريخ"), m_sTo},            {QStringLiteral("انقضا از"), m_sExpFrom},
        {QStringLiteral("انقضا تا"), m_sExpTo}};
    for (int i = 0; i < boxes.size(); ++i) {
        searchRow->addWidget(new QLabel(boxes[i].first), 0, i);
        searchRow->addWidget(boxes[i].second, 1, i);
    }
    searchRow->addWidget(find, 1, int(boxes.size()));
    searchRow->addWidget(clear, 1, int(boxes.size()) + 1);

    auto* l = new QVBoxLayout(this);
    l->setMenuBar(bar);
    l->addWidget(m_grid, 1);
    l->addLayout(entry);
    l->addLayout(buttons);
    l->addLayout(searchRow);
    resize(980, 640);

    setMode(Mode::Browse);
    // The date is copied into the query, so later reloads list the same day even if the working
    // date in the state has changed since.
    const QString day = m_state.Program_Tarikh;
    m_lastList = [this, day] { return m_entries.ofDate(day); };
    showList(m_lastList(), false);
}

QLineEdit* TForm_Vorod_Daro::box(const QString& objectName) const { return findChild<QLineEdit*>(objectName); }

void TForm_Vorod_Daro::fillDepartments() {
    m_bakhshName->clear();
    // The blank first item carries code 0, which stands for no department; index 0 is also what
    // putInBoxes falls back to.
    m_bakhshName->addItem(QString(), 0);
    for (const CodeName& r : codeNames(m_db, "bakhshha", "code_bakhsh", "name_bakhsh", Conditions().add("active <> 0")))
        m_bakhshName->addItem(r.name, r.code);
}

void TForm_Vorod_Daro::departmentChosen(int index) {
    if (m_mode == Mode::Browse) return;
    const qint64 code = m_bakhshName->itemData(index).toLongLong();
    // The combo box only helps to fill the code box: fromBoxes reads m_bakhsh and never the combo.
    // The blank item empties the box instead of writing 0.
    m_bakhsh->setText(code ? QString::number(code) : QString());
}

void TForm_Vorod_Daro::showList(std::vector<Entry> rows, bool toLast) {
    m_rows = std::move(rows);
    // Without the block, resizing and selecting would call rowChanged while the grid is still
    // partly filled. It is called once by hand at the end instead, which also covers an empty
    // list.
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const Entry& e = m_rows[size_t(i)];
        const QStringList cells = {e.tarikh, e.codeErtebat, e.nameDarman, QString::number(e.tedad),
                                   e.codeBakhsh ? QString::number(e.codeBakhsh) : QString(), e.nameBakhsh,
                                   e.expTarikh, e.sharh};
        for (int k = 0; k < cells.size(); ++k) m_grid->setItem(i, k, new QTableWidgetItem(cells[k]));
    }
    if (!m_rows.empty()) ui::selectGridRow(m_grid, toLast ? int(m_rows.size()) - 1 : 0);
    rowChanged();
}

// Grid rows and m_rows share the same order, so the row number serves as the index; with no
// current row it is -1 and the result is null. The pointer leads into m_rows and is valid only
// until showList replaces the vector.
const Entry* TForm_Vorod_Daro::current() const {
    const int r = m_grid->currentRow();
    return r >= 0 && r < int(m_rows.size()) ? &m_rows[size_t(r)] : nullptr;
}

void TForm_Vorod_Daro::rowChanged() {
    // During add and edit the boxes hold the user's input, which a change of row or list must not
    // overwrite.
    if (m_mode != Mode::Browse) return;
    putInBoxes(current() ? *current() : Entry{});
}

void TForm_Vorod_Daro::putInBoxes(const Entry& e) {
    m_tarikh->setText(e.tarikh);
    m_code->setText(e.codeErtebat);
    m_name->setText(e.nameDarman);
    // A new entry with id 0 and quantity 0 shows an empty box ready for typing, while a stored row
    // with quantity 0 shows "0".
    m_tedad->setText(e.id || e.tedad ? QString::number(e.tedad) : QString());
    m_bakhsh->setText(e.codeBakhsh ? QString::number(e.codeBakhsh) : QString());
    // findData gives -1 for a department that is not in the combo, such as one no longer active.
    // That becomes index 0, the blank item, while the code box still shows the code.
    m_bakhshName->setCurrentIndex(std::max(0, m_bakhshName->findData(e.codeBakhsh)));
    m_exp->setText(e.expTarikh);
    m_sharh->setText(e.sharh);
}

EntryInput TForm_Vorod_Daro::fromBoxes() const {
    return {m_tarikh->date(), m_code->text(), m_tedad->text(), m_bakhsh->text(), m_exp->date(), m_sharh->text()};
}

void TForm_Vorod_Daro::setMode(Mode m) {
    m_mode = m;
    const bool editing = m != Mode::Browse;
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_tarikh, m_code, m_tedad, m_bakhsh, m_exp, m_sharh}) e->setReadOnly(!editing);
    m_bakhshName->setEnabled(editing);
    // With the grid locked the user cannot move to another row, so cancel finds the same current
    // row that was there before.
    m_grid->setEnabled(!editing);
}

void TForm_Vorod_Daro::add() {
    if (!ConsumablesEntries::mayAdd(m_state)) return tell(texts::NoRight);
    if (!ask(texts::AskAdd)) return;
    setMode(Mode::Adding);
    m_editedId = 0;
    // Called directly because rowChanged does nothing outside Browse.
    putInBoxes(m_entries.blank());
    m_tarikh->setFocus();
}

void TForm_Vorod_Daro::edit() {
    if (!ConsumablesEntries::mayEdit(m_state)) return tell(texts::NoRight);
    if (!current() || !ask(texts::AskEdit)) return;
    // The id is kept instead of the row number, and save looks the row up by it in m_rows.
    m_editedId = current()->id;
    setMode(Mode::Editing);
    m_tarikh->setFocus();
}

void TForm_Vorod_Daro::remove() {
    if (!ConsumablesEntries::mayDelete(m_state)) return tell(texts::NoRight);
    if (!current() || !ask(texts::AskDelete)) return;
    // A copy, because current() points into m_rows. The list is read again below even after a
    // refusal, so it shows what is stored now.
    const Entry read = *current();
    errors::runShowingRefusals([&] { m_entries.remove(read); }, {tell, {}, {}});
    reload();
}

void TForm_Vorod_Daro::save() {
    if (m_mode == Mode::Browse) return;
    // Enter in the last box saves with the focus maybe still in a date: it is checked as leaving would.
    if (!display::datesAcceptable({m_tarikh, m_exp}, tell)) return;
    if (!ask(texts::AskSave)) return;
    // Stays false when add or edit throws. The window then remains in its mode with the input
    // still in the boxes, unless the handler for a changed row has ended it.
    bool saved = false;
    qint64 id = m_editedId;
    errors::runShowingRefusals(
        [&] {
            if (m_mode == Mode::Adding) {
                // The id of the new row is kept so that it can be selected after the reload.
                id = m_entries.add(fromBoxes());
            } else {
                const auto read = std::find_if(m_rows.begin(), m_rows.end(), [&](const Entry& e) { return e.id == id; });
                if (read != m_rows.end()) m_entries.edit(*read, fromBoxes());
            }
            saved = true;
        },
        {tell,
         [this] {   // the row changed elsewhere: show it as it is now
             // Browse must be set before the reload, because rowChanged fills the boxes only in
             // that mode. The same order is used after a successful save.
             setMode(Mode::Browse);
             reload();
         },
         [this](const InputError& e) {
             // Finds the box by its object name without regard to case: a refusal on field "tedad"
             // matches DBE_Tedad and moves the focus there.
             for (QLineEdit* b : std::initializer_list<QLineEdit*>{m_tarikh, m_code, m_tedad, m_bakhsh, m_exp, m_sharh})
                 if (b->objectName().compare("DBE_" + e.field(), Qt::CaseInsensitive) == 0) b->setFocus();
         }});
    if (!saved) return;
    setMode(Mode::Browse);
    reload();
    // The reload selects the first row, and this moves on to the saved one. If the listed query
    // does not include the saved row, for example because its date is another day, the first row
    // stays selected.
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (m_rows[size_t(i)].id == id) ui::selectGridRow(m_grid, i);
    refreshStock(m_code->text().trimmed());
}

void TForm_Vorod_Daro::cancel() {
    if (!ask(texts::AskCancel)) return;
    // Back to Browse first, since only then does rowChanged replace the typed values with those of
    // the current row.
    setMode(Mode::Browse);
    rowChanged();
}

// Runs the stored query again, so after a save or delete the user still sees the same day, history
// or search result.
void TForm_Vorod_Daro::reload() { showList(m_lastList(), false); }

void TForm_Vorod_Daro::print() {
    report::showReport(prints::EntriesTemplate, prints::entriesData(m_db, m_rows));
}

// Looks the stock up anew for the code and writes it to the label. Both tooltips also name the
// code, because the figure may belong to the search box and not to the current row.
void TForm_Vorod_Daro::refreshStock(const QString& code) {
    const CodeStock s = Mojodi_Code_Ertebat(m_db, code);
    m_stock->setText(s.label());
    const QString hint = QStringLiteral("موجودي ") + code + "=" + s.label();
    m_stock->setToolTip(hint);
    m_stockButton->setToolTip(hint);
}

void TForm_Vorod_Daro::showStock() { refreshStock(m_code->text().trimmed()); }

void TForm_Vorod_Daro::entryHistory() {
    // The current row goes first; the code box is used only when no row is current, as with an
    // empty list.
    const QString code = current() ? current()->codeErtebat : m_code->text().trimmed();
    // The code is captured by value because the query is kept and run again after this method has
    // returned. The history opens on its last row.
    m_lastList = [this, code] { return m_entries.history(code); };
    showList(m_lastList(), true);
    refreshStock(code);
}

void TForm_Vorod_Daro::searchStock() {
    const QString code = m_sCode->text().trimmed();
    // These two menu commands take their code from the search row, not from the current entry, so
    // an empty search box ends them with a message.
    if (code.isEmpty()) return tell(texts::NoLinkCode);
    refreshStock(code);
    tell(m_stock->text());
}

void TForm_Vorod_Daro::searchHistory() {
    const QString code = m_sCode->text().trimmed();
    if (code.isEmpty()) return tell(texts::NoLinkCode);
    m_lastList = [this, code] { return m_entries.history(code); };
    showList(m_lastList(), true);
    refreshStock(code);
}

void TForm_Vorod_Daro::search() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({m_sFrom, m_sTo, m_sExpFrom, m_sExpTo}, tell)) return;
    // Read only after the date check above, so the filter takes the bounds as the boxes finally
    // hold them.
    const EntryFilter f{m_sBakhsh->text(), m_sCode->text(), m_sSharh->text(), m_sFrom->date(),
                        m_sTo->date(),     m_sExpFrom->date(), m_sExpTo->date()};
    errors::runShowingRefusals(
        [&] {
            std::vector<Entry> rows = m_entries.search(f);   // a refused box leaves the list as it was
            // Stored only once the search has succeeded, so a later reload cannot repeat a refused
            // filter. The filter is copied, and changes in the search boxes have no effect until
            // the next search.
            m_lastList = [this, f] { return m_entries.search(f); };
            showList(std::move(rows), false);
        },
        {tell, {}, [this](const InputError&) { m_sBakhsh->setFocus(); }});
}

void TForm_Vorod_Daro::clearSearch() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{m_sFrom, m_sTo, m_sCode, m_sSharh, m_sExpFrom, m_sExpTo}) e->clear();
}

void TForm_Vorod_Daro::pickLinkCode(QLineEdit* target) {
    if (target == m_code && m_mode == Mode::Browse) {
        // Outside add and edit the picker only looks; nothing is written into the row.
        modules::openNamedWindow("TF_List_Code_Ertebat", m_state, this);
        return;
    }
    // Emptied beforehand so that an earlier choice is not written into the box when nothing is
    // picked now.
    m_state.service.Code_Ertebat_Entekhabi.clear();
    if (!modules::openNamedWindow("TF_List_Code_Ertebat", m_state, this)) return;
    const QString code = m_state.service.Code_Ertebat_Entekhabi;
    if (code.isEmpty()) return;
    target->setText(code);
    // The name label belongs to the entry boxes, so a code picked for the search row leaves it
    // alone.
    if (target == m_code) m_name->setText(m_state.service.Name_Darman_Entekhabi);
}

void TForm_Vorod_Daro::enterPressed(QObject* from) {
    // This order is the path Enter takes through the entry boxes. The last one, the description,
    // saves during add or edit and does nothing while browsing.
    const QList<QWidget*> chain = {m_tarikh, m_code, m_tedad, m_bakhsh, m_bakhshName, m_exp, m_sharh};
    if (from == m_sharh) {
        if (m_mode != Mode::Browse) save();
        return;
    }
    // A sender outside the chain gives -1 and the focus stays where it is.
    const int i = chain.indexOf(static_cast<QWidget*>(from));
    if (i >= 0 && i + 1 < chain.size()) chain[i + 1]->setFocus();
}

bool TForm_Vorod_Daro::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == m_sCode) {
                // Enter opens the picker only when the code box is empty. It is consumed in both
                // cases, so it does not travel on to the dialog.
                if (m_sCode->text().trimmed().isEmpty()) pickLinkCode(m_sCode);
                return true;
            }
            // Returning false lets the date box handle Enter itself; these boxes are not part of
            // the entry chain.
            if (o == m_sFrom || o == m_sTo || o == m_sExpFrom || o == m_sExpTo) return false;
            enterPressed(o);
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // There is no return here, so the box still gets its own double click after the picker
        // closes.
        if (o == m_sCode || o == m_code) pickLinkCode(static_cast<QLineEdit*>(o));
    } else if (display::userEntered(e)) {
        // Entering the quantity box refreshes the stock figure for the code typed so far, so it
        // can be seen before a quantity is given.
        if (o == m_tedad && m_mode != Mode::Browse) refreshStock(m_code->text().trimmed());
        // An empty search date takes the working date.
        for (QLineEdit* d : std::initializer_list<QLineEdit*>{m_sFrom, m_sTo, m_sExpFrom, m_sExpTo})
            if (o == d && d->text().isEmpty()) d->setText(m_state.Program_Tarikh);
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::warehouse::consumables
