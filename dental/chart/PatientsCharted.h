#pragma once
// The patients with a dental chart row or a treatment-plan line dated in a range, each once:
// the registry's camera import takes them among the patients seen, asking through
// hooknames::PatientsChartedBetween, which dentistry registers.
#include <QList>
#include <QString>

namespace clinic {
class Database;
}

namespace clinic::dental {

QList<qint64> patientsChartedBetween(Database& db, const QString& from, const QString& to);
void registerPatientsCharted();

}  // namespace clinic::dental
