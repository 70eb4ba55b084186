#pragma once
namespace clinic {
class Database;
}
namespace clinic::appointments::tables {
// settingc's cancellation settings: the per-doctor limit (a text the centre types) and
// whether a reason is asked.
void cancelSettings(Database& db);
}  // namespace clinic::appointments::tables
