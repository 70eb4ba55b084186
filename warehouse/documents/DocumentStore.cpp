/*
 * Creates, changes and deletes warehouse documents, keeping header, lines, totals and goods
 * snapshots in step. The writes to an existing document run in a transaction that locks its header
 * row first, and edits and deletes then refuse a document already in the ledger. Line and header
 * writes end by recomputing the totals, which also moves the header's version on; deleting
 * compares that version with the one the caller read. Changing or deleting a line, or deleting the
 * document, is also refused once its lines were carried to another store. Line writes and deletes
 * refresh the goods snapshots last, when the new lines are in place.
 */
#include "warehouse/documents/DocumentStore.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"
#include "core/audit/AuditLog.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents/Stock.h"

#include <QSet>

namespace clinic::warehouse {

QString postedNoEditText() { return QStringLiteral(" فاكتور ثبت سند شده و امكان ويرايش نيست "); }
QString postedNoDeleteText() { return QStringLiteral("فاكتور ثبت سند شده و امكان حذف ندارد"); }
QString documentMissingText() { return QStringLiteral(" اين سند انبار ديگر وجود ندارد "); }

QString carriedOnText(qint64 transferNumber, const QString& transferKindName) {
    return QStringLiteral(" اقلام اين سند به انبار ديگر منتقل شده است ؛ ابتدا سند انتقال «%1» شماره %2 را حذف نماييد ")
        .arg(transferKindName)
        .arg(transferNumber);
}

// Throws when a transfer document was made from this one, naming that document so the user can
// delete it first. The callers here hold the header lock already; the second lock is the one
// shared with the transfer.
void refuseIfCarriedOn(Database& db, qint64 id) {
    // The transfer takes the same lock before it reads the lines it copies.
    dialect::lockKey(db, "Anbar_Enteghal:" + QString::number(id));
    // The kind is joined with LEFT JOIN so that a missing noa_anbar row only leaves the name empty
    // and does not let the change through. The header join is strict: a transfer entry whose new
    // document is gone blocks nothing.
    const Row t = db.first("SELECT h.Num_Anbar_Hdr, k.Name_Noa_Anbar FROM Anbar_Enteghal e"
                           " JOIN Anbar_Hdr h ON h.ID_Anbar_Hdr = e.ID_Anbar_Hdr_Jadid"
                           " LEFT JOIN noa_anbar k ON k.Code_Noa_Anbar = h.Code_Noa_Anbar"
                           " WHERE e.ID_Anbar_Hdr = ? AND e.noa_enteghal = 1",
                           {id});
    if (!t.isEmpty()) throw InputError(carriedOnText(t.integer("Num_Anbar_Hdr"), t.text("Name_Noa_Anbar").trimmed()));
}

// The direction decides which quantity counts: 3 pieces in at 250 give 750 from qin, and an out
// document uses qout the same way. A kind without direction keeps the amount given in jam.
Money lineAmount(int direction, const LineInput& in) {
    if (direction == DirectionIn) return in.fi.times(in.qin, Rounding::HalfAwayFromZero);
    if (direction == DirectionOut) return in.fi.times(in.qout, Rounding::HalfAwayFromZero);
    return in.jam;
}

// A single ledger row carrying the id as code_fac is enough. Ids of 0 or below are answered
// without a query, so ledger rows with code_fac 0 do not make them posted.
bool isDocumentPosted(Database& db, qint64 id) {
    if (id <= 0) return false;
    return !db.rows("SELECT id FROM hesab WHERE code_fac = ? LIMIT 1", {id}).empty();
}

namespace {
// These are the columns headerOf reads, shared by the plain and the locking read; a field added
// there must be added here too.
const QString kHeaderColumns = QStringLiteral(
    "ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Noa_Anbar, Tarikh, Code_Anbar, Code_Tafzil, sh_h, code_pa, code_pb, Sharh,"
    " Jam, Ezaf, Kasr, Kol, code_sabt, row_version");

// An empty row gives a default header, which lockHeader recognises through found().
DocumentHeaderRow headerOf(const Row& r) {
    DocumentHeaderRow h;
    if (r.isEmpty()) return h;
    h.id = r.integer("ID_Anbar_Hdr");
    h.number = r.integer("Num_Anbar_Hdr");
    h.kind = int(r.integer("Code_Noa_Anbar"));
    h.tarikh = r.text("Tarikh");
    h.codeAnbar = r.integer("Code_Anbar");
    h.codeTafzil = r.text("Code_Tafzil");
    h.shH = r.text("sh_h");
    h.codePa = r.integer("code_pa");
    h.codePb = r.integer("code_pb");
    h.sharh = r.text("Sharh");
    h.jam = Money::fromVariant(r.value("Jam"));
    h.ezaf = Money::fromVariant(r.value("Ezaf"));
    h.kasr = Money::fromVariant(r.value("Kasr"));
    h.kol = Money::fromVariant(r.value("Kol"));
    h.codeSabt = int(r.integer("code_sabt"));
    h.version = r.integer("row_version");
    return h;
}

// Group, class and kind of a line: typed, or the goods row's when asked.
struct Groups {
    qint64 goroh = 0, tabagheh = 0, noa = 0;
};
// When the goods row is asked for and exists, its three codes replace the typed ones together,
// even where one of them is 0. If the goods row is missing, the typed codes stay, with 0 for each
// one not given.
Groups groupsOf(Database& db, const LineInput& in) {
    Groups g{in.codeGoroh.value_or(0), in.codeTabagheh.value_or(0), in.codeNoaKala.value_or(0)};
    if (!in.groupsFromGoods) return g;
    const Row k = db.first("SELECT code_goroh_kala, code_tabagheh_kala, code_noa_kala FROM kala WHERE code_kala = ?",
                           {in.codeKala});
    if (k.isEmpty()) return g;
    return {k.integer("code_goroh_kala"), k.integer("code_tabagheh_kala"), k.integer("code_noa_kala")};
}

// Empty text is stored as NULL, using a null that still carries the string type.
QVariant textOrNull(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }
}  // namespace

Row headerRow(Database& db, qint64 idAnbarHdr) {
    return db.first("SELECT * FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {idAnbarHdr});
}

std::vector<qint64> documentIds(Database& db, int kind) {
    std::vector<qint64> ids;
    for (const Row& r : db.rows("SELECT ID_Anbar_Hdr FROM Anbar_Hdr WHERE Code_Noa_Anbar = ? ORDER BY ID_Anbar_Hdr", {kind}))
        ids.push_back(r.integer("ID_Anbar_Hdr"));
    return ids;
}

int documentKind(Database& db, qint64 idAnbarHdr) {
    return int(db.scalar("SELECT Code_Noa_Anbar FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {idAnbarHdr}).toLongLong());
}

Row goodsForLine(Database& db, qint64 codeKala) {
    return db.first("SELECT code_unit, fi, fi_forosh FROM kala WHERE code_kala = ?", {codeKala});
}

// Reads without a lock, so the values may be outdated by the time of a write; the writes read the
// header again through lockHeader.
DocumentHeaderRow readHeader(Database& db, qint64 id) {
    return headerOf(db.first("SELECT " + kHeaderColumns + " FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}));
}

// Picks out the fields that a header save writes, so that the stored row can be compared with what
// the caller read earlier.
HeaderValues headerValuesOf(const DocumentHeaderRow& h) {
    HeaderValues v;
    v.tarikh = h.tarikh;
    v.codeAnbar = h.codeAnbar;
    v.codeTafzil = h.codeTafzil;
    v.shH = h.shH;
    v.codePa = h.codePa;
    v.codePb = h.codePb;
    v.sharh = h.sharh;
    v.ezaf = h.ezaf;
    v.kasr = h.kasr;
    return v;
}

namespace {
// Totals, number and row_version are left out on purpose of the comparison: a line added elsewhere
// in the meantime changes Jam and the version but does not make a header save stale.
bool sameHeader(const HeaderValues& a, const HeaderValues& b) {
    return a.tarikh == b.tarikh && a.codeAnbar == b.codeAnbar && a.codeTafzil == b.codeTafzil && a.shH == b.shH &&
           a.codePa == b.codePa && a.codePb == b.codePb && a.sharh == b.sharh && a.ezaf == b.ezaf && a.kasr == b.kasr;
}
}  // namespace

// Must run inside a transaction, since the row lock lasts only as long as one. Callers test
// posting and versions after it, on values that another writer can no longer change under them.
DocumentHeaderRow DocumentStore::lockHeader(qint64 id) {
    // The header row is the document's lock: line writes, header saves, deletes and the
    // posting of one document queue behind each other (SQLite: BEGIN IMMEDIATE already does).
    const QString lock = m_db.engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
    const DocumentHeaderRow h =
        headerOf(m_db.first("SELECT " + kHeaderColumns + " FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?" + lock, {id}));
    if (!h.found()) throw InputError(documentMissingText());
    return h;
}

// The id is allocated over the whole table but the number only within the kind, so kinds 1 and 2
// can each have a document number 3.
CreatedDocument DocumentStore::addHeader(int kind, const QString& codeTafzil, qint64 codeAnbar) {
    CreatedDocument doc;
    withRetry(m_db, [&] {
        // Both codes are allocated inside the retried block, so a repeated attempt takes fresh
        // ones and overwrites those of the failed try.
        doc.id = allocateCode(m_db, {"Anbar_Hdr", "ID_Anbar_Hdr"});
        doc.number = allocateCode(m_db, {"Anbar_Hdr", "Num_Anbar_Hdr", CodeDirection::Up, 1, "Code_Noa_Anbar = ?", {kind}});
        m_db.exec("INSERT INTO Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Noa_Anbar, Code_Anbar, Code_Tafzil, Tarikh,"
                  " Code_User_Insert, Insert_Time, Jam, Ezaf, Kasr, Kol, Sharh)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, '.')",
                  {doc.id, doc.number, kind, codeAnbar, codeTafzil.isEmpty() ? QStringLiteral("0") : toLatinDigits(codeTafzil),
                   m_state.Program_Tarikh, m_state.Program_Code_User, Clock::now()});
    });
    return doc;
}

void DocumentStore::refreshStock(qint64 codeKala, qint64 codeAnbar) {
    // The refresh stands left of && so that it still runs when an earlier goods was not found; the
    // flag stays false once any refresh of the same write has failed. Lines without a goods code
    // are skipped.
    if (codeKala > 0) m_goodsFound = refreshGoodsSnapshot(m_db, codeKala, codeAnbar) && m_goodsFound;
}

// Reads Ezaf and Kasr back from the stored header and sums the stored lines, so it must come after
// the write it accounts for.
Totals DocumentStore::writeTotals(qint64 id) {
    const Row r = m_db.first("SELECT Ezaf, Kasr, (SELECT " + money::unitsSum("Jam") +
                                 " FROM anbar_itm WHERE ID_Anbar_Hdr = ?) AS units FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?",
                             {id, id});
    Totals t;
    t.jam = money::unitsValue(r.value("units"));
    t.ezaf = Money::fromVariant(r.value("Ezaf"));
    t.kasr = Money::fromVariant(r.value("Kasr"));
    // Lines of 1000 with 50 added and 30 taken off give 1020. A document without lines leaves only
    // the addition less the deduction.
    t.kol = t.jam + t.ezaf - t.kasr;
    // Every write of the document (a line, the header) ends here: the header's version moves
    // on, so a workstation still showing the document as it was cannot delete it unseen.
    m_db.exec("UPDATE Anbar_Hdr SET Jam = ?, Kol = ?, row_version = row_version + 1 WHERE ID_Anbar_Hdr = ?",
              {t.jam.toVariant(), t.kol.toVariant(), id});
    return t;
}

// Adds a line at the end of the document and returns its id. The work is a lambda because it runs
// either in a nested transaction or under retry.
qint64 DocumentStore::appendLine(qint64 id, const LineInput& in) {
    m_goodsFound = true;
    qint64 lineId = 0;
    auto work = [&] {
        // The lock comes before the radif is allocated, so two workstations adding to one document
        // queue up and do not number their lines from the same state.
        const DocumentHeaderRow h = lockHeader(id);
        if (isPosted(id)) throw InputError(postedNoEditText());
        const KindInfo kind = kindInfo(m_db, h.kind);
        const qint64 radif =
            allocateCode(m_db, {"anbar_itm", "radif", CodeDirection::Up, 1, "ID_Anbar_Hdr = ?", {id}});
        const Groups g = groupsOf(m_db, in);
        // The line carries copies of the header's number, date, store, party and kind, taken from
        // the row just locked, and the kind's kardex flag as it is at this moment.
        lineId = m_db.insertReturningId(
            "INSERT INTO anbar_itm (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Tafzil, Tarikh, Code_Anbar, Code_Noa_Anbar,"
            " code_pa, code_pb, sh_h, radif, Code_Kala, Code_Unit, qin, qout, Fi, Jam, sh_bar, Sharh,"
            " Code_User_Insert, Insert_Time, kardex, Exp_Tarikh, code_goroh_kala, code_tabagheh_kala, code_noa_kala,"
            " code_sabt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, h.number, h.codeTafzil, h.tarikh, h.codeAnbar, h.kind, h.codePa, h.codePb, textOrNull(h.shH), radif,
             in.codeKala, in.codeUnit, in.qin.toVariant(), in.qout.toVariant(), in.fi.toVariant(),
             lineAmount(kind.direction, in).toVariant(), textOrNull(toLatinDigits(in.shBar)), textOrNull(in.sharh),
             m_state.Program_Code_User, Clock::now(), kind.kardex ? 1 : 0, textOrNull(date::stored(in.expTarikh)), g.goroh,
             g.tabagheh, g.noa, h.codeSabt},
            "ID_Anbar_Itm");
        writeTotals(id);
        refreshStock(in.codeKala, h.codeAnbar);
    };
    // Inside a caller's transaction the work runs once and a failure goes up to the caller, since
    // the caller's earlier steps could not be repeated from here. Standing alone, the whole block
    // can be retried.
    if (m_db.transactionDepth() > 0) {
        Transaction tx(m_db);
        work();
        tx.commit();
    } else {
        withRetry(m_db, work);
    }
    return lineId;
}

void DocumentStore::updateLine(qint64 idItm, const LineInput& in) {
    m_goodsFound = true;
    Transaction tx(m_db);
    // Read before the update because it supplies both the document to lock and the goods the line
    // held until now.
    const Row line = m_db.first("SELECT ID_Anbar_Hdr, Code_Kala FROM anbar_itm WHERE ID_Anbar_Itm = ?", {idItm});
    if (line.isEmpty()) throw InputError(documentMissingText());
    const qint64 id = line.integer("ID_Anbar_Hdr");
    const DocumentHeaderRow h = lockHeader(id);
    if (isPosted(id)) throw InputError(postedNoEditText());
    refuseIfCarriedOn(m_db, id);
    const Groups g = groupsOf(m_db, in);
    // Only the line's own values change; its radif and the fields copied from the header stay as
    // they were.
    m_db.exec("UPDATE anbar_itm SET Code_Kala = ?, Code_Unit = ?, qin = ?, qout = ?, Fi = ?, Jam = ?, sh_bar = ?,"
              " Sharh = ?, Exp_Tarikh = ?, code_goroh_kala = ?, code_tabagheh_kala = ?, code_noa_kala = ?,"
              " Code_User_Edit = ?, Edit_Time = ? WHERE ID_Anbar_Itm = ?",
              {in.codeKala, in.codeUnit, in.qin.toVariant(), in.qout.toVariant(), in.fi.toVariant(),
               lineAmount(directionOfKind(h.kind), in).toVariant(), textOrNull(toLatinDigits(in.shBar)), textOrNull(in.sharh),
               textOrNull(date::stored(in.expTarikh)), g.goroh, g.tabagheh, g.noa, m_state.Program_Code_User, Clock::now(), idItm});
    writeTotals(id);
    // A line moved from goods 12 to goods 15 changes the stock of both, so both snapshots are
    // refreshed; without the first call goods 12 would still count the line. With the goods
    // unchanged, one refresh is enough.
    const qint64 before = line.integer("Code_Kala");
    if (before != in.codeKala) refreshStock(before, h.codeAnbar);
    refreshStock(in.codeKala, h.codeAnbar);
    tx.commit();
}

void DocumentStore::deleteLine(qint64 idItm) {
    m_goodsFound = true;
    Transaction tx(m_db);
    const Row line = m_db.first("SELECT ID_Anbar_Hdr, Code_Kala FROM anbar_itm WHERE ID_Anbar_Itm = ?", {idItm});
    if (line.isEmpty()) return;   // gone already: nothing left to delete
    const qint64 id = line.integer("ID_Anbar_Hdr");
    const DocumentHeaderRow h = lockHeader(id);
    if (isPosted(id)) throw InputError(postedNoEditText());
    refuseIfCarriedOn(m_db, id);
    m_db.exec("DELETE FROM anbar_itm WHERE ID_Anbar_Itm = ?", {idItm});
    writeTotals(id);
    refreshStock(line.integer("Code_Kala"), h.codeAnbar);
    tx.commit();
}

// Saves the editable header fields. With asRead given, the save is refused if any of them was
// changed in the database since the caller read them; with a null pointer the stored values are
// overwritten unchecked.
void DocumentStore::saveHeader(qint64 id, const HeaderValues& v, const HeaderValues* asRead) {
    Transaction tx(m_db);
    const DocumentHeaderRow now = lockHeader(id);
    if (isPosted(id)) throw InputError(postedNoEditText());
    if (asRead && !sameHeader(*asRead, headerValuesOf(now))) throw StaleRowError(rowversion::staleMessage());
    // A null date is passed on as it is, and only a real one goes through date::stored. An empty
    // party code is written as "0", as in addHeader.
    m_db.exec("UPDATE Anbar_Hdr SET Tarikh = ?, Code_Anbar = ?, Code_Tafzil = ?, sh_h = ?, code_pa = ?, code_pb = ?,"
              " Sharh = ?, Ezaf = ?, Kasr = ? WHERE ID_Anbar_Hdr = ?",
              {v.tarikh.isNull() ? v.tarikh : date::stored(v.tarikh), v.codeAnbar, v.codeTafzil.isEmpty() ? QStringLiteral("0") : toLatinDigits(v.codeTafzil),
               textOrNull(toLatinDigits(v.shH)),
               v.codePa, v.codePb, v.sharh, v.ezaf.toVariant(), v.kasr.toVariant(), id});
    // Kol depends on the Ezaf and Kasr just written, so the totals can only be computed after the
    // UPDATE.
    writeTotals(id);
    tx.commit();
}

// Does not test for posting, so it also works on a document in the ledger; it moves the version on
// like any other totals write.
Totals DocumentStore::recomputeTotals(qint64 id) {
    Transaction tx(m_db);
    lockHeader(id);
    const Totals t = writeTotals(id);
    tx.commit();
    return t;
}

// Records who edited or deleted which document, in the caller's transaction, so the entry is lost
// with a rollback. Deleting number 12 with id 340 gives the key
// "Num_Anbar_Hdr=[12],ID_Anbar_Hdr=[340][Del]". Only a delete passes the id as the last argument;
// an edit passes 0.
void DocumentStore::writeAudit(const DocumentHeaderRow& h, int operation) {
    const bool del = operation == audit::Delete;
    const QString now = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    const QString number = QString::number(h.number), id = QString::number(h.id);
    Add_Record_List_Del_Edit(
        m_db, m_state.Program_Tarikh, m_state.Program_Code_User, now,
        (del ? QStringLiteral(" حذف حواله انبار : ") : QStringLiteral(" ويرايش حواله انبار : ")) + number +
            " ID_Anbar_Hdr : " + id + " " + m_state.Program_Name_User + " " + m_state.Program_Name_Shift + " " + now,
        operation, "Num_Anbar_Hdr=[" + number + "],ID_Anbar_Hdr=[" + id + (del ? "][Del]" : "][Edit]"),
        audit::Warehouse, del ? h.id : 0);
}

// Checks that the document may be edited and logs the edit, but changes nothing in it, so its
// version stays. The lock ends with the commit, which is why the later writes check posting again.
void DocumentStore::beginEdit(qint64 id) {
    Transaction tx(m_db);
    const DocumentHeaderRow h = lockHeader(id);
    if (isPosted(id)) throw InputError(postedNoEditText());
    writeAudit(h, audit::Edit);
    tx.commit();
}

// Deletes the document with its lines, links and stock effect in one transaction; a failed check
// leaves everything as it was. With asRead = 7 and a stored version of 8, someone has written in
// between and the delete is refused.
void DocumentStore::deleteDocument(qint64 id, std::optional<qint64> asRead) {
    Transaction tx(m_db);
    const DocumentHeaderRow h = lockHeader(id);
    if (isPosted(id)) throw InputError(postedNoDeleteText());
    if (asRead && *asRead != h.version) throw StaleRowError(rowversion::staleMessage());
    refuseIfCarriedOn(m_db, id);
    // A transfer's document gone, the issue it came from may be changed or carried on again.
    m_db.exec("DELETE FROM Anbar_Enteghal WHERE ID_Anbar_Hdr_Jadid = ? AND noa_enteghal = 1", {id});
    // The automatic issue may issue those visit rows again.
    if (h.codeSabt == CodeSabtAutoIssue)
        m_db.exec("UPDATE morajeat SET ID_Anbar_Hdr = NULL WHERE ID_Anbar_Hdr = ?", {id});
    // The goods must be collected while the lines still exist, because after the next DELETE
    // nothing tells which snapshots to refresh.
    QList<qint64> goods;
    for (const Row& r : m_db.rows("SELECT DISTINCT Code_Kala FROM anbar_itm WHERE ID_Anbar_Hdr = ? AND Code_Kala > 0", {id}))
        goods << r.integer("Code_Kala");
    m_db.exec("DELETE FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id});
    // The entry is built from the header read at the lock, so it does not need the row that is
    // about to go.
    writeAudit(h, audit::Delete);
    m_db.exec("DELETE FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id});
    // Runs after the lines are gone so that the snapshots no longer count them. The flag holds
    // only if every goods was refreshed; a document without goods compares 0 with 0 and passes.
    m_goodsFound = refreshGoodsSnapshots(m_db, goods, h.codeAnbar) == goods.size();
    tx.commit();
}

// Drops a header that never got a line or lost them all, and tells whether it did. No audit entry
// is written, and with no lines there is no stock to refresh.
bool DocumentStore::removeIfEmpty(qint64 id) {
    Transaction tx(m_db);
    const QString lock = m_db.engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
    // Locks the row itself and not through lockHeader, because a missing document is an ordinary
    // false here, not an error.
    const Row h = m_db.first("SELECT ID_Anbar_Hdr FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?" + lock, {id});
    // The early returns leave the transaction uncommitted, which loses nothing since nothing has
    // been written yet.
    if (h.isEmpty() || isPosted(id)) return false;
    if (!m_db.rows("SELECT ID_Anbar_Itm FROM anbar_itm WHERE ID_Anbar_Hdr = ? LIMIT 1", {id}).empty()) return false;
    m_db.exec("DELETE FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id});
    tx.commit();
    return true;
}

}  // namespace clinic::warehouse
