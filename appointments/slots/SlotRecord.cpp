/*
 * Moves appointment slots between the Slot struct and their rows in vaght_dehi. slotColumns names
 * the columns written and storedValue gives the database form of each, and both the insert and the
 * versioned update are built from that pair; slotFromRow is the way back for the readers. Turn
 * numbering goes round this path: it updates rows directly and leaves row_version alone, so it
 * relies on the caller holding the day's lock inside a transaction.
 */
#include "appointments/slots/SlotRecord.h"
#include "core/text/Digits.h"
#include "core/db/Dialect.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "core/db/Conditions.h"

namespace clinic::appointments {

namespace {
// Zero and negative codes both become NULL, so this must not be used for patient codes. The NULL
// carries its column type, as do the other nulls below.
QVariant codeOrNull(qint64 v) { return v > 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); }
// A patient code: 0 is no patient; temporary patients have negative codes and keep them.
QVariant patientOrNull(qint64 v) { return v != 0 ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong)); }
QVariant textOrNull(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }
QVariant stampOrNull(const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime)); }
QVariant flag(bool b) { return b ? 1 : 0; }
}  // namespace

// The id stays 0 until insertSlot has stored the row; patient, length and weekday are left for the
// caller to fill in.
Slot stampedSlot(const AppState& state, qint64 code_pezeshk, const QString& tarikh, const QString& saat) {
    Slot s;
    s.code_pezeshk = code_pezeshk;
    s.tarikh = tarikh;
    s.saat = saat;
    s.code_user_insert = state.Program_Code_User;
    s.insert_time = Clock::now();
    return s;
}

// Drives both insertSlot and saveSlot. A column added here also needs its branch in storedValue,
// or it would be written as an invalid QVariant, and its line in slotFromRow, or a read slot would
// carry the default.
const QStringList& slotColumns() {
    static const QStringList cols{
        "code_pezeshk", "tarikh", "saat", "meghdar", "code_week", "code_bimar", "code_darman", "code_unit",
        "code_bimeh", "code_bakhsh", "sharh", "takhir", "not_come", "done", "lock", "canceli", "entezar",
        "code_nobat", "time_come", "time_out", "time_in", "code_morajeh", "code_shobeh", "code_user_insert",
        "insert_time", "code_user_edit", "edit_time", "code_user_insert_1", "insert_time_1",
    };
    return cols;
}

// Gives the form in which a value is bound and compared. Two slots that differ only in ways this
// function evens out, such as the digits of a time, count as equal when saved.
QVariant storedValue(const Slot& s, const QString& c) {
    if (c == "code_pezeshk") return s.code_pezeshk;
    // Days and times are compared and sorted as text: kept in Latin digits however they came.
    if (c == "tarikh") return s.tarikh.isNull() ? s.tarikh : toLatinDigits(s.tarikh);
    if (c == "saat") return s.saat.isNull() ? s.saat : toLatinDigits(s.saat);
    if (c == "meghdar") return s.meghdar;
    if (c == "code_week") return s.code_week;
    if (c == "code_bimar") return patientOrNull(s.code_bimar);
    if (c == "code_darman") return codeOrNull(s.code_darman);
    if (c == "code_unit") return codeOrNull(s.code_unit);
    if (c == "code_bimeh") return codeOrNull(s.code_bimeh);
    if (c == "code_bakhsh") return codeOrNull(s.code_bakhsh);
    if (c == "sharh") return textOrNull(s.sharh);
    if (c == "takhir") return flag(s.takhir);
    if (c == "not_come") return flag(s.not_come);
    if (c == "done") return flag(s.done);
    if (c == "lock") return flag(s.lock);
    if (c == "canceli") return flag(s.canceli);
    if (c == "entezar") return flag(s.entezar);
    if (c == "code_nobat") return codeOrNull(s.code_nobat);
    if (c == "time_come") return textOrNull(toLatinDigits(s.time_come));
    if (c == "time_out") return textOrNull(toLatinDigits(s.time_out));
    // An unset optional is stored as NULL, which keeps "not measured" apart from a measured 0
    // minutes.
    if (c == "time_in") return s.time_in ? QVariant(*s.time_in) : QVariant(QMetaType(QMetaType::Int));
    if (c == "code_morajeh") return codeOrNull(s.code_morajeh);
    if (c == "code_shobeh") return codeOrNull(s.code_shobeh);
    if (c == "code_user_insert") return codeOrNull(s.code_user_insert);
    if (c == "insert_time") return stampOrNull(s.insert_time);
    if (c == "code_user_edit") return codeOrNull(s.code_user_edit);
    if (c == "edit_time") return stampOrNull(s.edit_time);
    if (c == "code_user_insert_1") return codeOrNull(s.code_user_insert_1);
    if (c == "insert_time_1") return stampOrNull(s.insert_time_1);
    return {};
}

