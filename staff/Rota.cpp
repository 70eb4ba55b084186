#include "staff/Rota.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"

namespace clinic::rota {

namespace {

QString noRight() { return QStringLiteral(" عدم مجوز "); }

void requireAdmin(const AppState& state) {
    if (!state.Program_admin) throw InputError(noRight());
}

void requireDoctor(const RotaRow& row) {
    if (row.code_pezeshk <= 0) throw InputError(QStringLiteral(" پزشك را انتخاب نمائيد "), "code_pezeshk");
}

std::vector<RotaRow> read(const Rows& rows) {
    std::vector<RotaRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.integer("id"), r.integer("nobat"), r.integer("code_pezeshk"), r.integer("tedad")});
    return out;
}

}  // namespace

std::vector<CalendarDay> calendar(Database& db) {
    std::vector<CalendarDay> out;
    const Rows rows = db.rows("SELECT t.tarikh, t.code_week, w.name_week FROM tarikh t "
                              "LEFT JOIN week w ON w.code_week = t.code_week ORDER BY t.tarikh");
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back({r.text("tarikh"), int(r.integer("code_week")), r.text("name_week")});
    return out;
}

int locate(const std::vector<CalendarDay>& days, const QString& text) {
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].tarikh.startsWith(text)) return int(i);
    return -1;
}

std::vector<Shift> shifts(Database& db) {
    std::vector<Shift> out;
    for (const Row& r : db.rows("SELECT code_shift, name_shift, From_Time, To_Time FROM shiftha ORDER BY code_shift"))
        out.push_back({r.integer("code_shift"), r.text("name_shift"), r.text("From_Time"), r.text("To_Time")});
    return out;
}

std::map<qint64, QString> doctorNames(Database& db) {
    std::map<qint64, QString> out;
    for (const Row& r : db.rows("SELECT code_pezeshk, name_pezeshk FROM pezeshkan WHERE active <> 0"))
        out[r.integer("code_pezeshk")] = r.text("name_pezeshk");
    return out;
}

std::vector<RotaRow> templateRows(Database& db, const Slot& slot) {
    return read(db.rows("SELECT id, nobat, code_pezeshk, 0 AS tedad FROM nobat_pezeshkan_tarif "
                        "WHERE code_hafte=? AND code_week=? AND code_shift=? ORDER BY nobat, id",
                        {slot.code_hafte, slot.code_week, slot.code_shift}));
}

std::vector<RotaRow> dayList(Database& db, const QString& tarikh, qint64 code_shift) {
    return read(db.rows("SELECT id, nobat, code_pezeshk, tedad FROM Nobat_Pezeshkan "
                        "WHERE tarikh=? AND code_shift=? ORDER BY tedad, nobat, id",
                        {tarikh, code_shift}));
}

qint64 saveTemplateRow(Database& db, const AppState& state, const Slot& slot, const RotaRow& row) {
    requireAdmin(state);
    requireDoctor(row);
    if (row.id != 0) {
        db.exec("UPDATE nobat_pezeshkan_tarif SET nobat=?, code_pezeshk=? WHERE id=?",
                {row.nobat, row.code_pezeshk, row.id});
        return row.id;
    }
    return db.insertReturningId("INSERT INTO nobat_pezeshkan_tarif (code_hafte, code_week, code_shift, code_pezeshk, nobat) "
                                "VALUES (?,?,?,?,?)",
                                {slot.code_hafte, slot.code_week, slot.code_shift, row.code_pezeshk, row.nobat}, "id");
}

void deleteTemplateRow(Database& db, const AppState& state, qint64 id) {
    requireAdmin(state);
    db.exec("DELETE FROM nobat_pezeshkan_tarif WHERE id=?", {id});
}

qint64 saveDayRow(Database& db, const AppState& state, const QString& tarikh, qint64 code_shift, const RotaRow& row) {
    requireAdmin(state);
    requireDoctor(row);
    Transaction tx(db);
    // Checked before writing so that the refusal names the doctor's box instead of the
    // database's key error.
    if (db.scalar("SELECT count(*) FROM Nobat_Pezeshkan WHERE tarikh=? AND code_shift=? AND code_pezeshk=? AND id<>?",
                  {tarikh, code_shift, row.code_pezeshk, row.id}).toLongLong() > 0)
        throw InputError(QStringLiteral(" اين پزشك در اين روز و شيفت نوبت دارد "), "code_pezeshk");
    qint64 id = row.id;
    if (id != 0)
        db.exec("UPDATE Nobat_Pezeshkan SET nobat=?, code_pezeshk=?, tedad=? WHERE id=?",
                {row.nobat, row.code_pezeshk, row.tedad, id});
    else
        id = db.insertReturningId("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) "
                                  "VALUES (?,?,?,?,?)",
                                  {tarikh, code_shift, row.code_pezeshk, row.nobat, row.tedad}, "id");
    tx.commit();
    return id;
}

void deleteDayRow(Database& db, const AppState& state, qint64 id) {
    requireAdmin(state);
    db.exec("DELETE FROM Nobat_Pezeshkan WHERE id=?", {id});
}

QString weekCaption(const QString& name_week, const QString& name_shift) {
    return " [ " + name_week + " ][ " + name_shift + " ] ";
}

QString windowCaption(const QString& name_week, const QString& name_shift, const QString& tarikh) {
    return QStringLiteral("[ نوبت دهي پزشكان  ][ ") + name_week + " ][ " + name_shift + " ] [" + tarikh + "]";
}

}  // namespace clinic::rota
