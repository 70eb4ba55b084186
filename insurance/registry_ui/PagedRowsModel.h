#pragma once
// The registry's sheet list and line list: the shared paged list (the count known, only the
// pages the view asks for read), with the sheet's page number shown in two digits.
#include "core/grid/PagedListModel.h"

namespace clinic::insurance::registry {

class PagedRowsModel : public clinic::PagedListModel {
    Q_OBJECT
public:
    using clinic::PagedListModel::PagedListModel;

protected:
    QVariant displayValue(const Row& row, int column) const override;
};

}  // namespace clinic::insurance::registry
