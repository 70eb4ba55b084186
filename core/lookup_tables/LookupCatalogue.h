#pragma once
// The small code-and-name tables that the settings window maintains (doctors, departments,
// insurers, payment kinds and the rest): one description per table, used to create the
// table, to list and edit its rows and to lay out its grid.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::lookups {

enum class ColumnKind { Integer, Text, Flag, Money, Float, Time };

struct LookupColumn {
    QString name;
    ColumnKind kind = ColumnKind::Integer;
    int width = 0;               // texts: the column's size
    QString caption;             // grid title; empty: the column name
    bool inGrid = true;          // false: kept in the table, not shown in the settings grid
    QString defaultSql;          // SQL default literal; empty: 0 / '' by kind
    // Shown beside a code: the name looked up in another lookup (department names).
    QString showsNameFrom;       // e.g. "bakhshha"

    QString ddl() const;         // "name TYPE DEFAULT x NOT NULL"
    // The grid title and the name messages use: the caption, else the name put into Persian.
    QString shownCaption() const;
};

struct LookupTableDef {
    QString table;
    QString title;               // what the table holds, for messages
    QString tab;                 // caption of the settings window's tab that shows it
    QString keyColumn;           // the row key used for edits and deletes
    QString codeColumn;          // the code others refer to (usually the key)
    QString nameColumn;
    bool identityKey = false;    // the key is an identity column (no code to allocate)
    QString parentTable;         // detail lists follow the current row of their master
    QString parentColumn;
    QString orderBy;             // default order of the settings grid
    bool withButtons = false;    // add/edit/delete/save/cancel buttons and their questions
    QString addQuestion, deleteQuestion;
    QString savedMessage;        // shown after a save; empty: saves silently
    QStringList doubleClickFlags;  // flags a double click on their column flips
    bool doubleClickAnywhere = false;  // the first flag flips wherever the grid is double-clicked
    bool createdElsewhere = false;     // the table belongs to another schema step
    QStringList uniqueTogether;        // detail lists: one row per master and department
    std::vector<LookupColumn> columns;

    const LookupColumn* column(const QString& name) const;
    QStringList columnNames() const;
};

// Every table, in the order the settings window opens them.
const std::vector<LookupTableDef>& lookupCatalogue();
// Throws std::out_of_range for a name that is not one of them (names come from the program).
const LookupTableDef& lookupTable(const QString& table);

}  // namespace clinic::lookups
