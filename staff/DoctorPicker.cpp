/*
 * Serves the doctor picker from opening to closing: it lists and searches doctors, adds one
 * quickly, changes marks and hands the choice back through the application state. Two marks are
 * kept apart: selected is a column of the doctor's own row and so shared by all users, while ticks
 * are rows of pezeshkan_select belonging to one user. Adding a doctor or toggling a mark raises
 * Taghir_Pezeshkan, which closePicker reports once and clears. A separate query picks the doctor
 * on duty from the rota and the clock entries.
 */
#include "staff/DoctorPicker.h"
#include "core/text/TextChecks.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"

using clinic::text::likeContains;

namespace clinic::staff::doctors {

namespace {

// Starts after the word SELECT, which the callers put in front. The user test is part of the join
// so that unticked doctors stay in the list, and its '?' makes the user's code the first
// parameter.
const char* kColumns =
    "p.code_pezeshk, p.name_pezeshk, p.selected, p.radif, p.tedad_bimar_jadid, p.code_takhasos, "
    "CASE WHEN s.code_pezeshk IS NULL THEN 0 ELSE 1 END AS ticked "
    "FROM pezeshkan p LEFT JOIN pezeshkan_select s ON s.code_pezeshk = p.code_pezeshk AND s.code_user = ? ";

std::vector<Doctor> read(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<Doctor> out;
    for (const Row& r : db.rows(sql, params)) {
        Doctor d;
        d.code_pezeshk = r.integer("code_pezeshk");
        d.name_pezeshk = r.text("name_pezeshk");
        d.selected = r.flag("selected");
        d.selectp = r.flag("ticked");
        d.radif = r.integer("radif");
        d.tedad_bimar_jadid = r.integer("tedad_bimar_jadid");
        d.code_takhasos = r.integer("code_takhasos");
        out.push_back(d);
    }
    return out;
}

}  // namespace

// A radif of 0 or NULL keeps a doctor off this list, though search still finds him while he is
// active.
std::vector<Doctor> openingList(Database& db, const AppState& state) {
    return read(db, QString("SELECT ") + kColumns +
                        "WHERE p.radif > 0 AND p.active <> 0 ORDER BY p.selected DESC, p.radif, p.name_pezeshk LIMIT 100",
                {state.Program_Code_User});
}

// Conditions and parameters are appended in step, because the placeholders are bound by position.
// With both texts filled a doctor must match both; with both blank the result is every active
// doctor, without the opening list's limit.
std::vector<Doctor> search(Database& db, const AppState& state, const QString& name, const QString& code) {
    QString sql = QString("SELECT ") + kColumns + "WHERE p.active <> 0 ";
    QVariantList params{state.Program_Code_User};
    const QString n = foldPersian(name.trimmed());
    const QString c = toLatinDigits(code.trimmed());
    if (!n.isEmpty()) {
        // The shared folding: yeh and kaf forms, ZWNJ and tatweel, letter case.
        sql += " AND " + lookups::foldedColumn("p.name_pezeshk") + " LIKE ? ESCAPE '\\'";
        params << likeContains(n.toLower());
    }
    if (!c.isEmpty()) {
        // The code is matched as text, anywhere in its digits.
        sql += " AND " + dialect::castText(db.engine(), "p.code_pezeshk") + " LIKE ? ESCAPE '\\'";
        params << likeContains(c);
    }
    sql += " ORDER BY p.name_pezeshk";
    return read(db, sql, params);
}

bool nameStartsSearch(const QString& nameText) { return text::charCount(nameText) > 2; }

// Writes nothing: it tests the user's right first, then the lengths, and on success the message is
// the question to confirm before quickAdd is called.
QuickAddCheck checkQuickAdd(const AppState& state, const QString& nameText, const QString& codeText) {
    if (!state.right("AB_Tarif_pezeshk"))
        return {false, QString::fromUtf8(" عدم مجوز جهت اضافه كردن پزشك به ليست ")};
    if (text::charCount(nameText) < 8 || text::charCount(codeText) < 3)
        return {false, QString::fromUtf8(".  نام و كد صحيح پزشك را جهت اضافه كردن به ليست وارد نمائيد  ")};
    return {true, QString::fromUtf8("  پزشك جديد به ليست اضافه شود ؟   كد :  ") + codeText.trimmed() +
                      QString::fromUtf8("  نام  :  ") + nameText.trimmed()};
}

// Does not repeat checkQuickAdd's tests, so the caller must run them first. That check looks only
// at the code's length, so "abc" passes it and is stopped here, before anything is written. Active
// 1 and radif 1 make the new doctor meet the opening list's conditions, and the name is cut to 30
// characters.
void quickAdd(Database& db, AppState& state, const QString& nameText, const QString& codeText) {
    bool ok = false;
    const qint64 code = toLatinDigits(codeText.trimmed()).toLongLong(&ok);
    if (!ok) throw DbError(QString::fromUtf8("كد پزشك عدد صحيح نيست: ") + codeText.trimmed());
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, selected, radif) VALUES (?,?,1,1,1)",
            {code, nameText.trimmed().left(30)});
    state.Taghir_Pezeshkan = true;
}

