#pragma once
#include <QFont>
// Windows that fit a 1366×768 screen. A window is as wide as the widest row of its boxes at
// their smallest, so one long item in a drop-down list or one long name in a label can push
// its right column and its buttons off the screen; a dialog taller than the screen hides its
// buttons below the bottom edge.
#include <QLabel>

class QAbstractItemView;
class QApplication;
class QScrollArea;

namespace clinic::display {

// Characters a drop-down list keeps room for at least; a longer item is still shown whole in
// the opened list.
inline constexpr int ComboMinimumCharacters = 8;

// Characters a text box keeps room for at least, where its window sets no width of its own.
inline constexpr int BoxMinimumCharacters = 5;

// A label that shows a data text of any length (a patient's name, a user's name) on one line,
// cut with "…" to the room its row leaves; the whole text is its tool tip.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr, int minimumWidth = 40);
    QSize minimumSizeHint() const override;
    // The text as drawn in the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    int m_minimumWidth;
};

// A form that can be taller or wider than the screen leaves it, in a frameless scroll area:
// it takes the room it is given and scrolls beyond it, so the rows laid out after it (a
// window's command buttons) stay on the screen.
QScrollArea* scrollable(QWidget* form);

// Sizes a window so that its scrolled form shows whole, as far as the window's screen allows
// (and no smaller than the window already is): left to itself a scroll area asks only for a
// small part of its form.
void sizeToShowWhole(QWidget* window, QScrollArea* area);

// Sizes a window to `wanted` as far as its screen's work area allows, with room for the
// window's frame and title: a size chosen for a large screen opens whole on a 1366×768 one,
// and a list window opens at a size to read its rows, not at its grid's bare hint.
void fitToScreen(QWidget* window, QSize wanted);

// A grid of a window's lines asks for room to show `rows` rows under its header: left at its
// bare hint, a grid in a tall form gets one row until the window is maximised.
void showAtLeastRows(QAbstractItemView* grid, int rows);

// For the whole program, once at start: drop-down lists no longer ask for the width of their
// longest item (they keep ComboMinimumCharacters and grow with the room their row gives), and
// text boxes no longer ask for the width of their font's widest glyph (BoxMinimumCharacters).
void installScreenFit(QApplication& app);

// The program's type: `base` with the Persian-capable families (Tahoma where present) at 10 points.
QFont programFont(const QFont& base);

}  // namespace clinic::display
