/*
 * Lists and searches assistants together with the current user's ticks, and flips those ticks.
 * Both lists are built from one shared SELECT and one row reader, so they differ only in their
 * conditions and order. The user's code from the state decides whose ticks are read or changed.
 */
#include "staff/AssistantPicker.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

namespace clinic::staff::assistants {

namespace {

// The user test sits in the join and not in a WHERE, so assistants this user has not ticked still
// come back, with ticked 0. Its '?' comes first in the statement, so the user's code must be the
// first parameter of each query built on this text.
const char* kColumns =
    "SELECT a.code_dastyar, a.name_dastyar, a.darsad, a.code_takhasos_dastyar, a.active, "
    "CASE WHEN s.code_dastyar IS NULL THEN 0 ELSE 1 END AS ticked "
    "FROM dastyaran a LEFT JOIN dastyaran_select s ON s.code_dastyar = a.code_dastyar AND s.code_user = ? ";

std::vector<Assistant> read(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<Assistant> out;
    for (const Row& r : db.rows(sql, params)) {
        Assistant a;
        a.code_dastyar = r.integer("code_dastyar");
        a.name_dastyar = r.text("name_dastyar");
        a.darsad = r.value("darsad").toDouble();
        a.code_takhasos_dastyar = r.integer("code_takhasos_dastyar");
        a.active = r.flag("active");
        a.ticked = r.flag("ticked");
        out.push_back(a);
    }
    return out;
}

}  // namespace

std::vector<Assistant> openingList(Database& db, const AppState& state) {
    return read(db, QString(kColumns) + "WHERE a.active <> 0 ORDER BY ticked DESC, a.code_dastyar",
                {state.Program_Code_User});
}

// The typed text is folded and lowered to match the folded column.
std::vector<Assistant> search(Database& db, const AppState& state, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return read(db, QString(kColumns) + "ORDER BY ticked DESC, a.code_dastyar", {state.Program_Code_User});
    QString sql = QString(kColumns) + "WHERE " + lookups::foldedColumn("a.name_dastyar") + " LIKE ? ESCAPE '\\'";
    QVariantList params{state.Program_Code_User, text::likeContains(foldPersian(t).toLower())};
    // Digits are turned to Latin ones first, so a code typed with Persian digits works too. Typing
    // 12 finds names containing "12" and also the assistant whose code is 12. The OR stands
    // without brackets, so a further AND condition would need them around the pair.
    const QString digits = toLatinDigits(t);
    if (Is_Integer(digits)) {
        sql += " OR a.code_dastyar = ?";
        params << digits.toLongLong();
    }
    return read(db, sql + " ORDER BY a.name_dastyar, a.code_dastyar", params);
}

// The count of deleted rows tells the state: one removed means the tick was there and is now off,
// 0 means it was not, so it is inserted. The transaction keeps both steps together.
void toggleTick(Database& db, const AppState& state, qint64 code_dastyar) {
    Transaction tx(db);
    if (db.execute("DELETE FROM dastyaran_select WHERE code_user=? AND code_dastyar=?",
                   {state.Program_Code_User, code_dastyar}) == 0)
        db.exec("INSERT INTO dastyaran_select (code_user, code_dastyar) VALUES (?,?)",
                {state.Program_Code_User, code_dastyar});
    tx.commit();
}

void closePicker(AppState& state, const Assistant* current) {
    state.Code_Dastyar_Entekhabi = current ? current->code_dastyar : 0;
}

}  // namespace clinic::staff::assistants
