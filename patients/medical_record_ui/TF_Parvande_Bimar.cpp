/*
 * Shows and edits medical record sheets in a modal window of tabs whose boxes are generated from
 * the column list. load() replaces the sheets held in memory, moveTo() makes one of them current
 * and display() writes it to the boxes; fromBoxes() goes the other way, on top of m_pending, the
 * copy with which adding or editing began. m_mode rules all of this: moving, searching and
 * deleting work in Browse only, while the boxes take input outside it. After a successful save or
 * deletion the list in memory is adjusted in place; a row changed elsewhere leads to a new search
 * instead.
 */
#include "patients/medical_record_ui/TF_Parvande_Bimar.h"
#include "records/lookup/RecordLookups.h"

#include "core/db/RowVersion.h"
#include "core/display/DateBox.h"
#include "core/display/FocusEntry.h"
#include "core/display/ListGrid.h"
#include "core/errors/InputError.h"
#include "core/lookup/Lookups.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"
#include "patients/clinical_ui/Prompts.h"
#include "patients/registry_ui/PatientWindows.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <tuple>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace clinic::patients::medicalrecord {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// One replacement for the patient registry, shared by all windows of this class. As a static
// inside a function it is constructed at first use, whatever the order in which other statics are
// set up.
TF_Parvande_Bimar::Registry& registry() {
    static TF_Parvande_Bimar::Registry r;
    return r;
}

// Patient lookups in this window go through here, so a function given to setRegistry() replaces
// the registry window for all of them. The result is the patient code handed back.
qint64 openRegistry(AppState& state, QWidget* parent, qint64 code) {
    if (registry()) return registry()(state, parent, code);
    return openPatientRegistry(state, parent, code);
}

QLabel* heading(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// A short left-to-right box (a code, a date), added to the row.
QLineEdit* shortBox(const char* name, QWidget* parent, QBoxLayout* row, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setMaximumWidth(width);
    row->addWidget(e);
    return e;
}

// A button with its hint, added to the row.
QPushButton* button(const char* name, const QString& caption, const QString& hint, QWidget* parent, QBoxLayout* row) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

}  // namespace

// An empty function restores the ordinary patient registry.
void TF_Parvande_Bimar::setRegistry(Registry r) { registry() = std::move(r); }

