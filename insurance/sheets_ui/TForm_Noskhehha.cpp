/*
 * Runs the modal window that gives admission's visit line a sheet, and registers how that window
 * is opened. The constructor builds an entry strip above a grid and routes the key and focus
 * events of both through one event filter, which fills dates, moves the focus and starts the
 * commands. The commands work on a stored copy of the visit line and do their database work inside
 * one wrapper that turns refusals and database errors into messages. Grid rows and the list of
 * sheets behind them are reloaded together, so a row number is also an index into that list.
 */
#include "insurance/sheets_ui/TForm_Noskhehha.h"
#include "core/date/PartialDate.h"
#include "core/display/SelectGridRow.h"
#include "core/display/DateBox.h"
#include "core/display/DigitBox.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "insurance/sheets/PatientSheets.h"
#include "insurance/sheets_ui/TF_sh_bimeh_bimar.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/visit/VisitStore.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace clinic::insurance::sheets {

namespace {

struct GridColumn {
    const char* column;
    const char* caption;
};
// The order is shared: the grid takes its columns and headers from it, and the constructor
// captions the entry boxes by index 0 to 6, so a moved entry changes both.
const GridColumn kColumns[] = {
    {"shomare_safeh_noskheh", "شماره "}, {"tarikh_noskheh", "تاريخ نسخه"},  {"tarikh_etebar_daftar", "تاريخ اعتبار "},
    {"RD_Tarikh_Aval", "اولين جلسه"},    {"LD_Tarikh_Akhar", "آخرين جلسه"}, {"DD_Code_Tashkhis", "تشخيص"},
    {"serialn", "سریال"},
};
// These two are compared by value in addBox to pick the kind of box; they are not Qt input masks.
const QString kDateMask = QStringLiteral("date");   // what a box takes: a day, digits or any text
const QString kNineDigits = QStringLiteral("nine digits");

// A date box's text as typed, in whichever digits: the sheet's check folds the digits and
// refuses a day that is not written out in full, as the claim files need it.
QString dayIn(const QLineEdit* box) { return date::partial(box->text()); }

// The type is checked first because the cast is valid only for key events. Qt reports the main
// Enter key and the keypad one as different keys, so both are accepted.
bool isEnter(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// The three callbacks get their real dialogs here and stay replaceable from outside. The sheets
// are loaded last because reload needs the model and the grid in place.
TForm_Noskhehha::TForm_Noskhehha(Database& db, const AppState& state, const reception::visit::VisitLine& line, QWidget* parent)
    : QDialog(parent), m_db(db), m_state(state), m_line(line) {
    setObjectName("TForm_Noskhehha");
    setWindowTitle(msg::WindowCaption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    askNumber = [this] { return TF_sh_bimeh_bimar::ask(this); };

    auto* layout = new QVBoxLayout(this);
    auto* strip = new QGridLayout;
    layout->addLayout(strip);
    // The column counter lives inside the lambda, so boxes stand in the order of the calls. The
    // cast gives null for a plain line edit, which then gets just its label.
    auto place = [&, column = 0](QLineEdit* box, const QString& caption) mutable {
        strip->addWidget(new QLabel(caption, this), 0, column);
        if (auto* d = qobject_cast<display::DateBox*>(box)) d->setCaption(caption.trimmed());
        strip->addWidget(box, 1, column++);
    };
    place(m_page = addBox("E_Shomare_Safeh", kNineDigits),
          QString::fromUtf8(kColumns[0].caption));
    place(m_date = addBox("E_Tarikh_Noskheh", kDateMask), QString::fromUtf8(kColumns[1].caption));
    place(m_validity = addBox("E_Tarikh_Etebar", kDateMask), QString::fromUtf8(kColumns[2].caption));
    place(m_first = addBox("E_Tarikh_Aval", kDateMask), QString::fromUtf8(kColumns[3].caption));
    place(m_last = addBox("E_Tarikh_Akhar", kDateMask), QString::fromUtf8(kColumns[4].caption));
    place(m_diagnosis = addBox("E_Code_Tashkhis", kNineDigits), QString::fromUtf8(kColumns[5].caption));
    place(m_serial = addBox("E_Serialn", {}), QString::fromUtf8(kColumns[6].caption));
    m_delete = new QPushButton(QStringLiteral("حذف"), this);
    m_delete->setObjectName("BB_Delete");
    // Push buttons in a QDialog are auto-default unless told otherwise, which would let Enter
    // press the delete button.
    m_delete->setAutoDefault(false);
    // With seven boxes in columns 0 to 6, columnCount() is 7, so the button lands just after the
    // last box.
    strip->addWidget(m_delete, 1, strip->columnCount());
    connect(m_delete, &QPushButton::clicked, this, &TForm_Noskhehha::deleteCurrent);

    m_model = new QStandardItemModel(this);
    QStringList captions;
    for (const GridColumn& c : kColumns) captions << QString::fromUtf8(c.caption);
    m_model->setHorizontalHeaderLabels(captions);
    m_grid = new QTableView(this);
    m_grid->setObjectName("DBGrid1");
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { linkCurrent(true); });
    layout->addWidget(m_grid);
    resize(820, 420);

    // The list opens on the last sheet, or on the line's own sheet when it has one (codes
    // below zero are sheets too; 0 is none).
    reload(m_line.integer("code_noskheh"));
}

QLineEdit* TForm_Noskhehha::addBox(const char* name, const QString& mask) {
    // Dates go in the program's one date box; numbers are held to digits by a validator, not
    // a mask (a masked box took its digits from where the click left the caret, dropping the
    // ones before it).
    QLineEdit* box = mask == kDateMask ? new display::DateBox(this) : new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    if (mask == kNineDigits) display::takeDigitsOnly(box, 9);
    // Set explicitly because the box would otherwise inherit the right-to-left layout of the
    // window.
    box->setLayoutDirection(Qt::LeftToRight);
    box->installEventFilter(this);
    return box;
}

// Refills the list and the grid from the patient of the stored line, then selects the sheet with
// code positionOn. When that is 0 or not found, the last row is selected: with three sheets, row
// 2. With no sheets the target is -1, which setCurrentRow ignores.
void TForm_Noskhehha::reload(qint64 positionOn) {
    m_sheets = patientSheets(m_db, m_line.integer("code_bimar"));
    // Dropping the rows this way keeps the header captions, which clear() would remove.
    m_model->setRowCount(0);
    int target = int(m_sheets.size()) - 1;
    for (int r = 0; r < int(m_sheets.size()); ++r) {
        QList<QStandardItem*> items;
        for (const GridColumn& c : kColumns) items << new QStandardItem(m_sheets[r].text(QString::fromLatin1(c.column)));
        m_model->appendRow(items);
        if (positionOn != 0 && m_sheets[r].integer("code_noskheh") == positionOn) target = r;
    }
    setCurrentRow(target);
}

int TForm_Noskhehha::currentRow() const {
    const QModelIndex i = m_grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TForm_Noskhehha::setCurrentRow(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    ui::selectGridRow(m_grid, row);
}

// True means that nothing was thrown, not that the command achieved anything: a refusal returned
// as text also ends in true. The callers therefore keep their own result flags. Exceptions of
// other types pass through.
bool TForm_Noskhehha::guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const reception::admission::AdmissionRefused& e) {
        tell(e.message());
    } catch (const DbError& e) {
        tell(e.message());
    }
    return false;
}

void TForm_Noskhehha::createSheet() {
    // Enter in the validity box creates the sheet with the focus still there: every date is
    // read as its box will hold it.
    const SheetEntry e{m_page->text(),        dayIn(m_date),          dayIn(m_validity), dayIn(m_first),
                       dayIn(m_last),         m_diagnosis->text(),    m_serial->text()};
    guarded([&] {
        const Created c = createForLine(m_db, m_state, m_line, e, ask, askNumber);
        if (!c.refusal.isEmpty()) tell(c.refusal);
        // Notices are shown before the code is looked at, so they appear even when no sheet came
        // out of the call.
        for (const QString& n : c.notices) tell(n);
        if (c.code == 0) return;
        reload(c.code);
        // The reload has put the cursor on the new sheet, so a further Enter runs linkCurrent on
        // it.
        m_grid->setFocus();
    });
}

void TForm_Noskhehha::linkCurrent(bool byDoubleClick) {
    const int row = currentRow();
    if (row < 0) return;
    const Row& sheet = m_sheets[row];
    // The double-click takes only sheets of positive codes; Enter any whole-number code.
    if (byDoubleClick && sheet.integer("code_noskheh") <= 0) return;
    // Stays false when the work throws, so the window remains open after a failure.
    bool linked = false;
    guarded([&] { linked = linkCurrentLine(m_db, sheet, dayIn(m_validity), ask); });
    if (linked) accept();
}

void TForm_Noskhehha::deleteCurrent() {
    const int row = currentRow();
    if (row < 0) return;
    const Row sheet = m_sheets[row];
    bool deleted = false;
    guarded([&] {
        const QString refusal = deleteForCurrentLine(m_db, m_state, sheet, ask, &deleted);
        if (!refusal.isEmpty()) tell(refusal);
    });
    // The line is read again whether or not the delete went through, and before reload, which
    // takes the patient from it. A current line with another code is not taken over.
    if (const auto current = reception::admission::session::currentLine(); current && current->code() == m_line.code())
        m_line = *current;
    if (deleted) reload(0);
}

// Sees the events of the boxes and the grid before they do. Enter on the sheet's date goes
// straight to the validity box, where Enter creates the sheet; Enter on the first session's date
// leads through the last one and the diagnosis to the same command.
bool TForm_Noskhehha::eventFilter(QObject* watched, QEvent* event) {
    const QString workingDate = m_state.Program_Tarikh;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Coming back from another window, a message box or a context menu is no new entry into
        // the box; without this test it would overwrite a date already typed.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (watched == m_date || watched == m_first || watched == m_last) {
                static_cast<QLineEdit*>(watched)->setText(workingDate);
            } else if (watched == m_validity) {
                // The booklet's own validity date wins, and the working date stands in when there
                // is none.
                const QString booklet = bookletValidity(m_db, m_line.integer("code_bimar"));
                m_validity->setText(booklet.isEmpty() ? workingDate : booklet);
            }
        }
    }
    if (isEnter(event)) {
        if (watched == m_page) {
            m_date->setFocus(Qt::TabFocusReason);
        } else if (watched == m_date) {
            // Both session dates start out equal to the sheet's date. They are filled before the
            // focus moves on, since the validity box can create the sheet at once.
            m_last->setText(dayIn(m_date));
            m_first->setText(dayIn(m_date));
            m_validity->setFocus(Qt::TabFocusReason);
        } else if (watched == m_first) {
            m_last->setFocus(Qt::TabFocusReason);
        } else if (watched == m_last) {
            m_diagnosis->setFocus(Qt::TabFocusReason);
        } else if (watched == m_validity || watched == m_diagnosis || watched == m_serial) {
            createSheet();
        } else if (watched == m_grid) {
            linkCurrent(false);
        } else {
            return QDialog::eventFilter(watched, event);
        }
        // The key is consumed here, so neither the box nor the dialog acts on it a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Noskhehha::keyPressEvent(QKeyEvent* event) {
    // Esc closes from any box or the grid; Enter never reaches the dialog's default button.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

// The hook answers true only when the window was accepted, which linkCurrent does after linking.
// No database, no line, or a window closed with Esc all give false, even if a sheet was created or
// deleted meanwhile.
void registerSheetWindow() {
    modules::setHook(QStringLiteral("TForm_Noskhehha"), [](AppState& state, const QVariantList& args) -> QVariant {
        if (!state.db) return false;
        // Admission's current line; the line named by the caller when the desk has none.
        std::optional<reception::visit::VisitLine> line = reception::admission::session::currentLine();
        if (!line && args.size() >= 2) line = reception::visit::load(*state.db, args.at(1).toLongLong());
        if (!line) return false;
        TForm_Noskhehha w(*state.db, state, *line, modules::hookParent(args));
        return w.exec() == QDialog::Accepted;
    });
}

}  // namespace clinic::insurance::sheets
