/*
 * Writes a warehouse document as one header row plus one multi-row insert of its lines, and
 * deletes both again. create takes its codes, sums the lines and stores that sum in the header,
 * all inside a transaction the caller has opened.
 */
#include "warehouse/documents/IssueDocuments.h"
#include "core/db/CodeAllocator.h"
#include "core/time/Clock.h"
#include "warehouse/documents/DocumentStore.h"

namespace clinic::warehouse {

CreatedDocument IssueDocuments::create(const DocumentHeader& h, const std::vector<DocumentLine>& lines) {
    // Checked before any code is allocated, so a call outside a transaction fails with nothing
    // written.
    if (m_db.transactionDepth() == 0) throw DbError("a warehouse document is written in the caller's transaction");
    CreatedDocument doc;
    doc.id = allocateCode(m_db, {"Anbar_Hdr", "ID_Anbar_Hdr"});
    doc.number = allocateCode(m_db, {"Anbar_Hdr", "Num_Anbar_Hdr", CodeDirection::Up, 1, "Code_Noa_Anbar = ?", {h.kind}});
    // Each line's jam is taken as given, not recomputed from quantity and fi. Lines of 100 and 250
    // store 350 as both Jam and Kol, since Ezaf and Kasr are 0.
    for (const DocumentLine& l : lines) doc.jam += l.jam;
    const QDateTime now = Clock::now();
    m_db.exec("INSERT INTO Anbar_Hdr (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Noa_Anbar, Code_Anbar, Code_Tafzil, Tarikh,"
              " Code_User_Insert, Insert_Time, Jam, Ezaf, Kasr, Kol, Sharh, code_sabt)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
              {doc.id, doc.number, h.kind, h.codeAnbar, h.codeTafzil, h.tarikh, h.codeUser, now,
               doc.jam.toVariant(), doc.jam.toVariant(), h.sharh, h.codeSabt});
    // Without lines the header stands alone; the insert below would end at VALUES and be invalid
    // SQL.
    if (lines.empty()) return doc;
    // All lines in one statement: on a server each statement is a round trip.
    QString sql = QStringLiteral(
        "INSERT INTO anbar_itm (ID_Anbar_Hdr, Num_Anbar_Hdr, Code_Tafzil, Code_Noa_Anbar, Code_Anbar, Tarikh,"
        " radif, Code_Kala, Code_Unit, kardex, qin, qout, Fi, Jam, Sharh, Code_User_Insert, Insert_Time,"
        " code_sabt) VALUES ");
    QVariantList params;
    for (size_t i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        // The 18 marks, the column list and the values appended below must keep the same order and
        // count.
        sql += (i ? ", " : "") + QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        params << doc.id << doc.number << h.codeTafzil << h.kind << h.codeAnbar << h.tarikh << l.radif << l.codeKala
               << l.codeUnit << (l.kardex ? 1 : 0) << l.qin.toVariant() << l.qout.toVariant() << l.fi.toVariant()
               << l.jam.toVariant() << h.sharh << h.codeUser << now << h.codeSabt;
    }
    m_db.exec(sql, params);
    return doc;
}

bool IssueDocuments::remove(qint64 id) {
    // Lines go first, so none is left pointing at a deleted header; the result depends on the
    // header row alone.
    m_db.execute("DELETE FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {id});
    return m_db.execute("DELETE FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {id}) > 0;
}

bool IssueDocuments::isPostedToAccounts(qint64 id) { return isDocumentPosted(m_db, id); }

}  // namespace clinic::warehouse
