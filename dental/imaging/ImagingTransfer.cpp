/*
 * Moves one batch in either direction between our database and the imaging one. Patients not yet
 * sent are looked up through the gateway, inserted when they have no chart, and then marked in
 * bimaran. Pictures offered by the gateway are filtered against EasyDent4_Picture, claimed, found
 * on disk, converted, imported and marked on both sides. Our own handled column decides whether a
 * picture is done; the mark in the imaging database follows it and is repeated by a later run if
 * it was missed. A DbError while a patient is sent or a picture worked on ends the run, and its
 * message is returned in RunResult::stopped.
 */
#include "dental/imaging/ImagingTransfer.h"
#include "dental/imaging/PictureFiles.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "patients/image_bank/ImageBank.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace clinic::dental::imaging {

namespace {
// The name that goes into claimed_by. It has to differ between machines, because an equal name
// counts as one's own claim and is taken over at once.
QString workstation(const AppState& state) {
    return state.Computer_Name.isEmpty() ? QSysInfo::machineHostName() : state.Computer_Name;
}
}  // namespace

ImagingTransfer::ImagingTransfer(Database& db, AppState& state, ImagingGateway& link, const ImagingSettings& settings)
    : m_db(db), m_state(state), m_link(link), m_settings(settings) {}

// The callback is optional, so a transfer also runs without a window.
void ImagingTransfer::say(const QString& text) {
    if (status) status(text);
}

RunResult ImagingTransfer::Enteghal_Bimaran_Be_EasyDent4() {
    RunResult out;
    // Our patient table starts every flag at 0: 0 and empty both mean "not sent yet".
    const QString sql = QStringLiteral("SELECT code_bimar, name, famil FROM bimaran "
                                       "WHERE transferred = 0 OR transferred IS NULL "
                                       "ORDER BY code_bimar DESC LIMIT ?");
    Add_Debug_Log(m_state, sql);
    for (const Row& r : m_db.rows(sql, {checkedBatchSize(m_settings.count_img)})) {
        const QString code = QString::number(r.integer(QStringLiteral("code_bimar")));
        const QString name =
            (r.text(QStringLiteral("name")).trimmed() + QLatin1Char(' ') + r.text(QStringLiteral("famil")).trimmed())
                .trimmed();
        try {
            // A patient without a name or with a chart already there skips the insert but still
            // reaches the mark below; otherwise he would take a place in each later batch. He
            // counts as handled, not as inserted: 20 patients of whom 5 have charts give handled
            // 20 and inserted 15.
            if (!name.isEmpty() && !m_link.hasChart(code)) {
                say(code + QStringLiteral("  ") + name);
                m_link.insertPatient(code, name);
                ++out.inserted;
            }
        } catch (const DbError& e) {
            // Not marked: the next run sends him again.
            out.stopped = e.message();
            Add_Debug_Log(m_state, QStringLiteral("EasyDent4 patient %1 not sent: %2").arg(code, e.detail()));
            break;
        }
        // Marked after the insert has returned. If the run dies between the two, the patient is
        // selected again and the hasChart test keeps him from being inserted twice.
        m_db.exec(QStringLiteral("UPDATE bimaran SET transferred = ? WHERE code_bimar = ?"), {1, code.toLongLong()});
        ++out.handled;
    }
    // Also reached after a stop, so the line tells how many patients were done before it.
    say(PatientsDoneText + QString::number(out.handled));
    return out;
}

bool ImagingTransfer::settledHere(qint64 seq) {
    return m_db.scalar(QStringLiteral("SELECT handled FROM EasyDent4_Picture WHERE seq = ?"), {seq}, 0).toInt() != 0;
}

