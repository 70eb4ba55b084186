/*
 * Runs the fingerprint reader for enrolment and identification, keeping the template store in
 * memory in step with the fingers table. The device is started by initialise, which also empties
 * the store, so load has to come after it. Both enrol and identify take their finger through
 * captureLogged, which leaves the picture in members that enrol then writes to the database. An
 * enrolled template goes to the tables first and to the store afterwards; an identified one leads
 * through its slot to a person and, where that person has a customer code, to an attendance
 * movement.
 */
#include "staff/fingerprint/FingerStation.h"

#include "core/db/Database.h"
#include "core/shift/ClockText.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "staff/attendance/AttendanceStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace clinic::staff::fingerprint {

std::optional<PatientBrief> findPatient(Database& db, qint64 code) { return records::patientBrief(db, code); }

QString bitmapFileName(const QString& programPath, const QDateTime& at) {
    return QDir(programPath).filePath(QStringLiteral("Fingers/") + at.toString(QStringLiteral("yyyyMMddHHmmss")) +
                                      QStringLiteral(".bmp"));
}

QString storeFullLine(int capacity) {
    return QStringLiteral("This Sample get up to ") + QString::number(capacity) + QStringLiteral(" Template.");
}

FingerStation::FingerStation(Database& db, AppState& state, FingerDevice& device, TemplateStore& store, Log log)
    : m_db(db), m_state(state), m_device(device), m_store(store), m_log(std::move(log)) {}

// Turns a device status into a log line and a yes or no, so callers can stop at the first failed
// step. An empty okLine makes success silent.
bool FingerStation::stepOk(int status, const QString& okLine, const QString& errorLine) {
    if (status != 0) {
        m_log(errorLine + statusText(status));
        return false;
    }
    if (!okLine.isEmpty()) m_log(okLine);
    return true;
}

bool FingerStation::initialise() {
    // Emptied before the device is tried, so a failed start leaves no templates from an earlier
    // load.
    m_store.clear();
    if (!stepOk(m_device.init(), "UFS_Init: OK", "UFS_Init Error Number :")) return false;
    int scanners = 0;
    // Called ahead of stepOk because the success line quotes the count, and C++ does not fix the
    // order in which arguments are evaluated.
    const int s = m_device.scannerCount(scanners);
    if (!stepOk(s, "UFS_GetScannerNumber: " + QString::number(scanners), "UFS_GetScannerNumber Error Number :"))
        return false;
    qint64 handle = 0;
    if (!stepOk(m_device.scannerHandle(0, handle), "UFS_GetScannerHandle: OK", "UFS_GetScannerHandle Error Number :"))
        return false;
    m_log("UFS_ScannerHandle: " + QString::number(handle));
    if (!stepOk(m_device.clearCaptureBuffer(handle), "UFS_ClearCaptureImageBuffer : OK",
                "UFS_ClearCaptureImageBuffer Error Number :"))
        return false;
    const struct {
        int parameter, value;
        const char* name;
    } params[] = {{param::Timeout, kTimeoutMs, "Timeout"},
                  {param::TemplateSize, kTemplateSize, "TEMPLATE_SIZE"},
                  {param::DetectCore, 0, "DETECT_CORE"}};
    for (const auto& p : params) {
        // A copy, since setParameter may write back another value; the log then shows what the
        // device took, not what was asked.
        int value = p.value;
        const QString name = QString::fromLatin1(p.name);
        const int status = m_device.setParameter(handle, p.parameter, value);
        if (!stepOk(status, "UFS_SetParameter " + name + ": OK   value = " + QString::number(value),
                    "UFS_SetParameter " + name + " Error Number :"))
            return false;
    }
    // The matcher has to exist before its security level is set; the simulator answers kNoMatcher
    // otherwise.
    if (!stepOk(m_device.createMatcher(), "UFM_Create : OK", "UFM_Create Error Number :")) return false;
    return stepOk(m_device.setSecurityLevel(kSecurityLevel), "UFM_SetParameter UFMSECURITY_LEVEL: OK",
                  "UFM_SetParameter UFMSECURITY_LEVEL Error Number :");
}

// A failed shutdown is only logged; the caller is not told.
void FingerStation::switchOff() { stepOk(m_device.uninit(), "UFS_UnInit: OK", "UFS_UnInit Error Number :"); }

int FingerStation::load() {
    m_store.clear();
    // Reading by SN fixes the slot order and means that the lowest numbers are kept when the table
    // holds more rows than the store.
    for (const Row& r : m_db.rows("SELECT SN, Finger, code_person FROM fingers ORDER BY SN")) {
        const QByteArray templ = r.value("Finger").toByteArray();
        // A row the reader could not have written is left out of the store rather than cut.
        if (templ.isEmpty() || templ.size() > kTemplateSize) {
            m_log(QStringLiteral("Template of row %1 left out: %2 bytes").arg(r.integer("SN")).arg(templ.size()));
            continue;
        }
        // A refused append is taken as a full store, so the remaining rows are not tried.
        if (!m_store.append({r.integer("SN"), r.integer("code_person"), templ})) {
            m_log(storeFullLine(m_store.capacity()));
            break;
        }
    }
    return m_store.size();
}

