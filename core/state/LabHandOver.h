#pragma once
// What the laboratory's windows hand each other through the login state. 0 / empty means
// nothing was chosen.
#include <QString>

namespace clinic {

struct LabHandOver {
    // The test row the definition windows show first (also what the service picker hands back).
    qint64 Child_Radif_Entekhabi = 0;
    // The ready-made result chosen in the default-result picker.
    QString Natijeh_Pishfarz_Entekhabi;
};

}  // namespace clinic
