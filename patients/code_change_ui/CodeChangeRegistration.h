#pragma once
namespace clinic::patients {
// The registry's code change commands (pop-up) and the patient parameters window (by name).
void registerCodeChange();
}  // namespace clinic::patients
