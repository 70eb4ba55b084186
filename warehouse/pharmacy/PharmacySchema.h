#pragma once
// The columns the pharmacy desk needs on tables other desks own: its sheet columns of
// noskhehha (with the indexes of its lists) and its two settings. The lines' table and its
// index by sheet are reception's.
#include "core/db/Database.h"

namespace clinic::warehouse::pharmacy::tables {

void pharmacyColumns(Database& db);
// The sheet's link to the visit line of its payment (code_morajeh_pardakht).
void sheetPaymentLink(Database& db);

}  // namespace clinic::warehouse::pharmacy::tables
