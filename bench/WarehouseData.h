#pragma once
// The warehouse's benchmark data: 20,000 goods in five stores, 200,000 documents of the eight
// kinds over ten years and their 5,000,000 lines (25 a document; goods 1 on every 50th line,
// i.e. 100,000 lines), filled once and kept (see BenchSupport.h), beside the reception's ten
// million visit lines.
#include "core/db/Database.h"

namespace clinic::bench {

inline constexpr qint64 kWarehouseGoods = 20000;
inline constexpr qint64 kWarehouseDocuments = 200000;
inline constexpr qint64 kWarehouseLinesPerDocument = 25;
inline constexpr qint64 kWarehouseHeavyGoods = 1;
inline constexpr int kWarehouseStores = 5;

Database& warehouseData();

}  // namespace clinic::bench
