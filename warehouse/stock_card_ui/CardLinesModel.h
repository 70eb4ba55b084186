#pragma once
// The stock card's grid: the listed lines read a page at a time as the view scrolls, shown
// straight from the rows held, so fifty thousand lines cost no widget items; names come from the small lookups. A click
// on a title sorts ascending, or descending when already ascending, and the title is bold.
#include "core/grid/PagedListModel.h"
#include "warehouse/stock_card/NameLookups.h"
#include "warehouse/stock_card/StockCard.h"

#include <memory>

namespace clinic::warehouse {

class CardLinesModel : public clinic::PagedListModel {
public:
    explicit CardLinesModel(QObject* parent = nullptr);
    // Shows the first page of the lines; the view asks for more as it scrolls.
    void setPages(std::unique_ptr<CardPages> pages, std::shared_ptr<const WarehouseNames> names,
                  const QString& goodsName);
    // Every line of the card (the pages not yet read are read now): prints, exports, sorting.
    const Rows& allLines() { return allRows(); }
    const Rows& loadedLines() const { return heldRows(); }

    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // The title click: sorts and marks the column.
    void titleClicked(int column);

protected:
    QVariant displayValue(const Row& r, int column) const override;

private:
    std::unique_ptr<CardPages> m_pages;
    std::shared_ptr<const WarehouseNames> m_names;
    QString m_goodsName;
};

}  // namespace clinic::warehouse
