#pragma once
// The one device interface of the fingerprint station. A reader backend (or the simulator)
// offers these operations; every one returns an integer status, 0 for success, which the
// station writes into its log. A capture waits for a finger (up to the timeout parameter),
// extracts the template and keeps the image of that finger; identification matches one
// template against every slot of the store in memory.
#include "staff/fingerprint/TemplateSlot.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::staff::fingerprint {

// Device parameters the station sets when it starts.
namespace param {
inline constexpr int Timeout = 201;        // milliseconds a capture waits for a finger
inline constexpr int DetectCore = 301;
inline constexpr int TemplateSize = 302;   // bytes of an extracted template
}  // namespace param
inline constexpr int kTimeoutMs = 5000;
inline constexpr int kTemplateSize = 384;
inline constexpr int kSecurityLevel = 3;

struct Capture {
    enum class Stage { None, Image, Extract };   // where a failed capture stopped
    int status = 0;
    Stage failedAt = Stage::None;
    QByteArray templ;   // the extracted template (empty unless status is 0)
    QImage image;       // the captured finger
    bool ok() const { return status == 0; }
};

struct Identification {
    int status = 0;
    int index = -1;     // the matching slot, -1 when none matched
};

class FingerDevice {
public:
    virtual ~FingerDevice() = default;
    virtual QString kind() const = 0;

    virtual int init() = 0;
    virtual int uninit() = 0;
    virtual int scannerCount(int& count) = 0;
    virtual int scannerHandle(int index, qint64& handle) = 0;
    virtual int clearCaptureBuffer(qint64 handle) = 0;
    // Sets a parameter; `value` comes back as the device took it.
    virtual int setParameter(qint64 handle, int parameter, int& value) = 0;
    virtual int createMatcher() = 0;
    virtual int setSecurityLevel(int level) = 0;

    virtual Capture capture(qint64 handle) = 0;
    virtual Identification identify(const QByteArray& probe, const std::vector<TemplateSlot>& gallery) = 0;
};

// The device kinds a workstation may choose (settingd.finger_device); an empty or unknown
// choice gives the simulator, which is also what tests use.
inline constexpr const char* kSimulatorKind = "simulator";
QStringList deviceKinds();
QString chosenDeviceKind(Database& db);
std::unique_ptr<FingerDevice> makeDevice(const QString& kind);

// A status as the log writes it: eight hexadecimal digits.
QString statusText(int status);

}  // namespace clinic::staff::fingerprint
