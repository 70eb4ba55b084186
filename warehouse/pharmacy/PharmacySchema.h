#pragma once
// The columns the pharmacy desk needs on tables other desks own: its sheet columns of
// noskhehha (with the indexes of its lists) and its two settings. The lines' table and its
// index by sheet are reception's.
#include "core/db/Database.h"

namespace clinic::pharmacyschema {

void pharmacyColumns(Database& db);

}  // namespace clinic::pharmacyschema
