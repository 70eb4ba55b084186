#include "reception/admission/TurnNumbers.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"

namespace clinic::reception::admission {

qint64 Nobat_Jadid(Database& db, const QString& tarikh, bool byDepartment, qint64 codeBakhsh, qint64 codePezeshk) {
    CodeRequest r;
    r.table = "morajeat";
    r.column = "code_nobat";
    r.direction = CodeDirection::Up;
    r.start = 1;
    r.where = byDepartment ? "tarikh=? AND code_bakhsh=?" : "tarikh=? AND code_pezeshk=?";
    r.whereParams = {tarikh, byDepartment ? codeBakhsh : codePezeshk};
    return allocateCode(db, r);
}

bool doctorHasSlots(Database& db, qint64 codePezeshk, const QString& tarikh) {
    return db.scalar("SELECT COUNT(*) FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?", {codePezeshk, tarikh})
               .toLongLong() > 0;
}

namespace {
// A slot of a day made without turns takes the day's next turn when a visit takes it, so no
// visit of a booked day is given turn 0 (the appointment book numbers its days the same way).
qint64 turnOfSlot(Database& db, qint64 slotId, qint64 turn, qint64 codePezeshk, const QString& tarikh) {
    if (turn > 0) return turn;
    const qint64 next = db.scalar("SELECT COALESCE(MAX(code_nobat), 0) + 1 FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?",
                                  {codePezeshk, tarikh}).toLongLong();
    db.exec("UPDATE vaght_dehi SET code_nobat=? WHERE id=?", {next, slotId});
    return next;
}
}  // namespace

BookTurn Nobat_Az_Vaght_Dehi(Database& db, qint64 codeBimar, qint64 codePezeshk, const QString& tarikh) {
    if (db.transactionDepth() == 0) throw DbError("Nobat_Az_Vaght_Dehi needs a transaction");
    dialect::lockKey(db, "vaght_dehi:" + QString::number(codePezeshk) + ":" + tarikh);
    BookTurn t;
    if (!doctorHasSlots(db, codePezeshk, tarikh)) { t.noSlots = true; return t; }
    const Row own = db.first("SELECT id, code_nobat FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=? AND code_bimar=?"
                             " ORDER BY code_nobat LIMIT 1", {codePezeshk, tarikh, codeBimar});
    if (own.has("id")) {
        t.turn = turnOfSlot(db, own.integer("id"), own.integer("code_nobat"), codePezeshk, tarikh);
        return t;
    }
    // The first free slot, taken through its version like the booking desk's own saves: a
    // clerk who read the slot while it was free is refused when saving it for another
    // patient. A slot booked meanwhile (the row lock waits for that save) gives way to the next.
    for (;;) {
        const Row freeSlot = db.first("SELECT id FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?"
                                      " AND code_bimar IS NULL ORDER BY code_nobat LIMIT 1", {codePezeshk, tarikh});
        if (!freeSlot.has("id")) return t;
        const rowversion::RowRef slot{"vaght_dehi", "id", freeSlot.integer("id"), std::nullopt};
        const std::optional<qint64> version = rowversion::lock(db, slot);
        const Row now = db.first("SELECT code_bimar, code_nobat FROM vaght_dehi WHERE id=?", {slot.key});
        if (!version || !now.value("code_bimar").isNull()) continue;
        rowversion::update(db, {{slot.table, slot.keyColumn, slot.key, *version}, {{"code_bimar", codeBimar}}, {}, {}});
        t.turn = turnOfSlot(db, freeSlot.integer("id"), now.integer("code_nobat"), codePezeshk, tarikh);
        return t;
    }
    return t;
}

QString noSlotsMessage() { return QStringLiteral("  نوبت دهی برای پزشک مربوطه وجود ندارد لطفا کمی منتظر بمانید  "); }
QString createSlotsQuestion() { return QStringLiteral(" نوبت دهی برای پزشک مربوطه انجام میشود ؟ "); }

}  // namespace clinic::reception::admission
