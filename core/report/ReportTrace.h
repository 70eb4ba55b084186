#pragma once
// The report templates' trace lines (which template was loaded) belong in the program's
// debug trace: the main window points this at it; unset, they go nowhere.
#include <QString>
#include <functional>

namespace clinic::report {

void setTrace(std::function<void(const QString& line)> trace);
void traceLine(const QString& line);

}  // namespace clinic::report