// Asks for the scanner and its handle anew at each capture. A failure before the capture returns a
// Capture with that status and no template, so callers need only test ok().
Capture FingerStation::captureLogged() {
    Capture failed;
    int scanners = 0;
    failed.status = m_device.scannerCount(scanners);
    if (!stepOk(failed.status, "UFS_GetScanner Number : OK", "UFS_GetScannerHandle Error Number:")) return failed;
    m_log("UFS_ScannerNumber: " + QString::number(scanners));
    qint64 handle = 0;
    failed.status = m_device.scannerHandle(0, handle);
    if (!stepOk(failed.status, "UFS_GetScannerHandle: OK", "UFS_GetScannerHandle Error Number :")) return failed;
    m_log("UFS_ScannerHandle: " + QString::number(handle));
    m_log("Place your finger");
    Capture c = m_device.capture(handle);
    // No finger was imaged, so the picture and file name of the previous capture stay in the
    // members.
    if (c.failedAt == Capture::Stage::Image) {
        stepOk(c.status, {}, "UFS_CaptureSingleImage Error Number :");
        return c;
    }
    m_log("UFS_CaptureSingleImage: OK");
    // An extraction failure that came without a status is logged as -1, which reads FFFFFFFF.
    if (!stepOk(c.failedAt == Capture::Stage::Extract ? (c.status ? c.status : -1) : 0, "UFS_Extract: OK",
                "UFS_Extract Error Number :"))
        return c;

    m_image = c.image;
    // The buffer below writes straight into this member, which enrol later stores as finger_bmp.
    m_bitmapBytes.clear();
    QBuffer buffer(&m_bitmapBytes);
    buffer.open(QIODevice::WriteOnly);
    c.image.save(&buffer, "BMP");
    m_bitmapFile = bitmapFileName(m_state.Program_Path, Clock::now());
    // The picture is kept in the database from memory; the file is the station's copy.
    QDir().mkpath(QFileInfo(m_bitmapFile).absolutePath());
    // A file that cannot be written is only logged; the capture still counts, as enrol uses the
    // bytes in memory.
    QFile f(m_bitmapFile);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_bitmapBytes) != m_bitmapBytes.size())
        m_log("UFS_SaveCaptureImageBufferToBMP Error : " + m_bitmapFile);
    return c;
}

Enrolment FingerStation::enrol(qint64 codePerson) {
    Enrolment e;
    // Tested before the capture, so nobody is asked for a finger that could not be kept.
    if (m_store.full()) {
        m_log(storeFullLine(m_store.capacity()));
        e.result = Enrolment::StoreFull;
        return e;
    }
    const Capture c = captureLogged();
    if (!c.ok()) return e;   // nothing to keep: the slot and the tables stay as they were

    // Opened only after the capture, so no transaction is held while the device waits for a
    // finger.
    Transaction t(m_db);
    if (!findPatient(m_db, codePerson)) {
        e.result = Enrolment::NoPatient;
        return e;
    }
    e.insertTime = Clock::now();
    // Template and picture are inserted in one transaction, so neither is committed without the
    // other.
    e.sn = m_db.insertReturningId("INSERT INTO fingers (Finger, code_person) VALUES (?,?)", {c.templ, codePerson}, "SN");
    e.imageId = m_db.insertReturningId(
        "INSERT INTO Fingers_Bmp (finger_bmp, code_person, tarikh, insert_time, code_user_insert) VALUES (?,?,?,?,?)",
        {m_bitmapBytes, codePerson, m_state.Program_Tarikh_Shift, e.insertTime, m_state.Program_Code_User}, "id");
    t.commit();
    // Appended only after the commit, with the SN the database gave, so a failed insert leaves no
    // slot without a row.
    m_store.append({e.sn, codePerson, c.templ});
    e.result = Enrolment::Enrolled;
    return e;
}

Identity FingerStation::identify() {
    Identity out;
    const Capture probe = captureLogged();
    if (!probe.ok()) return out;
    // The index returned counts in the order of m_store.all(), so the store must not change before
    // the slot is read below.
    const Identification match = m_device.identify(probe.templ, m_store.all());
    if (match.status != 0) m_log("UFM_IdentifyMT Error Number :" + statusText(match.status));
    // A device error and a finger not found both end as NotMatched; only the error adds its status
    // to the log. The range test keeps a bad index away from at().
    if (match.status != 0 || match.index < 0 || match.index >= m_store.size()) {
        m_log("UFM_Verify: Not Matched.");
        out.result = Identity::NotMatched;
        return out;
    }
    const TemplateSlot& slot = m_store.at(match.index);
    out.sn = slot.sn;
    out.codePerson = slot.codePerson;
    // The template is known but its row names no person; sn is still handed back and no attendance
    // is written.
    if (slot.codePerson == 0) {
        out.result = Identity::NoPerson;
        return out;
    }
    out.result = Identity::Matched;
    // The result stays Matched even when no patient record is found; the customer code then keeps
    // its initial value.
    if (const auto p = findPatient(m_db, slot.codePerson)) out.codeMoshtari = p->codeMoshtari;
    // Attendance is kept by customer code, so without one no movement is added.
    if (out.codeMoshtari != 0)
        out.attendanceAdded = staff::attendance::addMovement(m_db, m_state, out.codeMoshtari, m_state.Program_Tarikh,
                                                      Return_Saat(), staff::attendance::Fingerprint);
    return out;
}

}  // namespace clinic::staff::fingerprint
