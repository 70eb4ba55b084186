#pragma once
// SQL scripts the program writes for an operator to run on another database with the
// server's own tools. Whatever engine runs them (SQLite or PostgreSQL), they must read the
// same: the whole script is one transaction, each statement ends with ";", values are
// literals written by one set of rules (texts quoted with doubled apostrophes, a missing
// value NULL, flags 1 and 0, "." as the decimal point whatever the workstation's locale),
// and the file is UTF-8 with CRLF line ends so that Windows tools show it as written.
#include "core/db/Row.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace clinic::reception::scripts {

// How a column's value is written as a literal.
enum class Literal { Int, Money, Real, Flag, Text };

// The literal of a value; a null value is NULL (an empty text stays the empty text '').
QString literal(const QVariant& v, Literal kind);

// The text of a script being built: a comment naming the database it was written for,
// BEGIN, the statements, COMMIT.
class ScriptText {
public:
    ScriptText();
    // One statement over one or more lines; the last line gets the ending ";".
    void statement(QStringList lines);
    bool empty() const { return m_statements == 0; }
    // The whole script, COMMIT included, as the file's bytes.
    QByteArray bytes() const;
    // The lines as bytes() writes them (without line ends).
    QStringList lines() const;
private:
    QStringList m_lines;
    int m_statements = 0;
};

// Where scripts are written: the export folder, and a copy to the folder standing for the
// root of drive C on the old workstations (CLINIC_SCRIPT_COPY_FOLDER when set; else the
// drive's root on Windows and the user's home folder elsewhere).
QString copyFolder();

// A text made fit for a file name: the characters no file system takes become '_'.
QString fileNamePart(const QString& text);

// Writes the script as `exportName` into the export folder and then as `copyName` into
// copyFolder(). Gives the paths written; a file that cannot be written throws
// std::runtime_error naming it (the first copy, when written, stays).
QStringList saveScript(const ScriptText& script, const QString& exportName, const QString& copyName);
// Names each written file in a message, as the operator needs them to run the script.
void showPaths(const QStringList& written);

}  // namespace clinic::reception::scripts
