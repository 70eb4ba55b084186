#pragma once
// The document window's two transfer commands on its current line: pick the target (the
// store picker, or the department picker), run the operation by name and show its reply.
// Nothing happens when no target was picked or there is no current line; the open
// document is not changed.
#include <QString>
#include <functional>

class QWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

namespace transfers {

struct CurrentLine {
    qint64 idAnbarHdr = 0;   // the current line's document (0: no line)
    QString codeTafzil;
};

// Shows a text (a message box in the program; tests replace it).
using Tell = std::function<void(const QString&)>;

void transferToStore(AppState& state, QWidget* parent, const CurrentLine& line, const Tell& tell);
void transferToConsumables(AppState& state, QWidget* parent, const CurrentLine& line, const Tell& tell);

}  // namespace transfers

}  // namespace clinic::warehouse
