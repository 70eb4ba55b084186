#pragma once
// Persian captions of the settings whose field has none of its own, so that no box or check
// box of the settings window shows a bare column name.
#include <QString>

namespace clinic::settingswindow {

// The caption of a settings column; the column name itself only for one not listed.
QString defaultCaption(const QString& column);

}  // namespace clinic::settingswindow
