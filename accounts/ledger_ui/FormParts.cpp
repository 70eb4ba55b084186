/*
 * Creates the named input widgets of the ledger windows, fills and reads their code lists, fills
 * their grids and runs pickers. Widgets are given a parent, which owns them. Code 0 stands for no
 * choice throughout the list functions.
 */
#include "accounts/ledger_ui/FormParts.h"
#include "core/date/TypedDate.h"
#include "core/db/CodeNames.h"
#include "core/display/DateBox.h"
#include "core/text/Digits.h"
#include "core/db/Database.h"
#include "core/module/NamedWindows.h"
#include "core/module/Registry.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace clinic::accounts::ui {

QLineEdit* namedBox(QWidget* parent, const char* name, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit* namedDateBox(QWidget* parent, const char* name, const QString& caption) {
    auto* d = new display::DateBox(caption, parent);
    d->setObjectName(name);
    return d;
}

QString dayIn(const QLineEdit* box) {
    if (!box) return {};
    const QString day = date::fromTyped(box->text());
    // Unrecognised text is kept and not dropped, so a mistyped day is not mistaken for an empty
    // box: " ۱۲x " comes out as "12x".
    return day.isEmpty() ? toLatinDigits(box->text()).trimmed() : day;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a QDialog push buttons are auto-default, so Enter in a line edit could click one of them.
    b->setAutoDefault(false);
    return b;
}

// Takes columns col and col + 1: with col 2 the caption is in 2 and the box in 3.
void putBeside(QGridLayout* g, const QString& caption, QWidget* w, int row, int col) {
    g->addWidget(new QLabel(caption, g->parentWidget()), row, col);
    g->addWidget(w, row, col + 1);
}

void fillChoices(QComboBox* c, Database& db, const QString& table, const QString& key, const QString& name,
                 bool anyFirst) {
    // Cleared first so that filling the list again does not double its entries.
    c->clear();
    if (anyFirst) c->addItem(QString(), 0);
    for (const CodeName& r : codeNames(db, table, key, name)) c->addItem(r.name, r.code);
}

// Nothing selected and the empty first item both give 0, so callers need not tell them apart.
qint64 chosenCode(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong(); }

void chooseCode(QComboBox* c, qint64 code) {
    const int i = c->findData(code);
    if (i >= 0) c->setCurrentIndex(i);
    // No code is no choice: the list shows nothing rather than an entry "0" of its own.
    else if (code <= 0) c->setCurrentIndex(-1);
    else {
        // A code missing from the table stays selectable, so chosenCode() gives back the same
        // number: 57 becomes a last entry "57".
        c->addItem(QString::number(code), code);
        c->setCurrentIndex(c->count() - 1);
    }
}

void fillGrid(QTableWidget* grid, const Rows& rows, int columns, const std::function<QString(const Row&, int)>& cell) {
    // Stays in force until the function returns. The grid's column count must already be set;
    // setItem() hands each item to the grid, which deletes the one it replaces.
    const QSignalBlocker block(grid);
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        for (int c = 0; c < columns; ++c) grid->setItem(i, c, new QTableWidgetItem(cell(rows[i], c)));
}

void openPicker(AppState& state, QWidget* parent, const QString& windowClass) {
    if (const WindowFactory create = modules::window(windowClass)) {
        // The factory may return null, and a dialog may delete itself while it runs; QPointer
        // turns null in that case, so the delete below is harmless. exec() returns only after
        // closing, when the picker's choice can be read.
        QPointer<QWidget> w = create(state, parent);
        if (auto* d = qobject_cast<QDialog*>(w.data())) d->exec();
        delete w.data();
        return;
    }
    modules::openNamedWindow(windowClass, state, parent);
}

}  // namespace clinic::accounts::ui
