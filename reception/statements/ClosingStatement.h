#pragma once
// The closing statement of a period (DB_Q_Sanad_Ekhtetemieh): the cash box's total, each
// insurer's share, each doctor's share, the patients registered and the services given, and
// what is left to the clinic. Rows: Code, Tedad, Name, Bedehkari (what came in),
// bestankari (what is owed out); heading rows carry only their Name.
#include "core/export/DataTable.h"
#include "core/money/Money.h"
#include "reception/statements/StatementPeriod.h"

namespace clinic::reception::statements {

// The texts of the statement's own rows.
QString cashHeading();         // "  کل  صندوق "
QString insurersHeading();     // "**** کارکرد  بيمه ها"
QString doctorsHeading();      // "**** کارکرد پزشکان"
QString patientsRowName();     // "__تعداد بيماران__"
QString servicesRowName();     // "__تعداد سرويس هاي ارائه شده__"
QString clinicShareRowName();  // "__ سهم کلینیک __"

// The headings are always there, so an empty period still prints its frame with a clinic
// share of 0. A doctor's share is (paid + insurer's part) x the percentage stored on each
// line when it was saved, / 100, exact to four decimals; the clinic's share is the cash
// total plus the insurers' rows less the doctors' rows, so the printed rows balance.
DataTable closingStatement(Database& db, const Period& p);

}  // namespace clinic::reception::statements
