#pragma once
// A party's statement: every ledger row of one detail code in date order with the running
// balance, the totals of the whole account and an optional date filter. The running balance
// is worked out here each time the statement is read, over all the party's rows, and is
// never written back to the ledger: a filtered statement's rows keep the balance counted
// from the party's first row ever, and reading a statement changes nothing.
#include "core/db/Database.h"
#include "core/db/RowPages.h"
#include "core/money/Money.h"
#include "core/report/ReportData.h"
#include <QString>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::statements {

// The side of a balance as the statement shows it.
QString sideText(const Money& balance);   // "بد" above 0, "بس" below 0, "صف" at 0

// Dates as typed ("yyyy/mm/dd", compared as text): both empty shows every row, one of them a
// single day, both the inclusive range.
struct DateFilter {
    QString from, to;
    DateFilter trimmed() const { return {from.trimmed(), to.trimmed()}; }
    bool contains(const QString& day) const;
};

struct StatementLine {
    Row row;              // the ledger row with name_babat and name_pay
    Money balance;        // running balance up to and including this row
    Money debtorBalance() const { return balance > Money() ? balance : Money(); }
    Money creditorBalance() const { return balance < Money() ? -balance : Money(); }
    QString side() const { return sideText(balance); }
};

struct PartyStatement {
    QString codeTafzil;
    QString partyName;
    std::vector<StatementLine> lines;
    // Totals of the whole account whatever the filter; empty when the party has no rows.
    std::optional<Money> bed, bes;
    std::optional<Money> mandeh() const {
        if (!bed || !bes) return std::nullopt;
        return *bed - *bes;
    }
};

// Throws InputError(" عدم مجوز ") without the accounting right.
void requireOpen(const AppState& state);

// A statement read a page at a time, so a party with tens of thousands of rows shows its
// first rows at once. The head (name, totals, and the balance carried into the first listed
// row) comes from narrow sums over the party's index; the rows follow in (tarikh, id) order,
// each page continuing after the last row read.
class StatementPages {
public:
    StatementPages(Database& db, const QString& codeTafzil, const DateFilter& filter = {});
    // The statement without lines: party, totals of the whole account.
    const PartyStatement& head() const { return m_head; }
    std::vector<StatementLine> next(int count);
    bool atEnd() const { return m_pages->atEnd(); }

private:
    PartyStatement m_head;
    DateFilter m_filter;
    Money m_balance;
    std::optional<RowPages> m_pages;
};

// The whole statement of a detail code (compared as text), filtered by date.
PartyStatement readStatement(Database& db, const QString& codeTafzil, const DateFilter& filter = {});

// The window's caption: the party's, or the period's when both dates are set.
QString statementCaption(const PartyStatement& s, const DateFilter& filter);

// Deletes one row of the statement (ledger delete right, InputError without it).
// False when the row was already gone.
bool deleteLine(Database& db, const AppState& state, qint64 id);

// The warehouse document behind a row: the named hook the warehouse registers; it looks the
// document up, checks its own right and opens it. Rows without a document (code_fac 0) do
// nothing. True when the hook was there to call.
inline constexpr const char* OpenWarehouseDocumentHook = "Open_Warehouse_Document";
bool openDocument(AppState& state, const Row& ledgerRow);

// The printed statement.
inline const QString StatementTemplate = QStringLiteral("accounts/list_hesab_moshtari.html");
report::ReportData statementPrintData(Database& db, const AppState& state, const PartyStatement& s,
                                      const DateFilter& filter);

}  // namespace clinic::accounts::statements
