#include "core/lookup/Lookups.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Database.h"
#include "core/log/Notice.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

namespace clinic {

namespace {
QString textOf(Database& db, const QString& sql, qint64 code, const QString& column) {
    const Row r = db.first(sql, {code});
    return r.has(column) ? r.text(column) : QString();
}
}  // namespace

QString Mobile_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select mobil from bimaran where code_bimar=?", code_bimar, "mobil");
}

QString Code_Meli_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select code_meli from bimaran where code_bimar=?", code_bimar, "code_meli");
}

qint64 Code_Gens_Bimar_With_Code(Database& db, qint64 code_bimar) {
    const Row r = db.first("select Code_Gens from bimaran where code_bimar=?", {code_bimar});
    return r.has("Code_Gens") ? r.integer("Code_Gens") : 0;
}

QString Mobile_Pezeshk_With_Code(Database& db, qint64 code_pezeshk) {
    return textOf(db, "select mobil from pezeshkan where code_pezeshk=?", code_pezeshk, "mobil");
}

QString Name_Pezeshk_With_Code(Database& db, qint64 code_pezeshk) {
    return textOf(db, "select name_pezeshk from pezeshkan where code_pezeshk=?", code_pezeshk, "name_pezeshk");
}

QString Name_Kamel_Bimar_With_Code(Database& db, qint64 code_bimar) {
    return textOf(db, "select name || ' ' || famil as name_kamel from bimaran where code_bimar=?", code_bimar,
                  "name_kamel").trimmed();
}

QString Name_Bakhsh_With_Code(Database& db, qint64 code_bakhsh) {
    const Rows rows = db.rows("select name_bakhsh from bakhshha where code_bakhsh=?", {code_bakhsh});
    return rows.size() == 1 ? rows.front().text("name_bakhsh") : QString();
}

QString Name_Bimar_With_Code(Database& db, const AppState& state, const QString& code_bimar) {
    QString result;
    if (code_bimar.trimmed().isEmpty()) return result;
    const QString sql = " select name || ' ' || famil as name_bimar from bimaran where code_bimar=?";
    Add_Debug_Log(state, "Begin function Name_Bimar_With_Code  Result:" + result);
    Add_Debug_Log(state, sql + "  [" + code_bimar + "]");
    bool ok = false;
    const qint64 code = code_bimar.trimmed().toLongLong(&ok);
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
    return allocateCode(db, {"morajeat", "code_morajeh", CodeDirection::Down, -1, {}, {}, "morajeat.code_morajeh"});
}

qint64 New_Code_Noskheh_Max(Database& db) {
    return allocateCode(db, {"noskhehha", "code_noskheh", CodeDirection::Up, 1});
}

qint64 New_Code_Noskheh_Min(Database& db) {
    return allocateCode(db, {"noskhehha", "code_noskheh", CodeDirection::Down, -1});
}

QString Ragham_Bandi(const QString& digits) {
    if (digits.isEmpty()) return QStringLiteral("0");
    QString sign;
    QString rest = digits;
    if (rest.startsWith('-') || rest.startsWith('+')) {
        sign = rest.left(1);
        rest = rest.mid(1);
    }
    const qsizetype dot = rest.indexOf('.');
    const QString whole = dot < 0 ? rest : rest.left(dot);
    const QString fraction = dot < 0 ? QString() : rest.mid(dot);
    QString grouped;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return sign + grouped + fraction;
}

bool Is_Integer(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

}  // namespace clinic
