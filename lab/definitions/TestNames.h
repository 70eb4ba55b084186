#pragma once
// The laboratory's test names: the tariff rows of insurer 10, narrowed to the laboratory
// department when one is set, found by row number.
#include "core/db/Database.h"
#include <QHash>

namespace clinic::lab::definitions {

inline constexpr qint64 kCatalogueInsurer = 10;

// setting.code_bakhsh_azmayeshgah; 0 when not configured.
qint64 labDepartment(Database& db);
// The sex the settings row holds for the definition window's sex box.
qint64 settingsSex(Database& db);
QHash<qint64, QString> testNames(Database& db);

}  // namespace clinic::lab::definitions
