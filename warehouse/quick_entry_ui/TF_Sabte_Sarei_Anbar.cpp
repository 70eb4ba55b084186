/*
 * Runs a touch dialog where goods buttons fill a pick list and a second tab rebinds the buttons.
 * The constructor builds the widgets, empties the pick list, shows the grid and the code boxes,
 * and leaves pictures and labels to a queued call. Each change goes to m_picks first and showPicks
 * then redraws the grid from it, keeping m_rows so that a grid row can be turned back into a pick
 * id. Bindings are read from the database when needed, so a save on the settings tab counts from
 * the next press.
 */
#include "warehouse/quick_entry_ui/TF_Sabte_Sarei_Anbar.h"
#include "core/display/SelectGridRow.h"
#include "core/outside/OutsideProgram.h"
#include "core/errors/ShowRefusals.h"
#include "core/lookup/Lookups.h"
#include "core/prompts/Prompts.h"
#include "core/state/Paths.h"
#include "core/text/NumberInput.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clinic::warehouse {

// state.db must be set, as it is dereferenced before the body runs. The dialog keeps references to
// the state and the database, so both must outlive it.
TF_Sabte_Sarei_Anbar::TF_Sabte_Sarei_Anbar(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_picks(*state.db, state) {
    setObjectName("TF_Sabte_Sarei_Anbar");
    setWindowTitle(QStringLiteral("انتخاب سریع"));
    // Set before any handler can run. The handlers read the member at the time of each call, so a
    // replacement takes effect from then on.
    tell = [this](const QString& text) { prompting::tell(this, text, {.title = windowTitle()}); };
    build();
    // The pick list starts empty each time: what was left belongs to an earlier sale.
    m_picks.clear();
    showPicks();
    showButtonBoxes();
    // Messages about missing goods wait until the window is up.
    QMetaObject::invokeMethod(this, [this] { loadButtons(); }, Qt::QueuedConnection);
}

QString TF_Sabte_Sarei_Anbar::pictureFolder() {
    return paths::pictureFolder() + QStringLiteral("Button/");
}

// Creates the widgets once. The other methods use the member pointers without null checks, so
// nothing that shows data may run before this.
void TF_Sabte_Sarei_Anbar::build() {
    auto* root = new QHBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    root->addWidget(tabs, 3);

    auto* pick = new QWidget;
    auto* pickGrid = new QGridLayout(pick);
    for (int i = 0; i < ButtonCount; ++i) {
        const int n = FirstButton + i;
        auto* cell = new QVBoxLayout;
        auto* b = new QToolButton(pick);
        b->setObjectName(QStringLiteral("BB_%1").arg(n));
        b->setMinimumSize(90, 70);
        b->setIconSize(QSize(80, 60));
        // n is captured by value, because the handler runs long after the loop has ended.
        connect(b, &QToolButton::clicked, this, [this, n] { pressButton(n); });
        auto* l = new QLabel(pick);
        l->setObjectName(QStringLiteral("Label_%1").arg(n));
        l->setAlignment(Qt::AlignCenter);
        cell->addWidget(b);
        cell->addWidget(l);
        // Five cells to a row: button 108 has i = 7 and lands in row 1, column 2.
        pickGrid->addLayout(cell, i / 5, i % 5);
        m_buttons[i] = b;
        m_labels[i] = l;
    }
    tabs->addTab(pick, QStringLiteral("[ انتخاب ]"));

    auto* setup = new QWidget;
    auto* setupLayout = new QVBoxLayout(setup);
    setupLayout->addWidget(new QLabel(QStringLiteral("ویرایش  کد کالا های مرتب با دکمه های انتخاب سریع"), setup));
    auto* boxes = new QGridLayout;
    for (int i = 0; i < ButtonCount; ++i) {
        const int n = FirstButton + i;
        auto* e = new QLineEdit(setup);
        e->setObjectName(QStringLiteral("DBE_b%1").arg(n));
        e->setToolTip(QStringLiteral("کد کالا دکمه مربوطه"));
        // Each binding takes two grid columns, caption then box: for i = 7 that is row 1, columns
        // 4 and 5.
        boxes->addWidget(new QLabel(QStringLiteral("B %1").arg(n), setup), i / 5, (i % 5) * 2);
        boxes->addWidget(e, i / 5, (i % 5) * 2 + 1);
        m_boxes[i] = e;
    }
    setupLayout->addLayout(boxes);
    auto* commands = new QHBoxLayout;
    m_edit = new QPushButton(QStringLiteral("ويرايش"), setup);
    m_save = new QPushButton(QStringLiteral("ذخيره"), setup);
    m_cancel = new QPushButton(QStringLiteral("لغو تغييرات"), setup);
    auto* folder = new QPushButton(QStringLiteral("مسیر پیش فرض  عکس دکمه ها"), setup);
    m_edit->setObjectName("BB_Edit");
    m_save->setObjectName("BB_Save");
    m_cancel->setObjectName("BB_Cancel");
    folder->setObjectName("BB_Folder");
    for (QPushButton* b : {m_edit, m_save, m_cancel, folder}) commands->addWidget(b);
    setupLayout->addLayout(commands);
    setupLayout->addWidget(new QLabel(QStringLiteral("تعداد 25 عدد کالا از کد 101 تا  125 تعریف شود و دکمه بیت مپ بنام انها "), setup));
    setupLayout->addWidget(new QLabel(QStringLiteral("b_101.bmp  ...   b_125.bmp"), setup));
    setupLayout->addStretch();
    tabs->addTab(setup, QStringLiteral("[ تنظیمات ]"));
    connect(m_edit, &QPushButton::clicked, this, &TF_Sabte_Sarei_Anbar::editButtons);
    connect(m_save, &QPushButton::clicked, this, &TF_Sabte_Sarei_Anbar::saveButtons);
    connect(m_cancel, &QPushButton::clicked, this, &TF_Sabte_Sarei_Anbar::cancelButtons);
    connect(folder, &QPushButton::clicked, this, [] {
        // The folder is made first, so that there is something to open before any picture has been
        // put there.
        paths::makePrivateFolder(pictureFolder());
        outside::openLocal(pictureFolder());
    });

    auto* side = new QVBoxLayout;
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName("DBG_Entekhab_Sari");
    m_grid->setHorizontalHeaderLabels({QStringLiteral("رد"), QStringLiteral("تعداد"), QStringLiteral("نام"),
                                       QStringLiteral("price")});
    // The cells only display the pick list. An edit typed here would not reach m_picks.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    side->addWidget(m_grid);
    auto* sums = new QHBoxLayout;
    m_sumTedad = new QLabel(this);
    m_sumTedad->setObjectName("s_tedad");
    m_sumPrice = new QLabel(this);
    m_sumPrice->setObjectName("s_price");
    sums->addWidget(m_sumTedad);
    sums->addWidget(m_sumPrice);
    side->addLayout(sums);
    auto* remove = new QPushButton(QStringLiteral("حذف  رکورد "), this);
    auto* removeAllButton = new QPushButton(QStringLiteral("حذف کلی"), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    remove->setObjectName("BB_Delete");
    removeAllButton->setObjectName("BB_Delete_All");
    ok->setObjectName("BB_OK");
    side->addWidget(remove);
    side->addWidget(removeAllButton);
    side->addWidget(ok);
    root->addLayout(side, 2);
    connect(remove, &QPushButton::clicked, this, &TF_Sabte_Sarei_Anbar::removeCurrentRow);
    connect(removeAllButton, &QPushButton::clicked, this, &TF_Sabte_Sarei_Anbar::removeAll);
    // OK has nothing to store, since each press and removal has already gone through m_picks.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Starts locked. This needs the boxes and the three command buttons to exist, so it comes
    // last.
    setButtonsEditing(false);
}

void TF_Sabte_Sarei_Anbar::loadButtons() {
    const QString folder = pictureFolder();
    paths::makePrivateFolder(folder);
    for (int i = 0; i < ButtonCount; ++i) {
        const QString file = folder + QStringLiteral("b_%1.bmp").arg(FirstButton + i);
        // A button without a picture file gets an empty icon. A tool button in its default style
        // then shows its text, which is the number set on the next line.
        m_buttons[i]->setIcon(QFile::exists(file) ? QIcon(file) : QIcon());
        m_buttons[i]->setText(QString::number(FirstButton + i));
    }
    m_codes = buttonGoods(m_db);
    // Each entry brings either a message about missing goods or a caption. l.button is the
    // button's number, so FirstButton is taken off to get the array index.
    for (const ButtonLabel& l : buttonLabels(m_db, m_codes)) {
        if (!l.missing.isEmpty()) tell(l.missing);
        else m_labels[l.button - FirstButton]->setText(l.label);
    }
}

// Reads the stored bindings rather than m_codes, which is what lets a cancel throw away typed text
// and a save show what was really stored.
void TF_Sabte_Sarei_Anbar::showButtonBoxes() {
    const ButtonGoods codes = buttonGoods(m_db);
    for (int i = 0; i < ButtonCount; ++i) m_boxes[i]->setText(QString::number(codes[i]));
}

// The one switch between viewing and editing: Edit is enabled exactly while the boxes are
// read-only, Save and Cancel exactly while they are not. saveButtons relies on this by using the
// state of Save as its mode flag.
void TF_Sabte_Sarei_Anbar::setButtonsEditing(bool on) {
    for (QLineEdit* e : m_boxes) e->setReadOnly(!on);
    m_edit->setEnabled(!on);
    m_save->setEnabled(on);
    m_cancel->setEnabled(on);
}

// Redraws the grid and totals from the pick list and selects the row whose id is moveTo. If no row
// has that id, as with the default 0 after a removal, no row is selected here.
void TF_Sabte_Sarei_Anbar::showPicks(qint64 moveTo) {
    // m_rows must be renewed together with the grid, because removeCurrentRow uses the grid's row
    // number as an index into it.
    m_rows = m_picks.rows();
    m_grid->setRowCount(int(m_rows.size()));
    int current = -1;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const PickRow& p = m_rows[r];
        const QStringList cells{QString::number(p.radif), QString::number(p.tedad), p.name,
                                Ragham_Bandi(QString::number(p.price.toWhole()))};
        // The table takes ownership of each new item and deletes the one it replaces.
        for (int c = 0; c < cells.size(); ++c) m_grid->setItem(r, c, new QTableWidgetItem(cells[c]));
        if (p.id == moveTo) current = r;
    }
    if (current >= 0) ui::selectGridRow(m_grid, current);
    const PickSums s = m_picks.sums();
    m_sumTedad->setText(QString::number(s.tedad));
    m_sumPrice->setText(Ragham_Bandi(QString::number(s.price.toWhole())));
}

void TF_Sabte_Sarei_Anbar::pressButton(int button) {
    // The method is public, so the number is checked before it becomes an index: 108 gives index
    // 7, while 126 would read past the end.
    if (button < FirstButton || button > LastButton) return;
    // The binding as saved now: the settings tab may have changed it since the window opened.
    const qint64 code = buttonGoods(m_db)[button - FirstButton];
    errors::runShowingRefusals([&] {
        const qint64 id = m_picks.press(code);
        // An id of 0 means there is no row to show, and the grid stays as it was.
        if (id) showPicks(id);
    }, {tell, {}, {}});
}

void TF_Sabte_Sarei_Anbar::removeCurrentRow() {
    const int r = m_grid->currentRow();
    // currentRow is -1 when nothing is current, for example in an empty grid.
    if (r < 0 || r >= int(m_rows.size())) return;
    m_picks.remove(m_rows[r].id);
    showPicks();
}

void TF_Sabte_Sarei_Anbar::removeAll() {
    m_picks.clear();
    showPicks();
}

void TF_Sabte_Sarei_Anbar::editButtons() { setButtonsEditing(true); }

void TF_Sabte_Sarei_Anbar::saveButtons() {
    // The method can also be called directly, so outside editing mode it does nothing.
    if (!m_save->isEnabled()) return;
    errors::runShowingRefusals([&] {
        // All boxes are read into a local array before anything is stored. If one box is refused,
        // the steps below are skipped: no binding changes, editing stays on and the typed text
        // remains.
        ButtonGoods codes{};
        for (int i = 0; i < ButtonCount; ++i)
            codes[i] = text::readInteger(m_boxes[i]->text(), QStringLiteral("B %1").arg(FirstButton + i), 0,
                                         QStringLiteral("b%1").arg(FirstButton + i));
        saveButtonGoods(m_db, codes);
        setButtonsEditing(false);
        showButtonBoxes();
    }, {tell, {}, {}});
}

void TF_Sabte_Sarei_Anbar::cancelButtons() {
    // Reading the stored codes back discards whatever was typed since editing began.
    showButtonBoxes();
    setButtonsEditing(false);
}

}  // namespace clinic::warehouse
