#pragma once
// The warning before lines that take more out of a store than it holds. Negative stock is
// allowed (a count may be entered late), but every way lines get into a document (typed in
// the grid, the count box, the goods picker, paste, all or ticked goods, quick entry) asks
// this one question before it writes them.
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/documents/Stock.h"

#include <functional>
#include <vector>

namespace clinic::warehouse {

// Asks the user; true to go on. Never called inside a transaction.
using ConfirmIssue = std::function<bool(const QString& question)>;

// The shortfalls the lines would cause together in the document's store, one per goods in
// the order the goods first appear: lines of one goods count together. `replacing`: the
// saved line a single edited line replaces (0 for new lines).
std::vector<IssueShortfall> issueShortfalls(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines,
                                            qint64 replacing = 0);

// One shortfall is asked as overIssueQuestion(IssueShortfall); several name each goods.
QString overIssueQuestion(const std::vector<IssueShortfall>& shortfalls);

// True when the lines take out no more than the store holds, or the user agreed to go on.
bool confirmIssue(Database& db, qint64 idAnbarHdr, const std::vector<LineInput>& lines, const ConfirmIssue& ask,
                  qint64 replacing = 0);

}  // namespace clinic::warehouse
