#pragma once
// The multi-select pickers for the desks that filter by several insurers, departments or
// link codes. Each opens its list modally and frees it; the ticks belong to the logged-in
// user. A choice is in force with two or more codes; with fewer the list has said so and
// the caller's single choice applies.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace pickers {

struct CodeChoice {
    QList<qint64> codes;
    QStringList names;     // for the report's heading, in the order of the codes
    bool inForce() const { return !codes.isEmpty(); }
};

// TF_Bimeha: the ticked insurers, active or not.
CodeChoice pickInsurers(AppState& state, QWidget* parent);

// TF_bakhshha: the ticked departments the user may see, and the department under the
// cursor as a plain pick (0 with an empty list).
struct DepartmentPick {
    qint64 current = 0;
    CodeChoice choice;
};
DepartmentPick pickDepartments(AppState& state, QWidget* parent, bool singlePick = false);

// TF_List_Code_Ertebat: the link code under the cursor (empty when the row has none) and
// the ticked link codes.
struct LinkCodePick {
    QString code;
    QString name;
    QStringList codes;
    QStringList names;
    bool inForce() const { return !codes.isEmpty(); }
};
LinkCodePick pickLinkCodes(AppState& state, QWidget* parent);

}  // namespace pickers

}  // namespace clinic::reception