// state.db is dereferenced before the body runs, so it has to point to a database by the time the
// window is built.
TF_Parvande_Bimar::TF_Parvande_Bimar(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("F_Parvande_Bimar");
    setWindowTitle(u("پرونده بيمار"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("PageControl1");
    const QStringList captions = tabCaptions();
    // The tabs have to be added in the order of the Tab values, because setCurrentIndex() later
    // uses those values as positions.
    m_tabs->addTab(buildHistoryTab(), captions[HistoryTab]);
    m_tabs->addTab(groupPage(Qt::Horizontal, {{"general", 2}, {"eye", 2}, {"skin", 2}}), captions[GeneralEyeSkinTab]);
    m_tabs->addTab(groupPage(Qt::Horizontal, {{"ear", 3, 3}, {"neck", 2, 2}}), captions[EarNeckTab]);
    m_tabs->addTab(groupPage(Qt::Vertical, {{"lab", 6}, {"vaccine", 3}}), captions[TestsTab]);
    m_tabs->addTab(groupPage(Qt::Vertical, {{"xray", 2}, {"imaging", 1}, {"referral", 2}}), captions[ReferralTab]);
    m_tabs->addTab(buildListTab(), captions[ListTab]);
    root->addWidget(m_tabs);
    root->addWidget(buildButtons());
    setFixedSize(1180, 720);

    // Has to wait until all tabs and buttons exist: loading fills the grid, switches the editors
    // and buttons through setMode() and shows a sheet in every box.
    load(latestSheets(m_db));
    m_tabs->setCurrentIndex(HistoryTab);
}

// Null when no sheet is current, as with an empty list. The pointer leads into m_sheets, so it
// must not be used after that list has been changed.
const Sheet* TF_Parvande_Bimar::currentSheet() const {
    return m_current >= 0 && m_current < int(m_sheets.size()) ? &m_sheets[m_current] : nullptr;
}

// ---------------------------------------------------------------- layout

QWidget* TF_Parvande_Bimar::editorFor(const SheetColumn& c, QWidget* parent) {
    const QString name = QString::fromLatin1(c.column);
    QWidget* w = nullptr;
    if (c.kind == Kind::Flag) {
        // A history tick gets no caption of its own because historyGroup() shows the question in a
        // separate grid column.
        auto* box = new QCheckBox(QLatin1String(c.group) == QLatin1String(HistoryGroup) ? QString() : u(c.caption),
                                  parent);
        m_ticks.insert(name, box);
        w = box;
    } else {
        auto* box = new QLineEdit(parent);
        if (c.kind == Kind::Text) {
            box->setMaxLength(c.length);
            // The texts of length 10 are the dates, which read left to right inside this
            // right-to-left window.
            if (c.length == 10) {
                box->setLayoutDirection(Qt::LeftToRight);
                box->setMaximumWidth(100);
            }
        } else {
            box->setLayoutDirection(Qt::LeftToRight);
            box->setMaximumWidth(90);
        }
        m_boxes.insert(name, box);
        w = box;
    }
    // The column name as object name is what lets saveSheet() find the box that an InputError
    // refers to.
    w->setObjectName(name);
    m_editors << w;
    return w;
}

// Hands back through v the layout of the new box, with the heading row already in it, for the
// caller to add to. The box has no parent yet; it gets one when it is added to a page's layout.
QGroupBox* TF_Parvande_Bimar::groupBox(const char* group, QVBoxLayout*& v) {
    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("GB_%1").arg(QLatin1String(group)));
    v = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    int i = 0;
    for (const SheetGroup& g : sheetGroups()) {
        if (QLatin1String(g.key) != QLatin1String(group)) continue;
        // The labels are numbered within their group, so the skin group gets L_skin_1 to L_skin_3.
        // Empty headings are skipped and leave the row without labels.
        for (const QString& h : u(g.headings).split('|', Qt::SkipEmptyParts))
            row->addWidget(heading(h, box, QStringLiteral("L_%1_%2").arg(QLatin1String(group)).arg(++i)));
    }
    row->addStretch();
    v->addLayout(row);
    return box;
}

// Lays out a group in three parts: symptoms, signs, then the notes. The columns are walked once
// for each part, so their order in the declaration matters only within a part.
QWidget* TF_Parvande_Bimar::bodySystem(const char* group, int perRow) {
    QVBoxLayout* v = nullptr;
    QGroupBox* box = groupBox(group, v);
    for (const Side side : {Side::Symptom, Side::Sign}) {
        v->addWidget(heading(side == Side::Symptom ? QStringLiteral("Symptom") : QStringLiteral("Sign"), box));
        auto* grid = new QGridLayout;
        // Counts the ticks of one side only, so each grid begins at its top left cell. With three
        // to a row the fifth tick has i = 4 and lands in row 1, column 1.
        int i = 0;
        for (const SheetColumn& c : columnsOf(QLatin1String(group)))
            if (c.side == side) {
                grid->addWidget(editorFor(c, box), i / perRow, i % perRow);
                ++i;
            }
        v->addLayout(grid);
    }
    // Texts are the only columns without a side that get a box here. A number or a plain tick
    // declared in a body system would be left without one, and display() expects a box for every
    // column.
    for (const SheetColumn& c : columnsOf(QLatin1String(group)))
        if (c.kind == Kind::Text) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(u(c.caption), box));
            row->addWidget(editorFor(c, box));
            v->addLayout(row);
        }
    v->addStretch();
    return box;
}

