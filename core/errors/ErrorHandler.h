#pragma once
// The program-wide handler for errors no window handled itself. Every such error is
// written to the debug folder's log; what the user sees depends on the debug switch and
// the setting On_ApplicationEventsException_Exit. A lost connection restarts the program;
// a row changed by another workstation is reported and the window reloads it; a write that
// found another workstation writing past the busy timeout is reported as such (nothing was
// written, the user tries again); a refused input (InputError) is shown with its own message,
// which says what to correct.
#include <QString>
#include <functional>
#include <exception>

namespace clinic {

struct AppState;

class ErrorHandler {
public:
    enum class Kind { ConnectionLost, StaleRow, Busy, BadInput, Other };

    struct Actions {
        std::function<void(const QString& title, const QString& text)> showError;   // standard error box
        std::function<void(const QString& text)> showMessage;                        // information box
        std::function<void()> restartProgram;                                        // new instance + end this one
        std::function<void()> staleRowReload;                                        // ask the active window to reload
        std::function<bool()> showErrorsSetting;                                     // settinga.On_ApplicationEventsException_Exit
    };

    ErrorHandler(AppState& state, Actions actions);

    static ErrorHandler* instance();
    static void setInstance(ErrorHandler* h);

    void handle(const std::exception& e);
    void handleMessage(const QString& message, Kind kind);
    int guard() const { return m_guard; }

    static Kind classify(const std::exception& e);
    // Appends one line to Debug/errors.log, whatever the settings say.
    static void logToFile(const QString& message);

    static QString connectionLostText();
    static QString staleRowText();
    static QString busyText();
    static QString operationFailedText();

private:
    AppState& m_state;
    Actions m_actions;
    int m_guard = 0;
};

}  // namespace clinic
