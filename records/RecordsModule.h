#pragma once
// Registers the shared records: the migrations ("records") of the patient table bimaran, the
// prescription sheets noskhehha and the visit lines morajeat, the income operations of the
// report launcher over the visit lines, and the readers the core reaches through its hooks.
namespace clinic::records {
void registerRecordsModule();
}
