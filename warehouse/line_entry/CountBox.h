#pragma once
// The count typed into the document window's count box: a whole number of units.
#include "core/errors/InputError.h"

#include <QString>
#include <optional>

namespace clinic::warehouse {

inline const QString CountCaption = QStringLiteral("تعداد");
inline const QString FractionalCountText = QStringLiteral(" تعداد باید عدد صحیح باشد ");

// nullopt for an empty box; throws InputError for letters or a fraction (never read as 0).
std::optional<qint64> readCount(const QString& text);

}  // namespace clinic::warehouse
