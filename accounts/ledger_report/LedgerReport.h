#pragma once
// The report over every ledger row of every party: a search with totals, and five
// summaries of the rows the search matches (by account, heading, sub-heading, date and the
// trial balance). Opening needs the accounting right.
#include "accounts/ledger/LedgerEntry.h"
#include "core/db/RowPages.h"
#include "core/money/Money.h"
#include <QList>
#include <QString>
#include <vector>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace ledgerreport {

// The named routine that opens the warehouse document behind a ledger row (its code_fac);
// the warehouse registers it. Until then the key does nothing.
inline constexpr const char* OpenDocumentHook = "Open_Anbar_Hdr_Of_Hesab";

// Throws InputError(" عدم مجوز ") without AB_Hesabdari.
void requireOpen(const AppState& state);

struct Filter {
    accounts::ledger::Filter base;            // dates, detail code, payment kind, heading, description
    qint64 codeBabatItem = 0;       // 0: any
    QList<qint64> babatItems;       // the multi-select's sub-headings; empty: any
};
Conditions conditionsOf(const Filter& f);

Rows openingList(Database& db);          // the 50 newest by date
Rows search(Database& db, const Filter& f);
Rows allRows(Database& db);              // every row by date
Rows byVoucherNumber(Database& db, qint64 number);
Rows byId(Database& db, qint64 id);

struct Totals {
    Money bed, bes;
    Money mandeh() const { return bed - bes; }
};
Totals totals(Database& db, const Filter& f);
// What the window reads for a search: the number of rows and their totals in one pass, then
// the rows a page at a time in the search's order.
struct Found {
    qint64 count = 0;
    Totals totals;
};
Found countAndTotals(Database& db, const Filter& f);
RowPages searchPages(Database& db, const Filter& f);
RowPages allPages(Database& db);

QString openingCaption();              // "كاركرد حسابها 50 مورد آخر به ترتيب  تاريخ"
QString searchCaption(int count);
QString askSearchText();
QString askAllText();

// A detail code counts in the summaries when, trimmed, it is neither empty nor "0". The
// same rule in SQL for `hesab h`:
bool countsInSummaries(const QString& codeTafzil);
QString countsInSummariesSql();

enum class Summary { Account, Heading, SubHeading, Date, TrialBalance };

struct SummaryLine {
    QString code;     // detail code, heading or sub-heading code, or date
    QString name;     // account, heading or sub-heading name (empty by date)
    Money bed, bes;
    // Trial balance: the account's balance on its one side, the other side 0.
    Money mBed, mBes;
};
struct SummaryResult {
    std::vector<SummaryLine> lines;
    Money bed, bes, mBed, mBes;   // sums of the lines
};
// Rows hidden from breakdowns are left out unless withHidden. By heading and by date leave
// out rows without a heading, by sub-heading those without a sub-heading.
SummaryResult summary(Database& db, Summary kind, const Filter& f, bool withHidden);

}  // namespace ledgerreport

}  // namespace clinic::accounts