QWidget* TF_Parvande_Bimar::captionedGroup(const char* group, int perRow) {
    QVBoxLayout* v = nullptr;
    QGroupBox* box = groupBox(group, v);
    auto* grid = new QGridLayout;
    const auto columns = columnsOf(QLatin1String(group));
    int i = 0;
    for (const SheetColumn& c : columns) {
        // Each item takes two grid columns, one for the caption and one for the box, hence the
        // doubling. With six to a row the laboratory text seob has i = 22, so it goes to row 3,
        // col 8; its box starts in column 9 and spans 12 - 8 - 1 = 3 columns, up to the last one.
        const int row = i / perRow, col = (i % perRow) * 2;
        if (c.kind == Kind::Flag) {
            // A tick carries its own caption, so it covers both grid columns of its item.
            grid->addWidget(editorFor(c, box), row, col, 1, 2);
        } else {
            grid->addWidget(new QLabel(u(c.caption), box), row, col);
            // The last box takes the rest of its row (the one text among the laboratory numbers).
            const int span = i + 1 == int(columns.size()) ? perRow * 2 - col - 1 : 1;
            grid->addWidget(editorFor(c, box), row, col + 1, 1, span);
        }
        ++i;
    }
    v->addLayout(grid);
    return box;
}

QWidget* TF_Parvande_Bimar::historyGroup() {
    QVBoxLayout* v = nullptr;
    QGroupBox* box = groupBox(HistoryGroup, v);
    auto* grid = new QGridLayout;
    const QStringList titles{u("رديف"), u("سوال"), u("جواب بلي"), u("توضيحات")};
    // The titles take grid row 0. The questions are numbered from 1, so their numbers serve
    // directly as row numbers below.
    for (int i = 0; i < titles.size(); ++i) grid->addWidget(heading(titles[i], box), 0, i);
    for (const HistoryQuestion& q : historyQuestions()) {
        grid->addWidget(new QLabel(QString::number(q.number), box), q.number, 0);
        grid->addWidget(new QLabel(u(q.tick->caption), box), q.number, 1);
        grid->addWidget(editorFor(*q.tick, box), q.number, 2);
        auto* details = new QHBoxLayout;
        for (const SheetColumn* d : q.details) {
            // Looks at the first character: an empty caption gets no label, so the box follows
            // directly.
            if (*d->caption) details->addWidget(new QLabel(u(d->caption), box));
            details->addWidget(editorFor(*d, box));
        }
        grid->addLayout(details, q.number, 3);
    }
    // The remaining width goes to the details, which hold the free texts.
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    return box;
}

QWidget* TF_Parvande_Bimar::buildHistoryTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    // Built by hand instead of through groupBox(), because the id, the patient code and the name
    // stand here beside the group's columns without being sheet columns themselves.
    auto* head = new QGroupBox(page);
    head->setObjectName("GB_sheet");
    auto* h = new QHBoxLayout(head);
    h->addWidget(new QLabel(u("سريال"), head));
    m_id = shortBox("id", head, h, 80);
    // The id comes from the database. The box is not in m_editors either, so setMode() leaves it
    // alone.
    m_id->setReadOnly(true);
    h->addWidget(new QLabel(u("كد بيمار"), head));
    m_code = shortBox("code_bimar", head, h, 90);
    // Fires when Enter is pressed or the box loses focus, so the name is not looked up at every
    // keystroke. Text set by the program does not fire it, so such code has to call refreshName()
    // itself.
    connect(m_code, &QLineEdit::editingFinished, this, [this] { refreshName(); });
    // This box does not come from editorFor(), so it has to be listed here; otherwise it would
    // stay editable while browsing.
    m_editors << m_code;
    m_name = new QLabel(head);
    m_name->setObjectName("name_bimar");
    m_name->setMinimumWidth(220);
    h->addWidget(m_name);
    // Neither this button nor the next one belongs to the lists that setMode() switches, so both
    // work while browsing as well as during a change.
    connect(button("BB_Find_Bimar", QStringLiteral("..."), u("جستجوي بيمار"), head, h), &QPushButton::clicked, this,
            [this] { lookUpPatients(); });
    connect(button("BB_Moshakhasat_Bimar", u("مشخصات بيمار"), u("مشخصات بيمار وقت داده شده(Alt+B)"), head, h),
            &QPushButton::clicked, this, [this] { showPatient(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_B), this, [this] { showPatient(); });
    for (const SheetColumn& c : columnsOf(SheetHeadGroup)) {
        h->addWidget(new QLabel(u(c.caption), head));
        h->addWidget(editorFor(c, head));
    }
    h->addStretch();
    v->addWidget(head);
    v->addWidget(captionedGroup("kind", 3));
    v->addWidget(historyGroup());
    v->addWidget(captionedGroup("measure", 4));
    v->addStretch();
    return page;
}

