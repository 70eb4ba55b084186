#pragma once
// What the main window keeps for the desks through the program state.
// 0 / empty means nothing is known yet.
#include <QtGlobal>

namespace clinic {

struct CoreHandOver {
    qint64 Max_Code_Bimar_Jari = 0;   // the largest patient code when the lookups were last refreshed
};

}  // namespace clinic
