#pragma once
// The questions and messages of the clinical windows: the program's one prompt switch, so
// that tests can answer them (and read what was said) without a message box on the screen.
#include "core/prompts/Prompts.h"

namespace clinic::patients::clinical {

using prompting::ask;
using prompting::Prompts;
using prompting::prompts;
using prompting::ScriptedPrompts;
using prompting::tell;

}  // namespace clinic::patients::clinical
