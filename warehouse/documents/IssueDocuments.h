#pragma once
// Warehouse documents (Anbar_Hdr with its anbar_itm lines) as the desks write them: a new
// document with its lines, and its removal. Every call runs in the caller's transaction, so
// a desk writes the document together with whatever links to it (a visit line) or not at all.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <vector>

namespace clinic::warehouse {

// Document kinds (Code_Noa_Anbar) and their stock direction.
inline constexpr int KindPurchase = 1;
inline constexpr int KindIssue = 2;     // "خروج  - فروش": stock going out
inline constexpr int DirectionIn = 1;
inline constexpr int DirectionOut = 2;

// Quantities are exact to four decimals, like the columns that hold them; Money's exact
// arithmetic serves them (a quantity is never shown as an amount).
using Quantity = Money;

struct DocumentLine {
    int radif = 0;
    qint64 codeKala = 0;
    qint64 codeUnit = 0;
    Quantity qin, qout;
    Money fi, jam;
    bool kardex = true;
};

struct DocumentHeader {
    int kind = KindIssue;
    QString tarikh;          // "yyyy/mm/dd"
    qint64 codeAnbar = 0;    // store
    QString codeTafzil = QStringLiteral("0");   // counterparty
    QString sharh;           // also each line's description
    qint64 codeUser = 0;
    int codeSabt = 0;        // origin mark
};

struct CreatedDocument {
    qint64 id = 0;       // ID_Anbar_Hdr, over all kinds
    qint64 number = 0;   // Num_Anbar_Hdr, within the kind
    Money jam;           // sum of the lines
};

class IssueDocuments {
public:
    explicit IssueDocuments(Database& db) : m_db(db) {}

    // Writes the header and its lines (the header's values copied into each line) and the
    // header's totals; Jam = Kol = the lines' sum. Needs the caller's transaction.
    CreatedDocument create(const DocumentHeader& header, const std::vector<DocumentLine>& lines);
    // Deletes the document's lines and header; false when there was no such header.
    bool remove(qint64 idAnbarHdr);
    // The document is posted to the accounts: a ledger row names it in code_fac (the
    // document window's lock, isDocumentPosted). Without a ledger table nothing is posted.
    bool isPostedToAccounts(qint64 idAnbarHdr);

private:
    Database& m_db;
};

}  // namespace clinic::warehouse
