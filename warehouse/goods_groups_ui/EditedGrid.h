#pragma once
// A grid edited in place, row by row: the row being typed into is "pending" until it is
// posted (Enter, leaving the window, save) or dropped (cancel). The key the row was read
// with stays on the row, so a changed code still finds the row it came from.
#include <QTableWidget>
#include <functional>

namespace clinic::warehouse {

class EditedGrid {
public:
    // post: writes row `row` whose original key is `oldKey` (0 for a new row).
    EditedGrid(QTableWidget* grid, bool editable, std::function<void(int row, qint64 oldKey)> post);

    QTableWidget* grid() const { return m_grid; }
    void clear();
    // Appends a read row; `key` is its key and `version` its row_version as read.
    void appendRow(qint64 key, const QStringList& cells, qint64 version = 0);
    // A new empty row, pending, with the cursor in its first cell.
    void startNewRow(const QStringList& cells = {});
    // Starts typing in the current cell of the current row.
    void editCurrent();
    bool pending() const { return m_pendingRow >= 0; }
    // Writes the pending row (true when there was none or it was written; the caller's post
    // may throw, and the row then stays pending).
    void post();
    void drop() { m_pendingRow = -1; }
    qint64 keyOf(int row) const;
    qint64 versionOf(int row) const;
    // The row as written: its key and version, for its next edit or delete.
    void setSaved(int row, qint64 key, qint64 version);
    QString cell(int row, int column) const;

private:
    QTableWidget* m_grid;
    std::function<void(int, qint64)> m_post;
    int m_pendingRow = -1;
    bool m_filling = false;
};

}  // namespace clinic::warehouse
