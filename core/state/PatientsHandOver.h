#pragma once
// What the patients desk's windows are handed through the program state by the desks that
// open them. 0 / empty means nothing was chosen.
#include <QString>
#include <optional>

namespace clinic {

struct PatientsHandOver {
    qint64 Code_Bimeh_Akhar = 0;         // the insurer last confirmed in the patient entry
    QString File_Tozihat_Jostejo;        // the description templates' search, while that window is open
    // Admission's patient and visit for the images window, taken once. Held as "handed or
    // not": admission's empty line hands over a visit code of 0 too.
    std::optional<qint64> Image_Code_Bimar;
    std::optional<qint64> Image_Code_Morajeh;
};

}  // namespace clinic