// Puts several groups on one page, side by side or one below the other, and picks the layout for
// each from its columns, so a group does not have to say which kind it is.
QWidget* TF_Parvande_Bimar::groupPage(Qt::Orientation o, std::initializer_list<GroupPlace> groups) {
    auto* page = new QWidget;
    auto* box = new QBoxLayout(o == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, page);
    for (const GroupPlace& g : groups) {
        // A group whose ticks are symptoms and signs is a body system.
        const auto cols = columnsOf(QLatin1String(g.group));
        const bool body = std::any_of(cols.begin(), cols.end(), [](const SheetColumn& c) { return c.side != Side::None; });
        box->addWidget(body ? bodySystem(g.group, g.perRow) : captionedGroup(g.group, g.perRow), g.stretch);
    }
    // Pushes stacked groups to the top of the page; groups that stand side by side share the width
    // by their stretch factors instead.
    if (o == Qt::Vertical) box->addStretch();
    return page;
}

QWidget* TF_Parvande_Bimar::buildListTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u("تاريخ :"), page));
    // The tuples carry the addresses of the two members, so a single loop can build both boxes and
    // store each in its own member.
    for (auto [target, name, caption] : {std::tuple{&E_Tarikh_From, "E_Tarikh_From", "تاريخ"},
                                         std::tuple{&E_Tarikh_To, "E_Tarikh_To", "تا"}}) {
        if (target == &E_Tarikh_To) bar->addWidget(new QLabel(u("تا :"), page));
        auto* d = new display::DateBox(u(caption), page);
        d->setObjectName(name);
        d->setMaximumWidth(100);
        // An empty box takes the working date when entered, selected so typing replaces it.
        d->setFillOnEntry([this] { return m_state.Program_Tarikh; });
        bar->addWidget(d);
        *target = d;
    }
    connect(button("BitBtn1", u("بيمار :"), {}, page, bar), &QPushButton::clicked, this, [this] { pickForSearch(); });
    E_Code_Bimar = shortBox("E_Code_Bimar", page, bar, 100);
    connect(button("BB_Search", u("جستجو"), u("جستجوي شرايط"), page, bar), &QPushButton::clicked, this,
            [this] { search(); });
    bar->addStretch();
    v->addLayout(bar);

    // The headings have to match the order in which fillGrid() lists its cells.
    m_grid = ui::listGrid("DBGrid1", {u("سريال"), u("كد بيمار"), u("نام و نام خانوادگي"), u("شماره پرونده")},
                          true, page);
    // Moving to another cell of the same row also fires this signal; the comparison with m_current
    // keeps that from showing the sheet again.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && row != m_current && m_mode == Mode::Browse) moveTo(row);
    });
    v->addWidget(m_grid);
    return page;
}

QWidget* TF_Parvande_Bimar::buildButtons() {
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    struct Command {
        const char* name;
        const char* caption;
        const char* hint;
        Qt::Key key;
        void (TF_Parvande_Bimar::*run)();
        bool changing;   // acts on a sheet being added or edited
    };
    const Command commands[] = {
        {"BB_Add_Bimar", "اضافه", "اضافه (F5)", Qt::Key_F5, &TF_Parvande_Bimar::addSheet, false},
        {"BB_Edit", "ويرايش", "ويرايش (F7)", Qt::Key_F7, &TF_Parvande_Bimar::editSheet, false},
        {"BB_Save", "ذخيره", "ذخيره (F8)", Qt::Key_F8, &TF_Parvande_Bimar::saveSheet, true},
        {"BB_Del", "حذف", "حذف (F6)", Qt::Key_F6, &TF_Parvande_Bimar::deleteSheet, false},
        {"BB_Cancel", "لغو", "لغو تغييرات (F9)", Qt::Key_F9, &TF_Parvande_Bimar::cancelChanges, true},
    };
    for (const Command& c : commands) {
        auto* b = new QPushButton(u(c.caption), bar);
        b->setObjectName(c.name);
        b->setToolTip(u(c.hint));
        // Copied because the command table is local to this function and no longer exists when the
        // button is clicked.
        const auto run = c.run;
        connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
        // The key goes through the button and not straight to the command, so it follows the same
        // enabling: F8 does nothing while browsing, and F5 nothing during a change.
        new QShortcut(QKeySequence(c.key), this, [b] {
            if (b->isEnabled()) b->click();
        });
        (c.changing ? m_changeButtons : m_browseButtons) << b;
        h->addWidget(b);
    }
    h->addStretch();
    // The navigator: first, previous, next, last sheet.
    const std::pair<const char*, const char*> nav[] = {
        {"Nav_First", "|<"}, {"Nav_Prior", "<"}, {"Nav_Next", ">"}, {"Nav_Last", ">|"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(nav[i].second), bar);
        b->setObjectName(nav[i].first);
        b->setLayoutDirection(Qt::LeftToRight);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int last = int(m_sheets.size()) - 1;
            // The targets are worked out at the click and then held within the list. On the last
            // of 30 sheets m_current is 29, so Nav_Next aims at 30 and is brought back to 29;
            // Nav_Prior on the first sheet stays at 0 likewise.
            const int target[] = {0, m_current - 1, m_current + 1, last};
            moveTo(qBound(0, target[i], last));
        });
        m_browseButtons << b;
        h->addWidget(b);
    }
    return bar;
}

