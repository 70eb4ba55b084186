#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "core/errors/InputError.h"
#include "core/log/Trace.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "warehouse/auto_issue/PendingConsumption.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/documents/Stock.h"

#include <vector>

namespace clinic::warehouse::autoissue {

namespace texts {
QString issueQuestion(const QString& tarikh) {
    return QStringLiteral(" حواله خروج انبار جهت مصرف تاریخ ") + tarikh + QStringLiteral("  انجام شود ؟ ");
}
QString nothingToIssue(const QString& tarikh) {
    return QStringLiteral("   موارد مصرفی در تاریخ  ") + tarikh + QStringLiteral("      جهت حواله خروج وجود ندارد  ");
}
QString unknownBarcode(const QString& barcode) { return QStringLiteral(" : عدم وجود کالا با بار کد  ") + barcode; }
QString duplicateBarcode(const QString& barcode) {
    return QStringLiteral("  وجود کالا با بار کد تکراری در جدول تعریف کالا  :  ") + barcode;
}
}  // namespace texts

QString DayIssue::message() const {
    QString out = written() ? QStringLiteral(" حواله مصرف ") + tarikh + QStringLiteral(" ثبت شد ") +
                                  QString::number(lines) + QStringLiteral(" ردیف برای ") + QString::number(rows) +
                                  QStringLiteral(" رکورد ")
                            : texts::nothingToIssue(tarikh);
    if (unknown.isEmpty() && duplicated.isEmpty()) return out;
    out += "\n" + texts::GoodsTableError;
    for (const QString& b : unknown) out += "\n" + texts::unknownBarcode(b);
    for (const QString& b : duplicated) out += "\n" + texts::duplicateBarcode(b);
    return out;
}

QString documentSharh(const QString& tarikh, int barcodes, int rows) {
    return QStringLiteral(" Masraf Tarikh [") + tarikh + QStringLiteral("] Sarjam=") + QString::number(barcodes) +
           QStringLiteral(" Radif Baray=") + QString::number(rows) + QStringLiteral(" Record");
}

qint64 consumptionStore(Database& db) {
    return settingText(db, "setting", "Code_Anbar_Masraf_Daro", "0").trimmed().toLongLong();
}

namespace {

// Another workstation took (or reception added) rows of the day between reading and marking.
struct ClaimLost {};

struct BarcodeTotal {
    QString barcode;
    qint64 tedad = 0;
    int rows = 0;
    int goods = 0;          // goods rows carrying the bar code
    qint64 codeKala = 0;
    qint64 codeUnit = 0;
    Money fiForosh;
};

// The day's pending totals per bar code with the goods that carry it, in one statement (a
// bar code carried by several goods comes once per goods row).
std::vector<BarcodeTotal> totalsOf(Database& db, const QString& tarikh) {
    std::vector<BarcodeTotal> out;
    for (const Row& r : db.rows(
             "SELECT g.barcode, g.tedad, g.n, k.code_kala, k.code_unit, k.fi_forosh FROM"
             " (SELECT barcode, SUM(tedad_darman) AS tedad, COUNT(*) AS n FROM morajeat WHERE tarikh = ? AND " +
                 pendingCondition() + " GROUP BY barcode) g"
             " LEFT JOIN kala k ON k.barcode = g.barcode ORDER BY g.barcode, k.code_kala",
             {tarikh})) {
        const QString barcode = r.text("barcode");
        if (out.empty() || out.back().barcode != barcode) {
            BarcodeTotal t;
            t.barcode = barcode;
            t.tedad = r.integer("tedad");
            t.rows = int(r.integer("n"));
            out.push_back(t);
        }
        if (r.value("code_kala").isNull()) continue;
        BarcodeTotal& t = out.back();
        if (++t.goods > 1) continue;
        t.codeKala = r.integer("code_kala");
        t.codeUnit = r.integer("code_unit");
        t.fiForosh = Money::fromVariant(r.value("fi_forosh"));
    }
    return out;
}

DayIssue issueOnce(Database& db, AppState& state, const QString& tarikh) {
    DayIssue result;
    result.tarikh = tarikh;
    Transaction tx(db);
    const std::vector<BarcodeTotal> totals = totalsOf(db, tarikh);
    std::vector<DocumentLine> lines;
    for (const BarcodeTotal& t : totals) {
        // The goods of every bar code came with the totals; the trace still names each look-up.
        Add_Debug_Log(state, " code_kala_with_barcode =" + t.barcode);
        if (t.goods == 0) {
            result.unknown << t.barcode;
            continue;
        }
        if (t.goods > 1) {
            result.duplicated << t.barcode;
            continue;
        }
        DocumentLine l;
        l.radif = int(lines.size()) + 1;
        l.codeKala = t.codeKala;
        l.codeUnit = t.codeUnit;
        l.qout = Quantity::whole(t.tedad);
        // The price is the goods' sale price as a whole amount; the line's amount is exact.
        l.fi = t.fiForosh.rounded();
        l.jam = l.fi.times(l.qout);
        lines.push_back(l);
        result.rows += t.rows;
    }
    if (lines.empty()) return result;   // nothing written; the transaction rolls back

    DocumentHeader h;
    h.kind = KindIssue;
    h.tarikh = tarikh;
    h.codeAnbar = consumptionStore(db);
    h.codeTafzil = settingText(db, "setting", "Code_Tafzil_Masraf_Daro", "0");
    if (h.codeTafzil.trimmed().isEmpty()) h.codeTafzil = QStringLiteral("0");
    h.codeUser = state.Program_Code_User;
    h.codeSabt = CodeSabtAutoIssue;
    h.sharh = documentSharh(tarikh, int(lines.size()), result.rows);
    const CreatedDocument doc = IssueDocuments(db).create(h, lines);

    // The rows are taken only while still pending: a workstation that issued the day first
    // has marked them, and this one then takes fewer than it read.
    const int claimed = db.execute(
        "UPDATE morajeat SET ID_Anbar_Hdr = ? WHERE tarikh = ? AND " + pendingCondition() +
            " AND (SELECT COUNT(*) FROM kala k WHERE k.barcode = morajeat.barcode) = 1",
        {doc.id, tarikh});
    if (claimed != result.rows) throw ClaimLost{};
    // The stored stock of the issued goods moves with the document, as on every other path;
    // the question afterwards decides only the full recount.
    QList<qint64> issued;
    for (const DocumentLine& l : lines) issued << l.codeKala;
    refreshGoodsSnapshots(db, issued, h.codeAnbar);
    tx.commit();
    result.document = doc.id;
    result.number = doc.number;
    result.lines = int(lines.size());
    result.jam = doc.jam;
    return result;
}

}  // namespace

DayIssue issueDay(Database& db, AppState& state, const QString& date) {
    const QString tarikh = date.trimmed();
    if (!state.right("ab_Auto_Sabte_Masraf_Daro_Dar_Anbar")) throw InputError(texts::NoRight);
    if (tarikh.size() != 10) throw InputError(texts::NoValidDate);
    if (consumptionStore(db) <= 0) throw InputError(texts::NoStore);
    // The warehouse windows read the current kind from here (the kind decides the direction).
    state.warehouse.Code_Noa_Anbar_Jari = KindIssue;
    Add_Debug_Log(state, "Setting  Code_Tafzil_Masraf_Daro,Code_Anbar_Masraf_Daro  and barcode(darmanha)=code_kala  ");
    Add_Debug_Log(state, "Begin Sabte_Havale_Kharoj_Kala_Masraf_Paziresh" + tarikh);
    // A lost race is read again from the start: the rows the other workstation issued are no
    // longer pending, so the second run issues what is left (usually nothing).
    for (int attempt = 1;; ++attempt) {
        try {
            DayIssue r = issueOnce(db, state, tarikh);
            Add_Debug_Log(state, "End Sabte_Havale_Kharoj_Kala_Masraf_Paziresh " + tarikh);
            return r;
        } catch (const ClaimLost&) {
            if (attempt >= 3 || db.transactionDepth() > 0) throw StaleRowError(texts::ChangedMeanwhile);
        }
    }
}

void refreshStockOfDocumentGoods(Database& db, qint64 idAnbarHdr) {
    const DocumentHeaderRow h = readHeader(db, idAnbarHdr);
    if (!h.found()) return;
    QList<qint64> goods;
    for (const Row& r : db.rows("SELECT DISTINCT Code_Kala FROM anbar_itm WHERE ID_Anbar_Hdr = ?", {idAnbarHdr}))
        goods << r.integer("Code_Kala");
    refreshGoodsSnapshots(db, goods, h.codeAnbar);
}

}  // namespace clinic::warehouse::autoissue
