#pragma once
namespace clinic::staff {

// Makes the fingerprint station reachable by its window name (menu item FingerPrintScanner1).
void registerFingerprintStation();

}  // namespace clinic::staff
