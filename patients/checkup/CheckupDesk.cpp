/*
 * Reads and writes the examination desk's data in morajeat (visits) and bimaran (patients). The
 * day lists and the visit rows are limited to VisitKind, and lookup names are joined in where
 * their tables exist. A visit row and a patient header each carry the row_version they were read
 * at, and saveDesk needs both back to notice that someone else wrote in between. So a caller reads
 * with visitRows and patientHeader, asks editRefusal, saves, and reads again before the next save.
 */
#include "patients/checkup/CheckupDesk.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "records/visit/ServiceNames.h"

namespace clinic::patients::checkup {

namespace {

// A name looked up beside a code: the join when the lookup table is in this database,
// else an empty name. Table and column names are the program's own.
struct NameJoin {
    QString select, join;
};
// For hadese under alias h, joined from m, this gives "COALESCE(h.name_hadese,'') AS name_hadese"
// and " LEFT JOIN hadese h ON h.code_hadese=m.code_hadese". With or without the table the query
// has a column of that name, so the code that reads the rows needs no second case. The parts go
// into the SQL unescaped, so only fixed names may be passed.
NameJoin nameJoin(Database& db, const QString& table, const QString& alias, const QString& code,
                  const QString& name, const QString& from) {
    if (!db.tableExists(table)) return {"'' AS " + name, {}};
    return {"COALESCE(" + alias + "." + name + ",'') AS " + name,
            " LEFT JOIN " + table + " " + alias + " ON " + alias + "." + code + "=" + from + "." + code};
}

// One of the two day lists: the patients with a visit row of that state on the day, by
// the insert time of their latest visit row of any date and kind.
std::vector<DayPatient> dayList(Database& db, const QString& date, qint64 doctor, bool seen) {
    QString sql =
        "SELECT d.code_bimar, COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'') AS name_bimar FROM ("
        " SELECT m.code_bimar,"
        " (SELECT max(x.insert_time) FROM morajeat x WHERE x.code_bimar=m.code_bimar) AS stime"
        " FROM morajeat m WHERE m.tarikh=? AND m.code_noa_khedmat=?";
    // A null mark counts as not finished, so rows without one are waiting.
    sql += seen ? " AND COALESCE(m.not_finished,0)<>0" : " AND COALESCE(m.not_finished,0)=0";
    QVariantList params{date, VisitKind};
    if (doctor > 0) {
        sql += " AND m.code_pezeshk=?";
        params << doctor;
    }
    // Grouping gives one line per patient, however many visit rows match.
    sql += " GROUP BY m.code_bimar) d LEFT JOIN bimaran b ON b.code_bimar=d.code_bimar ORDER BY ";
    // A row without an insert time sorts as the other program's server sorted it: before
    // every time going up, after every time going down.
    sql += seen ? "CASE WHEN d.stime IS NULL THEN 1 ELSE 0 END, d.stime DESC, d.code_bimar"
                : "CASE WHEN d.stime IS NULL THEN 0 ELSE 1 END, d.stime, d.code_bimar";
    std::vector<DayPatient> out;
    for (const Row& r : db.rows(sql, params)) out.push_back({r.integer("code_bimar"), r.text("name_bimar").trimmed()});
    return out;
}

}  // namespace

std::optional<DayLists> dayLists(Database& db, const QString& date, qint64 restrictedDoctor) {
    const QString day = date.trimmed();
    // Only the length is checked; the text is compared with tarikh as it stands.
    if (day.size() != 10) return std::nullopt;
    DayLists l;
    l.waiting = dayList(db, day, restrictedDoctor, false);
    l.seen = dayList(db, day, restrictedDoctor, true);
    // Counted on its own because the lists can overlap: a patient with one finished and one
    // unfinished visit that day is in both, yet adds 1 here, not 2.
    QString sql = "SELECT count(DISTINCT code_bimar) FROM morajeat WHERE tarikh=? AND code_noa_khedmat=?";
    QVariantList params{day, VisitKind};
    if (restrictedDoctor > 0) {
        sql += " AND code_pezeshk=?";
        params << restrictedDoctor;
    }
    l.all = db.scalar(sql, params, 0).toInt();
    return l;
}

std::vector<VisitRow> visitRows(Database& db, qint64 code_bimar) {
    std::vector<VisitRow> out;
    if (code_bimar == 0) return out;
    const NameJoin h = nameJoin(db, "hadese", "h", "code_hadese", "name_hadese", "m");
    const NameJoin n = nameJoin(db, "natije_morajeh", "n", "code_natije_morajeh", "name_natije_morajeh", "m");
    // Sorted by date, then by code for visits of the same day, so the last row is the newest, the
    // one the desk puts its cursor on.
    const QString sql =
        "SELECT m.code_morajeh, m.code_bimar, m.tarikh, m.code_hadese, m.code_natije_morajeh, m.code_darman,"
        " m.not_finished, m.sharh_darman, m.tozihat, m.row_version, " +
        h.select + ", " + n.select + " FROM morajeat m" + h.join + n.join +
        " WHERE m.code_bimar=? AND m.code_noa_khedmat=? ORDER BY m.tarikh, m.code_morajeh";
    for (const Row& r : db.rows(sql, {code_bimar, VisitKind})) {
        VisitRow v;
        v.code_morajeh = r.integer("code_morajeh");
        v.code_bimar = r.integer("code_bimar");
        v.tarikh = r.text("tarikh");
        v.code_hadese = r.integer("code_hadese");
        v.code_natije_morajeh = r.integer("code_natije_morajeh");
        v.code_darman = r.integer("code_darman");
        v.seen = r.flag("not_finished");
        v.sharh_darman = r.text("sharh_darman");
        v.tozihat = r.text("tozihat");
        v.row_version = r.integer("row_version");
        v.name_hadese = r.text("name_hadese");
        v.name_natije_morajeh = r.text("name_natije_morajeh");
        out.push_back(v);
    }
    // The services' names from reception's catalogue, in one question for every row.
    QList<qint64> services;
    // Zero codes go in as well; names.value gives an empty text for a code without a name.
    for (const VisitRow& v : out) services << v.code_darman;
    const QHash<qint64, QString> names = records::visit::serviceNames(db, services);
    for (VisitRow& v : out) v.name_darman = names.value(v.code_darman);
    return out;
}

std::optional<PatientHeader> patientHeader(Database& db, qint64 code_bimar) {
    const NameJoin i = nameJoin(db, "bimeha", "i", "code_bimeh", "name_bimeh", "b");
    const NameJoin t = nameJoin(db, "tahol", "t", "code_tahol", "name_tahol", "b");
    const Row r = db.first(
        "SELECT b.code_bimar, COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'') AS name_bimar, b.tavalod,"
        " b.tarikh_tahol, b.sen, b.tozihat_checkup, b.row_version, " +
            i.select + ", " + t.select + " FROM bimaran b" + i.join + t.join + " WHERE b.code_bimar=?",
        {code_bimar});
    if (r.isEmpty()) return std::nullopt;
    PatientHeader p;
    p.code_bimar = r.integer("code_bimar");
    p.name = r.text("name_bimar").trimmed();
    p.insurer = r.text("name_bimeh");
    p.marital = r.text("name_tahol");
    p.tavalod = r.text("tavalod");
    p.tarikh_tahol = r.text("tarikh_tahol");
    // A null age becomes an empty text, which the desk shows without the word for years.
    p.sen = r.value("sen").isNull() ? QString() : r.text("sen");
    p.note = r.text("tozihat_checkup");
    p.row_version = r.integer("row_version");
    return p;
}

QString editRefusal(const AppState& state, const VisitRow* current) {
    // The right is tested first, so a user without it gets NoRight even when there is no visit
    // row.
    if (!state.right("AB_Edit_Darman")) return NoRight;
    if (!current || current->code_morajeh <= 0 || current->code_bimar == 0) return AdmitFirst;
    return {};
}

void saveDesk(Database& db, const AppState& state, const VisitRow& read, const VisitEdit& edit,
              const PatientHeader& patient, const QString& note) {
    // A code of 0 is stored as no code, so that a row read without one compares unchanged.
    const auto code = [](qint64 c) { return c ? QVariant(c) : QVariant(); };
    const QVariantMap before{{"code_hadese", code(read.code_hadese)},
                             {"code_natije_morajeh", code(read.code_natije_morajeh)},
                             {"not_finished", read.seen ? 1 : 0},
                             {"sharh_darman", read.sharh_darman},
                             {"tozihat", read.tozihat}};
    // The columns compared are taken from before, so a column added only here would not be
    // written. The cuts match sharh_darman's VARCHAR(250) and stay inside tozihat's VARCHAR(4000),
    // the widths CheckupSchema gives them.
    const QVariantMap after{{"code_hadese", code(edit.code_hadese)},
                            {"code_natije_morajeh", code(edit.code_natije_morajeh)},
                            {"not_finished", edit.seen ? 1 : 0},
                            {"sharh_darman", edit.sharh_darman.left(250)},
                            {"tozihat", edit.tozihat.left(1000)}};
    // Both updates share this transaction: if the second throws StaleRowError, commit is not
    // reached and the first is not kept.
    Transaction tx(db);
    rowversion::Edit visit;
    visit.row = {"morajeat", "code_morajeh", read.code_morajeh, read.row_version};
    visit.changes = rowversion::changed(before.keys(), [&](const QString& c) { return before.value(c); },
                                        [&](const QString& c) { return after.value(c); });
    visit.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", Clock::now()}};
    rowversion::update(db, visit);

    rowversion::Edit person;
    person.row = {"bimaran", "code_bimar", patient.code_bimar, patient.row_version};
    person.changes = rowversion::changed({"tozihat_checkup"}, [&](const QString&) { return QVariant(patient.note); },
                                         [&](const QString&) { return QVariant(note); });
    // The same user and time mark both rows.
    person.stamps = visit.stamps;
    rowversion::update(db, person);
    tx.commit();
}

int checkupFontSize(Database& db) {
    // 10 is the fallback value, and fontSizeApplies leaves the notes alone at 10.
    return db.scalar("SELECT checkup_font_size FROM settingb", {}, 10).toInt();
}

void setCheckupFontSize(Database& db, int size) {
    // There is no WHERE: the size belongs to the database, not to a user, so it holds for every
    // desk that reads it.
    db.execute("UPDATE settingb SET checkup_font_size=?", {size});
}

}  // namespace clinic::patients::checkup
