/*
 * Edits the shortcut-key presets in a grid that stores a change as soon as it is made. Typing goes
 * through cellEdited and a picker result through editCurrentRow; both change a copy of the row,
 * pass it to savePreset and then reload the list, so a refused change disappears from the grid
 * again. m_rows and the grid share row indexes, which holds because load fills both together.
 * m_loading marks that refill, so its cell writes are not taken for typing.
 */
#include "reception/presets_ui/TF_Short_Cut_Key.h"
#include "core/prompts/Prompts.h"
#include "reception/presets_ui/PresetGrid.h"
#include "reception/service_picker_ui/TF_Select_Darman.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/text/NumberInput.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::reception::presets {

namespace {
// Grid columns after the key: caption and the preset's field.
struct CodeColumn {
    const char16_t* caption;
    // A pointer to member lets load and cellEdited reach a field by column number. It fits qint64
    // fields only, so the int key and the text description are handled apart.
    qint64 ShortcutPreset::*field;
};
// The order here is the order on screen: entry i is grid column i + 1, so the count, entry 3,
// stands in column 4.
const CodeColumn CodeColumns[] = {
    {u"كد درمان", &ShortcutPreset::code_darman},     {u"كد پزشك", &ShortcutPreset::code_pezeshk},
    {u"كد دستيار", &ShortcutPreset::code_dastyar},   {u"تعداد", &ShortcutPreset::tedad_darman},
    {u"كد بيمه", &ShortcutPreset::code_bimeh},       {u"كد بخش", &ShortcutPreset::code_bakhsh},
    {u"كد مكمل", &ShortcutPreset::code_mokammel},    {u"كد يارانه", &ShortcutPreset::code_yaraneh},
    {u"كد تخصص", &ShortcutPreset::code_takhasos},
};
constexpr int CodeColumnCount = int(std::size(CodeColumns));
// The description follows the nine code columns and the key: 9 + 1 = column 10.
constexpr int ColSharh = CodeColumnCount + 1;
}  // namespace

void TF_Short_Cut_Key::open(AppState& state, QWidget* parent) {
    TF_Short_Cut_Key w(state, parent);
    w.exec();
}