// Priority flips the mark on the doctor's own row, for all users; a NULL there falls to the ELSE
// and becomes 1. The other flag flips this user's tick by deleting it, and inserts it only when
// nothing was deleted.
void toggle(Database& db, AppState& state, qint64 code, Flag flag) {
    Transaction tx(db);
    if (flag == Flag::Priority) {
        db.exec("UPDATE pezeshkan SET selected = CASE WHEN selected <> 0 THEN 0 ELSE 1 END WHERE code_pezeshk=?", {code});
    } else if (db.execute("DELETE FROM pezeshkan_select WHERE code_user=? AND code_pezeshk=?",
                          {state.Program_Code_User, code}) == 0) {
        db.exec("INSERT INTO pezeshkan_select (code_user, code_pezeshk) VALUES (?,?)", {state.Program_Code_User, code});
    }
    tx.commit();
    state.Taghir_Pezeshkan = true;
}

// Sets the shared mark on every doctor, inactive ones included, but replaces only this user's
// ticks. The ticks are deleted before the insert so that a doctor already ticked does not get a
// second row.
void selectAll(Database& db, AppState& state, bool on) {
    Transaction tx(db);
    db.exec("UPDATE pezeshkan SET selected=?", {on ? 1 : 0});
    db.exec("DELETE FROM pezeshkan_select WHERE code_user=?", {state.Program_Code_User});
    if (on)
        db.exec("INSERT INTO pezeshkan_select (code_user, code_pezeshk) SELECT ?, code_pezeshk FROM pezeshkan",
                {state.Program_Code_User});
    tx.commit();
}

void handBack(AppState& state, const Doctor& d) {
    state.Code_Pezeshk_Entekhabi = d.code_pezeshk;
    state.Name_Pezeshk_Entekhabi = d.name_pezeshk;
    state.Code_Takhasos_Entekhabi = d.code_takhasos;
}

// Fewer than two ticks make no filter, and both names and codes stay empty. Two ticked doctors A
// and B give the names "A - B - ", with the separator after the last one too, and their codes in
// the same order.
TickedFilter tickedFilter(Database& db, const AppState& state) {
    TickedFilter f;
    const Rows rows = db.rows("SELECT p.code_pezeshk, p.name_pezeshk FROM pezeshkan_select s "
                              "JOIN pezeshkan p ON p.code_pezeshk = s.code_pezeshk WHERE s.code_user=? "
                              "ORDER BY p.code_pezeshk",
                              {state.Program_Code_User});
    if (rows.size() < 2) return f;
    for (const Row& r : rows) {
        f.names += r.text("name_pezeshk") + " - ";
        f.codes.push_back(r.integer("code_pezeshk"));
    }
    return f;
}

// With no current row the doctor chosen earlier stays in the state. The flag is read before it is
// cleared, so a change is reported to one closing only. The ticked names are rewritten at each
// close, which empties them when fewer than two ticks remain.
bool closePicker(Database& db, AppState& state, const Doctor* current) {
    if (current) handBack(state, *current);
    const bool refresh = state.Taghir_Pezeshkan;
    state.Taghir_Pezeshkan = false;
    const TickedFilter f = tickedFilter(db, state);
    state.Name_Pezeshkan_Entekhabi = f.names;
    return refresh;
}

}  // namespace clinic::staff::doctors

namespace clinic::staff::doctors {

// An odd number of clock entries on that date is read as being in: 1 or 3 entries mean present, 0
// or 2 mean not there. The first doctor present in rota order is returned. When none is, the last
// one on the rota is taken, and 0 means the shift has no rota at all.
qint64 doctorByTurn(Database& db, const QString& tarikh, qint64 code_shift) {
    const Rows rota = db.rows(
        "SELECT n.code_pezeshk, (SELECT count(*) FROM In_Out_Person i WHERE i.code_person = n.code_pezeshk "
        "AND i.tarikh = n.tarikh) AS clocked FROM Nobat_Pezeshkan n WHERE n.tarikh=? AND n.code_shift=? "
        "ORDER BY n.tedad, n.nobat",
        {tarikh, code_shift});
    if (rota.empty()) return 0;
    for (const Row& r : rota)
        if (r.integer("clocked") % 2 == 1) return r.integer("code_pezeshk");
    return rota.back().integer("code_pezeshk");
}

}  // namespace clinic::staff::doctors
