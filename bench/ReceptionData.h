#pragma once
// The reception's benchmark data: about a million patients and ten million visit lines over
// ten years (1393/01/01 to 1402/12/30, about 2,800 lines a day, 60 doctors, 300 services,
// 12 users, 8 departments, 5 insurers), filled once and kept (see BenchSupport.h).
#include "core/db/Database.h"

namespace clinic::bench {

Database& receptionData();

}  // namespace clinic::bench
