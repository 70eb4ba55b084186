/*
 * Builds a dialog that lists the reports matching a search text, gathers one shared set of filters
 * and hands both to runWarehouseReport. Typing in the search box reloads m_reports and the grid
 * together, so a grid row number is also an index into m_reports. Code boxes and name lists follow
 * each other on user edits, while the picker buttons pass their choice through fields of the
 * shared AppState. Print, Design, double-click and Enter meet in runCurrent, which checks the date
 * boxes before filterRow and movement read the widgets.
 */
#include "warehouse/reports_ui/TF_Gozareshat_Anbar.h"
#include "core/text/NumberInput.h"
#include "core/errors/InputError.h"
#include "core/display/DateBox.h"
#include "core/db/CodeNames.h"
#include "core/prompts/Prompts.h"
#include "warehouse/doc_search/DocumentSearch.h"
#include "warehouse/stock_card_ui/FilterCombos.h"
#include "warehouse/stock_card_ui/FilterWidgets.h"
#include "core/db/Database.h"
#include "core/display/ListGrid.h"
#include "core/module/NamedWindows.h"
#include "core/state/AppState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse {

namespace {
// The list is created without a parent; the layout it is added to gives it one. The object name is
// the handle by which findChild can locate it.
QComboBox* combo(const char* name) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(180);
    return c;
}
// A code box's code: 0 (none) while it holds no code; Persian and Arabic-Indic digits are digits.
qint64 codeOf(const QLineEdit* e) {
    // A code that cannot be read counts as none instead of raising a message, because
    // linkCodeAndList calls this on each edit, when the text may be half typed. filterRow relies
    // on the same rule, so a run goes ahead with code 0 for such a box.
    try {
        return clinic::text::readCode(e->text(), {}, 0, {});
    } catch (const InputError&) {
        return 0;
    }
}
// A code box and its name list kept in step, both ways.
void linkCodeAndList(QLineEdit* code, QComboBox* names) {
    // textEdited fires for the user's typing but not for setText, and activated fires for the
    // user's choice but not for setCurrentIndex. That keeps the two handlers from triggering each
    // other. It also means that code which fills the box itself must select the list entry too, as
    // pickGoods and pickGroup do.
    QObject::connect(code, &QLineEdit::textEdited, names,
                     [code, names] { selectCode(names, codeOf(code)); });
    QObject::connect(names, &QComboBox::activated, code, [code, names] {
        const qint64 c = comboCode(names);
        // A list entry without a positive code empties the box, so the user sees a blank rather
        // than 0.
        code->setText(c > 0 ? QString::number(c) : QString());
    });
}
}  // namespace

// Creates the widgets first, then connects them, and loads the report list last. The handlers and
// searchReports use the grid and both name labels, so these must exist before the first load.
TF_Gozareshat_Anbar::TF_Gozareshat_Anbar(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Gozareshat_Anbar");
    setWindowTitle(QStringLiteral("گزارشات انبار"));
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);

    E_Search = new QLineEdit;
    E_Search->setObjectName("E_Search");
    E_Search->setToolTip(QStringLiteral("جستجوی گزارش"));
    top->addWidget(E_Search);
    DBG_Report = ui::listGrid("DBG_Report", {QStringLiteral("کد"), QStringLiteral("ردیف"), QStringLiteral("نام گزارش")});
    // The grid has no signal for Enter, so eventFilter watches its key presses.
    DBG_Report->installEventFilter(this);
    top->addWidget(DBG_Report, 1);
    auto* names = new QHBoxLayout;
    L_Sp_Name = new QLabel;
    L_Sp_Name->setObjectName("L_Sp_Name");
    L_Fr_Name = new QLabel;
    L_Fr_Name->setObjectName("L_Fr_Name");
    names->addWidget(L_Sp_Name);
    names->addWidget(L_Fr_Name);
    names->addStretch();
    top->addLayout(names);

    buildFilters(top);

    auto* run = new QHBoxLayout;
    ChB_Export_Excel = new QCheckBox(QStringLiteral("Export Excel"));
    ChB_Export_Excel->setObjectName("ChB_Export_Excel");
    auto* bPrint = filterButton("BB_Print", QStringLiteral("Print"));
    auto* bDesign = filterButton("BB_Design", QStringLiteral("Desgin"));
    run->addWidget(bPrint);
    run->addWidget(bDesign);
    run->addWidget(ChB_Export_Excel);
    run->addStretch();
    top->addLayout(run);

    // The catalogue is queried again on each change of the text, including changes made by code,
    // since textChanged is used here and not textEdited.
    connect(E_Search, &QLineEdit::textChanged, this, [this](const QString& t) { searchReports(t); });
    connect(DBG_Report, &QTableWidget::currentCellChanged, this, [this] { showCurrentNames(); });
    connect(DBG_Report, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_reports.empty()) runCurrent(ReportMode::Show);
    });
    connect(bPrint, &QPushButton::clicked, this, [this] { runCurrent(ReportMode::Show); });
    connect(bDesign, &QPushButton::clicked, this, [this] { runCurrent(ReportMode::Design); });

    // An empty search text gives the opening list and selects its first row, so Print has a
    // current report at once.
    searchReports({});
    resize(900, 650);
}

