#pragma once
// Warehouse documents as the document window and the entry paths write them: a new header,
// its lines and totals, the header's own values, and the whole document's removal. Each
// call is one transaction (or joins the caller's), so a line and the header totals it
// changes are written together or not at all. Rights are the callers'; what the data
// itself forbids (changing a posted document, an unknown document) is refused here with
// InputError carrying the window's message.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "warehouse/documents/IssueDocuments.h"

#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse {

inline constexpr int CodeSabtAutoIssue = 111;   // written by the automatic issue of reception consumption

struct LineInput {
    qint64 codeKala = 0;
    qint64 codeUnit = 0;
    Quantity qin, qout;
    Money fi;
    Money jam;               // kept only by documents without a direction (the pro-forma)
    QString sharh, shBar, expTarikh;
    std::optional<qint64> codeGoroh, codeTabagheh, codeNoaKala;
    bool groupsFromGoods = false;   // take group, class and kind from the goods row
};

struct HeaderValues {
    QString tarikh;
    qint64 codeAnbar = 0;
    QString codeTafzil = QStringLiteral("0");
    QString shH;
    qint64 codePa = 0, codePb = 0;
    QString sharh;
    Money ezaf, kasr;
};

struct Totals {
    Money jam, ezaf, kasr, kol;
};

// The saved document's header as the window and the posting read it.
struct DocumentHeaderRow {
    qint64 id = 0;
    qint64 number = 0;
    int kind = 0;
    QString tarikh;
    qint64 codeAnbar = 0;
    QString codeTafzil;
    QString shH;
    qint64 codePa = 0, codePb = 0;
    QString sharh;
    Money jam, ezaf, kasr, kol;
    int codeSabt = 0;
    qint64 version = 0;      // row_version: moved on by every write of the header or a line
    bool found() const { return id > 0; }
};

// The messages of the refusals below.
QString postedNoEditText();     // " فاكتور ثبت سند شده و امكان ويرايش نيست "
QString postedNoDeleteText();   // "فاكتور ثبت سند شده و امكان حذف ندارد"
QString documentMissingText();  // the document went (another workstation deleted it)
// A line of an issue whose goods a transfer carried into another store: the entry document
// the transfer wrote (its number and kind's name) is to be deleted first.
QString carriedOnText(qint64 transferNumber, const QString& transferKindName);

// Refuses (InputError, carriedOnText) a change of the lines of a document whose goods a
// transfer carried into another store while the transfer's document stands: changing them
// would count the goods in both stores. Inside the caller's transaction; it waits for a
// transfer of the same document in progress.
void refuseIfCarriedOn(Database& db, qint64 idAnbarHdr);

// The line amount of a direction: qin × Fi (1), qout × Fi (2), the typed amount (0);
// exact to four decimals, rounded to nearest.
Money lineAmount(int direction, const LineInput& in);

// The document is posted to the ledger: a hesab row names it in code_fac. Without a
// ledger table nothing is posted.
bool isDocumentPosted(Database& db, qint64 idAnbarHdr);

DocumentHeaderRow readHeader(Database& db, qint64 idAnbarHdr);
// Every column of one header as stored (empty when the document went), for its window.
Row headerRow(Database& db, qint64 idAnbarHdr);
// The documents of one kind, in the order they were made.
std::vector<qint64> documentIds(Database& db, int kind);
// The kind of a document, 0 when it went.
int documentKind(Database& db, qint64 idAnbarHdr);
// What a new line takes from its goods: the unit and the buying (fi) and selling (fi_forosh)
// prices; empty when there is no such goods.
Row goodsForLine(Database& db, qint64 codeKala);
// The values of a header that its window edits.
HeaderValues headerValuesOf(const DocumentHeaderRow& h);

class DocumentStore {
public:
    DocumentStore(Database& db, AppState& state) : m_db(db), m_state(state) {}

    // Add_Anbar_Hdr: id over all kinds and number within the kind from the allocator, the
    // working date, the user, Sharh ".", totals 0.
    CreatedDocument addHeader(int kind, const QString& codeTafzil = QStringLiteral("0"), qint64 codeAnbar = 0);

    // A line with the header's copies, the next radif and the kind's kardex; its amount by
    // the direction; then the header's Jam and Kol. Returns ID_Anbar_Itm.
    qint64 appendLine(qint64 idAnbarHdr, const LineInput& in);
    void updateLine(qint64 idAnbarItm, const LineInput& in);
    void deleteLine(qint64 idAnbarItm);
    // Whether the goods of the last line written had a register row to take its stock.
    bool lastGoodsFound() const { return m_goodsFound; }

    // The header's own values; Jam from the lines, Kol = Jam + Ezaf - Kasr. With asRead
    // (the values the window showed when editing began) a header that another workstation
    // saved meanwhile is refused with StaleRowError instead of being written over.
    void saveHeader(qint64 idAnbarHdr, const HeaderValues& values, const HeaderValues* asRead = nullptr);
    // Calc_Jam_Anbar_Hdr on the saved document.
    Totals recomputeTotals(qint64 idAnbarHdr);

    // The Edit command's audit row, refused for a posted document.
    void beginEdit(qint64 idAnbarHdr);
    // Lines, header and the audit row in one transaction; visit rows of an automatic issue
    // (code_sabt 111) become pending again. Refused for a posted document. With asRead (the
    // header's row_version when the document was shown) a document that another workstation
    // changed since, its header or a line, is refused with StaleRowError and left whole.
    void deleteDocument(qint64 idAnbarHdr, std::optional<qint64> asRead = std::nullopt);
    // A document left without lines: its header goes (no audit: nothing was recorded).
    // False when it has lines or is posted, or is gone already.
    bool removeIfEmpty(qint64 idAnbarHdr);

    bool isPosted(qint64 idAnbarHdr) { return isDocumentPosted(m_db, idAnbarHdr); }

private:
    DocumentHeaderRow lockHeader(qint64 idAnbarHdr);
    void refreshStock(qint64 codeKala, qint64 codeAnbar);
    void writeAudit(const DocumentHeaderRow& h, int operation);
    Totals writeTotals(qint64 idAnbarHdr);

    Database& m_db;
    AppState& m_state;
    bool m_goodsFound = true;
};

}  // namespace clinic::warehouse
