#pragma once
// The owner of a work table's rows: the user logged in at this workstation.
#include "core/state/AppState.h"

#include <QSysInfo>
#include <QVariantList>

namespace clinic::warehouse {

struct Workstation {
    qint64 user = 0;
    QString computer;

    static Workstation of(const AppState& s) {
        return {s.Program_Code_User, s.Computer_Name.isEmpty() ? QSysInfo::machineHostName() : s.Computer_Name};
    }
    // " code_user = ? AND computer_name = ? " with its values.
    static QString where() { return QStringLiteral(" code_user = ? AND computer_name = ? "); }
    QVariantList params() const { return {user, computer}; }
};

}  // namespace clinic::warehouse