// Creates the filter widgets, fills their lists from the database and wires the pickers. It has to
// run once, before filterRow, movement or runCurrent, since the member pointers it sets have no
// earlier value.
void TF_Gozareshat_Anbar::buildFilters(QVBoxLayout* top) {
    Database& db = *m_state.db;
    auto* g = new QGridLayout;
    E_Az_Tarikh = dateFilterBox("E_Az_Tarikh", QStringLiteral("از تاريخ"), 80);
    E_Ta_Tarikh = dateFilterBox("E_Ta_Tarikh", QStringLiteral("تا تاريخ"), 80);
    // Both bounds start at the program's date, so an untouched filter covers that single day.
    E_Az_Tarikh->setText(m_state.Program_Tarikh);
    E_Ta_Tarikh->setText(m_state.Program_Tarikh);
    g->addWidget(new QLabel(QStringLiteral("از تاريخ :")), 0, 0);
    g->addWidget(E_Az_Tarikh, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("تا تاريخ :")), 0, 2);
    g->addWidget(E_Ta_Tarikh, 0, 3);

    E_Code_Kala = filterBox("E_Code_Kala", 80);
    DBL_Name_Kala = combo("DBL_Name_Kala");
    fillGoodsCombo(DBL_Name_Kala, db);
    linkCodeAndList(E_Code_Kala, DBL_Name_Kala);
    auto* bKala = filterButton("BB_Select_Kala", "...", QStringLiteral("جستجوي كالا"));
    g->addWidget(new QLabel(QStringLiteral("كالا :")), 1, 0);
    g->addWidget(E_Code_Kala, 1, 1);
    g->addWidget(DBL_Name_Kala, 1, 2);
    g->addWidget(bKala, 1, 3);

    E_Code_Anbar = filterBox("E_Code_Anbar", 80);
    DBL_Anbar = combo("DBL_Anbar");
    fillStoreCombo(DBL_Anbar, db, m_state);
    linkCodeAndList(E_Code_Anbar, DBL_Anbar);
    g->addWidget(new QLabel(QStringLiteral("انبار :")), 2, 0);
    g->addWidget(E_Code_Anbar, 2, 1);
    g->addWidget(DBL_Anbar, 2, 2);

    E_Code_Tafzil = filterBox("E_Code_Tafzil", 80);
    DBL_Moshtari = combo("DBL_Moshtari");
    // The blank first entry stands for no party, which is why filterRow takes a name only from an
    // index above 0.
    DBL_Moshtari->addItem(QString(), QString());
    for (const Counterparty& p : goodsParties(db)) DBL_Moshtari->addItem(p.name, p.codeTafzil);
    // Party codes are text, so linkCodeAndList, which works on numbers, does not fit here.
    // findData gives -1 for a code that is not listed, and that is turned into 0, the blank entry.
    // The typed code stays in the box and still reaches the filter, then with an empty name.
    connect(E_Code_Tafzil, &QLineEdit::textEdited, DBL_Moshtari, [this](const QString& t) {
        const int i = DBL_Moshtari->findData(t.trimmed());
        DBL_Moshtari->setCurrentIndex(i < 0 ? 0 : i);
    });
    connect(DBL_Moshtari, &QComboBox::activated, E_Code_Tafzil,
            [this] { E_Code_Tafzil->setText(DBL_Moshtari->currentData().toString()); });
    auto* bParty = filterButton("BB_Select_Moshtari", "...");
    g->addWidget(new QLabel(QStringLiteral("طرف حساب :")), 3, 0);
    g->addWidget(E_Code_Tafzil, 3, 1);
    g->addWidget(DBL_Moshtari, 3, 2);
    g->addWidget(bParty, 3, 3);

    E_Code_Goroh = filterBox("E_Code_Goroh", 80);
    DBL_Goroh = combo("DBL_Goroh");
    fillCodeNameCombo(DBL_Goroh, db, "goroh_kala", "code_goroh", "name_goroh");
    linkCodeAndList(E_Code_Goroh, DBL_Goroh);
    auto* bGroup = filterButton("BB_Select_Goroh", "...", QStringLiteral("انتخاب گروه و طبقه"));
    E_Code_Tabagheh = filterBox("E_Code_Tabagheh", 80);
    E_Name_Tabagheh = filterBox("E_Name_Tabagheh", 180);
    // The name is for display only: pickGroup writes it and a double-click on the label clears it.
    E_Name_Tabagheh->setEnabled(false);
    L_Tabagheh = new QLabel(QStringLiteral("طبقه"));
    L_Tabagheh->setObjectName("L_Tabagheh");
    // QLabel offers no double-click signal, so the event filter catches it and clears the two
    // boxes beside the label.
    L_Tabagheh->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("گروه :")), 0, 4);
    g->addWidget(E_Code_Goroh, 0, 5);
    g->addWidget(DBL_Goroh, 0, 6);
    g->addWidget(bGroup, 0, 7);
    g->addWidget(L_Tabagheh, 1, 4);
    g->addWidget(E_Code_Tabagheh, 1, 5);
    g->addWidget(E_Name_Tabagheh, 1, 6);

    DBL_pa = combo("DBL_pa");
    fillCodeNameCombo(DBL_pa, db, "anbar_pa", "code_pa", "name_pa");
    DBL_pb = combo("DBL_pb");
    fillCodeNameCombo(DBL_pb, db, "anbar_pb", "code_pb", "name_pb");
    E_Code_Noa_Kala = filterBox("E_Code_Noa_Kala", 80);
    g->addWidget(new QLabel(QStringLiteral("طبقه بندي 1 :")), 2, 4);
    g->addWidget(DBL_pa, 2, 5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("طبقه بندي 2 :")), 3, 4);
    g->addWidget(DBL_pb, 3, 5, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("نوع كالا :")), 4, 4);
    g->addWidget(E_Code_Noa_Kala, 4, 5);
    E_Sharh_Kala = filterBox("E_Sharh_Kala", 220);
    g->addWidget(new QLabel(QStringLiteral("شرح كالا :")), 4, 0);
    g->addWidget(E_Sharh_Kala, 4, 1, 1, 2);
    // Adding the grid to the dialog's layout is what makes the dialog the parent, and so the
    // owner, of the widgets placed in it.
    top->addLayout(g);

    auto* groups = new QHBoxLayout;
    groups->addWidget(movementGroup(this, RG_Noa_Tarakonesh));
    const ExpiryControls exp = expiryGroup(this);
    // The group box comes with its button group and two date boxes; the members keep pointers to
    // them because applyExpiryPreset and filterRow need them later.
    RG_Exp = exp.presets;
    E_Az_Exp_Tarikh = exp.from;
    E_Ta_Exp_Tarikh = exp.to;
    groups->addWidget(exp.box);
    // The button's id is cast straight to ExpiryPreset, so the ids given in expiryGroup must equal
    // the enum's values. idClicked comes from a user's click, not from a button checked by code.
    connect(RG_Exp, &QButtonGroup::idClicked, this, [this](int i) { applyExpiryPreset(ExpiryPreset(i)); });
    top->addLayout(groups);

    connect(bKala, &QPushButton::clicked, this, [this] { pickGoods(); });
    connect(bParty, &QPushButton::clicked, this, [this] { pickParty(); });
    connect(bGroup, &QPushButton::clicked, this, [this] { pickGroup(); });
}

