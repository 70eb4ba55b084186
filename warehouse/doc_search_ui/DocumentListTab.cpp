/*
 * Builds the list tab for one kind of document and keeps its grid, sort and current document in
 * step with the window around it. search reads the boxes, replaces the rows and announces the
 * first document; reread repeats the last accepted filter and keeps the current document. m_rows
 * holds the result in screen order, so a grid row number is also an index into it, and m_list
 * remembers the current document by id across refills. After a refill the row has to be landed
 * again, with the grid's signals blocked so that it doesn't count as a user's choice.
 */
#include "warehouse/doc_search_ui/DocumentListTab.h"
#include "core/display/DateBox.h"
#include "core/db/CodeNames.h"
#include "core/display/ListGrid.h"
#include "core/display/ShownListRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/module/NamedWindows.h"
#include "core/money/Money.h"
#include "core/settings_ui/Prompts.h"
#include "core/state/AppState.h"
#include "warehouse/documents/DocumentKinds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
QLineEdit* box(QWidget* parent, const char* name, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    return e;
}

display::DateBox* dateBox(QWidget* parent, const char* name, const QString& hint) {
    auto* e = new display::DateBox(hint, parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    return e;
}

// A look-up box over (code, name) rows; the first entry, code 0, is "any".
QComboBox* lookup(QWidget* parent, const char* name, Database& db, const QString& table, const QString& code,
                  const QString& nameColumn) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItem(QString(), QVariant());
    for (const CodeName& r : codeNames(db, table, code, nameColumn)) c->addItem(r.name, r.code);
    return c;
}

// The blank entry holds an invalid QVariant, and toLongLong gives 0 for it; the filter then leaves
// that condition out.
qint64 chosenCode(const QComboBox* c) { return c->currentData().toLongLong(); }
}  // namespace

DocumentListTab::DocumentListTab(Database& db, AppState& state, int kind, QWidget* parent)
    : QWidget(parent), m_db(db), m_state(state), m_kind(kind) {
    setObjectName("DocumentListTab");
    tell = [this](const QString& t) { settingswindow::tell(this, t); };
    E_Az_Tarikh = dateBox(this, "E_Az_Tarikh", QStringLiteral("از تاريخ"));
    E_Ta_Tarikh = dateBox(this, "E_Ta_Tarikh", QStringLiteral("تا تاريخ"));
    E_Sharh = box(this, "E_Sharh", QStringLiteral("جستجوي شرح "));
    E_Num_Anbar_Hdr = box(this, "E_Num_Anbar_Hdr", QStringLiteral("شماره فاکتور ؟"));
    E_Sh_H = box(this, "E_Sh_H", QStringLiteral("شماره حواله فاکتور"));
    E_Code_Tafzil = box(this, "E_Code_Tafzil", QStringLiteral("طرف مقابل"));
    // The stores the user may pick on the document, as its header offers them.
    CB_Anbar = new QComboBox(this);
    CB_Anbar->setObjectName("CB_Anbar");
    CB_Anbar->addItem(QString(), QVariant());
    for (const CodeName& r : userStores(db, state)) CB_Anbar->addItem(r.name, r.code);
    // The counterparty box carries the detail code as its text.
    CB_Moshtari = new QComboBox(this);
    CB_Moshtari->setObjectName("CB_Moshtari");
    CB_Moshtari->addItem(QString(), QVariant());
    for (const Counterparty& p : counterparties(db)) CB_Moshtari->addItem(p.name, p.codeTafzil);
    CB_Pa = lookup(this, "CB_Pa", db, "anbar_pa", "code_pa", "name_pa");
    CB_Pb = lookup(this, "CB_Pb", db, "anbar_pb", "code_pb", "name_pb");
    BB_Moshtari = new QPushButton(QStringLiteral("..."), this);
    BB_Moshtari->setObjectName("BB_Moshtari");
    BB_Search = new QPushButton(QStringLiteral("جستجو"), this);
    BB_Search->setObjectName("BB_Search");
    BB_Search->setToolTip(QStringLiteral("جستجو  "));
    BB_Cancel_Search = new QPushButton(QStringLiteral("لغو"), this);
    BB_Cancel_Search->setObjectName("BB_Cancel_Search");
    BB_Cancel_Search->setToolTip(QStringLiteral("لغو شرايط جستجو"));

    QStringList titles, fields;
    for (const ListColumn& c : documentListColumns()) {
        titles << c.title;
        fields << c.field;
    }
    DBG_Anbar_Hdr = ui::listGrid("DBG_Anbar_Hdr", titles, false, this);
    m_sort = std::make_unique<ui::TitleSort>(DBG_Anbar_Hdr, fields);
    L_Totals = new QLabel(this);
    L_Totals->setObjectName("L_Totals");

    auto* boxes = new QGridLayout;
    boxes->addWidget(E_Az_Tarikh, 0, 0);
    boxes->addWidget(E_Ta_Tarikh, 0, 1);
    boxes->addWidget(E_Sharh, 0, 2, 1, 2);
    boxes->addWidget(E_Num_Anbar_Hdr, 0, 4);
    boxes->addWidget(E_Sh_H, 0, 5);
    boxes->addWidget(new QLabel(QStringLiteral("انبار"), this), 1, 0);
    boxes->addWidget(CB_Anbar, 1, 1);
    boxes->addWidget(E_Code_Tafzil, 1, 2);
    boxes->addWidget(CB_Moshtari, 1, 3);
    boxes->addWidget(BB_Moshtari, 1, 4);
    boxes->addWidget(CB_Pa, 2, 0);
    boxes->addWidget(CB_Pb, 2, 1);
    boxes->addWidget(BB_Search, 2, 4);
    boxes->addWidget(BB_Cancel_Search, 2, 5);
    auto* v = new QVBoxLayout(this);
    v->addLayout(boxes);
    v->addWidget(DBG_Anbar_Hdr, 1);
    v->addWidget(L_Totals);

    connect(BB_Search, &QPushButton::clicked, this, &DocumentListTab::search);
    connect(BB_Cancel_Search, &QPushButton::clicked, this, [this] {
        clearSearch();
        emit searchCancelled();
    });
    connect(BB_Moshtari, &QPushButton::clicked, this, &DocumentListTab::pickParty);
    // Enter in the number or transfer note box searches at once when it holds something.
    for (QLineEdit* e : {E_Num_Anbar_Hdr, E_Sh_H})
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (!e->text().trimmed().isEmpty()) search();
        });
    // activated fires on a user's pick and not on setCurrentIndex, so clearSearch can reset the
    // combo without writing to the code box. Picking the blank entry empties the box.
    connect(CB_Moshtari, &QComboBox::activated, this,
            [this](int i) { E_Code_Tafzil->setText(CB_Moshtari->itemData(i).toString()); });
    connect(DBG_Anbar_Hdr->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The sort reorders m_rows itself, so the grid has to be refilled before a row is looked
        // up.
        m_sort->clicked(column, m_rows);
        fill();
        // The document shown stays the current row wherever the sort puts it.
        landQuietly(m_list.land(listRows()));
        emit reordered();
    });
    connect(DBG_Anbar_Hdr, &QTableWidget::currentCellChanged, this, [this](int row) {
        // With no current row (-1) keyAt gives nothing, the key is cleared and no signal goes out.
        m_list.setKey(listRows().keyAt(row));
        if (const auto id = m_list.key()) emit documentChosen(*id);
    });
    // Runs last because it fills the grid and the totals label, which have to exist by then; the
    // tab thus opens with an unfiltered list of its kind.
    clearSearch();
}

