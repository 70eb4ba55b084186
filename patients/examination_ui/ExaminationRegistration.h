#pragma once
namespace clinic::patients::examination {
// Puts the examination window in the program (the main menu and the desks open it by name).
void registerExamination();
}
