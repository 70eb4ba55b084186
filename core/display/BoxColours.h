#pragma once
// The colours the desks give their entry boxes (the receptionist sees at a glance where the
// caret is and which boxes hold something), and the one way to put one on a box.
#include <QColor>

class QWidget;

namespace clinic::display {

inline const QColor SkyBlue{0xA6, 0xCA, 0xF0};
inline const QColor MoneyGreen{0xC0, 0xDC, 0xC0};
inline const QColor InactiveBorder{0xE0, 0xE0, 0xE0};

// The box's base (the field behind its text) takes the colour.
void paintBox(QWidget* box, const QColor& colour);

// The background a box shows (white while the user works in it, the window's own colour
// otherwise); an invalid colour gives the box its normal look back. An entry box takes it as
// a style sheet; a list box through its palette (field and button), never a style sheet: a
// style sheet put on a list box by the focus that the click opening its list brings swaps the
// box's style under the opening list, and the program fell over.
void colourBox(QWidget* box, const QColor& colour);

}  // namespace clinic::display
