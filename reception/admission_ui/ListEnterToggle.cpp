/*
 * Catches an unmodified Enter in the list and switches the desk between fields shown and fields
 * folded, keeping no flag of its own.
 */
#include "reception/admission_ui/ListEnterToggle.h"
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace clinic::reception::admission {

ListEnterToggle::ListEnterToggle(QAbstractItemView* list, QWidget* fields, QWidget* desk)
    : QObject(list), m_fields(fields), m_desk(desk) {
    list->installEventFilter(this);
}

bool ListEnterToggle::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            toggle();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void ListEnterToggle::toggle() {
    // Inside the main window the desk's frame is what is maximised; alone, the desk itself.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(m_desk->parentWidget()) ? m_desk->parentWidget() : m_desk;
    // The panel's own hidden state picks the direction. Unlike isVisible, isHidden doesn't report
    // a panel as hidden merely because the desk around it isn't shown yet.
    const bool fold = !m_fields->isHidden();
    m_fields->setVisible(!fold);
    if (fold) frame->showMaximized();
    else frame->showNormal();
}

}  // namespace clinic::reception::admission
