#pragma once
// An editable grid that stores one row at a time, as the history windows edit: Enter puts a
// browsed row into edit and posts a row being edited or added; leaving a changed row or the
// window posts it; Insert (or Down on the last row) adds a row. What posting means is the
// window's: it reads the row's cells and stores them.
#include <QAbstractItemDelegate>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace clinic::patients::history {

class PostingGrid : public QTableWidget {
public:
    PostingGrid(const QString& objectName, const QStringList& titles, QWidget* parent = nullptr);

    // Stores the row; false keeps it pending (the user is told by the window).
    std::function<bool(int row)> post;
    // Fills a row that was just added (keys, stamps shown as empty).
    std::function<void(int row)> prepareNew;

    // Columns the user may type into; the others are shown only.
    void setEditableColumns(const QList<int>& columns) { m_editable = columns; }
    // A read-only grid neither edits nor adds.
    void setReadOnly(bool readOnly);
    bool readOnly() const { return m_readOnly; }

    // Replaces the rows without marking anything changed; each inner list is one row's texts,
    // `keys` the row keys kept in column 0's user data.
    void fill(const std::vector<QStringList>& rows, const QList<qint64>& keys);
    qint64 key(int row) const;
    void setKey(int row, qint64 key);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    // The row being edited or added (-1: browsing).
    int pendingRow() const { return m_pending; }
    // Posts a row being edited or added; true when nothing is left pending.
    bool postPending();
    void addRow();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // Remembers the open cell editor, so that posting can take its text first.
    struct EditorDelegate : QStyledItemDelegate {
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
        mutable QPointer<QWidget> editor;
    };
    void editCurrent();
    EditorDelegate* m_delegate;
    QList<int> m_editable;
    bool m_readOnly = false;
    bool m_filling = false;
    int m_pending = -1;
};

}  // namespace clinic::patients::history
