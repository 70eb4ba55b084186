#pragma once
// Cheques falling due, as the accounts hand them to a desk beside them (the manager's
// message of the coming cheques) through the hook Cheques_Due_Between.
#include "core/money/Money.h"

#include <QMetaType>
#include <QString>
#include <vector>

namespace clinic::modules {

struct DueCheque {
    QString sarresid;
    Money mablagh;
    int code_noa = 0;   // 1 received, 2 paid
};
using DueCheques = std::vector<DueCheque>;

}  // namespace clinic::modules

Q_DECLARE_METATYPE(clinic::modules::DueCheques)
