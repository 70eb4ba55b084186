#pragma once
// Finding hospital bills: the quick searches by national code, file number and referral
// number, the criteria search with its totals, and the printable flag of the listed bills.
// Every typed value is bound; a name search escapes the LIKE wildcards it contains.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include <QList>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::hospital {

// The orders of the bill list; the search turns them into its ORDER BY.
enum class BillOrder {
    Admission,     // admission date, then entry
    Entry,         // entry order
    NewestFirst,   // latest entry first
};

struct BillFilter {
    Conditions where;                          // none: every bill
    BillOrder order = BillOrder::Admission;
    int limit = 0;                             // 0: every bill that matches
};

// The search page and its criteria record. A flag criterion counts only while enabled.
struct BillCriteria {
    QString name, famil;
    bool nameBeginsWith = false, familBeginsWith = false;
    bool zir6Enabled = false, zir6 = false;
    bool vazifehEnabled = false, vazifeh = false;
    bool printableEnabled = false, printable = false;
    QString admissionFrom, admissionTo, dischargeFrom, dischargeTo;
    qint64 code_bimeh = 0, code_mah = 0, code_noa_amal = 0;
    QString code_pezeshk_0_0;
    qint64 code_pezeshk_2_1 = 0, code_pezeshk_2_2 = 0, code_pezeshk_2_3 = 0, code_pezeshk_3_1 = 0,
           code_pezeshk_4_1 = 0;
};

BillFilter criteriaFilter(const BillCriteria& c);

enum class QuickField { NationalCode, FileNumber, ReferralNumber };
BillFilter quickFilter(QuickField field, const QString& typed);
// The newest 100 bills.
BillFilter lastHundredFilter();
constexpr int kLastHundred = 100;

// The listed bills (every column), in the filter's order (the newest 100 for lastHundredFilter).
Rows listBills(Database& db, const BillFilter& f);
QList<qint64> billIds(const Rows& rows);

// One row: the sum of each F_n_5 (n = 1 ... 38) of the filtered bills, under the same names.
Row billTotals(Database& db, const BillFilter& f);

QString captionLastHundred();                 // " صورت حساب بيمارستان 100 پرونده آخر "
QString captionWithCount(int count);          // "صورتحساب بيمارستان تعداد موارد :" + count
QString printableOnQuestion();
QString printableOffQuestion();

// Sets printable of the listed bills in one transaction (the edit right is checked first).
// Returns the refusal, empty when done.
QString setPrintable(Database& db, const AppState& state, const QList<qint64>& listedBillIds, bool printable);

}  // namespace clinic::insurance::hospital
