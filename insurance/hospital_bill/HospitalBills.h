#pragma once
// Reading hospital bills with their side rows: what the claim file, the prints and the
// window read. Side rows are keyed to their bill by the column `id` (the bill's `id`)
// and come back in the order they were entered.
#include "core/db/Database.h"
#include <QList>
#include <vector>

namespace clinic::insurance::hospital {

inline constexpr const char* kBillTable = "sorat_hesabe_bimarestan";
inline constexpr const char* kClaimHeaderTable = "sorat_hesab_onvan";

// One side table of the claim: its name, its own key, and its columns after that key and `id`.
struct SideTable {
    QString table;      // "sorat_GLOBAL"
    QString key;        // "id_GLOBAL" (the claim form header has none: one row per bill, keyed by `id`)
    QStringList columns;
    QStringList ddl;    // the same columns with their portable types
};
// The six side tables in the claim file's order: form header, global, hoteling,
// para-clinical, pharmacy, medical-service heads.
const std::vector<SideTable>& sideTables();
const SideTable& sideTable(const QString& table);

struct BillSideRows {
    Row formAds;        // sorat_Form_ADS; empty Row when the bill has none
    Rows global;        // sorat_GLOBAL
    Rows hoteling;      // sorat_HOTELING
    Rows parHead;       // sorat_PAR_HEAD
    Rows phaHead;       // sorat_PHA_HEAD
    Rows sarHead;       // sorat_SAR_HEAD
};

struct ListedBill {
    Row bill;           // every column of sorat_hesabe_bimarestan
    BillSideRows side;
};

// The claim header: the first row of sorat_hesab_onvan (lowest id); empty Row when none.
Row claimHeader(Database& db);

// One bill with every column; empty Row when there is no such bill.
Row readBill(Database& db, qint64 billId);
BillSideRows readSideRows(Database& db, qint64 billId);

// The listed bills in the order given, each with its side rows; ids that name no bill
// are skipped. Reads in a few statements per batch of bills, not per bill.
std::vector<ListedBill> readListedBills(Database& db, const QList<qint64>& billIds);

// The latest date of a hospital bill; empty when there is none (the main window's latest data
// date after login asks it).
QString latestBillDate(Database& db);

}  // namespace clinic::insurance::hospital
