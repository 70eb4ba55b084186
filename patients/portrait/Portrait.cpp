/*
 * Keeps a patient's portrait as one JPEG row and guards changes with the row version. A caller
 * first reads the portrait together with its Shown value, then passes that value back when saving
 * or deleting. If the row has since appeared, changed or gone, the save returns the stale-row
 * message and the delete throws StaleRowError. Files are decoded and re-encoded before the
 * database is touched.
 */
#include "patients/portrait/Portrait.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"
#include "core/auth/NoRight.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace clinic::patients::portrait {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The decoded file as JPEG bytes; empty when the file is not a picture Qt can read.
QByteArray jpegOf(const QString& file) {
    QImageReader reader(file);
    // Applies the orientation recorded in a photo's metadata to the pixels; without it a photo
    // taken with a turned camera would be stored lying on its side.
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) return {};
    // JPEG has no transparency: transparent parts become white rather than black.
    if (img.hasAlphaChannel()) {
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The temporary painter ends with this statement, so the drawing is finished before flat
        // is assigned to img.
        QPainter(&flat).drawImage(0, 0, img);
        img = flat;
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // A failed encoding gives the same empty result as an unreadable file, so the caller has one
    // case to test.
    if (!img.save(&buf, "JPEG", 90)) return {};
    return bytes;
}
}  // namespace

QString pictureFileFilter() {
    return u("تصاوير (*.gif *.png *.jpg *.jpeg *.bmp *.tif *.tiff *.ico *.emf *.wmf)");
}
QString noRightText() { return clinic::noRightText(); }
QString notPictureText() { return u("فايل انتخاب شده تصوير قابل خواندن نيست"); }
QString deleteQuestion() { return u("تصوير بيمار حذف شود ؟"); }

void createTable(Database& db) {
    schema::ensureTable(db, "bimaran_aks_person",
                        {"code_bimar INTEGER NOT NULL", "aks_bimar {BLOB}", "tarikh VARCHAR(10)",
                         "code_user_insert INTEGER", "insert_time {STAMP}", "code_user_edit INTEGER",
                         "edit_time {STAMP}"},
                        {"PRIMARY KEY (code_bimar)"});
}

bool Has_Aks_Bimar(Database& db, qint64 code) {
    return !db.first("SELECT code_bimar FROM bimaran_aks_person WHERE code_bimar = ?", {code}).isEmpty();
}

// The version has meaning only when exists is true; store compares it only when a row is there.
Shown shownPortrait(Database& db, qint64 code) {
    const Row r = db.first("SELECT row_version FROM bimaran_aks_person WHERE code_bimar = ?", {code});
    return {r.has(rowversion::Column), r.integer(rowversion::Column)};
}

namespace {
// True when stored; false when the portrait is no longer the one shown.
bool store(Database& db, const AppState& state, qint64 code, const Shown& shown, const QByteArray& jpeg) {
    const QDateTime now = Clock::now();
    Transaction t(db);
    // Locking comes before the comparison and within the transaction, so the version compared is
    // the one the write below acts on.
    const std::optional<qint64> current = rowversion::lock(db, {"bimaran_aks_person", "code_bimar", code, std::nullopt});
    // Passes when both sides say there is no row, or both have the same version. Shown version 5
    // against current 6 fails, as does a portrait shown but now gone, or one added since none was
    // shown. The return comes before the commit, with nothing written.
    if (current.has_value() != shown.exists || (current && *current != shown.version)) return false;
    if (current) {
        rowversion::Edit e;
        e.row = {"bimaran_aks_person", "code_bimar", code, shown.version};
        e.changes = {{"aks_bimar", jpeg}, {"tarikh", state.Program_Tarikh}};
        e.stamps = {{"code_user_edit", state.Program_Code_User}, {"edit_time", now}};
        rowversion::update(db, e);
    } else {
        db.exec("INSERT INTO bimaran_aks_person (code_bimar, aks_bimar, tarikh, code_user_insert, insert_time) "
                "VALUES (?, ?, ?, ?, ?)",
                {code, jpeg, state.Program_Tarikh, state.Program_Code_User, now});
    }
    t.commit();
    return true;
}
}  // namespace

// The right is checked first, then the file is converted, and only then is the row locked, so a
// slow decode does not hold the lock. A StaleRowError from the update ends in the same message as
// a false result from store; other database errors pass to the caller.
QString Add_Aks_Bimar(Database& db, const AppState& state, qint64 code, const Shown& shown, const QString& file) {
    if (!state.right("AB_Insert_Darman")) return noRightText();
    const QByteArray jpeg = jpegOf(file);
    if (jpeg.isEmpty()) return notPictureText();
    try {
        if (store(db, state, code, shown, jpeg)) return {};
    } catch (const StaleRowError&) {
    } catch (const DbError&) {
        // Two workstations adding the first portrait at once: the key lets one in; the
        // other's insert fails and finds the row there.
        if (shown.exists || !Has_Aks_Bimar(db, code)) throw;
    }
    return rowversion::staleMessage();
}

Portrait readPortrait(Database& db, qint64 code) {
    if (code == 0) return {};
    const Row r = db.first("SELECT aks_bimar, row_version FROM bimaran_aks_person WHERE code_bimar = ?", {code});
    Portrait p;
    p.shown = {r.has(rowversion::Column), r.integer(rowversion::Column)};
    const QByteArray blob = r.value("aks_bimar").toByteArray();
    // The JPEG need not begin at the first byte of the stored value: the bytes before the found
    // position are cut off, and a negative position leaves the image null. The shown part is
    // filled either way, so a row whose picture cannot be decoded can still be replaced or
    // deleted.
    const int at = JpegStartsInBlob(blob);
    if (at >= 0) p.image = QImage::fromData(blob.mid(at), "JPEG");
    return p;
}

QImage Show_Aks_Bimar(Database& db, qint64 code) { return readPortrait(db, code).image; }

QVariant storedPortrait(Database& db, qint64 code) {
    return db.first("SELECT aks_bimar FROM bimaran_aks_person WHERE code_bimar = ?", {code}).value("aks_bimar");
}

bool Del_Aks_Bimar(Database& db, qint64 code, const Shown& shown, const std::function<bool(const QString&)>& ask) {
    if (code == 0 || !shown.exists) return false;
    // The row is not locked while the user thinks; a change made meanwhile is caught by the
    // version passed to the delete.
    if (!ask(deleteQuestion())) return false;
    if (rowversion::remove(db, {"bimaran_aks_person", "code_bimar", code, shown.version}) !=
        rowversion::DeleteResult::Deleted)
        throw StaleRowError(rowversion::staleMessage());
    return true;
}

}  // namespace clinic::patients::portrait
