#include "reception/side_windows_ui/NoteMemo.h"
#include "core/display/BoxColours.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

namespace clinic::reception::sidewindows {

namespace {

// The desk's own frame: its sub-window inside the main window, or its window when alone.
QWidget* formOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return w->window();
}

}  // namespace

NoteMemo::NoteMemo(QPlainTextEdit* memo, QGridLayout* home, std::function<void()> afterEscape)
    : QObject(memo), m_memo(memo), m_home(home), m_afterEscape(std::move(afterEscape)) {
    m_home->getItemPosition(m_home->indexOf(m_memo), &m_row, &m_column, &m_rowSpan, &m_columnSpan);
    m_maxHeight = m_memo->maximumHeight();
    m_memo->setAutoFillBackground(true);
    display::paintBox(m_memo, display::InactiveBorder);
    m_memo->installEventFilter(this);
    m_memo->viewport()->installEventFilter(this);
    if (QWidget* panel = m_memo->parentWidget()) panel->installEventFilter(this);
}

void NoteMemo::fill() {
    display::paintBox(m_memo, Qt::white);
    if (m_filling) return;
    m_filling = true;
    // Out of the form's grid, over the whole panel, while the note is being written.
    m_home->removeWidget(m_memo);
    m_memo->setMaximumHeight(QWIDGETSIZE_MAX);
    formOf(m_memo)->showMaximized();
    if (QWidget* panel = m_memo->parentWidget()) m_memo->setGeometry(panel->rect());
    m_memo->raise();
    m_memo->show();
}

void NoteMemo::restore() {
    display::paintBox(m_memo, display::InactiveBorder);
    if (!m_filling) return;
    m_filling = false;
    m_memo->setMaximumHeight(m_maxHeight);
    m_home->addWidget(m_memo, m_row, m_column, m_rowSpan, m_columnSpan);
    if (QWidget* form = formOf(m_memo); form->isMaximized()) form->showNormal();
}

bool NoteMemo::eventFilter(QObject* o, QEvent* e) {
    if (o == m_memo->parentWidget()) {
        // The panel grows with the maximized window: the note grows with it.
        if (e->type() == QEvent::Resize && m_filling) m_memo->setGeometry(m_memo->parentWidget()->rect());
        return false;
    }
    switch (e->type()) {
    case QEvent::FocusIn:
        if (o == m_memo) fill();
        break;
    case QEvent::FocusOut:
        // A pop-up (the box's own menu) is no leaving.
        if (o == m_memo && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) restore();
        break;
    case QEvent::MouseButtonDblClick:
        if (o == m_memo->viewport()) toggle();
        break;
    case QEvent::KeyPress:
        if (o == m_memo && m_filling && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            restore();
            if (m_afterEscape) m_afterEscape();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

}  // namespace clinic::reception::sidewindows
