#pragma once
// The one reader of code-and-name lookup tables (insurers, doctors, stores, groups ...): every
// combo box, picker and report that lists such a table reads it here.
#include "core/db/Conditions.h"

#include <QList>
#include <QString>

namespace clinic {

class Database;

struct CodeName {
    qint64 code = 0;
    QString name;
};
using CodeNames = QList<CodeName>;

// Names are the program's own identifiers (letters, digits, underscore); anything else is
// refused with DbError, so a caller can never turn a name into a statement. Rows come ordered
// by code unless orderBy names another ordering of the table's columns.
CodeNames codeNames(Database& db, const QString& table, const QString& codeColumn,
                    const QString& nameColumn, const Conditions& where = {},
                    const QString& orderBy = {});

// The name of one code, or an empty text when the table holds no such code.
QString codeName(Database& db, const QString& table, const QString& codeColumn,
                 const QString& nameColumn, qint64 code);

// True for a plain SQL identifier the program itself wrote (optionally "alias.column").
bool isIdentifier(const QString& name);

}  // namespace clinic
