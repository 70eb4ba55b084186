#pragma once
// The registry's entry tools that stand as items of its own: the patient's visit notes
// shown over the list, and the link to the dental imaging program.
namespace clinic::patients::entry {

void registerEntryTools();

}  // namespace clinic::patients::entry
