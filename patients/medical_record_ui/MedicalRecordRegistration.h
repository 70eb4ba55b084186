#pragma once
// The medical record sheet window in the program's window registry.
namespace clinic::patients::medicalrecord {
void registerMedicalRecord();
}
