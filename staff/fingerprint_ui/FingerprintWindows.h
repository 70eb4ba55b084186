#pragma once
namespace clinic {
// Makes the fingerprint station reachable by its window name (menu item FingerPrintScanner1).
void registerFingerprintStation();
}
