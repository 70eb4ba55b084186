/*
 * Turns the stored device choice into a known kind, builds the device object and writes statuses
 * as log text.
 */
#include "staff/fingerprint/FingerDevice.h"

#include "core/settings/SettingsReaders.h"
#include "staff/fingerprint/FingerSimulator.h"

namespace clinic::staff::fingerprint {

QStringList deviceKinds() { return {kSimulatorKind}; }

QString chosenDeviceKind(Database& db) {
    const QString kind = settingText(db, "settingd", "finger_device").trimmed().toLower();
    return deviceKinds().contains(kind) ? kind : QString(kSimulatorKind);
}

std::unique_ptr<FingerDevice> makeDevice(const QString&) {
    // The simulator is the only backend built into this program.
    return std::make_unique<FingerSimulator>();
}

QString statusText(int status) {
    // The unsigned cast keeps negative statuses at eight digits: -101 becomes FFFFFF9B.
    return QStringLiteral("%1").arg(quint32(status), 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace clinic::staff::fingerprint
