#pragma once
// The procedure report shipped with the program: the lines the search found, in the
// search's order, with the names of patient, doctor, service, insurer and department.
#include "reception/procedure_reports/ReportProviders.h"

namespace clinic::reception::procedurereports {

inline const QString VisitListName = QStringLiteral("sp_dr_list_morajeat");
inline const QString VisitListTemplate = QStringLiteral("list_morajeat.html");
inline const QString VisitListTitle = QStringLiteral("ليست مراجعات");

DataTable visitList(Database& db, const AppState& state, const ProviderInput& in);

}  // namespace clinic::reception::procedurereports
