#pragma once
// The stock card's grid: the listed lines read a page at a time as the view scrolls, shown
// straight from the rows held, so fifty thousand lines cost no widget items; names come from the small lookups. A click
// on a title sorts ascending, or descending when already ascending, and the title is bold.
#include "core/db/Row.h"
#include "warehouse/stock_card/NameLookups.h"
#include "warehouse/stock_card/StockCard.h"

#include <QAbstractTableModel>
#include <memory>

namespace clinic::warehouse {

class CardLinesModel : public QAbstractTableModel {
public:
    explicit CardLinesModel(QObject* parent = nullptr);
    // Shows the first page of the lines; the view asks for more as it scrolls.
    void setPages(std::unique_ptr<CardPages> pages, std::shared_ptr<const WarehouseNames> names,
                  const QString& goodsName);
    // Every line of the card (the pages not yet read are read now): prints, exports, sorting.
    const Rows& allLines();
    const Rows& loadedLines() const { return m_rows; }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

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
    std::unique_ptr<CardPages> m_pages;
    std::shared_ptr<const WarehouseNames> m_names;
    QString m_goodsName;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

}  // namespace clinic::warehouse
