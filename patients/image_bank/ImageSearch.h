#pragma once
// The search boxes of the image bank turned into bound conditions over Bimaran_Image, and
// the check of a typed picture date.
#include "core/db/Conditions.h"
#include <QString>
#include <optional>

namespace clinic::patients::imagebank {

// The search panel's boxes as typed; each is trimmed and used only when not empty.
struct SearchBoxes {
    QString codeBimeh, codeBakhsh, codePezeshk, sharh, codeBimar;
    QString from, to;   // "yyyy/mm/dd"
};

// Conditions on Bimaran_Image (alias i) with their bound values, in the order of the boxes.
using Filter = Conditions;

// The boxes' conditions; nullopt with a message when a code box holds no whole number.
// Only one date: that day; both: the days between them.
std::optional<Filter> buildFilter(const SearchBoxes& boxes, QString* message = nullptr);

// Leaving the date box of a row being edited: empty when the text passes, else the message
// (a full date after the working date, or a text shorter than a full date).
QString dateCheck(const QString& text, const QString& workingDate);

}  // namespace clinic::patients::imagebank