// Replaces m_reports before touching the grid. Shrinking the grid can move the current cell and so
// call showCurrentNames, which must then already see the new list.
void TF_Gozareshat_Anbar::searchReports(const QString& text) {
    m_reports = warehouseReports(*m_state.db, text);
    DBG_Report->setRowCount(int(m_reports.size()));
    for (int i = 0; i < int(m_reports.size()); ++i) {
        const WarehouseReportEntry& e = m_reports[size_t(i)];
        DBG_Report->setItem(i, 0, new QTableWidgetItem(QString::number(e.id)));
        DBG_Report->setItem(i, 1, new QTableWidgetItem(QString::number(e.rw)));
        DBG_Report->setItem(i, 2, new QTableWidgetItem(e.report_name));
    }
    // With no match there is no row to select.
    if (!m_reports.empty()) DBG_Report->setCurrentCell(0, 2);
    // Called directly as well, because selecting a cell that is already current sends no signal:
    // if row 0 was current before and after the search, the labels would otherwise keep the old
    // report's names.
    showCurrentNames();
}

// Shows the procedure and template names of the current row. currentRow is -1 when nothing is
// selected, and during a reload it may lie past the new list, so both ends are checked and the
// labels go blank outside them.
void TF_Gozareshat_Anbar::showCurrentNames() {
    const int r = DBG_Report->currentRow();
    const bool ok = r >= 0 && r < int(m_reports.size());
    L_Sp_Name->setText(ok ? m_reports[size_t(r)].sp_name : QString());
    L_Fr_Name->setText(ok ? m_reports[size_t(r)].fr_name : QString());
}

