#pragma once
// Small builders the ledger windows share: named boxes and buttons, a caption beside its
// box, and the look-up choices of the search panels (a first empty item meaning "any").
#include "core/db/Row.h"
#include <QString>
#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace ui {

QLineEdit* namedBox(QWidget* parent, const char* name, bool readOnly = false);
// The shared date box (display::DateBox), named, with its caption for its refusal.
QLineEdit* namedDateBox(QWidget* parent, const char* name, const QString& caption);
// The day a box holds as "yyyy/mm/dd", typed in any digits, also while the focus is still in
// it; a text that names no day as typed (Latin digits), for the save or search to refuse.
QString dayIn(const QLineEdit* box);
// A push button that never takes Enter for itself (Enter walks the boxes).
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
// A caption and its box side by side in a grid row.
void putBeside(QGridLayout* g, const QString& caption, QWidget* w, int row, int col);

// The table's codes and names as choices (none when the table does not exist).
void fillChoices(QComboBox* c, Database& db, const QString& table, const QString& key, const QString& name,
                 bool anyFirst);
qint64 chosenCode(const QComboBox* c);
// Selects the code, adding it as its own number when it is not among the choices; a code of 0
// (or less) that is not among them selects nothing.
void chooseCode(QComboBox* c, qint64 code);

// Writes the rows into the grid, `columns` cells a row, each cell's text from `cell`
// (row, column), without signalling a change of the current cell.
void fillGrid(QTableWidget* grid, const Rows& rows, int columns, const std::function<QString(const Row&, int)>& cell);

// Opens a picker by its class name, modally, and frees it; a picker that is only a named
// routine is run by name.
void openPicker(AppState& state, QWidget* parent, const QString& windowClass);

}  // namespace ui

}  // namespace clinic::accounts
