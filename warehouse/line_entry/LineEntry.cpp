/*
 * Builds LineInput records from picked goods, goods rows or copied lines and hands them to
 * DocumentStore. Goods reach a line only after confirmIssue agrees; the bulk commands all end in
 * appendChecked, which asks once for the whole batch. Copying does not use the store: it fills
 * Anbar_Itm_Copy_Past, and a later paste reads the rows back under the same Workstation owner.
 */
#include "warehouse/line_entry/LineEntry.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/goods/GoodsTicks.h"
#include "warehouse/line_entry/GoodsPrices.h"
#include "warehouse/line_entry/Workstation.h"

namespace clinic::warehouse {

namespace {
const QString GoodsForLines = QStringLiteral(
    "SELECT code_kala, name_kala, code_unit, fi, fi_forosh, code_goroh_kala, code_tabagheh_kala, mojodi, code_noa_kala"
    " FROM kala");

// A direction that is neither in nor out leaves both quantities as they were.
void setQuantity(LineInput& in, int direction, const Quantity& q) {
    if (direction == DirectionIn) in.qin = q;
    else if (direction == DirectionOut) in.qout = q;
}
}  // namespace

qint64 LineEntry::addCounted(qint64 idAnbarHdr, int direction, const PickedGoods& goods, qint64 count) {
    if (count <= 0) return 0;
    LineInput in;
    in.codeKala = goods.codeKala;
    // A count of 5 going out becomes qout 5 at fiForosh, and coming in qin 5 at fi. Without a
    // direction, unit, quantity and price keep the LineInput defaults.
    if (direction == DirectionIn || direction == DirectionOut) {
        in.codeUnit = goods.codeUnit;
        setQuantity(in, direction, Quantity::whole(count));
        in.fi = direction == DirectionIn ? goods.fi : goods.fiForosh;
    }
    if (!confirmIssue(m_db, idAnbarHdr, {in}, m_confirm)) return 0;
    return DocumentStore(m_db, m_state).appendLine(idAnbarHdr, in);
}

qint64 LineEntry::addEmptyLine(qint64 idAnbarHdr) {
    return DocumentStore(m_db, m_state).appendLine(idAnbarHdr, LineInput{});
}

void LineEntry::deleteLine(qint64 idAnbarItm) {
    DocumentStore(m_db, m_state).deleteLine(idAnbarItm);
}

bool LineEntry::pickIntoLine(qint64 idAnbarItm, int kind, const PickedGoods& goods) {
    // Read and asked outside a transaction: no lock is held while the user answers.
    const Row line = m_db.first("SELECT ID_Anbar_Hdr, Code_Kala, Code_Unit, qin, qout, Fi, Jam, Sharh, sh_bar, Exp_Tarikh"
                                " FROM anbar_itm WHERE ID_Anbar_Itm = ?", {idAnbarItm});
    // A line that no longer exists is an error, because false is kept for a declined issue.
    if (line.isEmpty()) throw InputError(documentMissingText());
    LineInput in;
    // The stored values are loaded first, so a kind other than 1, 2 or 3 passes them on unchanged
    // to updateLine.
    in.qin = Quantity::fromVariant(line.value("qin"));
    in.qout = Quantity::fromVariant(line.value("qout"));
    in.fi = Money::fromVariant(line.value("Fi"));
    in.jam = Money::fromVariant(line.value("Jam"));
    in.sharh = line.text("Sharh");
    in.shBar = line.text("sh_bar");
    in.expTarikh = line.text("Exp_Tarikh");
    in.codeKala = goods.codeKala;
    in.codeUnit = goods.codeUnit;
    in.codeGoroh = goods.codeGoroh;
    in.codeTabagheh = goods.codeTabagheh;
    in.codeNoaKala = goods.codeNoaKala;
    if (kind == 1 || kind == 3) {
        in.qin = Quantity::whole(1);
        // The opposite side is emptied, or a line that had gone out would carry both quantities.
        in.qout = Quantity();
        in.fi = goods.fi;
    } else if (kind == 2) {
        in.qin = Quantity();
        in.qout = Quantity::whole(1);
        in.fi = goods.fiForosh;
    }
    if (!confirmIssue(m_db, line.integer("ID_Anbar_Hdr"), {in}, m_confirm, idAnbarItm)) return false;
    DocumentStore(m_db, m_state).updateLine(idAnbarItm, in);
    return true;
}

int LineEntry::appendChecked(qint64 idAnbarHdr, const std::vector<LineInput>& lines,
                             const std::function<void(size_t)>& added) {
    // The question comes before the transaction opens, and one answer covers every line.
    if (!confirmIssue(m_db, idAnbarHdr, lines, m_confirm)) return 0;
    Transaction tx(m_db);
    DocumentStore store(m_db, m_state);
    for (size_t i = 0; i < lines.size(); ++i) {
        // An exception from a line, or from the callback below, leaves before the commit.
        store.appendLine(idAnbarHdr, lines[i]);
        if (added) added(i);
    }
    tx.commit();
    // An empty list also gives 0, so 0 does not prove that the user declined.
    return int(lines.size());
}

int LineEntry::addGoodsRows(qint64 idAnbarHdr, int direction, const Rows& goods,
                            const std::function<void(const QString&)>& adding) {
    std::vector<LineInput> lines;
    for (const Row& g : goods) {
        LineInput in;
        in.codeKala = g.integer("code_kala");
        in.codeUnit = g.integer("code_unit");
        // One unit in the document's direction; a document without one takes it in.
        if (direction == DirectionOut) in.qout = Quantity::whole(1);
        else in.qin = Quantity::whole(1);
        in.fi = Money::fromVariant(g.value("fi"));
        in.codeNoaKala = g.integer("code_noa_kala");
        lines.push_back(in);
    }
    // Lines were built one per goods row in the same order, so index i names the goods of line i.
    return appendChecked(idAnbarHdr, lines, [&](size_t i) {
        if (adding) adding(goods[i].text("name_kala"));
    });
}

int LineEntry::addAllGoods(qint64 idAnbarHdr, int direction, const std::function<void(const QString&)>& adding) {
    return addGoodsRows(idAnbarHdr, direction, m_db.rows(GoodsForLines + " ORDER BY code_kala"), adding);
}

int LineEntry::addTickedGoods(qint64 idAnbarHdr, int direction, const std::function<void(const QString&)>& adding) {
    return addGoodsRows(idAnbarHdr, direction, tickedGoodsRows(m_db, m_state), adding);
}

Rows tickedGoodsRows(Database& db, AppState& state) {
    // The register keeps the ticks of the user at this workstation.
    const QList<qint64> ticked = tickedGoods(db, state);
    // Returning here keeps the result from depending on what a condition over an empty list would
    // select.
    if (ticked.isEmpty()) return {};
    const Conditions in = Conditions().in("code_kala", ticked);
    return db.rows(GoodsForLines + in.where() + " ORDER BY code_kala", in.values());
}

int LineEntry::copyLines(qint64 idAnbarHdr) {
    const Workstation owner = Workstation::of(m_state);
    Transaction tx(m_db);
    // The old copy goes in the same transaction that writes the new one. Copying a document
    // without lines still empties it and returns 0.
    m_db.exec("DELETE FROM Anbar_Itm_Copy_Past WHERE" + Workstation::where(), owner.params());
    QVariantList p = owner.params();
    // The order matters: user and computer fill the two placeholders of the SELECT list, the
    // document id the one in its WHERE.
    p << idAnbarHdr;
    const int n = m_db.execute(
        "INSERT INTO Anbar_Itm_Copy_Past (code_user, computer_name, radif, code_kala, code_unit, code_noa_kala, qin, qout, fi)"
        " SELECT ?, ?, radif, Code_Kala, Code_Unit, code_noa_kala, qin, qout, Fi FROM anbar_itm"
        " WHERE ID_Anbar_Hdr = ? ORDER BY radif", p);
    tx.commit();
    return n;
}

int LineEntry::pasteLines(qint64 idAnbarHdr, int direction) {
    const Workstation owner = Workstation::of(m_state);
    // The copied lines are this workstation's own: read before asking, written after.
    const Rows copied = m_db.rows("SELECT radif, code_kala, code_unit, code_noa_kala, qin, qout, fi FROM Anbar_Itm_Copy_Past"
                                  " WHERE" + Workstation::where() + "ORDER BY radif, id", owner.params());
    std::vector<LineInput> lines;
    for (const Row& c : copied) {
        LineInput in;
        in.codeKala = c.integer("code_kala");
        in.codeUnit = c.integer("code_unit");
        in.codeNoaKala = c.integer("code_noa_kala");
        // A line copied with qin 0 and qout 3 comes into an incoming document with qin 0; the 3 is
        // not moved across.
        if (direction == DirectionIn) in.qin = Quantity::fromVariant(c.value("qin"));
        else if (direction == DirectionOut) in.qout = Quantity::fromVariant(c.value("qout"));
        in.fi = Money::fromVariant(c.value("fi"));
        lines.push_back(in);
    }
    return appendChecked(idAnbarHdr, lines);
}

}  // namespace clinic::warehouse
