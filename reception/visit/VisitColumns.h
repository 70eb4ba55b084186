#pragma once
// The visit lines' columns are the shared records' (records/visit/VisitColumns.h): admission
// writes and reads them by these names.
#include "records/visit/VisitColumns.h"

namespace clinic::reception::visit {

using Kind = records::visit::Kind;
using Column = records::visit::Column;
using records::visit::columns;
using records::visit::ddl;
using records::visit::find;
using records::visit::isMoney;
using records::visit::moneyColumns;

}  // namespace clinic::reception::visit
