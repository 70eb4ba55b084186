/*
 * Reads and writes plan lines, using the row version to notice changes made elsewhere. A line
 * carries the version it was read with; updateLine and deleteLine read the row again in a
 * transaction, compare versions, check the refusals and only then write. Approval, its undoing and
 * the tick are single statements by key that move the version on, so an edit opened before them is
 * answered as stale. The lists share one select and one order.
 */
#include "dental/plan/PlanStore.h"
#include "core/date/StoredDate.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"
#include "dental/plan/PlanMessages.h"

namespace clinic::dental::plan {

namespace {

// The left joins keep a line whose patient, doctor, service or insurer code matches nothing, such
// as a code of 0. COALESCE is needed because joining text with NULL gives NULL, which would lose
// the whole name when one half is missing. WHERE 1=1 lets callers append their conditions as " AND
// ...".
const QString kListSelect = QStringLiteral(
    "SELECT t.*, COALESCE(b.name,'') || '  ' || COALESCE(b.famil,'') AS name_bimar, p.name_pezeshk,"
    " d.name_darman, bi.name_bimeh FROM tarhe_darman t"
    " LEFT JOIN bimaran b ON b.code_bimar=t.code_bimar"
    " LEFT JOIN pezeshkan p ON p.code_pezeshk=t.code_pezeshk"
    " LEFT JOIN darmanha d ON d.code_darman=t.code_darman"
    " LEFT JOIN bimeha bi ON bi.code_bimeh=t.code_bimeh WHERE 1=1");
// The key settles the order of lines with the same date, so the list does not shuffle between
// reads.
const QString kOrder = QStringLiteral(" ORDER BY t.tarikh, t.code_tarhe_darman");

// The columns an edit writes: the stamps, the marks and the patient stay as they are.
const QStringList& editedColumns() {
    // Built on the first call and kept, by taking the excluded names out of lineColumns(); a
    // column added there becomes editable unless it is excluded here too.
    static const QStringList c = [] {
        QStringList out;
        for (const QString& col : lineColumns())
            if (!QStringList{"done", "transfer", "selected", "insert_time", "code_user_insert", "code_bimar"}.contains(col))
                out << col;
        return out;
    }();
    return c;
}

// Gives a column the form in which it is written. Insert uses it for its values, and updateLine
// for both sides of its comparison, so a date or an amount that differs only in form is not taken
// for a change. An empty darsad_bimar stays NULL rather than 0, because splitByPercent treats 0 as
// a real percentage.
QVariant bound(const PlanLine& line, const QString& column) {
    if (amountColumns().contains(column) || column == "r_pezeshk") return line.money(column).toVariant();
    if (column == "darsad_bimar") return line.isNull(column) ? QVariant() : QVariant(line.value(column).toDouble());
    if (column == "tarikh" && !line.isNull(column)) return date::stored(line.value(column).toString());
    return line.value(column);
}

}  // namespace

Rows patientLines(Database& db, qint64 codeBimar, bool selectedOnly) {
    return db.rows(kListSelect + " AND t.code_bimar=?" + (selectedOnly ? " AND t.selected<>0" : "") + kOrder, {codeBimar});
}

Conditions reportCondition(const ReportFilter& f) {
    Conditions c;
    // A doctor code of 0 or below means no doctor filter.
    if (f.codePezeshk > 0) c.equal("t.code_pezeshk", f.codePezeshk);
    if (f.done) c.add("t.done<>0");
    if (f.notDone) c.add("t.done=0");
    c.exactOrBetween("t.tarikh", date::stored(f.from), date::stored(f.to));
    return c;
}

Rows reportLines(Database& db, const ReportFilter& f) { return reportLines(db, reportCondition(f)); }

Rows reportLines(Database& db, const Conditions& c) {
    // Without this check the select would run with only WHERE 1=1 and return the lines of every
    // patient.
    if (c.isEmpty()) return {};
    return db.rows(kListSelect + c.andClause() + kOrder, c.values());
}

// Uses the same patient and tick filter as patientLines, so the sums belong to the list read with
// the same arguments.
PlanTotals totals(Database& db, qint64 codeBimar, bool selectedOnly) {
    const Row r = db.first(
        "SELECT SUM(r_azad) AS s_r_azad, SUM(r_bimar) AS s_r_bimar, SUM(r_bimeh) AS s_r_bimeh, SUM(r_mabeh) AS s_r_mabeh,"
        " SUM(r_takhfif) AS s_r_takhfif, SUM(r_bed) AS s_r_bed, SUM(r_mokammel) AS s_r_mokammel,"
        " SUM(r_yaraneh) AS s_r_yaraneh FROM tarhe_darman WHERE code_bimar=?" +
            QString(selectedOnly ? " AND selected<>0" : ""),
        {codeBimar});
    const auto m = [&](const char* c) { return Money::fromVariant(r.value(c)); };
    // The values are matched to the fields of PlanTotals by position. They are all Money, so a
    // swapped pair would still compile; keep this order equal to the struct's.
    return {m("s_r_azad"), m("s_r_bimar"), m("s_r_bimeh"), m("s_r_mabeh"), m("s_r_takhfif"), m("s_r_bed"),
            m("s_r_mokammel"), m("s_r_yaraneh")};
}

Rows doctorList(Database& db) {
    if (settingFlag(db, "setting", "show_only_active_pezeshk"))
        return db.rows("SELECT * FROM pezeshkan WHERE active<>0 ORDER BY tedad_bimar_jadid, name_pezeshk");
    return db.rows("SELECT * FROM pezeshkan ORDER BY tedad_bimar_jadid, name_pezeshk");
}

PlanLine loadLine(Database& db, qint64 code) {
    const Row r = db.first("SELECT * FROM tarhe_darman WHERE code_tarhe_darman=?", {code});
    return r.isEmpty() ? PlanLine() : PlanLine::fromRow(r);
}

// Only builds the line in memory: its code and version stay 0 until insertLine gives it a key.
// darsad_bimar is left unset, so splitByPercent does nothing until a percentage is entered.
PlanLine newLine(const AppState& state, qint64 codeBimar) {
    PlanLine l;
    l.set("code_bimar", codeBimar);
    l.set("tarikh", state.Program_Tarikh);
    l.set("code_pezeshk", state.reception.Code_Pezeshk_Jari);
    // The subsidy and supplementary codes keep the column's 0 on a typed line: only lines made
    // from the basket take 1 in them.
    for (const char* c : {"code_darman", "tedad_darman", "meghdar", "code_takhasos", "code_dastyar", "code_bimeh",
                          "code_bakhsh", "code_yaraneh", "code_mokammel", "done", "transfer", "selected"})
        l.set(c, 0);
    for (const QString& c : amountColumns()) l.setMoney(c, Money());
    l.setMoney("r_pezeshk", Money());
    l.set("code_user_insert", state.Program_Code_User);
    l.set("insert_time", Clock::now());
    return l;
}

QString addRefusal(const AppState& state, bool patientChosen) {
    if (!state.right("ab_insert_tarhe_darman_s")) return texts::NoPermission;
    if (!patientChosen) return texts::ChoosePatientFirst;
    return {};
}

// Judges the stored line rather than the edited copy, whose done mark may be out of date.
QString editRefusal(const AppState& state, const PlanLine& stored) {
    if (!state.right("ab_edit_tarhe_darman_s")) return texts::NoPermission;
    if (stored.flag("done")) return texts::LineDone;
    return {};
}

QString deleteRefusal(const AppState& state, const PlanLine& stored) {
    if (!state.right("ab_del_tarhe_darman_s")) return texts::NoPermission;
    if (stored.flag("done")) return texts::LineDone;
    return {};
}

QString valueRefusal(const PlanLine& line) {
    if (line.integer("tedad_darman") < 0) return texts::NegativeCount;
    if (line.integer("meghdar") < 0) return texts::NegativeMinutes;
    return {};
}

qint64 insertLine(Database& db, PlanLine& line) {
    // Insert reports a refusal by throwing, while updateLine returns the same text.
    if (const QString r = valueRefusal(line); !r.isEmpty()) throw InputError(r);
    QVariantList values;
    // The values follow the order of lineColumns(), which also supplies the column names below;
    // the two must come from the same list.
    for (const QString& c : lineColumns()) values << bound(line, c);
    const qint64 code = db.insertReturningId("INSERT INTO tarhe_darman (" + lineColumns().join(',') + ") VALUES (" +
                                                 placeholders(int(lineColumns().size())) + ")",
                                             values, "code_tarhe_darman");
    line.setCode(code);
    return code;
}

QString updateLine(Database& db, const AppState& state, const PlanLine& line) {
    if (const QString r = valueRefusal(line); !r.isEmpty()) return r;
    Transaction tx(db);
    const PlanLine stored = loadLine(db, line.code());
    // A deleted line comes back with code 0 and counts as stale. If the line was read at version 4
    // and then approved elsewhere, the stored version is 5, so the user gets the stale message
    // here before the done check is reached.
    if (stored.code() == 0 || stored.version() != line.version()) return rowversion::staleMessage();
    if (const QString r = editRefusal(state, stored); !r.isEmpty()) return r;
    rowversion::Edit e;
    e.row = {"tarhe_darman", "code_tarhe_darman", line.code(), line.version()};
    // Collects only the columns whose written form differs between the stored and the edited line.
    e.changes = rowversion::changed(editedColumns(), [&](const QString& c) { return bound(stored, c); },
                                    [&](const QString& c) { return bound(line, c); });
    try {
        rowversion::update(db, e);
    } catch (const StaleRowError&) {
        return rowversion::staleMessage();
    }
    tx.commit();
    return {};
}

// Unlike an update, deleting a line that no longer exists succeeds, since the wanted result is
// already there.
QString deleteLine(Database& db, const AppState& state, const PlanLine& read) {
    Transaction tx(db);
    const PlanLine stored = loadLine(db, read.code());
    if (stored.code() == 0) return {};   // gone already
    if (stored.version() != read.version()) return rowversion::staleMessage();
    if (const QString r = deleteRefusal(state, stored); !r.isEmpty()) return r;
    try {
        rowversion::remove(db, {"tarhe_darman", "code_tarhe_darman", read.code(), read.version()});
    } catch (const StaleRowError&) {
        return rowversion::staleMessage();
    }
    tx.commit();
    return {};
}

QString approve(Database& db, const AppState& state, qint64 code) {
    if (!state.right("ab_taeid_tarhe_darman_s")) return texts::NoPermission;
    // With done=0 in the condition, a line already approved is not touched and its version does
    // not move, so edits open elsewhere are not made stale for nothing.
    db.execute("UPDATE tarhe_darman SET done=1, row_version=row_version+1 WHERE code_tarhe_darman=? AND done=0", {code});
    return {};
}

QString unapprove(Database& db, const AppState& state, qint64 code) {
    if (!state.right("ab_b_taeid_tarhe_darman_s")) return texts::NoPermission;
    // The transfer mark stays as it is, so a transferred line cannot be transferred again by
    // undoing and repeating its approval.
    db.execute("UPDATE tarhe_darman SET done=0, row_version=row_version+1 WHERE code_tarhe_darman=? AND done<>0", {code});
    return {};
}

void toggleSelected(Database& db, qint64 code) {
    // The flip is computed from the stored value, not from what the window shows. The version
    // moves too, so a copy of the line read earlier must be reloaded before it can be saved.
    db.execute("UPDATE tarhe_darman SET selected=CASE WHEN selected<>0 THEN 0 ELSE 1 END, row_version=row_version+1 WHERE code_tarhe_darman=?", {code});
}

}  // namespace clinic::dental::plan
