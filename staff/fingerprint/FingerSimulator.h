#pragma once
// A fingerprint reader without hardware. Captures follow a script: each scripted finger is
// taken by one capture, in order; when the script is empty the standing finger (set from
// the station's try-out box) is taken, and without one the capture times out. A finger's
// template is its bytes, cut to the template size, and two templates match when their
// bytes are equal. Any operation can be told to fail with a status.
#include "staff/fingerprint/FingerDevice.h"

#include <QHash>
#include <deque>

namespace clinic::staff::fingerprint {

class FingerSimulator : public FingerDevice {
public:
    enum class Op { Init, Uninit, ScannerCount, ScannerHandle, ClearBuffer, SetParameter, CreateMatcher,
                    SetSecurityLevel, Identify };
    // Statuses of the simulator's own failures.
    static constexpr int kNoScanner = -101;
    static constexpr int kNotInitialised = -102;
    static constexpr int kCaptureTimeout = -211;
    static constexpr int kExtractFailed = -301;
    static constexpr int kNoMatcher = -401;

    struct Finger {
        QByteArray bytes;
        int captureStatus = 0;   // non-zero: the capture itself fails
        int extractStatus = 0;   // non-zero: the image is taken but no template comes out
    };

    QString kind() const override { return kSimulatorKind; }
    void script(const Finger& f) { m_script.push_back(f); }
    void script(const QByteArray& bytes) { script(Finger{bytes}); }
    void setStandingFinger(const QByteArray& bytes) { m_standing = bytes; }
    void failOn(Op op, int status) { m_fail.insert(int(op), status); }
    void setScanners(int n) { m_scanners = n; }
    int pendingCaptures() const { return int(m_script.size()); }

    int init() override;
    int uninit() override;
    int scannerCount(int& count) override;
    int scannerHandle(int index, qint64& handle) override;
    int clearCaptureBuffer(qint64 handle) override;
    int setParameter(qint64 handle, int parameter, int& value) override;
    int createMatcher() override;
    int setSecurityLevel(int level) override;
    Capture capture(qint64 handle) override;
    Identification identify(const QByteArray& probe, const std::vector<TemplateSlot>& gallery) override;

    // The picture a finger's bytes give (the same bytes, the same picture).
    static QImage pictureOf(const QByteArray& bytes);

private:
    int failure(Op op) const { return m_fail.value(int(op), 0); }
    std::deque<Finger> m_script;
    QByteArray m_standing;
    QHash<int, int> m_fail;   // by Op
    QHash<int, int> m_params;
    int m_scanners = 1;
    bool m_initialised = false;
    bool m_matcher = false;
};

}  // namespace clinic::staff::fingerprint
