#pragma once
// The ellipsis button in the goods-name cell of the document's current line: shown while the
// window is in edit state; pressing it runs the goods picker for that line.
#include <QStyledItemDelegate>
#include <functional>

namespace clinic::warehouse {

class GoodsNameButton : public QStyledItemDelegate {
    Q_OBJECT
public:
    GoodsNameButton(std::function<bool()> shown, std::function<void()> press, QObject* parent)
        : QStyledItemDelegate(parent), m_shown(std::move(shown)), m_press(std::move(press)) {}

    // Where the button sits in a cell (at the end of the text: the left in right-to-left).
    static QRect buttonRect(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool onCurrent(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    std::function<bool()> m_shown;
    std::function<void()> m_press;
};

}  // namespace clinic::warehouse
