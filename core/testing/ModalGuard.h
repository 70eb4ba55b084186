#pragma once
// The test programs' guard against a wait without end: a test that sits in one modal window
// past the limit fails, naming the window, and the window is closed so that the run goes on
// (a dialog nobody answers, because an answer missed it or a test did not foresee it, never
// holds a whole run). The test programs' main starts it; it looks from every event loop.
#include <chrono>

namespace clinic::test {

using namespace std::chrono_literals;

// Far beyond any dialog a test keeps up on purpose, and far below a run's own time limit.
inline constexpr std::chrono::milliseconds kModalLimit = 120s;

// Starts the guard (once, after the application object exists). CLINIC_TEST_MODAL_SECONDS
// sets another limit.
void startModalGuard();

// The guard's limit while it lives, for a test of the guard itself.
class ModalLimit {
public:
    explicit ModalLimit(std::chrono::milliseconds limit);
    ~ModalLimit();
    ModalLimit(const ModalLimit&) = delete;
    ModalLimit& operator=(const ModalLimit&) = delete;

private:
    std::chrono::milliseconds m_saved;
};

}  // namespace clinic::test
