#include "warehouse/consumables/ConsumablesCard.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "warehouse/consumables/ConsumablesTexts.h"
#include "warehouse/consumables/DateRangeCondition.h"

namespace clinic::warehouse::consumables {

bool mayViewCard(const AppState& state) { return state.right("AB_View_Anbar"); }

void Sakht_Kardex_Daro(Database& db, const AppState& state, const QString& code) {
    if (!mayViewCard(state)) throw InputError(texts::NoRight);
    Transaction t(db);
    // Two workstations rebuilding one code would otherwise each add the day rows.
    dialect::lockKey(db, "Vorod_Daro:" + code);
    // Every derived row goes, also a day whose returns brought the count to 0.
    db.execute("DELETE FROM Vorod_Daro WHERE Code_Ertebat = ? AND Tedad = 0", {code});
    db.execute("INSERT INTO Vorod_Daro (Code_Ertebat, Tedad, Tedad_out, Tedad_Mandeh, Tarikh, code_bakhsh, ID_Anbar_Hdr)"
               " SELECT code_ertebat, 0, SUM(tedad_darman), 0, tarikh, 0, 0 FROM morajeat"
               " WHERE code_ertebat = ? GROUP BY code_ertebat, tarikh ORDER BY tarikh",
               {code});
    // Values bound where the column gives them their type (a bare value in a SELECT list
    // has none on PostgreSQL).
    db.execute("UPDATE Vorod_Daro SET Sharh = ?, Code_User_Insert = ?, Insert_Time = ?"
               " WHERE Code_Ertebat = ? AND Tedad = 0",
               {texts::DerivedSharh, state.Program_Code_User, Clock::now(), code});
    // The running balance in (tarikh, ID) order: the day's derived row, written last, follows
    // the day's entries.
    db.execute("UPDATE Vorod_Daro SET Tedad_Mandeh = b.mandeh FROM"
               " (SELECT ID, SUM(Tedad - Tedad_out) OVER (ORDER BY COALESCE(Tarikh, ''), ID) AS mandeh"
               "  FROM Vorod_Daro WHERE Code_Ertebat = ?) b"
               " WHERE Vorod_Daro.ID = b.ID AND Vorod_Daro.Tedad_Mandeh <> b.mandeh",
               {code});
    t.commit();
}

std::vector<CardRow> cardRows(Database& db, const QString& code, const QString& from, const QString& to) {
    QString sql = QStringLiteral(
        "SELECT ID, Tarikh, Tedad, Tedad_out, Tedad_Mandeh, exp_tarikh, code_bakhsh, Sharh FROM Vorod_Daro"
        " WHERE Code_Ertebat = ?");
    QVariantList p{code};
    addDateRange(sql, p, "Tarikh", from, to);
    std::vector<CardRow> out;
    for (const Row& r : db.rows(sql + " ORDER BY " + dialect::nullsFirst(db.engine(), "Tarikh") + ", ID", p))
        out.push_back({r.integer("ID"), r.text("Tarikh"), r.integer("Tedad"), r.integer("Tedad_out"),
                       r.integer("Tedad_Mandeh"), r.text("exp_tarikh"), r.integer("code_bakhsh"), r.text("Sharh")});
    return out;
}

std::vector<DayUse> dailyConsumption(Database& db, const QString& code) {
    std::vector<DayUse> out;
    for (const Row& r : db.rows("SELECT Tarikh, Tedad_out FROM Vorod_Daro WHERE Code_Ertebat = ? AND Tedad = 0"
                                " ORDER BY Tarikh, ID",
                                {code}))
        out.push_back({r.text("Tarikh"), r.integer("Tedad_out")});
    return out;
}

}  // namespace clinic::warehouse::consumables
