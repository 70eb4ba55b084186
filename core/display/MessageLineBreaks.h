#pragma once
// The program's message texts break their lines with a line feed followed by a carriage
// return; a message box takes each of the two as a break of its own and shows an empty
// line between every two lines. Boxes show such a pair as one break.
#include <QString>

class QApplication;

namespace clinic::display {

// "\n\r" and "\r\n" as one line break; a lone "\r" as a line feed.
QString oneBreakPerLine(const QString& text);

// For the whole program, once at start: every message box shows its text through
// oneBreakPerLine.
void installMessageLineBreaks(QApplication& app);

}  // namespace clinic::display
