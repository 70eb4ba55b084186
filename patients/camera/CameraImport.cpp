/*
 * Copies pictures from the camera's folder tree into the database, for one patient or for those
 * seen in a span of dates. importDay and importMonth turn a date into a span for importSeen, which
 * gets the codes from patientsSeen and adds up importPatient's outcomes. importPatient passes over
 * files with a flag file beside them, converts the others, has storePicture write row and key
 * together, and then writes the flag. The flag spares work on the next run; the key in
 * camera_imports is what keeps two imports from storing the same file twice.
 */
#include "patients/camera/CameraImport.h"
#include "core/calendar/DayWalks.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "patients/camera/StoredPicture.h"
#include "patients/documents/FileNameCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

namespace clinic::patients::camera {

// Takes just the working date and the user from the state, so the import functions need no
// AppState.
ImportContext ImportContext::of(const AppState& state) { return {state.Program_Tarikh, state.Program_Code_User}; }

// Counts add up and the lists grow in call order, while refusal and notice keep the first
// non-empty text.
ImportOutcome& ImportOutcome::operator+=(const ImportOutcome& o) {
    if (refusal.isEmpty()) refusal = o.refusal;
    imported += o.imported;
    skipped += o.skipped;
    failed += o.failed;
    trace += o.trace;
    if (notice.isEmpty()) notice = o.notice;
    return *this;
}

QString cameraRoot(Database& db) {
    return settingText(db, QStringLiteral("settingb"), QStringLiteral("mycam_path")).trimmed();
}

namespace {

struct TargetTexts {
    QString table, name, begin, end, fileNew, append;
};

// The table text also picks the INSERT in storePicture, which compares it with "bimaran_parvandeh"
// exactly, so the spelling and case must match there. The name is stored as the key's target.
TargetTexts textsOf(Target t) {
    if (t == Target::RecordSheets)
        return {"bimaran_parvandeh", "record_sheets", "Begin Tansfer_Image_from_Myacam_To_bimaran_parvandeh_Table ",
                "End Tansfer_Image_from_Myacam_To_bimaran_parvandeh_Table ", "not Exit ", " Appned :"};
    return {"Bimaran_Image", "image_bank", "Begin Tansfer_Image_from_Myacam_To_bimaran_image_Table ",
            "End Tansfer_Image_from_Myacam_To_bimaran_image_Table ", " File Not Exit : ", " Append  JPG "};
}

// Stores one picture and its key in one transaction. False when another import holds the key.
bool storePicture(Database& db, const ImportContext& ctx, const TargetTexts& t, qint64 code, const QString& relPath,
                  const QByteArray& jpeg) {
    // The early return below leaves without a commit, at a point where nothing has been inserted.
    Transaction tx(db);
    const QDateTime now = QDateTime::currentDateTime();
    // A second workstation importing the same file waits here for the first one's commit and
    // then finds its key taken.
    if (db.execute("INSERT INTO camera_imports (rel_path, code_bimar, target, code_user, insert_time) VALUES "
                   "(?, ?, ?, ?, ?) ON CONFLICT (rel_path) DO NOTHING",
                   {relPath, code, t.name, ctx.code_user, now}) == 0)
        return false;
    qint64 id = 0;
    if (t.table == QLatin1String("bimaran_parvandeh"))
        id = db.insertReturningId("INSERT INTO bimaran_parvandeh (code_bimar, image_bimar, tarikh, FileType, "
                                  "code_user_insert, insert_time) VALUES (?, ?, ?, 0, ?, ?)",
                                  {code, jpeg, ctx.tarikh, ctx.code_user, now}, "id");
    else
        id = db.insertReturningId("INSERT INTO Bimaran_Image (code_bimar, image_bimar, tarikh, selected, "
                                  "code_user_insert, insert_time) VALUES (?, ?, ?, 0, ?, ?)",
                                  {code, jpeg, ctx.tarikh, ctx.code_user, now}, "id");
    // The key goes in first, before the picture's id exists, and gets it here. Both happen in one
    // transaction, so no other connection sees a committed key without its row.
    db.execute("UPDATE camera_imports SET row_id = ? WHERE rel_path = ?", {id, relPath});
    tx.commit();
    return true;
}

// The flag is an empty file whose existence is the whole mark. Failing to write it is only traced:
// the next run converts the picture again, finds its key taken and counts it as skipped.
void writeFlag(const QString& path, ImportOutcome& out) {
    QFile flag(path);
    if (!flag.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.trace << QStringLiteral(" flag file not written: ") + path;
}

}  // namespace

ImportOutcome importPatient(Database& db, const ImportContext& ctx, const QString& root, qint64 code, Target target) {
    ImportOutcome out;
    if (root.trimmed().isEmpty()) {
        out.refusal = NoRootMessage;
        return out;
    }
    const TargetTexts t = textsOf(target);
    out.trace << t.begin;
    // Code 12345 gives 10000-19999/12300-12399/12345 under the root.
    const QString folder = patientFolder(root.trimmed(), code);
    // Code 0 or a missing folder is no refusal: the outcome then holds only the begin and end
    // lines, with nothing counted.
    if (code != 0 && QFileInfo(folder).isDir()) {
        out.trace << folder;
        for (const QString& f : pictureFiles(folder)) {
            // The picture's extension stays in the flag name, so a.jpg and a.png have separate
            // flags, a.jpg_TN.txt and a.png_TN.txt.
            const QString flagName = f + QStringLiteral("_TN.txt");
            if (!Is_Valid_File_Name(flagName)) continue;
            const QString flagPath = QDir(folder).filePath(flagName);
            out.trace << QStringLiteral("Check FileExists: ") + flagPath;
            if (QFileInfo::exists(flagPath)) {
                ++out.skipped;
                continue;
            }
            out.trace << t.fileNew + flagPath;
            QFile file(QDir(folder).filePath(f));
            const QByteArray jpeg =
                file.open(QIODevice::ReadOnly) ? pictures::toStoredJpeg(file.readAll()) : QByteArray();
            // An unreadable file and one that yields no JPEG both end here. Neither key nor flag
            // is written, so the next run tries the file again.
            if (jpeg.isEmpty()) {
                out.failed << file.fileName();
                continue;
            }
            // The record sheets' trace names the file by its full path, the image bank's by its name.
            out.trace << t.append + (target == Target::RecordSheets ? file.fileName() : f);
            // The key leaves out the root, so workstations that reach the same tree by different
            // paths still produce the same key.
            const QString relPath = patientSubPath(code) + QLatin1Char('/') + f;
            if (storePicture(db, ctx, t, code, relPath, jpeg)) ++out.imported;
            else ++out.skipped;
            // Written only after the row committed; a key taken by another workstation means
            // the picture is stored, so it is marked here as well.
            writeFlag(flagPath, out);
        }
    }
    out.trace << t.end;
    return out;
}

QList<qint64> patientsSeen(Database& db, const QString& from, const QString& to) {
    // A visit, an appointment, the registration, a dental chart or a treatment plan on those
    // dates. Appointments and dentistry are desks above this one: they answer for their
    // tables, and nothing while they are not built.
    QStringList parts;
    QVariantList params;
    // Only these fixed table names are put into the SQL text; the dates are bound. Each part adds
    // two placeholders and two parameters, which must stay in step.
    for (const char* table : {"morajeat", "bimaran"}) {
        const QString name = QString::fromLatin1(table);
        if (!db.tableExists(name)) continue;
        const QStringList cols = db.columns(name);
        // A table without either column is passed over, since the query would fail on it.
        if (!cols.contains(QStringLiteral("tarikh")) || !cols.contains(QStringLiteral("code_bimar"))) continue;
        parts << QStringLiteral("SELECT code_bimar FROM %1 WHERE tarikh BETWEEN ? AND ? AND code_bimar IS NOT NULL "
                                "AND code_bimar <> 0")
                     .arg(name);
        params << from << to;
    }
    // The set merges the query's codes with those of the hooks, so a patient with both a visit and
    // an appointment is imported once, and the codes come out in ascending order.
    std::set<qint64> seen;
    if (!parts.isEmpty())
        for (const Row& r : db.rows(parts.join(QStringLiteral(" UNION ")), params)) seen.insert(r.value("code_bimar").toLongLong());
    for (const char* hook : {modules::hooknames::PatientsBookedBetween, modules::hooknames::PatientsChartedBetween})
        for (const qint64 code : modules::callHookOn(db, hook, {from, to}).value<QList<qint64>>()) seen.insert(code);
    return QList<qint64>(seen.begin(), seen.end());
}

namespace {
ImportOutcome importSeen(Database& db, const ImportContext& ctx, const QString& root, const QString& from,
                         const QString& to, Target target, const QString& traceHead) {
    ImportOutcome out;
    // Checked before patientsSeen, so a blank root costs no query and gives one refusal instead of
    // one per patient.
    if (root.trimmed().isEmpty()) {
        out.refusal = NoRootMessage;
        return out;
    }
    out.trace << traceHead;
    for (qint64 code : patientsSeen(db, from, to)) out += importPatient(db, ctx, root, code, target);
    return out;
}
}  // namespace

// The same date serves as both ends of the span, and BETWEEN includes both.
ImportOutcome importDay(Database& db, const ImportContext& ctx, const QString& root, const QString& date,
                        Target target) {
    return importSeen(db, ctx, root, date, date, target,
                      QStringLiteral("Auto_Tansfer_Image_from_Myacam_To_bimaran_image_Table(%1)").arg(date));
}

ImportOutcome importMonth(Database& db, const ImportContext& ctx, const QString& root, const QString& date,
                          Target target) {
    const calendar::DateStep step = calendar::Tarikh_N_Roz_Ghabl(db, 31, date);
    // A calendar that cannot step back that far gives the date itself, after its message.
    const QString from = step.ok() ? step.tarikh : date;
    ImportOutcome out = importSeen(
        db, ctx, root, from, date, target,
        QStringLiteral("Auto_Tansfer_Image_from_Myacam_To_bimaran_image_Table_prior_30_dey(%1)").arg(date));
    // Added after the import because importSeen builds the outcome; the message leads the trace
    // and is also the notice for the caller.
    if (!step.ok()) {
        out.trace.prepend(step.message);
        out.notice = step.message;
    }
    return out;
}

}  // namespace clinic::patients::camera
