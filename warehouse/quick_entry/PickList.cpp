/*
 * Keeps two tables behind the quick-entry buttons: the goods code bound to each button, and the
 * picks collected by pressing them. Button codes travel as an array whose index follows the button
 * number, from one table row to the labels under the buttons. A press turns a code into a pick row
 * or raises the count of the one already there. Every pick query is limited to the owner taken
 * when the PickList was built, so workstations do not see each other's picks.
 */
#include "warehouse/quick_entry/PickList.h"
#include "core/lookup/Lookups.h"
#include "warehouse/line_entry/GoodsPrices.h"

namespace clinic::warehouse {

namespace {
// Gives "b101, b102, ... b125". The order matters: buttonGoods reads the result by position, not
// by column name.
QString buttonColumns() {
    QStringList cols;
    for (int n = FirstButton; n <= LastButton; ++n) cols << QStringLiteral("b%1").arg(n);
    return cols.join(", ");
}
}  // namespace

ButtonGoods buttonGoods(Database& db) {
    ButtonGoods codes{};
    const Row r = db.first("SELECT " + buttonColumns() + " FROM kala_button ORDER BY id LIMIT 1");
    // Without a row every button stays at 0, unassigned, because the array is value-initialised.
    if (r.isEmpty()) return codes;
    for (int i = 0; i < ButtonCount; ++i) codes[i] = r.at(i).toLongLong();
    return codes;
}

void saveButtonGoods(Database& db, const ButtonGoods& codes) {
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < ButtonCount; ++i) {
        // Column and value are appended in the same pass, so the n-th placeholder gets the n-th
        // code: index 4 writes b105.
        sets << QStringLiteral("b%1 = ?").arg(FirstButton + i);
        params << codes[i];
    }
    Transaction tx(db);
    // The UPDATE below needs a row to hit, so an empty table gets one first, in the same
    // transaction. MIN(id) then picks the same row that buttonGoods reads.
    if (db.scalar("SELECT COUNT(*) FROM kala_button").toLongLong() == 0) db.exec("INSERT INTO kala_button (id) VALUES (1)");
    db.exec("UPDATE kala_button SET " + sets.join(", ") + " WHERE id = (SELECT MIN(id) FROM kala_button)", params);
    tx.commit();
}

QString missingButtonGoodsText(int button) {
    return QStringLiteral(" . کد  کالا ی مربوطه در جدول کالا ها پیدا نشد  ") + QString::number(button);
}

std::vector<ButtonLabel> buttonLabels(Database& db, const ButtonGoods& codes) {
    QList<qint64> assigned;
    for (qint64 c : codes)
        if (c > 0) assigned << c;
    // One price lookup serves all the buttons; a code absent from the result is treated as goods
    // that do not exist.
    const QHash<qint64, Money> prices = salePrices(db, assigned);
    std::vector<ButtonLabel> out;
    for (int i = 0; i < ButtonCount; ++i) {
        // Unassigned buttons are left out, so the result can be shorter than the array; callers
        // must go by the button field, not the position.
        if (codes[i] <= 0) continue;
        ButtonLabel l;
        l.button = FirstButton + i;
        if (prices.contains(codes[i])) l.label = Ragham_Bandi(QString::number(prices.value(codes[i]).toWhole()));
        else l.missing = missingButtonGoodsText(l.button);
        out.push_back(l);
    }
    return out;
}

void PickList::clear() {
    m_db.exec("DELETE FROM kala_entekhab_sari WHERE" + Workstation::where(), m_owner.params());
}

qint64 PickList::press(qint64 codeKala) {
    if (codeKala <= 0) return 0;
    const Row goods = m_db.first("SELECT fi_forosh, code_unit FROM kala WHERE code_kala = ?", {codeKala});
    // Goods missing from the register price at 0; the hand-over names them.
    const Money fiForosh = goods.isEmpty() ? Money() : Money::fromVariant(goods.value("fi_forosh"));
    Transaction tx(m_db);
    // The owner's values go first because the owner's condition stands before code_kala in the
    // query.
    QVariantList key = m_owner.params();
    key << codeKala;
    const Row have = m_db.first("SELECT id, tedad_kala FROM kala_entekhab_sari WHERE" + Workstation::where()
                                + "AND code_kala = ?", key);
    qint64 id = 0;
    if (!have.isEmpty()) {
        id = have.integer("id");
        // The row is priced anew from the whole count at the current sale price, not increased by
        // one unit. Two picked at 500 and a third after a change to 600 give 3 x 600 = 1800.
        const qint64 tedad = have.integer("tedad_kala") + 1;
        m_db.exec("UPDATE kala_entekhab_sari SET tedad_kala = ?, price = ? WHERE id = ?",
                  {tedad, fiForosh.times(tedad).toVariant(), id});
    } else {
        // The next position after the last one, so removing a row never leaves two picks at
        // one position.
        const qint64 radif = m_db.scalar("SELECT COALESCE(MAX(radif), 0) + 1 FROM kala_entekhab_sari WHERE"
                                         + Workstation::where(), m_owner.params()).toLongLong();
        // The count is the literal 1 in the statement, so the unit price is also the row's price.
        QVariantList p = m_owner.params();
        p << radif << codeKala << (goods.isEmpty() ? 0 : goods.integer("code_unit")) << fiForosh.toVariant();
        id = m_db.insertReturningId("INSERT INTO kala_entekhab_sari (code_user, computer_name, radif, code_kala,"
                                    " code_unit, tedad_kala, price) VALUES (?, ?, ?, ?, ?, 1, ?)", p, "id");
    }
    tx.commit();
    return id;
}

// The owner's condition stands beside the id, so an id belonging to another user or workstation
// deletes nothing.
void PickList::remove(qint64 pickId) {
    QVariantList p{pickId};
    p << m_owner.params();
    m_db.exec("DELETE FROM kala_entekhab_sari WHERE id = ? AND" + Workstation::where(), p);
}

std::vector<PickRow> PickList::rows() {
    std::vector<PickRow> out;
    // The LEFT JOIN keeps picks whose goods are gone from kala, with no name; an inner join would
    // hide them from the list and from the hand-over.
    for (const Row& r : m_db.rows("SELECT s.id, s.radif, s.code_kala, s.code_unit, s.tedad_kala, s.price, k.name_kala"
                                  " FROM kala_entekhab_sari s LEFT JOIN kala k ON k.code_kala = s.code_kala"
                                  " WHERE s.code_user = ? AND s.computer_name = ? ORDER BY s.radif, s.id",
                                  m_owner.params())) {
        PickRow p;
        p.id = r.integer("id");
        p.radif = int(r.integer("radif"));
        p.codeKala = r.integer("code_kala");
        p.codeUnit = r.integer("code_unit");
        p.tedad = r.integer("tedad_kala");
        p.price = Money::fromVariant(r.value("price"));
        p.name = r.text("name_kala");
        out.push_back(p);
    }
    return out;
}

PickSums PickList::sums() {
    const Row r = m_db.first("SELECT SUM(tedad_kala) AS s_tedad, SUM(price) AS s_price FROM kala_entekhab_sari WHERE"
                             + Workstation::where(), m_owner.params());
    return {r.integer("s_tedad"), Money::fromVariant(r.value("s_price"))};
}

}  // namespace clinic::warehouse
