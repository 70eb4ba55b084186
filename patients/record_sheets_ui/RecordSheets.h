#pragma once
// Registers the record-sheet window TF_Ghalam_Noori with the program.
namespace clinic::patients::recordsheets {
void registerRecordSheets();
}
