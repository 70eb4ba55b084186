#pragma once
namespace clinic::insurance {

// Registers the insurance subsystem: its migrations ("insurance": the sheet and line
// columns the claim files read, the folder of the second copy of a claim file). Call once
// at start, after reception (whose tables it extends).
void registerInsuranceModule();

}  // namespace clinic::insurance
