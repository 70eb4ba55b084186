#pragma once
// A window's command run so that what the program refuses is shown, not thrown out of the
// event loop: a typed value refused (InputError), a row another workstation changed or
// deleted since it was read (StaleRowError; the window then shows the row as it is now),
// or the database's own error.
#include "core/db/Database.h"
#include "core/errors/InputError.h"

#include <QString>
#include <functional>

namespace clinic::errors {

struct RefusalHandling {
    std::function<void(const QString&)> tell;       // shows the message
    std::function<void()> afterStale;               // re-reads what the window shows (may be empty)
    std::function<void(const InputError&)> afterInput;   // e.g. focus the box named (may be empty)
};

inline void runShowingRefusals(const std::function<void()>& command, const RefusalHandling& h) {
    try {
        command();
    } catch (const InputError& e) {
        h.tell(e.message());
        if (h.afterInput) h.afterInput(e);
    } catch (const StaleRowError& e) {
        h.tell(e.message());
        if (h.afterStale) h.afterStale();
    } catch (const DbError& e) {
        h.tell(e.message());
    }
}

}  // namespace clinic::errors
