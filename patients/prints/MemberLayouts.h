#pragma once
// The fixed printed forms over the registry's list: membership cards of a contracting
// party, envelopes, the referral letter of one member and the list of patients with their
// debt. Not designable: the layouts are declared here.
#include "core/export/DataTable.h"
#include "core/report/ReportRenderer.h"
#include "patients/PatientRecord.h"

#include <QHash>
#include <QMetaType>

namespace clinic {
class Database;
}

namespace clinic::patients::prints {

// The two card layouts differ in the signature caption and the divider.
enum class CardKind { Seal, Name };

// The contract of an insurer (the insurance desk's contract details): tarikh_shoro,
// tarikh_payan, shomareh_gharardad, code_tarefeh; empty values without a contract or while
// the insurance desk is not built.
struct Contract {
    QString tarikh_shoro, tarikh_payan, shomareh_gharardad, code_tarefeh;
};
// By insurer code; an insurer without a contract is absent.
using Contracts = QHash<qint64, Contract>;
// The contracts of these insurers in one question to the insurance desk
// (hooknames::InsurerContracts), on this connection.
Contracts insurerContracts(Database& db, const QList<qint64>& codesBimeh);
Contract insurerContract(Database& db, qint64 codeBimeh);

// One card per listed patient, each with its own insurer's contract. organisation: the two
// header lines (the centre's name).
report::Rendered membershipCards(Database& db, const DataTable& patients, CardKind kind,
                                 const QString& organisation);
// One landscape envelope per listed patient.
report::Rendered envelopes(const DataTable& patients);
// The referral letter of one member with the names of the dependants.
report::Rendered referralLetter(const PatientRecord& p, const QString& dependants, const QString& organisation);
// The listed patients with their debt, count and exact total.
report::Rendered debtList(const DataTable& patients);

// Afrad_Tahte_Posheh_Names: the dependants (relation above 1) of a personnel number over
// every insurer, "name famil - " each, in relation order; empty without any.
QString Afrad_Tahte_Posheh_Names(Database& db, const QString& sh_kargozini);

}  // namespace clinic::patients::prints

Q_DECLARE_METATYPE(clinic::patients::prints::Contracts)
