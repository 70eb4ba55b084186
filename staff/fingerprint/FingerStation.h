#pragma once
// The fingerprint station's work without its window: starting and stopping the reader,
// loading every stored template into the store, enrolling a finger for a patient and
// identifying a finger. Each step of the reader writes one log line through `log`; a
// failed step ends the operation, and a failed capture writes nothing and matches nothing.
// People are patients (bimaran.code_bimar); a patient whose code_moshtari names a staff
// party gets an attendance entry when recognised.
#include "records/lookup/RecordLookups.h"
#include "staff/fingerprint/FingerDevice.h"
#include "staff/fingerprint/TemplateStore.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::staff::fingerprint {

using PatientBrief = records::PatientBrief;
std::optional<PatientBrief> findPatient(Database& db, qint64 code);

// The bitmap of a capture: <program folder>/Fingers/yyyyMMddHHmmss.bmp (Gregorian, each
// part zero-padded, so names sort by time).
QString bitmapFileName(const QString& programPath, const QDateTime& at);

struct Enrolment {
    enum Result { Enrolled, StoreFull, CaptureFailed, NoPatient };
    Result result = CaptureFailed;
    qint64 sn = 0;           // the new fingers row
    qint64 imageId = 0;      // the new Fingers_Bmp row
    QDateTime insertTime;
};

struct Identity {
    enum Result { CaptureFailed, NotMatched, NoPerson, Matched };
    Result result = CaptureFailed;
    qint64 sn = 0;
    qint64 codePerson = 0;
    qint64 codeMoshtari = 0;
    bool attendanceAdded = false;   // an entry was written (not one in that minute already)
};

class FingerStation {
public:
    using Log = std::function<void(const QString&)>;
    FingerStation(Database& db, AppState& state, FingerDevice& device, TemplateStore& store, Log log);

    // Starts the reader and the matcher; marks the store empty. False at the first failure.
    bool initialise();
    void switchOff();
    // Refills the store from fingers, oldest row first; returns the number of slots.
    int load();
    // Captures a finger and keeps it for the patient (fingers and Fingers_Bmp in one
    // transaction); the slot is usable for identification at once.
    Enrolment enrol(qint64 codePerson);
    // Captures a finger and looks it up in the store; a recognised staff member gets an
    // attendance entry for the working date and the current minute.
    Identity identify();

    const QImage& lastImage() const { return m_image; }
    const QString& lastBitmapFile() const { return m_bitmapFile; }

private:
    Capture captureLogged();   // one capture with its log lines and its bitmap file
    bool stepOk(int status, const QString& okLine, const QString& errorLine);

    Database& m_db;
    AppState& m_state;
    FingerDevice& m_device;
    TemplateStore& m_store;
    Log m_log;
    QImage m_image;
    QString m_bitmapFile;
    QByteArray m_bitmapBytes;
};

// The log line when the store cannot take another template.
QString storeFullLine(int capacity);

}  // namespace clinic::staff::fingerprint