// The party combo isn't read: E_Code_Tafzil holds the code whether it was typed, picked there or
// taken from the party window.
DocumentFilter DocumentListTab::filter() const {
    DocumentFilter f;
    f.fromDate = E_Az_Tarikh->date();
    f.toDate = E_Ta_Tarikh->date();
    f.sharh = E_Sharh->text();
    f.codePa = chosenCode(CB_Pa);
    f.codePb = chosenCode(CB_Pb);
    f.codeAnbar = chosenCode(CB_Anbar);
    f.codeTafzil = E_Code_Tafzil->text();
    f.number = E_Num_Anbar_Hdr->text();
    f.transferNote = E_Sh_H->text();
    return f;
}

void DocumentListTab::search() {
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({E_Az_Tarikh, E_Ta_Tarikh}, [this](const QString& t) { tell(t); })) return;
    bool found = false;
    errors::runShowingRefusals(
        [this, &found] {
            const DocumentFilter f = filter();
            DocumentList list = Search_Anbar_Hdr(m_db, m_kind, f);
            // Stored only after the query has succeeded: a throw above leaves the old rows, totals
            // and applied filter together, so reread still matches the list on screen.
            m_applied = f;
            m_rows = std::move(list.rows);
            m_totals = list.totals;
            if (m_sort) m_sort->apply(m_rows);
            fill();
            found = true;
        },
        {[this](const QString& t) { tell(t); }, {},
         [this](const InputError&) { E_Num_Anbar_Hdr->setFocus(); }});
    if (!found) return;
    // The found documents are the window's now, the first of them in front.
    const std::optional<qint64> first = listRows().keyAt(0);
    // The key is set by hand because landQuietly blocks the handler that would otherwise set it.
    // With no documents found the key is empty, the row is -1 and searched carries 0.
    m_list.setKey(first);
    landQuietly(first ? 0 : -1);
    emit searched(first.value_or(0));
}

