#pragma once
// The staff are parties of the accounts' register (moshtari, kind 1). The staff desk stands
// beside the accounts on the core, so it asks for its people through hooks the accounts
// answer (hooknames::StaffParties, PartiesOfCodes) with these rows; nothing while the
// accounts are not built.
#include "core/money/Money.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace clinic::modules {

struct StaffParty {
    qint64 code_moshtari = 0;
    QString name_moshtari;
    int daraje = 0;   // 1: a staff member
    Money hoghogh_payeh;
    QString saat_vord, saat_khoroj, saat_vord_5, saat_khoroj_5;
    bool shift_shab = false;   // works night shifts: attendance measures the work across midnight
};
using StaffPartyList = QList<StaffParty>;

// The order of the staff list: by code, or by name as the database sorts it.
enum class StaffOrder { ByCode, ByName };

}  // namespace clinic::modules

Q_DECLARE_METATYPE(clinic::modules::StaffParty)
Q_DECLARE_METATYPE(clinic::modules::StaffPartyList)
