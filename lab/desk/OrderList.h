#pragma once
// The laboratory desk's order list: which orders it shows (the newest of the laboratory at
// opening, then whatever the bottom bar's searches ask for) and the totals of a search.
// Every search is a condition with bound values; none is narrowed to the laboratory
// department except the opening list.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <QVariantList>

namespace clinic::labdesk {

struct OrderQuery {
    QString where = QStringLiteral("1=1");   // over noskhehha n, with ? placeholders
    QVariantList params;
    bool newestFirst = true;
    int limit = 0;                            // 0: every row
    bool withTotals = false;                  // the search fills the list totals
};

// The newest 100 orders of the laboratory department, of every department when none is set.
OrderQuery openingList(qint64 labDepartment);
OrderQuery byOrderNumber(qint64 code_noskheh);
// An admission number repeats (its prefix is shared by the last month of a year and the
// first of the next, and restarts each month): the dates, when given, narrow it to orders
// admitted from `from` to `to` (one of them alone: that day); the newest comes first.
OrderQuery byAdmissionNumber(const QString& shomare_nobat, const QString& from = {}, const QString& to = {});
OrderQuery byFileNumber(const QString& sh_parvandeh);
OrderQuery byPatient(qint64 code_bimar);

// The search button's boxes.
struct SearchBoxes {
    QString from, to;          // prescription dates
    QString sh_parvandeh;
    QString code_bimar;        // digits, or empty
};
// Orders of every department by prescription date (one date: that day; both: the range),
// file number and patient, oldest first.
OrderQuery Jostejo_Noskheh_Azmayesh(const SearchBoxes& boxes);

// The listed orders with the patient's name (name_bimar) and sex (name_gens).
Rows listOrders(Database& db, const OrderQuery& q);

struct ListTotals {
    qint64 tedad_record = 0;
    Money r_noskheh, r_bimeh, r_bimar, r_mabeh, r_takhfif, r_bed, r_bes, r_mandeh;
};
ListTotals listTotals(Database& db, const OrderQuery& q);

// The messages of the searches.
QString noOrderNumberMessage();
QString noFileNumberMessage();
QString noPatientMessage();

}  // namespace clinic::labdesk
