#pragma once
// An approved plan line becomes a new visit line of the admission desk, once. The visit line
// is posted through admission's own save (its refusals, numbers and after-save steps), and the
// plan line's transfer mark is written in the same transaction: a refused visit line leaves
// the plan line untransferred, and a line transferred meanwhile refuses the visit line.
#include "dental/plan/PlanLine.h"
#include "reception/visit/VisitLine.h"
#include <QVariantHash>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace plan {

// The visit line's values taken from the plan line (over admission's new-line defaults).
QVariantHash visitValues(const PlanLine& line, const AppState& state);

// The first refusal of the transfer for the stored line, in the desk's order: transferred,
// not approved, no admission rights. Empty when it may go on to the question.
QString transferRefusal(const PlanLine& stored, const AppState& state);

// Appends the visit line to the open admission desk and marks the plan line transferred, in
// one transaction. Throws reception::admission::AdmissionRefused with the desk's or the plan's message.
reception::visit::VisitLine transferLine(Database& db, const AppState& state, qint64 code);

}  // namespace plan

}  // namespace clinic::dental
