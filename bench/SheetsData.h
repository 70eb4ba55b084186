#pragma once
// Prescription sheets and laboratory orders beside the reception's ten years: 2.5 million
// sheets, each holding one of the visit lines (every fourth line, about 20,800 sheets a
// month), and 300,000 laboratory orders of department 9 with ten result rows each (3 million),
// filled once and kept (see BenchSupport.h).
#include "core/db/Database.h"

namespace clinic::bench {

inline constexpr qint64 kSheets = 2500000;
inline constexpr qint64 kLabOrders = 300000;
inline constexpr int kLabDepartment = 9;

Database& sheetsData();

}  // namespace clinic::bench
