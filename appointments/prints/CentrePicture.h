#pragma once
// The centre's picture (setting.ARM_Markaz): a JPEG stored somewhere inside the blob, after
// whatever the program that stored it put first. The book shows it and its prints carry it.
#include "core/db/Database.h"

#include <QImage>

namespace clinic::appointments::prints {

// The picture from the first JPEG start marker on; a null image when the setting is NULL,
// has no marker or does not decode.
QImage Load_ARM_Markaz(Database& db);

}  // namespace clinic::appointments::prints