ReportFilterRow TF_Gozareshat_Anbar::filterRow() const {
    ReportFilterRow f;
    // runCurrent checks the boxes first: a bound still being typed reads as the day it names.
    f.from_tarikh = E_Az_Tarikh->date();
    f.to_tarikh = E_Ta_Tarikh->date();
    f.code_kala = codeOf(E_Code_Kala);
    // The name is taken only along with a code, so text left in the list cannot describe a filter
    // that is not set. The store, group and two classification names follow the same rule.
    f.name_kala = f.code_kala > 0 ? DBL_Name_Kala->currentText() : QString();
    f.code_anbar = codeOf(E_Code_Anbar);
    f.Name_Anbar = f.code_anbar > 0 ? DBL_Anbar->currentText() : QString();
    f.code_tafzil = E_Code_Tafzil->text().trimmed();
    f.Name_Moshtari = DBL_Moshtari->currentIndex() > 0 ? DBL_Moshtari->currentText() : QString();
    f.code_goroh_kala = codeOf(E_Code_Goroh);
    f.name_goroh = f.code_goroh_kala > 0 ? DBL_Goroh->currentText() : QString();
    f.code_tabagheh_kala = codeOf(E_Code_Tabagheh);
    f.name_tabagheh = E_Name_Tabagheh->text();
    // These two classifications have no code box; the list entry's own data is the code.
    f.code_pa = comboCode(DBL_pa);
    f.name_pa = f.code_pa > 0 ? DBL_pa->currentText() : QString();
    f.code_pb = comboCode(DBL_pb);
    f.name_pb = f.code_pb > 0 ? DBL_pb->currentText() : QString();
    f.code_noa_kala = E_Code_Noa_Kala->text().trimmed();
    f.from_exp_tarikh = E_Az_Exp_Tarikh->date();
    f.to_exp_tarikh = E_Ta_Exp_Tarikh->date();
    return f;
}

// checkedId is -1 when no button is checked; max lifts it to 0, so the cast never receives a
// negative value.
MovementType TF_Gozareshat_Anbar::movement() const {
    return MovementType(std::max(0, RG_Noa_Tarakonesh->checkedId()));
}

// Overwrites whatever was typed in both expiry boxes with bounds worked out from the program's
// date, then puts the cursor in the first one so the user can adjust it.
void TF_Gozareshat_Anbar::applyExpiryPreset(ExpiryPreset p) {
    const ExpiryBounds b = expiryBounds(p, m_state.Program_Tarikh);
    E_Az_Exp_Tarikh->setText(b.from);
    E_Ta_Exp_Tarikh->setText(b.to);
    E_Az_Exp_Tarikh->setFocus();
}