// The reverse of storedValue. Dates and times are trimmed so that text comparisons on them hold,
// while the note in sharh keeps its blanks.
Slot slotFromRow(const Row& r) {
    Slot s;
    s.id = r.integer("id");
    s.row_version = r.integer("row_version");
    s.code_pezeshk = r.integer("code_pezeshk");
    s.tarikh = r.text("tarikh").trimmed();
    s.saat = r.text("saat").trimmed();
    s.meghdar = int(r.integer("meghdar"));
    s.code_week = int(r.integer("code_week"));
    s.code_bimar = r.integer("code_bimar");
    s.code_darman = r.integer("code_darman");
    s.code_unit = r.integer("code_unit");
    s.code_bimeh = r.integer("code_bimeh");
    s.code_bakhsh = r.integer("code_bakhsh");
    s.sharh = r.text("sharh");
    s.takhir = r.flag("takhir");
    s.not_come = r.flag("not_come");
    s.done = r.flag("done");
    s.lock = r.flag("lock");
    s.canceli = r.flag("canceli");
    s.entezar = r.flag("entezar");
    s.code_nobat = r.integer("code_nobat");
    s.time_come = r.text("time_come").trimmed();
    s.time_out = r.text("time_out").trimmed();
    // The null test comes first because integer() yields a plain number, which could not say that
    // no minutes were recorded.
    if (!r.value("time_in").isNull()) s.time_in = int(r.integer("time_in"));
    s.code_morajeh = r.integer("code_morajeh");
    s.code_shobeh = r.integer("code_shobeh");
    s.code_user_insert = r.integer("code_user_insert");
    s.insert_time = r.value("insert_time").toDateTime();
    s.code_user_edit = r.integer("code_user_edit");
    s.edit_time = r.value("edit_time").toDateTime();
    s.code_user_insert_1 = r.integer("code_user_insert_1");
    s.insert_time_1 = r.value("insert_time_1").toDateTime();
    return s;
}

std::optional<Slot> loadSlot(Database& db, qint64 id) {
    const Row r = db.first("SELECT * FROM vaght_dehi WHERE id=?", {id});
    if (!r.has("id")) return std::nullopt;
    return slotFromRow(r);
}

std::vector<Slot> doctorDay(Database& db, qint64 code_pezeshk, const QString& tarikh) {
    std::vector<Slot> out;
    // Sorting saat as text gives time order because hours and minutes are zero-padded; id settles
    // the order of slots at the same time.
    for (const Row& r : db.rows("SELECT * FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=? ORDER BY saat, id",
                                {code_pezeshk, tarikh}))
        out.push_back(slotFromRow(r));
    return out;
}

qint64 insertSlot(Database& db, const Slot& s) {
    QVariantList values;
    for (const QString& c : slotColumns()) values << storedValue(s, c);
    // row_version is not among slotColumns, so it is added here as a literal 0. The number of
    // placeholders is taken from the values, which keeps the two lists equal in length.
    return db.insertReturningId("INSERT INTO vaght_dehi (" + slotColumns().join(",") + ", row_version) VALUES (" +
                                    placeholders(int(values.size())) + ", 0)", values, "id");
}

std::optional<qint64> saveSlot(Database& db, const Slot& read, const Slot& edited, const std::function<void()>& audit) {
    rowversion::Edit e;
    e.row = {"vaght_dehi", "id", read.id, read.row_version};
    // Both sides are compared in stored form. A saat retyped as "۱۰:۳۰" over "10:30" is therefore
    // no change, and neither is a code_darman going from 0 to -1, as both are NULL.
    e.changes = rowversion::changed(slotColumns(), [&](const QString& c) { return storedValue(read, c); },
                                    [&](const QString& c) { return storedValue(edited, c); });
    e.audit = audit;
    return rowversion::update(db, e);
}

void lockDoctorDay(Database& db, qint64 code_pezeshk, const QString& tarikh) {
    // Doctor 33 on 1405/01/02 gives the key "vaght_dehi:33:1405/01/02". The date goes in as
    // passed, so writers of one day wait for each other only when they spell it alike.
    dialect::lockKey(db, "vaght_dehi:" + QString::number(code_pezeshk) + ":" + tarikh);
}

void numberDayTurns(Database& db, qint64 code_pezeshk, const QString& tarikh) {
    const Rows day = db.rows("SELECT id, code_nobat FROM vaght_dehi WHERE code_pezeshk=? AND tarikh=?"
                             " AND canceli=0 AND entezar=0 ORDER BY saat, id",
                             {code_pezeshk, tarikh});
    qint64 next = 0;
    // The largest turn has to be known before the first one is handed out. With turns none, 5,
    // none in time order, next starts at 5 and the day becomes 6, 5, 7; numbering in a single pass
    // would start at 1 and could reach 5 again.
    for (const Row& r : day) next = std::max(next, r.integer("code_nobat"));
    for (const Row& r : day)
        if (r.integer("code_nobat") < 1) db.exec("UPDATE vaght_dehi SET code_nobat=? WHERE id=?", {++next, r.integer("id")});
}

}  // namespace clinic::appointments
