/*
 * Keeps record sheets in bimaran_parvandeh. The list is loaded without the picture bytes but with
 * each row's row_version, and callers hand that version back when they overwrite, describe or
 * delete a sheet, so a change made elsewhere in the meantime is refused as stale. A chosen file
 * passes the checks and the conversion in addFromFile and then reaches storeSheet, which inserts
 * or updates according to the id. deleteSheet relies on its caller having asked mayDelete first.
 */
#include "patients/record_sheets/SheetStore.h"
#include "core/db/Database.h"
#include "core/db/RowVersion.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/record_sheets/SheetFiles.h"

#include <QFile>
#include <QFileInfo>

namespace clinic::patients::recordsheets {

QList<SheetRow> loadSheets(Database& db, qint64 code_bimar) {
    QList<SheetRow> out;
    // has_bytes tells whether a picture is stored without fetching it, which keeps a long list
    // light.
    const Rows rows = db.rows(
        "SELECT id, tarikh, sharh, FileType, row_version, CASE WHEN image_bimar IS NULL THEN 0 ELSE 1 END AS has_bytes "
        "FROM bimaran_parvandeh WHERE code_bimar = ? ORDER BY tarikh, id DESC",
        {code_bimar});
    for (const Row& r : rows) {
        SheetRow s;
        s.id = r.value("id").toLongLong();
        s.tarikh = r.value("tarikh").toString();
        s.sharh = r.value("sharh").toString();
        s.fileType = r.value("FileType").toInt();
        s.hasBytes = r.value("has_bytes").toInt() != 0;
        s.version = r.integer(rowversion::Column);
        out << s;
    }
    return out;
}

QByteArray sheetBytes(Database& db, qint64 id) {
    return db.scalar("SELECT image_bimar FROM bimaran_parvandeh WHERE id = ?", {id}).toByteArray();
}

qint64 storeSheet(Database& db, const AppState& state, qint64 code_bimar, qint64 id, const QByteArray& bytes,
                  int fileType, qint64 version) {
    const QDateTime now = Clock::now();
    // Overwriting leaves tarikh and the insert stamps alone; a new sheet takes its date from the
    // state.
    if (id > 0) {
        rowversion::Edit e;
        e.row = {"bimaran_parvandeh", "id", id, version};
        e.changes = {{"image_bimar", bytes}, {"FileType", fileType}};
        e.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", now}};
        rowversion::update(db, e);
        return id;
    }
    return db.insertReturningId(
        "INSERT INTO bimaran_parvandeh (code_bimar, image_bimar, tarikh, FileType, code_user_insert, insert_time) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {code_bimar, bytes, state.Program_Tarikh, fileType, state.Program_Code_User, now}, "id");
}

Result addFromFile(Database& db, const AppState& state, qint64 code_bimar, const QString& path) {
    if (code_bimar < 1) return Result::fail(texts::PickPatient);
    if (!state.right("ab_insert_image")) return Result::fail(texts::NoRight);
    const FileKind kind = kindOfFile(path);
    if (kind == FileKind::Unsupported) return Result::fail(texts::NotSheetFile + QFileInfo(path).fileName());
    const QByteArray content = readFile(path);
    // Null means the read failed, while empty bytes below mean a picture that does not decode or a
    // file that is no PDF; the user gets the same text for both.
    if (content.isNull()) return Result::fail(texts::NotReadable + path);
    const QByteArray bytes = storedBytes(kind, content);
    if (bytes.isEmpty()) return Result::fail(texts::NotReadable + path);
    Result r;
    r.ok = true;
    r.id = storeSheet(db, state, code_bimar, 0, bytes, kind == FileKind::Pdf ? PdfSheet : PictureSheet, 0);
    return r;
}

bool mayDelete(const AppState& state, qint64 sheetId) { return state.right("ab_del_image") && sheetId > 0; }

bool deleteSheet(Database& db, qint64 code_bimar, qint64 sheetId, qint64 version) {
    // Only the patient's own sheet; a sheet never changes patient.
    const QVariant owner = db.scalar("SELECT code_bimar FROM bimaran_parvandeh WHERE id = ?", {sheetId});
    // Another patient's sheet gives false, while a sheet that is gone raises the stale error.
    if (owner.isValid() && owner.toLongLong() != code_bimar) return false;
    if (!owner.isValid()) throw StaleRowError(rowversion::staleMessage());
    if (rowversion::remove(db, {"bimaran_parvandeh", "id", sheetId, version}) != rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
    return true;
}

Result setDescription(Database& db, const AppState& state, qint64 sheetId, const QString& sharh, qint64 version) {
    if (!state.right("ab_edit_image") || sheetId < 1) return Result::fail(texts::NoRight);
    rowversion::Edit e;
    e.row = {"bimaran_parvandeh", "id", sheetId, version};
    // Cut to 200 characters, the same limit the window's input box sets.
    e.changes = {{"sharh", sharh.left(200)}};
    e.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", Clock::now()}};
    Result r{true, {}, sheetId};
    try {
        // When update returns no version, the one the caller passed is kept.
        r.version = rowversion::update(db, e).value_or(version);
    } catch (const StaleRowError&) {
        // fail builds a fresh Result, so stale has to be set after it.
        r = Result::fail(rowversion::staleMessage());
        r.stale = true;
    }
    return r;
}

}  // namespace clinic::patients::recordsheets
