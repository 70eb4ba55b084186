#pragma once
// The hooks through which desks below reception read reception's tables.

namespace clinic::reception {

void registerReaderHooks();

}  // namespace clinic::reception
