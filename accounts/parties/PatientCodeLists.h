#pragma once
// The patients' classes and jobs, which parties carry too: the patients' desk keeps them and
// hands them over through its hooks (empty while it is not built).
#include <QList>
#include <QPair>
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::parties {

using NamedCodes = QList<QPair<qint64, QString>>;   // code and name, in code order

NamedCodes patientClasses(AppState& state);
NamedCodes patientJobs(AppState& state);

}  // namespace clinic::accounts::parties
