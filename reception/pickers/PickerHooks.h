#pragma once
// The department and link-code pickers reached by name, for desks that do not link to
// reception (the warehouse). Each hook shows its picker modally and leaves the row under
// the cursor in the program state: reception.Code_Bakhsh_Entekhabi (0 when the list is empty),
// or service.Code_Ertebat_Entekhabi and service.Name_Darman_Entekhabi (a row without a code
// empties the code and leaves the name as it was).
namespace clinic::reception::pickers {
void registerPickerHooks();
}
