/*
 * Reads and edits the goods a service consumes, with one list per service and doctor. A row goes
 * out through rows with its version and comes back with each change, so a write applies only to
 * the state the user saw. Jam is stored, not computed on reading, so the methods that change
 * goods, quantity or price write it in the same update. Each changing method checks the right
 * first, before it parses text or touches the database.
 */
#include "warehouse/service_goods/ServiceGoodsList.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"

namespace clinic::warehouse::servicegoods {

namespace {
// Maps negative values to 0 as well, so reading and adding use the same key for the general list.
qint64 doctorOf(qint64 codePezeshk) { return codePezeshk > 0 ? codePezeshk : 0; }

Money parseQuantity(const QString& typed) {
    Money m;
    // Blank text is refused by its own test, so an emptied box is an error whatever tryParse makes
    // of it.
    if (!Money::tryParse(typed.trimmed(), m) || typed.trimmed().isEmpty())
        throw InputError(texts::BadQuantity + typed.trimmed(), QStringLiteral("qout"));
    return m;
}
}  // namespace

bool ServiceGoodsList::canEdit() const { return m_state.right("AB_Tanzimat"); }

// Repeats the check behind canEdit inside the writes, so they do not depend on a window having
// disabled its buttons.
void ServiceGoodsList::requireEdit() const {
    if (!canEdit()) throw InputError(texts::NoPermission);
}

std::vector<ServiceGoodsRow> ServiceGoodsList::rows(qint64 codeDarman, qint64 codePezeshk) const {
    std::vector<ServiceGoodsRow> out;
    // The left joins keep a row whose goods or unit is no longer registered; inner joins would
    // hide it, and it could not be removed from the list. Sorting by id after radif keeps the
    // order stable when two rows share a radif.
    const QString sql = QStringLiteral(
        "SELECT s.id, s.radif, s.Code_Kala, k.name_kala, s.qout, s.Code_Unit, u.name_unit AS name_unit, s.Fi, s.Jam, s.row_version"
        " FROM Anbar_Itm_Set_Masraf_Darman s LEFT JOIN kala k ON k.code_kala = s.Code_Kala"
        " LEFT JOIN unit u ON u.code_unit = s.Code_Unit"
        " WHERE s.code_darman = ? AND s.code_pezeshk = ? ORDER BY s.radif, s.id");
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
        s.version = r.integer(rowversion::Column);
        out.push_back(s);
    }
    return out;
}

qint64 ServiceGoodsList::addGoods(qint64 codeDarman, qint64 codePezeshk, const PickedGoods& g) {
    requireEdit();
    const qint64 doctor = doctorOf(codePezeshk);
    // Finding the next radif and inserting the row belong to one transaction, so the number is
    // used in the same unit of work that found it.
    Transaction tx(m_db);
    // The condition limits the numbering to this service and doctor, so each list counts on its
    // own.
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

// Only the columns passed in are changed, plus the user and time of the edit. The id finds the row
// and the version read guards it.
void ServiceGoodsList::write(const ServiceGoodsRow& read, const std::vector<std::pair<QString, QVariant>>& columns) {
    rowversion::Edit e;
    e.row = {"Anbar_Itm_Set_Masraf_Darman", "id", read.id, read.version};
    for (const auto& [column, value] : columns) e.changes.push_back({column, value});
    e.stamps = {{"Code_User_Edit", m_state.Program_Code_User}, {"Edit_Time", Clock::now()}};
    rowversion::update(m_db, e);
}

// Price and unit come from the new goods and the quantity returns to 1, so Jam equals the sale
// price: at 250 it is 250. The row keeps its id and radif, and so its place in the list.
void ServiceGoodsList::setGoods(const ServiceGoodsRow& read, const PickedGoods& g) {
    requireEdit();
    const Money qout = Money::whole(1);
    write(read, {{"Code_Kala", g.codeKala}, {"Code_Unit", g.codeUnit}, {"qout", qout.toVariant()}, {"qin", 0},
                 {"kardex", 1}, {"Fi", g.fiForosh.toVariant()}, {"Jam", g.fiForosh.times(qout).toVariant()}});
}

// With a stored price of 1500, a typed 2.5 writes qout 2.5 and Jam 3750.
void ServiceGoodsList::setQuantity(const ServiceGoodsRow& read, const QString& typed) {
    requireEdit();
    const Money qout = parseQuantity(typed);
    // The price is the row's as read: the version check keeps it the stored one.
    write(read, {{"qout", qout.toVariant()}, {"Jam", read.fi.times(qout).toVariant()}});
}

void ServiceGoodsList::setPrice(const ServiceGoodsRow& read, const QString& typed) {
    requireEdit();
    const Money fi = Money::parse(typed);   // MoneyError (an InputError) for letters
    // Blank text has its own refusal, so clearing the box cannot set the price to 0.
    if (typed.trimmed().isEmpty()) throw InputError(QStringLiteral(" مبلغ نادرست است : "), QStringLiteral("Fi"));
    // The quantity comes from the row as read; the version check makes sure it is still the stored
    // one when Jam is written.
    write(read, {{"Fi", fi.toVariant()}, {"Jam", fi.times(read.qout).toVariant()}});
}

void ServiceGoodsList::remove(const ServiceGoodsRow& read) {
    requireEdit();
    // The delete reports its outcome as a result, so any outcome but Deleted is turned into the
    // exception here; otherwise the caller would take the row as gone.
    if (rowversion::remove(m_db, {"Anbar_Itm_Set_Masraf_Darman", "id", read.id, read.version}) !=
        rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
}

}  // namespace clinic::warehouse::servicegoods
