/*
 * Shows one laboratory order for one visit line and is either viewing or editing it. The
 * constructor gets a new or stored order from startOrder(), and a new one opens for editing at
 * once. Typed values stay in the panel's boxes until save() reads them into m_order and passes it
 * to saveOrder(). After a successful save the order is read back and viewing begins. m_isNew
 * decides whether saving links the line, what cancel() restores and whether deleting is possible.
 */
#include "dental/lab_ui/TF_labratvar_paziresh.h"
#include "core/display/ScreenFit.h"
#include "core/state/AppState.h"
#include "dental/lab/LabTexts.h"
#include "dental/lab_ui/LabButtons.h"
#include "dental/lab_ui/LabOrderPanel.h"
#include "dental/lab_ui/LabPrompts.h"
#include "dental/lab_ui/TF_labratvar.h"
#include "reception/admission/AdmissionSession.h"
#include "reception/visit/VisitLine.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace clinic::dental {

using namespace dental::lab;

// The writer is a function-local static returned by reference, so assigning to the result replaces
// it for each dialog in the process until it is assigned again.
std::function<void(qint64, qint64)>& TF_labratvar_paziresh::lineLinkWriter() {
    static std::function<void(qint64, qint64)> write = [](qint64 lineCode, qint64 orderCode) {
        const auto current = reception::admission::session::currentLine();
        // If the session has moved on to another line, the order would be linked to that one
        // without this check. The exception reaches save() or remove(), which show its message and
        // leave the dialog open.
        if (!current || current->code() != lineCode) throw reception::admission::AdmissionRefused(reception::admission::session::noCurrentLineMessage());
        reception::admission::session::editCurrent([orderCode](reception::visit::VisitLine& l) { l.set("code_labratvar", orderCode); }, true);
    };
    return write;
}

