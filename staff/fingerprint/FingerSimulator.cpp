/*
 * Plays a fingerprint reader in memory from a script of fingers, a standing finger, forced
 * failures and stored parameters. Calls that concern the scanner need init first; the security
 * level and identification need createMatcher instead. A forced status is returned before an
 * operation looks at or changes its state, while capture takes its failures from the finger
 * itself. The templates capture returns are what identify compares with the gallery.
 */
#include "staff/fingerprint/FingerSimulator.h"

#include <QCryptographicHash>

namespace clinic::staff::fingerprint {

int FingerSimulator::init() {
    if (int s = failure(Op::Init)) return s;
    m_initialised = true;
    return 0;
}

int FingerSimulator::uninit() {
    if (int s = failure(Op::Uninit)) return s;
    m_initialised = false;
    return 0;
}

int FingerSimulator::scannerCount(int& count) {
    if (int s = failure(Op::ScannerCount)) return s;
    count = m_initialised ? m_scanners : 0;
    return m_initialised ? 0 : kNotInitialised;
}

int FingerSimulator::scannerHandle(int index, qint64& handle) {
    if (int s = failure(Op::ScannerHandle)) return s;
    if (!m_initialised) return kNotInitialised;
    if (index < 0 || index >= m_scanners) return kNoScanner;
    handle = 1000 + index;
    return 0;
}

int FingerSimulator::clearCaptureBuffer(qint64) {
    if (int s = failure(Op::ClearBuffer)) return s;
    return m_initialised ? 0 : kNotInitialised;
}

int FingerSimulator::setParameter(qint64, int parameter, int& value) {
    if (int s = failure(Op::SetParameter)) return s;
    if (!m_initialised) return kNotInitialised;
    m_params.insert(parameter, value);
    return 0;
}

int FingerSimulator::createMatcher() {
    if (int s = failure(Op::CreateMatcher)) return s;
    m_matcher = true;
    return 0;
}

int FingerSimulator::setSecurityLevel(int) {
    if (int s = failure(Op::SetSecurityLevel)) return s;
    return m_matcher ? 0 : kNoMatcher;
}

Capture FingerSimulator::capture(qint64) {
    Capture c;
    // Checked before the script is touched, so a capture without init uses up no scripted finger.
    if (!m_initialised) {
        c.status = kNotInitialised;
        c.failedAt = Capture::Stage::Image;
        return c;
    }
    Finger f;
    if (!m_script.empty()) {
        f = m_script.front();
        // Taken off before its statuses are read, so a finger scripted to fail also serves one
        // capture only.
        m_script.pop_front();
    } else if (!m_standing.isEmpty()) {
        f.bytes = m_standing;
    } else {
        f.captureStatus = kCaptureTimeout;   // nobody put a finger on the glass in time
    }
    if (f.captureStatus) {
        c.status = f.captureStatus;
        c.failedAt = Capture::Stage::Image;
        return c;
    }
    // Drawn before extraction is judged, so a failed extraction still returns its image.
    c.image = pictureOf(f.bytes);
    if (f.extractStatus || f.bytes.isEmpty()) {
        c.status = f.extractStatus ? f.extractStatus : kExtractFailed;
        c.failedAt = Capture::Stage::Extract;
        return c;
    }
    // With the size set to 384, a finger of 400 bytes gives its first 384; a shorter one is kept
    // whole.
    c.templ = f.bytes.left(m_params.value(param::TemplateSize, kTemplateSize));
    return c;
}

Identification FingerSimulator::identify(const QByteArray& probe, const std::vector<TemplateSlot>& gallery) {
    Identification r;
    if (int s = failure(Op::Identify)) {
        r.status = s;
        return r;
    }
    if (!m_matcher) {
        r.status = kNoMatcher;
        return r;
    }
    for (size_t i = 0; i < gallery.size(); ++i) {
        // An empty probe matches nothing, even an empty slot; among equal templates the lowest
        // index wins.
        if (!probe.isEmpty() && gallery[i].templ == probe) {
            r.index = int(i);
            break;
        }
    }
    return r;
}

QImage FingerSimulator::pictureOf(const QByteArray& bytes) {
    // Rings whose spacing and centre follow the finger's bytes: a picture that tells
    // fingers apart at a glance.
    const QByteArray h = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    const int cx = 24 + quint8(h[0]) % 16, cy = 28 + quint8(h[1]) % 16, spacing = 3 + quint8(h[2]) % 4;
    QImage img(64, 80, QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y) {
        uchar* line = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // The loop below finds the whole part of the distance from the centre: d2 of 50 gives
            // r 7, and at spacing 3 that is band 2, which is even and so light.
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            int r = 0;
            while ((r + 1) * (r + 1) <= d2) ++r;
            line[x] = (r / spacing) % 2 ? 40 : 220;
        }
    }
    return img;
}

}  // namespace clinic::staff::fingerprint