// ---------------------------------------------------------------- data

void TF_Parvande_Bimar::load(const Rows& rows) {
    m_sheets.clear();
    for (const Row& r : rows) m_sheets.push_back(sheetFrom(r));
    // The old position means nothing in the new list, so no sheet is current until moveTo()
    // chooses one.
    m_current = -1;
    fillGrid();
    // Has to come before moveTo(), which does nothing outside Browse.
    setMode(Mode::Browse);
    if (m_sheets.empty()) {
        // A default sheet holds no values, which display() shows as cleared ticks and empty boxes,
        // with 0 as the patient code.
        display(Sheet{});
    } else {
        moveTo(0);
    }
}

void TF_Parvande_Bimar::fillGrid() {
    // Changing the number of rows can move the current cell, and that signal would call moveTo()
    // while the grid is half filled.
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(int(m_sheets.size()));
    for (int i = 0; i < int(m_sheets.size()); ++i) {
        const Sheet& s = m_sheets[i];
        const QStringList cells{QString::number(s.id), QString::number(s.code_bimar), s.name_bimar,
                                s.values.value("shomare_parvandeh").toString()};
        // The grid takes ownership of each item and deletes the one it replaces.
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

// Index and grid row are the same number, so the grid has to keep the order of m_sheets. Calls
// outside Browse or beyond the list are ignored, which protects what is being typed from being
// overwritten.
void TF_Parvande_Bimar::moveTo(int index) {
    if (m_mode != Mode::Browse || index < 0 || index >= int(m_sheets.size())) return;
    m_current = index;
    display(m_sheets[index]);
    // m_current and the boxes are already up to date, so the grid only has to follow, without
    // reporting the move back.
    const QSignalBlocker quiet(m_grid);
    m_grid->setCurrentCell(index, 0);
}

// Writes one sheet to the boxes without changing m_current or the mode. The name is taken from the
// sheet and not looked up again. Every column has to have its box by now, since the maps are used
// without checking for a missing entry.
void TF_Parvande_Bimar::display(const Sheet& s) {
    m_id->setText(s.id ? QString::number(s.id) : QString());
    m_code->setText(QString::number(s.code_bimar));
    m_name->setText(s.name_bimar);
    for (const SheetColumn& c : sheetColumns()) {
        const QVariant v = s.values.value(c.column);
        if (c.kind == Kind::Flag)
            m_ticks[c.column]->setChecked(v.toBool());
        else
            m_boxes[c.column]->setText(v.isNull() ? QString() : v.toString());
    }
}

Sheet TF_Parvande_Bimar::fromBoxes() const {
    // Starting from m_pending keeps what the boxes do not show: the row version, the values read
    // and the insert stamps. Without them saveSheet() could not tell what was edited or which
    // version the edit was based on.
    Sheet s = m_pending;
    // A code of 0 passes here and is refused later by medicalrecord::saveSheet(). Text that is no
    // number throws InputError from here or from integerFromBox(), before anything is stored.
    s.code_bimar = clinic::text::readInteger(m_code->text(), u("كد بيمار"), 0, "code_bimar");
    for (const SheetColumn& c : sheetColumns()) {
        if (c.kind == Kind::Flag)
            s.values[c.column] = m_ticks[c.column]->isChecked() ? 1 : 0;
        else if (c.kind == Kind::Integer)
            s.values[c.column] = integerFromBox(c, m_boxes[c.column]->text());
        else
            s.values[c.column] = m_boxes[c.column]->text();
    }
    return s;
}

// Switches only the mode and the widgets. It neither stores nor discards anything, so callers have
// to put the boxes in order themselves.
void TF_Parvande_Bimar::setMode(Mode m) {
    m_mode = m;
    const bool changing = m != Mode::Browse;
    for (QWidget* w : m_editors) w->setEnabled(changing);
    for (QPushButton* b : m_changeButtons) b->setEnabled(changing);
    for (QPushButton* b : m_browseButtons) b->setEnabled(!changing);
    m_grid->setEnabled(!changing);
}

namespace {
// The patient code as it is being typed: 0 (none) while it is no code.
qint64 typedCode(const QString& t) {
    // A half-typed code is no error at this point, as it only leaves the name blank; the strict
    // reading happens in fromBoxes() when the sheet is saved.
    try {
        return clinic::text::readCode(t, {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
}  // namespace

void TF_Parvande_Bimar::refreshName() {
    const qint64 code = typedCode(m_code->text());
    // Code 0 clears the name without asking the database.
    m_name->setText(code ? records::Name_Kamel_Bimar_With_Code(m_db, code) : QString());
}

// ---------------------------------------------------------------- commands

void TF_Parvande_Bimar::addSheet() {
    if (m_mode != Mode::Browse) return;
    if (!clinical::ask(this, text::addQuestion())) return;
    // m_current keeps pointing at the sheet shown before, so cancelChanges() can bring it back.
    m_pending = newSheet(m_state);
    display(m_pending);
    setMode(Mode::Adding);
    // The chosen patient lives in the shared program state, so it is cleared before the registry
    // opens.
    m_state.Code_Bimar_Entekhabi = 0;
    const qint64 code = openRegistry(m_state, this, 0);
    // Setting the text does not fire editingFinished, which is why refreshName() is called by hand
    // below.
    m_code->setText(QString::number(code));
    // The picker may have registered the patient just now: the name is read afresh.
    refreshName();
    m_tabs->setCurrentIndex(HistoryTab);
    m_ticks["eskerin"]->setFocus();
}

void TF_Parvande_Bimar::editSheet() {
    if (m_mode != Mode::Browse || !currentSheet()) return;
    if (!clinical::ask(this, text::editQuestion())) return;
    // Works on a copy, so the sheet in the list stays as it was read until a save succeeds. The
    // boxes already show this sheet and need no refill.
    m_pending = *currentSheet();
    setMode(Mode::Editing);
}

void TF_Parvande_Bimar::saveSheet() {
    if (m_mode == Mode::Browse) return;
    if (!clinical::ask(this, text::saveQuestion())) return;
    try {
        // A local sheet, so a refused save leaves m_sheets and m_pending untouched. After an
        // InputError the window also stays in its mode with the boxes as typed, and the user can
        // correct them and save again.
        Sheet s = fromBoxes();
        medicalrecord::saveSheet(m_db, m_state, s);
        // The name is not a column of the sheet table, so the list gets it from the label.
        s.name_bimar = m_name->text();
        if (m_mode == Mode::Adding) {
            // A new sheet goes to the end of the list in memory, whatever order the list was
            // loaded in.
            m_sheets.push_back(s);
            m_current = int(m_sheets.size()) - 1;
        } else {
            m_sheets[m_current] = s;
        }
        const int at = m_current;
        // Browse has to be set first, because moveTo() ignores calls in the other modes.
        setMode(Mode::Browse);
        fillGrid();
        moveTo(at);
    } catch (const InputError& e) {
        clinical::tell(this, e.message());
        // The field of the error is a column name or code_bimar, which are the object names of the
        // boxes.
        if (QWidget* w = findChild<QWidget*>(e.field())) {
            // The box may be on a tab that is not showing, so its tab is brought forward before it
            // gets the focus.
            for (int t = 0; t < m_tabs->count(); ++t)
                if (m_tabs->widget(t)->isAncestorOf(w)) m_tabs->setCurrentIndex(t);
            w->setFocus();
        }
    } catch (const StaleRowError&) {
        clinical::tell(this, rowversion::staleMessage());
        // The edit is given up, since it was based on an outdated row. The mode has to change
        // before search(), which does nothing outside Browse; the search uses whatever the boxes
        // on the list tab hold.
        setMode(Mode::Browse);
        search();
    }
}

void TF_Parvande_Bimar::deleteSheet() {
    if (m_mode != Mode::Browse) return;
    if (!clinical::ask(this, text::deleteQuestion())) return;
    const Sheet* s = currentSheet();
    if (!s) return;
    try {
        // The result is not needed: whether the row was deleted now or was already gone, the sheet
        // leaves the list.
        medicalrecord::deleteSheet(m_db, *s);
    } catch (const StaleRowError&) {
        clinical::tell(this, rowversion::staleMessage());
        search();
        return;
    }
    const int at = m_current;
    // s points into m_sheets, so it must not be used from here on.
    m_sheets.erase(m_sheets.begin() + at);
    m_current = -1;
    fillGrid();
    // The sheet that moves up takes the place of the deleted one. If the last was deleted, the new
    // last is shown: with five sheets and at = 4, four remain and qMin(4, 3) gives 3.
    if (m_sheets.empty())
        display(Sheet{});
    else
        moveTo(qMin(at, int(m_sheets.size()) - 1));
}

void TF_Parvande_Bimar::cancelChanges() {
    if (m_mode == Mode::Browse) return;
    if (!clinical::ask(this, text::cancelQuestion())) return;
    setMode(Mode::Browse);
    // m_sheets was not touched while the change was open, so showing its current sheet again
    // undoes what was typed. m_pending can stay as it is, because the next add or edit overwrites
    // it.
    if (const Sheet* s = currentSheet())
        display(*s);
    else
        display(Sheet{});
}

void TF_Parvande_Bimar::search() {
    if (m_mode != Mode::Browse) return;
    try {
        // Bounds still being typed are read as the boxes will hold them.
        if (!display::datesAcceptable({E_Tarikh_From, E_Tarikh_To}, [this](const QString& m) { clinical::tell(this, m); }))
            return;
        // The search runs before load() begins, so a refused patient code leaves the present list
        // on screen. A successful search starts again at its first sheet.
        load(searchSheets(m_db, {E_Tarikh_From->date(), E_Tarikh_To->date(), E_Code_Bimar->text()}));
    } catch (const InputError& e) {
        clinical::tell(this, e.message());
        E_Code_Bimar->setFocus();
    }
}

void TF_Parvande_Bimar::pickForSearch() {
    m_state.Code_Bimar_Entekhabi = 0;
    // Whatever code comes back goes into the box, where searchSheets() treats 0 as a condition
    // like any other number and not as an empty box.
    E_Code_Bimar->setText(QString::number(openRegistry(m_state, this, 0)));
}

void TF_Parvande_Bimar::lookUpPatients() {
    // Looking a patient up only; the hand-back is not used.
    m_state.Code_Bimar_Entekhabi = 0;
    openRegistry(m_state, this, 0);
}

void TF_Parvande_Bimar::showPatient() {
    // While browsing, the patient is that of the current sheet; during a change it is the code in
    // the box, so a patient can be viewed before the sheet is saved. Without a usable code nothing
    // opens.
    const Sheet* s = m_mode == Mode::Browse ? currentSheet() : nullptr;
    const qint64 code = s ? s->code_bimar : typedCode(m_code->text());
    if (code == 0) return;
    // Unlike the pickers, this sets the chosen patient in the shared state to the one being shown
    // and passes the same code to the registry.
    m_state.Code_Bimar_Entekhabi = code;
    openRegistry(m_state, this, code);
}

bool TF_Parvande_Bimar::eventFilter(QObject* watched, QEvent* event) {
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::patients::medicalrecord
