/*
 * Builds the widgets of the inpatient windows with a uniform set-up and gives each an object name.
 * The combo functions share one convention: an entry's data is its code, and 0 stands for no
 * choice. fillCombo lays the entries out, chooseCode selects by code and chosenCode reads the code
 * back.
 */
#include "insurance/inpatient_ui/WindowParts.h"
#include "core/display/DateBox.h"
#include "core/money/Money.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace clinic::insurance::inpatient::ui {

QLineEdit* box(const char* name, QWidget* parent, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit* dateBox(const char* name, const QString& caption, QWidget* parent) {
    auto* e = new display::DateBox(caption, parent);
    e->setObjectName(name);
    return e;
}

QComboBox* combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QPushButton* button(const char* name, const QString& caption, const QString& hint, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint.isEmpty() ? caption : hint);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a box
    // would then click one of them.
    b->setAutoDefault(false);
    return b;
}

QTableWidget* grid(const char* name, const QStringList& captions, QWidget* parent) {
    auto* g = new QTableWidget(0, int(captions.size()), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(captions);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QTableWidgetItem* cell(const QVariant& value, bool editable) {
    auto* i = new QTableWidgetItem(value.toString());
    if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QTableWidgetItem* moneyCell(const QVariant& value, bool editable) {
    // Grouped by thousands, as every amount the desks show; a typed amount may carry the commas.
    auto* i = cell(Money::fromVariant(value).toDisplayText(), editable);
    i->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return i;
}

void fillCombo(QComboBox* c, const Rows& rows) {
    c->clear();
    // The blank entry comes first, so index 0 always means code 0, the index chooseCode falls back
    // to.
    c->addItem(QString(), 0);
    for (const Row& r : rows) c->addItem(r.at(1).toString(), r.at(0).toLongLong());
}

void fillCombo(QComboBox* c, const CodeNames& rows) {
    c->clear();
    c->addItem(QString(), 0);
    for (const CodeName& r : rows) c->addItem(r.name, r.code);
}

void chooseCode(QComboBox* c, qint64 code) {
    int i = c->findData(code);
    // A code whose row is missing from the lookup stays as it is rather than become 0 at the save.
    if (i < 0 && code != 0) {
        c->addItem(QString::number(code), code);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i >= 0 ? i : 0);
}

// With no current entry the data is an invalid QVariant, which converts to 0, the same as the
// blank entry.
qint64 chosenCode(const QComboBox* c) { return c->currentData().toLongLong(); }

Prompts boxPrompts(QWidget* parent, Prompts given) {
    const prompting::Plain boxes = prompting::boundTo(parent);
    // Each prompt is filled in separately, so a caller may set one and keep the real box for the
    // other.
    if (!given.ask) given.ask = boxes.ask;
    if (!given.tell) given.tell = boxes.tell;
    return given;
}

}  // namespace clinic::insurance::inpatient::ui
