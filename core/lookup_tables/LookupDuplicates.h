#pragma once
// A typed code (or a detail row's master and department) that another row of the lookup
// table already holds is refused with a message saying so, before the database's unique
// constraint would turn the write away with a driver error.
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/lookup_tables/LookupCatalogue.h"

#include <QVariantMap>

namespace clinic::lookups {

class LookupDuplicate : public InputError {
public:
    using InputError::InputError;
};

QString duplicateCodeMessage(const LookupTableDef& def, const QVariant& code);
QString duplicateRowMessage(const LookupTableDef& def);

// `values` holds the columns about to be written, as they will be bound; `exceptKey` is the
// row being edited (invalid for a new row). Throws LookupDuplicate. Runs in the caller's
// transaction, so the answer holds for the write that follows.
void refuseDuplicate(Database& db, const LookupTableDef& def, const QVariantMap& values, const QVariant& exceptKey = {});

}  // namespace clinic::lookups