// Takes the picture for this workstation, or tells that another one holds it. The insert only
// makes sure that a row exists; for a known picture it does nothing, so the failure count
// survives.
bool ImagingTransfer::claim(qint64 seq) {
    m_db.exec(QStringLiteral("INSERT INTO EasyDent4_Picture (seq, handled, failures) VALUES (?, 0, 0)") +
                  dialect::onConflictNothing({QStringLiteral("seq")}),
              {seq});
    const QDateTime now = Clock::now();
    const QString me = workstation(m_state);
    // Test and write are one statement, so the number of changed rows decides a race: the first
    // workstation gets 1, the second finds a fresh claim and gets 0. One's own claim is renewed. A
    // foreign claim made at 10:00:00 can be taken over once it is past 10:10:00, after the 600
    // seconds of ClaimSeconds.
    return m_db.execute(QStringLiteral("UPDATE EasyDent4_Picture SET claimed_by = ?, claimed_at = ? "
                                       "WHERE seq = ? AND handled = 0 "
                                       "AND (claimed_by IS NULL OR claimed_by = ? OR claimed_at < ?)"),
                        {me, now, seq, me, now.addSecs(-ClaimSeconds)}) == 1;
}

// The count is raised inside the database and then read back, so it includes failures from other
// workstations. Clearing the claim lets whichever workstation runs next try the picture again.
void ImagingTransfer::failed(const ImagingPicture& p, const QString& reason) {
    m_db.exec(QStringLiteral("UPDATE EasyDent4_Picture SET failures = failures + 1, last_error = ?, chart = ?, "
                             "claimed_by = NULL, claimed_at = NULL WHERE seq = ?"),
              {reason.left(500), p.chart.left(50), p.seq});
    const int failures =
        m_db.scalar(QStringLiteral("SELECT failures FROM EasyDent4_Picture WHERE seq = ?"), {p.seq}, 0).toInt();
    // With a limit of 3 the first two failures leave the picture open for later runs, and the
    // third gives it up.
    const bool givenUp = failures >= m_settings.failure_limit;
    Add_Debug_Log(m_state, QStringLiteral("EasyDent4 picture seq=%1 chart=%2 failed (%3 of %4%5): %6")
                               .arg(QString::number(p.seq), p.chart, QString::number(failures),
                                    QString::number(m_settings.failure_limit),
                                    givenUp ? QStringLiteral(", given up") : QString(), reason));
    if (givenUp) {
        // Our row is settled before the imaging database is told, so the decision is kept even if
        // markHandled throws.
        m_db.exec(QStringLiteral("UPDATE EasyDent4_Picture SET handled = 2, handled_at = ? WHERE seq = ?"),
                  {Clock::now(), p.seq});
        m_link.markHandled(p.seq);
    }
}

// Returns an empty text on success and the reason otherwise. The chart must have passed
// validChart, because its conversion to a number is not checked here.
QString ImagingTransfer::import(const ImagingPicture& p, const QString& bitmap, const QString& jpeg) {
    QFile file(jpeg);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral(" Can not read ") + jpeg;
    patients::imagebank::Draft d;
    d.code_bimar = p.chart.trimmed().toLongLong();
    d.picture = file.readAll();
    d.tarikh = m_state.Program_Tarikh;
    d.sharh = bitmap + QStringLiteral(" Transferrd From EasyDent4 ");
    patients::imagebank::ImageBank bank(m_db, m_state);
    // The image row and the handled mark together: a picture is never imported twice.
    Transaction t(m_db);
    const auto saved = bank.save(d);
    // A refusal leaves before the handled mark is written and before the commit.
    if (!saved.ok) return saved.message;
    m_db.exec(QStringLiteral("UPDATE EasyDent4_Picture SET handled = 1, handled_at = ?, chart = ?, last_error = NULL, "
                             "claimed_by = NULL, claimed_at = NULL WHERE seq = ?"),
              {Clock::now(), p.chart.trimmed().left(50), p.seq});
    t.commit();
    return {};
}

