#pragma once
// Small pieces both inpatient windows are built from: named boxes and buttons, the Yes/No
// and message boxes behind a replaceable prompt, a read-only grid cell and a money cell.
#include "insurance/inpatient/Episodes.h"
#include "core/db/CodeNames.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace clinic::insurance::inpatient::ui {

QLineEdit* box(const char* name, QWidget* parent, bool readOnly = false);
// The one date box of the program, named and captioned for its refusal.
QLineEdit* dateBox(const char* name, const QString& caption, QWidget* parent);
QComboBox* combo(const char* name, QWidget* parent);
QPushButton* button(const char* name, const QString& caption, const QString& hint, QWidget* parent);
QTableWidget* grid(const char* name, const QStringList& captions, QWidget* parent);
QTableWidgetItem* cell(const QVariant& value, bool editable = false);
QTableWidgetItem* moneyCell(const QVariant& value, bool editable = false);
// Fills a combo with code (item data) and name from a statement of two columns.
void fillCombo(QComboBox* c, const Rows& rows);
void fillCombo(QComboBox* c, const CodeNames& rows);
void chooseCode(QComboBox* c, qint64 code);
qint64 chosenCode(const QComboBox* c);

// Message boxes, unless the caller's prompts are set (tests answer them).
Prompts boxPrompts(QWidget* parent, Prompts given);

}  // namespace clinic::insurance::inpatient::ui
