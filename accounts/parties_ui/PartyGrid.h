#pragma once
// The list grid of the parties register and the party picker: whole rows, read only, a
// click on a column title sorts by that column (ascending, or descending when it is sorted
// ascending by it already; the title turns bold, the one clicked before plain; a hand over
// the titles), Enter or a double-click activates the row under the cursor.
#include "core/db/Row.h"
#include <QTableWidget>
#include <functional>
#include <optional>

namespace clinic::accounts {

struct PartyGridColumn {
    QString column;
    QString title;
    std::function<QString(const Row&)> shown;   // empty: the column's text
};

class PartyGrid : public QTableWidget {
    Q_OBJECT
public:
    PartyGrid(const QString& objectName, std::vector<PartyGridColumn> columns, QWidget* parent = nullptr);

    void setRows(Rows rows);
    // The same list read again: its title sort stays and no row is made current (the caller
    // chooses it by key).
    void reloadRows(Rows rows);
    const Rows& rows() const { return m_rows; }
    // The row under the cursor; null when the list is empty.
    const Row* current() const;
    void selectIndex(int row);
    void sortBy(int section);
    // The row of a party (-1 when the list lacks him) and the party of a row (none past the rows).
    int rowOf(qint64 code) const;
    std::optional<qint64> codeAt(int row) const;
    // The column of the title sort (empty for none) and its direction.
    QString sortedColumn() const;
    bool sortedAscending() const { return m_ascending; }

signals:
    void activated();
    void rowChanged();
    // A title click has put the rows in a new order.
    void sorted();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fill();
    void applySort();
    std::vector<PartyGridColumn> m_columns;
    Rows m_rows;
    int m_sorted = -1;
    bool m_ascending = false;
};

}  // namespace clinic::accounts
