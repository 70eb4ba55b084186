#pragma once
// The date range and service type asked before a patient's statements and lists: date
// conditions on tarikh as the visit search makes them, and the service type when given.
// The conditions are added to the caller's filter, never replacing what it holds.
#include "reception/visit/VisitListQuery.h"
#include <optional>

class QWidget;

namespace clinic {
struct AppState;
}

namespace clinic::reception::search {

// Throws InputError naming the box for a date that is not a real date or a type that is
// not a whole number.
void addStatementRange(Conditions& f, const QString& from, const QString& to, const QString& noaKhedmat);

// Shows TF_Mahdode_Tarikh modally: the conditions chosen with "ok"; nullopt when the
// dialog was closed without it (the caller then lists without a range).
std::optional<Conditions> askStatementRange(AppState& state, QWidget* parent);

}  // namespace clinic::reception::search
