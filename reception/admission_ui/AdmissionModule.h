#pragma once
namespace clinic::reception::admission {
// The admission desk's menu entry (N_Paziresh) and the services it offers the core.
void registerAdmission();
}
