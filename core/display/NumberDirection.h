#pragma once
// Numbers inside right-to-left windows. A number has no letters of its own to give it a
// direction, so a right-to-left line lays "-1" out as "1-" and a grouped amount with a
// minus sign just as wrongly. Every grid cell and every box that holds a number is laid out
// left to right (its place in the cell or box stays where the window puts it); texts that
// are laid out elsewhere (report pages) take a left-to-right mark through leftToRight().
#include <QString>

class QApplication;

namespace clinic::display {

// A number as the program shows one: an optional minus sign, digits (Latin or Persian),
// thousands commas and one decimal point.
bool isNumberText(const QString& text);

// Two or more numbers joined by "-" ("70 - 100", a normal range): laid out left to right
// like a number, so the range does not read backwards.
bool isNumberRange(const QString& text);

// A text a right-to-left line would turn round: digits with signs or Latin around them and no
// right-to-left letter ("-1", "70 - 100", "< 4.5", ">= 5.5 mg/dl"). Grid cells and boxes
// holding one are laid out left to right.
bool readsLeftToRight(const QString& text);

// The text with a left-to-right mark in front when it is a number with a minus sign, else
// as it is.
QString leftToRight(const QString& text);

// A text without right-to-left letters (a normal range "<200", ">= 5.5", "70 - 100 mg/dl")
// kept left to right on a right-to-left page: a right-to-left line mirrors "<" into ">" and
// moves the signs to the other end. Texts with Persian letters are returned as they are.
QString leftToRightText(const QString& text);

// Room between a cell's text and the cell's edges, so a number does not run into the text
// of the next column.
inline constexpr int CellTextPadding = 4;

// For the whole program, once at start: grid cells holding a number are drawn left to right
// with the cell padding, and line edits lay out a number they hold left to right.
void installNumberDirection(QApplication& app);

}  // namespace clinic::display