TF_labratvar_paziresh::TF_labratvar_paziresh(AppState& state, qint64 lineCode, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db), m_lineCode(lineCode) {
    setObjectName("TF_labratvar_paziresh");
    setWindowTitle(QStringLiteral("لابراتوار"));
    setLayoutDirection(Qt::RightToLeft);

    auto* menu = new QMenuBar(this);
    auto* ops = menu->addMenu(QStringLiteral("عمليات"));
    QAction* print = ops->addAction(QStringLiteral("چاپ"));
    print->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    connect(print, &QAction::triggered, this, [this] { tell(this, texts::underConstruction()); });
    connect(ops->addAction(QStringLiteral("خروج")), &QAction::triggered, this, [this] { reject(); });

    m_panel = new LabOrderPanel(m_db, LabOrderPanel::EnterWalk::Dialog, this);
    BB_Save = commandButton(this, "BB_Save", QStringLiteral("ذخيره"), Qt::Key_F8);
    BB_Edit = commandButton(this, "BB_Edit", QStringLiteral("ويرايش"), Qt::Key_F7);
    BB_Del = commandButton(this, "BB_Del", QStringLiteral("حذف"), Qt::Key_F6);
    BB_Cancel = commandButton(this, "BB_Cancel", QStringLiteral("لغو"), Qt::Key_F9);
    BB_List_Labratvar = commandButton(this, "BB_List_Labratvar", QStringLiteral("ليست موارد"));
    connect(BB_Save, &QPushButton::clicked, this, [this] { save(); });
    connect(BB_Edit, &QPushButton::clicked, this, [this] { edit(); });
    connect(BB_Del, &QPushButton::clicked, this, [this] { remove(); });
    connect(BB_Cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(BB_List_Labratvar, &QPushButton::clicked, this, [this] { openRegister(); });
    connect(m_panel->laboratoryButton(), &QPushButton::clicked, this, [this] { chooseLaboratory(); });
    connect(m_panel, &LabOrderPanel::saveRequested, this, [this] { save(); });
    connect(m_panel, &LabOrderPanel::countEdited, this, [this] { m_panel->recomputeCharge(m_order); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB_Save, BB_Edit, BB_Del, BB_Cancel, BB_List_Labratvar}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    // The order's boxes are taller than a 1366×768 screen: they scroll above the commands.
    QScrollArea* details = display::scrollable(m_panel);
    layout->addWidget(details);
    layout->addLayout(buttons);
    display::sizeToShowWhole(this, details);

    const OrderStart start = startOrder(m_db, m_state, storedLine(m_db, lineCode));
    m_order = start.order;
    m_isNew = start.isNew;
    m_panel->show(m_order);
    setEditing(m_isNew);
    m_panel->box("tedad")->setFocus();
}

// Switches the panel and the buttons together. Deleting needs a stored order as well as viewing,
// so m_isNew must be settled before the call: after a first save it is false and on is false,
// which enables BB_Del.
void TF_labratvar_paziresh::setEditing(bool on) {
    m_editing = on;
    m_panel->setEditable(on);
    BB_Save->setEnabled(on);
    BB_Cancel->setEnabled(on);
    BB_Edit->setEnabled(!on);
    BB_Del->setEnabled(!on && !m_isNew);
}

// The result is always true: a refusal comes out of the writer as an exception. An orderCode of 0
// clears the link.
bool TF_labratvar_paziresh::writeLink(qint64 orderCode) {
    lineLinkWriter()(m_lineCode, orderCode);
    return true;
}

void TF_labratvar_paziresh::save() {
    if (!m_editing) return;
    if (!m_state.right(EditRight) && !m_state.right(InsertRight)) return tell(this, texts::noRight());
    // Letters in a number or amount box would be stored as 0: the box is shown instead.
    if (!m_panel->focusBadNumber().isEmpty()) return tell(this, QStringLiteral(" عدد وارد نماييد "));
    if (!askSaving(this, texts::askSave())) return;
    // Read only after the user agreed, so declining leaves m_order as it was and the typed values
    // in the boxes.
    m_panel->readInto(m_order);
    try {
        // Every new order is linked, also one that replaces an order deleted elsewhere.
        LinkWriter link;
        if (m_isNew) link = [this](qint64 code) { writeLink(code); };
        const Outcome o = saveOrder(m_db, m_state, m_order, m_isNew, link);
        if (!o.ok) {
            tell(this, o.message);
            // An edit refused because the order was posted or changed elsewhere shows it as stored.
            if (!m_isNew) cancel();
            return;
        }
    } catch (const reception::admission::AdmissionRefused& e) {
        // m_order may already carry a key when the link is refused. Without it, and with m_isNew
        // still true, the next save starts as a new order again.
        if (m_isNew) m_order.remove("code_labratvar");
        return tell(this, e.message());
    }
    m_isNew = false;
    m_order = loadOrder(m_db, m_order.value("code_labratvar").toLongLong()).value_or(m_order);
    m_panel->show(m_order);
    setEditing(false);
}

void TF_labratvar_paziresh::edit() {
    if (m_editing) return;
    if (!m_state.right(EditRight)) return tell(this, texts::noRight());
    if (!ask(this, texts::askEdit())) return;
    // Read again before mayEdit(), so the check and the boxes work on the order as stored now. On
    // a refusal the fresh order stays shown for viewing.
    m_order = loadOrder(m_db, m_order.value("code_labratvar").toLongLong()).value_or(m_order);
    m_panel->show(m_order);
    const Outcome may = mayEdit(m_db, m_state, m_order);
    if (!may.ok) return tell(this, may.message);
    setEditing(true);
    m_panel->box("taikh_tahvil")->setFocus();
}

void TF_labratvar_paziresh::remove() {
    if (m_editing || m_isNew) return;
    if (!m_state.right(DeleteRight)) return tell(this, texts::noRight());
    if (!ask(this, texts::askDelete())) return;
    try {
        // The callback clears the line's link. If the writer refuses, the catch below shows why
        // and the dialog stays open.
        const Outcome o = deleteOrder(m_db, m_state, m_order, [this] { writeLink(0); });
        if (!o.ok) {
            tell(this, o.message);
            // Changed or deleted elsewhere meanwhile: the order as stored is shown again.
            if (const auto stored = loadOrder(m_db, m_order.value("code_labratvar").toLongLong())) {
                m_order = *stored;
                m_panel->show(m_order);
            }
            return;
        }
    } catch (const reception::admission::AdmissionRefused& e) {
        return tell(this, e.message());
    }
    accept();
}

// Drops the typed values. A new order is started afresh from the stored visit line and stays in
// editing, as there is nothing stored to view; a stored one is read again and goes back to
// viewing. save() relies on this when a stored order is refused.
void TF_labratvar_paziresh::cancel() {
    if (!m_editing) return;
    if (m_isNew) {
        m_order = newOrder(m_state, storedLine(m_db, m_lineCode));
        m_panel->show(m_order);
        return;
    }
    m_order = loadOrder(m_db, m_order.value("code_labratvar").toLongLong()).value_or(m_order);
    m_panel->show(m_order);
    setEditing(false);
}

void TF_labratvar_paziresh::chooseLaboratory() {
    if (!m_editing) return;
    const TariffChoice c = pickTariff(m_state, this);
    m_panel->takeTariff(m_order, c.laboratory, c.tariff);
}

// edit() reads the order again, so a change made in the register reaches this dialog then.
void TF_labratvar_paziresh::openRegister() {
    TF_labratvar w(m_state, this);
    w.exec();
}

}  // namespace clinic::dental
