#pragma once
// The report launcher's income operations over the visit lines (by department, doctor,
// insurer and day), registered with the shared records.
namespace clinic::records::reports {
void registerIncomeOperations();
}
