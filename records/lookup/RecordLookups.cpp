/*
 * Reads single values of a patient from bimaran by code and hands out new visit and sheet codes.
 * The plain text lookups go through textOf and stay silent when no row is found, while
 * Name_Bimar_With_Code takes typed text, traces its steps and shows a notice. The code generators
 * differ only in table, direction and start, and leave the work to allocateCode.
 */
#include "records/lookup/RecordLookups.h"
#include "core/text/Digits.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Database.h"
#include "core/log/Notice.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

namespace clinic::records {

namespace {
// The column must be the name the statement gives its result, alias included, as with name_kamel;
// otherwise the text comes back empty as if there were no patient.
QString textOf(Database& db, const QString& sql, qint64 code, const QString& column) {
    const Row r = db.first(sql, {code});
    return r.has(column) ? r.text(column) : QString();
}
}  // namespace

std::optional<PatientBrief> patientBrief(Database& db, qint64 code_bimar) {
    const Row r = db.first("SELECT code_bimar, name, famil, pedar, code_moshtari FROM bimaran WHERE code_bimar=?",
                           {code_bimar});
    if (r.isEmpty()) return std::nullopt;
    return PatientBrief{r.integer("code_bimar"), r.text("name"), r.text("famil"), r.text("pedar"),
                        r.integer("code_moshtari")};
}

QString Mobile_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select mobil from bimaran where code_bimar=?", code_bimar, "mobil");
}

QString Code_Meli_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select code_meli from bimaran where code_bimar=?", code_bimar, "code_meli");
}

// A 0 can mean a missing patient as well as a stored 0; use patientBrief to learn whether the
// patient exists.
qint64 Code_Gens_Bimar_With_Code(Database& db, qint64 code_bimar) {
    const Row r = db.first("select Code_Gens from bimaran where code_bimar=?", {code_bimar});
    return r.has("Code_Gens") ? r.integer("Code_Gens") : 0;
}

QString Name_Kamel_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select name || ' ' || famil as name_kamel from bimaran where code_bimar=?", code_bimar,
                  "name_kamel").trimmed();
}

// Unlike Name_Kamel_Bimar_With_Code, the name is not trimmed. A patient found with a NULL name or
// famil gives an empty text without the notice.
QString Name_Bimar_With_Code(Database& db, const AppState& state, const QString& code_bimar) {
    QString result;
    if (code_bimar.trimmed().isEmpty()) return result;
    const QString sql = " select name || ' ' || famil as name_bimar from bimaran where code_bimar=?";
    Add_Debug_Log(state, "Begin function Name_Bimar_With_Code  Result:" + result);
    Add_Debug_Log(state, sql + "  [" + code_bimar + "]");
    bool ok = false;
    // Trimmed and turned to Latin digits because toLongLong does not read Persian ones. Text such
    // as "12a" leaves ok false, so no query runs and the notice follows.
    const qint64 code = toLatinDigits(code_bimar).trimmed().toLongLong(&ok);
    Rows rows;
    if (ok) rows = db.rows(sql, {code});
    if (rows.size() == 1)
        result = rows.front().text("name_bimar");
    else
        notice::show("function Name_Bimar_With_Code  No Record  For code_biamr " + code_bimar + " in  table bimaran ");
    Add_Debug_Log(state, "function Name_Bimar_With_Code  Result:" + result);
    return result;
}

// A visit code is the receipt number the patient holds: never given twice, not even after
// the line that had it was deleted.
qint64 New_Code_Morajeh_Max(Database& db) {
    return allocateCode(db, {"morajeat", "code_morajeh", CodeDirection::Up, 1, {}, {}, "morajeat.code_morajeh"});
}

qint64 New_Code_Morajeh_Min(Database& db) {
    // Passes the same last key as the upward series; only the direction and the start of -1
    // differ.
    return allocateCode(db, {"morajeat", "code_morajeh", CodeDirection::Down, -1, {}, {}, "morajeat.code_morajeh"});
}

qint64 New_Code_Noskheh_Max(Database& db) {
    // No last key is passed here, unlike for visits: if sheet 9 is deleted and 8 is then the
    // largest, 9 can be given again.
    return allocateCode(db, {"noskhehha", "code_noskheh", CodeDirection::Up, 1});
}

qint64 New_Code_Noskheh_Min(Database& db) {
    return allocateCode(db, {"noskhehha", "code_noskheh", CodeDirection::Down, -1});
}

}  // namespace clinic::records
