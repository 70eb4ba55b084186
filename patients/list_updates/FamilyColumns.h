#pragma once
// A family is the patients sharing an insurer (code_bimeh) and a personnel number
// (sh_kargozini); relation 1 is the main insured person, relations above 1 the dependants.
// An empty personnel number gathers no family: patients without one belong to none.
#include "patients/PatientSearch.h"

#include <QString>
#include <QStringList>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace listupd {

inline constexpr int DependantsWidth = 255;   // bimaran.Afrad_Tahte_Takafol
inline constexpr int MainInsuredWidth = 50;   // bimaran.name_bimeh_shodeh_asli

// Afrad_Tahte_Takafol_Text: one entry per dependant in relation order, "relation - name
// family shsh national-code", joined by three blanks, cut at a whole entry so that it fits
// the column; empty for no dependants or no personnel number.
QString dependantsText(Database& db, const QString& shKargozini, qint64 codeBimeh);
QString joinDependants(const QStringList& entries, int width = DependantsWidth);

// Writes the dependants' text of every listed patient, one transaction.
int refreshDependants(Database& db, const PatientFilter& scope);

// Main insured of the listed patients: the name and family of the family's one active main
// person. A listed patient whose family has none or several gets an empty text and its
// personnel number in `unresolved`, once per such patient, in the list's order (by code when
// the list has none).
struct MainInsuredResult {
    int written = 0;
    QStringList unresolved;
};
MainInsuredResult refreshMainInsured(Database& db, const PatientFilter& scope);
QString mainInsuredError(const QString& shKargozini);

}  // namespace listupd

}  // namespace clinic::patients
