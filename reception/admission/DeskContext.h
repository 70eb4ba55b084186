#pragma once
// What every admission routine works with: the connection, the login state, the desk's
// settings and the window's Tag (0 while a person types and saves; 10 while a routine writes
// the current line; 33 while a shortcut admission builds a line). Checks and prompts meant
// for a person run only at Tag 0.
#include "reception/admission/DeskSettings.h"
#include "core/state/AppState.h"

namespace clinic::reception::admission {

class SaveTogether;

inline constexpr int TagPerson = 0;
inline constexpr int TagRoutine = 10;
inline constexpr int TagShortcut = 33;

struct DeskContext {
    Database& db;
    AppState& state;
    DeskSettings settings;
    int tag = TagPerson;
    // Set while several lines are saved in one transaction: what they read and lock alike is
    // done once, their balance copies after the last line (see SaveTogether).
    SaveTogether* together = nullptr;

    DeskContext(Database& d, AppState& s) : db(d), state(s), settings(DeskSettings::load(d)) {}
    DeskContext(Database& d, AppState& s, DeskSettings ds) : db(d), state(s), settings(std::move(ds)) {}

    bool right(const char* column) const { return state.right(column); }
};

}  // namespace clinic::reception::admission
