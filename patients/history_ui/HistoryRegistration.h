#pragma once
// The medical history windows join the program: the question editor, the checklist and the
// patient registry's pop-up item that opens the checklist for the current patient.
namespace clinic::patients::history {
void registerHistory();
}
