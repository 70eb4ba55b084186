#pragma once
// The stock card's grid: the listed lines read straight from the rows the card holds, so
// fifty thousand lines cost no widget items; names come from the small lookups. A click
// on a title sorts ascending, or descending when already ascending, and the title is bold.
#include "core/db/Row.h"
#include "warehouse/stock_card/NameLookups.h"

#include <QAbstractTableModel>
#include <memory>

namespace clinic::warehouse {

class CardLinesModel : public QAbstractTableModel {
public:
    explicit CardLinesModel(QObject* parent = nullptr);
    void setLines(Rows rows, std::shared_ptr<const WarehouseNames> names, const QString& goodsName);
    const Rows& lines() const { return m_rows; }

    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The title click: sorts and marks the column.
    void titleClicked(int column);
    // The field a column shows (for tests and exports).
    QString field(int column) const;

private:
    QVariant display(const Row& r, int column) const;
    Rows m_rows;
    std::shared_ptr<const WarehouseNames> m_names;
    QString m_goodsName;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

}  // namespace clinic::warehouse
