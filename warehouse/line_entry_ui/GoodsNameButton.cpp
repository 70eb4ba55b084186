/*
 * Draws a push button over the end of a table cell and answers clicks on it, with no real widget
 * in the cell. Painting and click handling share buttonRect and onCurrent, so the two must keep
 * agreeing on place and condition.
 */
#include "warehouse/line_entry_ui/GoodsNameButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace clinic::warehouse {

QRect GoodsNameButton::buttonRect(const QStyleOptionViewItem& option) {
    // A cell spanning x 0 to 99 gets the button at 76 to 99 in left-to-right and 0 to 23 in
    // right-to-left; a cell narrower than 24 is filled.
    const int w = std::min(24, option.rect.width());
    QRect r = option.rect;
    if (option.direction == Qt::RightToLeft) r.setRight(r.left() + w - 1);
    else r.setLeft(r.right() - w + 1);
    return r;
}

bool GoodsNameButton::onCurrent(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without an item view or a shown callback there is no button.
    return view && view->currentIndex().row() == index.row() && m_shown && m_shown();
}

void GoodsNameButton::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!onCurrent(option, index)) return;
    QStyleOptionButton b;
    b.rect = buttonRect(option);
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
}

bool GoodsNameButton::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && onCurrent(option, index)
        && buttonRect(option).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        m_press();
        // True ends the event here, so the base delegate does not handle the same click.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

}  // namespace clinic::warehouse
