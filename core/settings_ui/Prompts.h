#pragma once
// The questions and messages of the settings window: the program's one prompt switch, so
// that tests can answer them without a message box on the screen.
#include "core/prompts/Prompts.h"

namespace clinic::settingswindow {

using prompting::ask;
using prompting::Prompts;
using prompting::prompts;
using prompting::tell;

}  // namespace clinic::settingswindow