void DocumentListTab::reread() {
    errors::runShowingRefusals(
        [this] {
            // Uses m_applied and not filter(): text typed in the boxes but not yet searched must
            // not change the list when it is read again.
            DocumentList list = Search_Anbar_Hdr(m_db, m_kind, m_applied);
            m_rows = std::move(list.rows);
            m_totals = list.totals;
            if (m_sort) m_sort->apply(m_rows);
            fill();
            // The document the window shows is the current row when the list holds it; else
            // no row is, rather than a row of another document than the one shown.
            landQuietly(m_list.land(listRows()));
        },
        {[this](const QString& t) { tell(t); }, {}, {}});
}

std::vector<qint64> DocumentListTab::shownIds() const {
    std::vector<qint64> ids;
    ids.reserve(m_rows.size());
    for (const Row& r : m_rows) ids.push_back(r.integer("ID_Anbar_Hdr"));
    return ids;
}

void DocumentListTab::clearSearch() {
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{E_Az_Tarikh, E_Ta_Tarikh, E_Sharh, E_Num_Anbar_Hdr, E_Sh_H, E_Code_Tafzil})
        e->clear();
    for (QComboBox* c : {CB_Anbar, CB_Moshtari, CB_Pa, CB_Pb}) c->setCurrentIndex(0);
    // The applied filter has to be reset before reread, which would otherwise bring back the old
    // search.
    m_applied = DocumentFilter();
    reread();
}

bool DocumentListTab::selectDocument(qint64 id) {
    // The id becomes the key first, as land looks for the key's row; a document outside the list
    // gives -1, no current row and false.
    m_list.setKey(id);
    const int row = m_list.land(listRows());
    landQuietly(row);
    return row >= 0;
}

// Callers settle m_list first, because with the signal blocked the currentCellChanged handler
// won't.
void DocumentListTab::landQuietly(int row) {
    // The window shows this document already (or keeps its own): nothing is chosen anew.
    const QSignalBlocker quiet(DBG_Anbar_Hdr);
    ui::showListRow(DBG_Anbar_Hdr, row);
}

// The returned functions read m_rows when called, not a copy, and must not outlive the tab. With
// ids 7, 12, 9 in the list, the row of 12 is 1, the row of 5 is -1, and keyAt(3) is empty.
ShownList::Rows DocumentListTab::listRows() {
    const auto keyAt = [this](int row) -> std::optional<qint64> {
        if (row < 0 || row >= int(m_rows.size())) return std::nullopt;
        return m_rows[size_t(row)].integer("ID_Anbar_Hdr");
    };
    return {[this, keyAt](qint64 id) {
                for (int r = 0; r < int(m_rows.size()); ++r)
                    if (keyAt(r) == id) return r;
                return -1;
            },
            keyAt};
}

void DocumentListTab::pickParty() {
    // Emptied first so that a code left from an earlier pick isn't taken when the window is closed
    // without one; the box then keeps its text.
    m_state.accounts.Code_Tafzil_Entekhabi = QString();
    modules::openNamedWindow("TF_Moshtari_Kholase", m_state, this);
    const QString code = m_state.accounts.Code_Tafzil_Entekhabi.trimmed();
    if (!code.isEmpty()) E_Code_Tafzil->setText(code);
}

void DocumentListTab::fill() {
    const QList<ListColumn>& cols = documentListColumns();
    // Changing the row count can move the current cell, which would report a document as chosen in
    // the middle of the refill. Callers land the row afterwards.
    const QSignalBlocker quiet(DBG_Anbar_Hdr);
    DBG_Anbar_Hdr->setRowCount(int(m_rows.size()));
    QFont bold = DBG_Anbar_Hdr->font();
    bold.setBold(true);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Row& row = m_rows[size_t(r)];
        for (int c = 0; c < cols.size(); ++c) {
            const QVariant v = row.value(cols[c].field);
            QString text = cols[c].money ? Money::fromVariant(v).toDisplayText() : v.toString();
            // Date-times replace the default text and lose their seconds: 09:07:30 shows as 09:07.
            // In the pattern MM is the month and mm the minutes.
            if (v.metaType().id() == QMetaType::QDateTime) text = v.toDateTime().toString("yyyy/MM/dd HH:mm");
            auto* item = new QTableWidgetItem(text);
            if (cols[c].field == "Kol") item->setFont(bold);
            DBG_Anbar_Hdr->setItem(r, c, item);
        }
    }
    // The count fills %1; the four-argument arg then fills %2 to %5 in a single pass.
    L_Totals->setText(QStringLiteral("تعداد : %1    جمع : %2    اضافات : %3    كسورات : %4    جمع كل : %5")
                          .arg(m_totals.count)
                          .arg(m_totals.jam.toDisplayText(), m_totals.ezaf.toDisplayText(),
                               m_totals.kasr.toDisplayText(), m_totals.kol.toDisplayText()));
}

}  // namespace clinic::warehouse
