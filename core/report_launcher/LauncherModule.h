#pragma once
namespace clinic::reportlauncher {
// The shipped report operations and the launcher's menu entry.
void registerReportLauncher();
}  // namespace clinic::reportlauncher
