#include "warehouse/service_goods/ServiceGoodsList.h"
#include "core/db/CodeAllocator.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::warehouse::servicegoods {

namespace {
qint64 doctorOf(qint64 codePezeshk) { return codePezeshk > 0 ? codePezeshk : 0; }

Money parseQuantity(const QString& typed) {
    Money m;
    if (!Money::tryParse(typed.trimmed(), m) || typed.trimmed().isEmpty())
        throw InputError(texts::BadQuantity + typed.trimmed(), QStringLiteral("qout"));
    return m;
}
}  // namespace

bool ServiceGoodsList::canEdit() const { return m_state.right("AB_Tanzimat"); }

void ServiceGoodsList::requireEdit() const {
    if (!canEdit()) throw InputError(texts::NoPermission);
}

std::vector<ServiceGoodsRow> ServiceGoodsList::rows(qint64 codeDarman, qint64 codePezeshk) const {
    std::vector<ServiceGoodsRow> out;
    const bool units = m_db.tableExists("unit");
    const QString sql = QStringLiteral(
        "SELECT s.id, s.radif, s.Code_Kala, k.name_kala, s.qout, s.Code_Unit, %1 AS name_unit, s.Fi, s.Jam"
        " FROM Anbar_Itm_Set_Masraf_Darman s LEFT JOIN kala k ON k.code_kala = s.Code_Kala %2"
        " WHERE s.code_darman = ? AND s.code_pezeshk = ? ORDER BY s.radif, s.id")
        .arg(units ? "u.name_unit" : "''", units ? "LEFT JOIN unit u ON u.code_unit = s.Code_Unit" : "");
    for (const Row& r : m_db.rows(sql, {codeDarman, doctorOf(codePezeshk)})) {
        ServiceGoodsRow s;
        s.id = r.integer("id");
        s.radif = int(r.integer("radif"));
        s.codeKala = r.integer("Code_Kala");
        s.nameKala = r.text("name_kala");
        s.qout = Money::fromVariant(r.value("qout"));
        s.codeUnit = r.integer("Code_Unit");
        s.nameUnit = r.text("name_unit");
        s.fi = Money::fromVariant(r.value("Fi"));
        s.jam = Money::fromVariant(r.value("Jam"));
        out.push_back(s);
    }
    return out;
}

qint64 ServiceGoodsList::addGoods(qint64 codeDarman, qint64 codePezeshk, const PickedGoods& g) {
    requireEdit();
    const qint64 doctor = doctorOf(codePezeshk);
    Transaction tx(m_db);
    const qint64 radif = allocateCode(m_db, {"Anbar_Itm_Set_Masraf_Darman", "radif", CodeDirection::Up, 1,
                                             "code_darman = ? AND code_pezeshk = ?", {codeDarman, doctor}});
    const Money qout = Money::whole(1);
    const qint64 id = m_db.insertReturningId(
        "INSERT INTO Anbar_Itm_Set_Masraf_Darman (code_darman, code_pezeshk, radif, Code_Kala, Code_Unit, qout, qin,"
        " kardex, Fi, Jam, Code_User_Insert, Insert_Time) VALUES (?, ?, ?, ?, ?, ?, 0, 1, ?, ?, ?, ?)",
        {codeDarman, doctor, radif, g.codeKala, g.codeUnit, qout.toVariant(), g.fiForosh.toVariant(),
         g.fiForosh.times(qout).toVariant(), m_state.Program_Code_User, Clock::now()},
        "id");
    tx.commit();
    return id;
}

void ServiceGoodsList::setGoods(qint64 id, const PickedGoods& g) {
    requireEdit();
    const Money qout = Money::whole(1);
    Transaction tx(m_db);
    if (m_db.execute("UPDATE Anbar_Itm_Set_Masraf_Darman SET Code_Kala = ?, Code_Unit = ?, qout = ?, qin = 0,"
                     " kardex = 1, Fi = ?, Jam = ?, Code_User_Edit = ?, Edit_Time = ? WHERE id = ?",
                     {g.codeKala, g.codeUnit, qout.toVariant(), g.fiForosh.toVariant(),
                      g.fiForosh.times(qout).toVariant(), m_state.Program_Code_User, Clock::now(), id}) != 1)
        throw StaleRowError(texts::RowGone);
    tx.commit();
}

void ServiceGoodsList::writeAmounts(qint64 id, const Money& qout, const Money& fi) {
    if (m_db.execute("UPDATE Anbar_Itm_Set_Masraf_Darman SET qout = ?, Fi = ?, Jam = ?, Code_User_Edit = ?,"
                     " Edit_Time = ? WHERE id = ?",
                     {qout.toVariant(), fi.toVariant(), fi.times(qout).toVariant(), m_state.Program_Code_User,
                      Clock::now(), id}) != 1)
        throw StaleRowError(texts::RowGone);
}

void ServiceGoodsList::setQuantity(qint64 id, const QString& typed) {
    requireEdit();
    const Money qout = parseQuantity(typed);
    Transaction tx(m_db);
    const Row r = m_db.first("SELECT Fi FROM Anbar_Itm_Set_Masraf_Darman WHERE id = ?", {id});
    if (r.isEmpty()) throw StaleRowError(texts::RowGone);
    writeAmounts(id, qout, Money::fromVariant(r.value("Fi")));
    tx.commit();
}

void ServiceGoodsList::setPrice(qint64 id, const QString& typed) {
    requireEdit();
    const Money fi = Money::parse(typed);   // MoneyError (an InputError) for letters
    if (typed.trimmed().isEmpty()) throw InputError(QStringLiteral(" مبلغ نادرست است : "), QStringLiteral("Fi"));
    Transaction tx(m_db);
    const Row r = m_db.first("SELECT qout FROM Anbar_Itm_Set_Masraf_Darman WHERE id = ?", {id});
    if (r.isEmpty()) throw StaleRowError(texts::RowGone);
    writeAmounts(id, Money::fromVariant(r.value("qout")), fi);
    tx.commit();
}

void ServiceGoodsList::remove(qint64 id) {
    requireEdit();
    m_db.execute("DELETE FROM Anbar_Itm_Set_Masraf_Darman WHERE id = ?", {id});
}

}  // namespace clinic::warehouse::servicegoods