ReportOutcome TF_Gozareshat_Anbar::runCurrent(ReportMode mode) {
    const int r = DBG_Report->currentRow();
    ReportRequest req;
    // Without a current row the entry stays default-built, and runWarehouseReport decides what to
    // answer.
    if (r >= 0 && r < int(m_reports.size())) req.report = m_reports[size_t(r)];
    req.mode = mode;
    // All four boxes must pass before any is read, since filterRow takes dates without checking
    // them. A refusal is told to the user, and the run ends as Failed before the database is
    // touched.
    if (!display::datesAcceptable({E_Az_Tarikh, E_Ta_Tarikh, E_Az_Exp_Tarikh, E_Ta_Exp_Tarikh},
                                  [this](const QString& m) { prompting::tell(this, m); }))
        return ReportOutcome::Failed;
    req.filter = filterRow();
    req.movement = movement();
    req.exportWorkbook = ChB_Export_Excel->isChecked();
    // Passed as a callback so that the run can ask its question without knowing about this window.
    // It captures this, so it must not be kept after the dialog is gone.
    req.confirmExport = [this] {
        return prompting::ask(this, reportmsg::ExportQuestion);
    };
    return runWarehouseReport(*m_state.db, m_state, req);
}

// The shared field is cleared first, so a choice left by an earlier picker is not mistaken for a
// new one. It is read right after the call, which works only if openNamedWindow returns once the
// picker has closed. If the field is still 0, the filter stays as it was.
void TF_Gozareshat_Anbar::pickGoods() {
    m_state.warehouse.Code_Kala_Entekhabi = 0;
    modules::openNamedWindow("TF_Kala", m_state, this);
    const qint64 code = m_state.warehouse.Code_Kala_Entekhabi;
    if (code <= 0) return;
    E_Code_Kala->setText(QString::number(code));
    selectCode(DBL_Name_Kala, code);
}

void TF_Gozareshat_Anbar::pickParty() {
    m_state.accounts.Code_Tafzil_Entekhabi = QString();
    modules::openNamedWindow("TF_Moshtari_Kholase", m_state, this);
    const QString code = m_state.accounts.Code_Tafzil_Entekhabi.trimmed();
    // Both an empty code and the text "0" mean that no party was chosen.
    if (code.isEmpty() || code == "0") return;
    E_Code_Tafzil->setText(code);
    const int i = DBL_Moshtari->findData(code);
    DBL_Moshtari->setCurrentIndex(i < 0 ? 0 : i);
}

// Group and class are chosen in one window. Unlike the other two pickers, this one writes back
// both codes whatever the outcome, so a field left at 0 empties its box.
void TF_Gozareshat_Anbar::pickGroup() {
    m_state.warehouse.Code_Goroh_Kala_Entekhabi = 0;
    m_state.warehouse.Code_Tabagheh_Kala_Entekhabi = 0;
    modules::openNamedWindow("TF_goroh_kala", m_state, this);
    Database& db = *m_state.db;
    fillCodeNameCombo(DBL_Goroh, db, "goroh_kala", "code_goroh", "name_goroh");   // the picker may have added some
    const qint64 goroh = m_state.warehouse.Code_Goroh_Kala_Entekhabi;
    const qint64 tabagheh = m_state.warehouse.Code_Tabagheh_Kala_Entekhabi;
    E_Code_Goroh->setText(goroh > 0 ? QString::number(goroh) : QString());
    // Refilling the list above loses its selection, so the group is selected again after the
    // refill.
    selectCode(DBL_Goroh, goroh);
    E_Code_Tabagheh->setText(tabagheh > 0 ? QString::number(tabagheh) : QString());
    // The picker hands over only the class code, so its name is looked up in the table.
    E_Name_Tabagheh->setText(tabagheh > 0
                                 ? codeName(db, "tabagheh_kala", "code_tabagheh", "name_tabagheh", tabagheh)
                                 : QString());
}

// Serves the class label and the report grid, the two widgets this dialog filters. The label's
// double-click is still passed on after the boxes are cleared.
bool TF_Gozareshat_Anbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L_Tabagheh && event->type() == QEvent::MouseButtonDblClick) {
        E_Code_Tabagheh->clear();
        E_Name_Tabagheh->clear();
    }
    // Enter on the list runs the report (and goes no further) when there is one.
    if (watched == DBG_Report && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_reports.empty()) {
            runCurrent(ReportMode::Show);
            // Returning true stops the key here; a dialog answers an Enter nobody handled by
            // pressing its default button, which could start a second action.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::warehouse
