#include "patients/portrait/Portrait.h"
#include "core/db/Schema.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/PatientCodes.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace clinic::patients::portrait {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The decoded file as JPEG bytes; empty when the file is not a picture Qt can read.
QByteArray jpegOf(const QString& file) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) return {};
    // JPEG has no transparency: transparent parts become white rather than black.
    if (img.hasAlphaChannel()) {
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, img);
        img = flat;
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "JPEG", 90)) return {};
    return bytes;
}
}  // namespace

QString pictureFileFilter() {
    return u("تصاوير (*.gif *.png *.jpg *.jpeg *.bmp *.tif *.tiff *.ico *.emf *.wmf)");
}
QString noRightText() { return u(" عدم مجوز "); }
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

QString Add_Aks_Bimar(Database& db, const AppState& state, qint64 code, const QString& file) {
    if (!state.right("AB_Insert_Darman")) return noRightText();
    const QByteArray jpeg = jpegOf(file);
    if (jpeg.isEmpty()) return notPictureText();
    const QDateTime now = Clock::now();
    Transaction t(db);
    const int replaced = db.execute(
        "UPDATE bimaran_aks_person SET aks_bimar = ?, tarikh = ?, code_user_edit = ?, edit_time = ? "
        "WHERE code_bimar = ?",
        {jpeg, state.Program_Tarikh, state.Program_Code_User, now, code});
    if (replaced == 0)
        db.exec("INSERT INTO bimaran_aks_person (code_bimar, aks_bimar, tarikh, code_user_insert, insert_time) "
                "VALUES (?, ?, ?, ?, ?)",
                {code, jpeg, state.Program_Tarikh, state.Program_Code_User, now});
    t.commit();
    return {};
}

QImage Show_Aks_Bimar(Database& db, qint64 code) {
    if (code == 0) return {};
    const QByteArray blob =
        db.scalar("SELECT aks_bimar FROM bimaran_aks_person WHERE code_bimar = ?", {code}).toByteArray();
    const int at = JpegStartsInBlob(blob);
    if (at < 0) return {};
    return QImage::fromData(blob.mid(at), "JPEG");
}

bool Del_Aks_Bimar(Database& db, qint64 code, const std::function<bool(const QString&)>& ask) {
    if (code == 0 || !Has_Aks_Bimar(db, code)) return false;
    if (!ask(deleteQuestion())) return false;
    return db.execute("DELETE FROM bimaran_aks_person WHERE code_bimar = ?", {code}) > 0;
}

}  // namespace clinic::patients::portrait