// The batch is chosen first, then each picture is claimed and worked on by itself, so one bad
// picture does not hold up those after it.
RunResult ImagingTransfer::Daryaft_Tasavir_Az_EasyDent4() {
    RunResult out;
    const QString source = m_settings.imagefiles_path.trimmed();
    const QString destination = m_settings.destination_path.trimmed();
    // The source folder must exist already, while the destination is created when missing. The
    // tests run in this order, so nothing is created when the source is absent.
    if (source.isEmpty() || destination.isEmpty() || !QDir(source).exists() || !QDir().mkpath(destination)) {
        out.stopped = NoFoldersText;
        say(NoFoldersText);
        return out;
    }
    const QString me = workstation(m_state);
    const QDateTime staleBefore = Clock::now().addSecs(-ClaimSeconds);
    std::vector<qint64> markAgain;   // settled here, but the imaging database missed its mark
    Add_Debug_Log(m_state, QStringLiteral("select seq,chart,C_Date,c_type from View_ImgInfo where transferred is null "
                                          "order by seq DESC (at most %1)")
                               .arg(checkedBatchSize(m_settings.count_img)));
    try {
        // The filter only sorts out pictures that are plainly done or held by others; claim makes
        // the binding decision later. Pictures settled here are collected and marked after the
        // call has returned, not while the list is still being gathered.
        const auto pictures = m_link.pendingPictures(checkedBatchSize(m_settings.count_img), [&](qint64 seq) {
            const Row r = m_db.first(
                QStringLiteral("SELECT handled, claimed_by, claimed_at FROM EasyDent4_Picture WHERE seq = ?"), {seq});
            // Without a row of ours the picture has not been claimed yet and is free to take.
            if (!r.has(QStringLiteral("handled"))) return true;
            if (r.flag(QStringLiteral("handled"))) {
                markAgain.push_back(seq);
                return false;
            }
            const QString holder = r.text(QStringLiteral("claimed_by"));
            return holder.isEmpty() || holder == me || r.value(QStringLiteral("claimed_at")).toDateTime() < staleBefore;
        });
        // Done before the test for an empty list, so missed marks are repeated even when there is
        // nothing new to import.
        for (qint64 seq : markAgain) m_link.markHandled(seq);
        if (pictures.empty()) {
            say(NoPicturesText);
            return out;
        }
        for (const ImagingPicture& p : pictures) {
            if (!claim(p.seq)) continue;   // another workstation took it meanwhile
            const QString bitmap = p.C_Date.isValid() ? bitmapName(p.C_Date, p.c_type) : QString();
            // The two blanks between the parts matter: the window cuts the file name out as the
            // text after the last pair.
            say(QStringLiteral("%1  %2  %3  %4")
                    .arg(QString::number(p.seq), p.chart, p.C_Date.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                         bitmap));
            // The chart is tested first because jpegPath and import both depend on it. A failure
            // in one of these branches is counted against this picture, and the loop goes on with
            // the next.
            if (!validChart(p.chart)) {
                failed(p, QStringLiteral("chart is not a patient code"));
            } else if (bitmap.isEmpty()) {
                failed(p, QStringLiteral("the picture has no date"));
            } else if (const QString found = findBitmap(source, bitmap); found.isEmpty()) {
                failed(p, QStringLiteral("file not found ") + bitmap);
            } else if (const QString jpeg = jpegPath(destination, p.chart, p.C_Date);
                       jpeg.isEmpty() || !Tabdil_Bmp_Be_Jpeg(found, jpeg)) {
                failed(p, QStringLiteral("can not convert ") + found);
            } else {
                // A refusal by the image bank or an unreadable JPEG stops the run without raising
                // the picture's failure count. The claim stays, so this workstation can retry in
                // its next run and others once the claim has expired.
                if (const QString refused = import(p, bitmap, jpeg); !refused.isEmpty()) {
                    out.stopped = refused;
                    break;
                }
                // Comes after the commit inside import. If it throws, the picture is already
                // settled here, and the next run that is offered it repeats only the mark.
                m_link.markHandled(p.seq);
                ++out.handled;
                // Skips the failure count below, which the failing branches share.
                continue;
            }
            ++out.failed;
        }
    } catch (const DbError& e) {
        out.stopped = e.message();
        Add_Debug_Log(m_state, QStringLiteral("EasyDent4 picture import stopped: ") + e.detail());
    }
    say(PicturesDoneText + QString::number(out.handled));
    return out;
}

}  // namespace clinic::dental::imaging
