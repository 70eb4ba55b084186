#pragma once
// The columns the pharmacy desk needs on tables other desks own: its sheet columns of
// noskhehha (with the indexes of its lists) and its two settings. The lines' table and its
// index by sheet are reception's.
#include "core/db/Database.h"

namespace clinic::warehouse::pharmacy::tables {

// The pharmacy's settings (its department, the several-choice picker).
void pharmacyColumns(Database& db);
// The pharmacy's sheets count in their patients' balance as the sheet (payable less paid),
// not as their lines: the sheets written before are marked so.
void sheetsCountWhole(Database& db);

}  // namespace clinic::warehouse::pharmacy::tables