TF_Short_Cut_Key::TF_Short_Cut_Key(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_Short_Cut_Key");
    setWindowTitle(QStringLiteral("تعريف كليدهاي ميانبر براي كاربر روز"));
    setLayoutDirection(Qt::RightToLeft);
    pick = [](AppState& s, QWidget* p) {
        s.Select_Darman_Ba_Pezeshk = true;   // reception mode: doctor and assistant too
        reception::picker::TF_Select_Darman::pick(s, p);
    };
    tell = [this](const QString& text) { prompting::tell(this, text, {.title = windowTitle()}); };

    QStringList titles{QStringLiteral("Ctrl+شماره")};
    for (const CodeColumn& c : CodeColumns) titles << QString::fromUtf16(c.caption);
    titles << QStringLiteral("شرح درمان");
    m_grid = presetGrid("DBG_short_cut_key", titles, this);
    QFont bold = m_grid->font();
    bold.setBold(true);
    m_grid->setFont(bold);
    m_grid->installEventFilter(this);
    // Connected before the first load, so even the initial fill raises itemChanged and relies on
    // m_loading to be ignored.
    connect(m_grid, &QTableWidget::itemChanged, this, &TF_Short_Cut_Key::cellEdited);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { editCurrentRow(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { showDescription(); });

    auto* keys1 = new QLabel(QStringLiteral("Ctrl+1  To   Ctrl+9 =1 .. 9    "), this);
    auto* keys2 = new QLabel(QStringLiteral("Ctrl+F1  To Ctrl+F12 =11 .. 22    "), this);
    // The window runs right to left; these key ranges are Latin text and would be laid out in the
    // wrong order without this.
    keys1->setLayoutDirection(Qt::LeftToRight);
    keys2->setLayoutDirection(Qt::LeftToRight);
    m_sharh = new QLabel(this);
    m_sharh->setObjectName("L_Sharh_Darman");
    auto* edit = new QPushButton(QStringLiteral("ويرايش"), this);
    edit->setObjectName("BB_Edit");
    edit->setToolTip(QStringLiteral("ويرايش (F7)"));
    edit->setShortcut(Qt::Key_F7);
    connect(edit, &QPushButton::clicked, this, [this] { editCurrentRow(); });

    auto* top = new QHBoxLayout;
    top->addWidget(edit);
    // The 21 key rows are only ever changed: adding, deleting, saving and cancelling rows are
    // offered but off, saying so.
    for (const auto& [name, caption] : {std::pair{"BB_Add", "جديد (F5)"}, std::pair{"BB_Del", "حذف (F6)"},
                                        std::pair{"BB_Save", "ذخيره (F8)"}, std::pair{"BB_Cancel", "انصراف (F9)"}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        b->setEnabled(false);
        b->setToolTip(QStringLiteral("كليدهاي ميانبر فقط ويرايش مي شوند"));
        top->addWidget(b);
    }
    top->addStretch();
    top->addWidget(keys1);
    top->addWidget(keys2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_sharh);
    layout->addWidget(m_grid);
    resize(900, 560);
    load();
}

// The cursor is restored by key code, not by row number: with all 21 rows present, key 11 is at
// index 9 because there is no key 10. The default 0 is no preset key, so the first row becomes
// current.
void TF_Short_Cut_Key::load(int currentKey) {
    m_loading = true;
    m_rows = shortcutPresets(m_db);
    m_grid->setRowCount(int(m_rows.size()));
    int current = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const ShortcutPreset& p = m_rows[size_t(i)];
        setGridCell(m_grid, i, 0, p.code_key, false);
        for (int c = 0; c < CodeColumnCount; ++c) setGridCell(m_grid, i, c + 1, p.*(CodeColumns[c].field), true);
        setGridCell(m_grid, i, ColSharh, p.sharh_darman, true);
        if (p.code_key == currentKey) current = i;
    }
    if (current >= 0) m_grid->setCurrentCell(current, 1);
    m_loading = false;
    // Called outright because a reload can leave the current cell where it was; no
    // currentCellChanged comes then, although the description may have changed.
    showDescription();
}

void TF_Short_Cut_Key::showDescription() {
    const int r = m_grid->currentRow();
    m_sharh->setText(r >= 0 && r < int(m_rows.size()) ? m_rows[size_t(r)].sharh_darman : QString());
}

void TF_Short_Cut_Key::cellEdited(QTableWidgetItem* item) {
    const int r = item->row(), c = item->column();
    if (m_loading || r >= int(m_rows.size()) || c == 0) return;
    // A copy, so a number that can't be read or a refused save leaves the listed row as it was.
    ShortcutPreset p = m_rows[size_t(r)];
    try {
        if (c == ColSharh) {
            p.sharh_darman = item->text();
        } else {
            const CodeColumn& col = CodeColumns[c - 1];
            // Column 0 is the key, hence c - 1: an edit in column 4 reaches entry 3, the count.
            // Text that is no number throws here, before savePreset runs.
            p.*(col.field) = text::readInteger(item->text(), QString::fromUtf16(col.caption), 0, {});
        }
        savePreset(m_db, p);
        // Keeps the new row_version too: a second edit arriving before the queued reload would
        // otherwise be saved against the old version and be refused as stale.
        m_rows[size_t(r)] = p;
    } catch (const InputError& e) {
        tell(e.message());
    } catch (const StaleRowError& e) {
        tell(e.message());   // saved elsewhere since listed: the grid shows it as it is now
    }
    // The grid is refilled once the cell's editor is done with the item it committed to.
    QMetaObject::invokeMethod(this, [this, key = p.code_key] { load(key); }, Qt::QueuedConnection);
}

void TF_Short_Cut_Key::editCurrentRow() {
    pick(m_state, this);
    // Read after the picker has closed, so the pick goes to the row that is current then.
    const int r = m_grid->currentRow();
    // The 21 key rows are made with the table; without them there is no key to store under.
    if (r < 0 || r >= int(m_rows.size())) return;
    ShortcutPreset p = m_rows[size_t(r)];
    takePickedService(m_state, p);
    // No typed number is parsed on this path, so only the stale row is caught.
    try {
        savePreset(m_db, p);
    } catch (const StaleRowError& e) {
        tell(e.message());
    }
    // Reloads at once, unlike cellEdited: this runs from a button, a key or a double-click, not
    // from inside an item's change signal. After a stale save it shows what the other workstation
    // stored.
    load(p.code_key);
}

bool TF_Short_Cut_Key::eventFilter(QObject* o, QEvent* e) {
    // A key the cell editor left unhandled (its Enter, ending the edit) comes up to the grid
    // too: only keys pressed on the grid itself are the grid's commands.
    if (o == m_grid && e->type() == QEvent::KeyPress && m_grid->hasFocus()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            editCurrentRow();
            // Ends the key press here. Passed on, Enter could reach the dialog, press its default
            // button and open the picker a second time.
            return true;
        }
    }
    // Other keys keep their usual effect, such as Esc closing the dialog.
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::reception::presets
