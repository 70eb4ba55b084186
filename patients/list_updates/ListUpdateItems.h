#pragma once
// The registry's "بروز رسانی" menu and the small record-page commands that refresh or push
// one value of the current patient.

namespace clinic::patients {
void registerListUpdates();
}
