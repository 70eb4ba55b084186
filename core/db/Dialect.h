#pragma once
// The few places where SQLite and PostgreSQL differ, in one spot.
#include "core/db/Database.h"

namespace clinic::dialect {

// Replaces the type tokens of portable DDL:
//   {ID}       identity key column type ("INTEGER PRIMARY KEY AUTOINCREMENT" / "BIGINT GENERATED ... PRIMARY KEY")
//   {MONEY}    NUMERIC(19,4)
//   {FLAG}     SMALLINT (0/1 flags on both engines)
//   {STAMP}    TIMESTAMP (row stamps, bound as "yyyy-MM-dd HH:mm:ss")
//   {BLOB}     BLOB / BYTEA
QString ddl(Engine e, const QString& portable);

// "ORDER BY x" with NULLs first ascending on both engines, so lists read alike on either.
QString nullsFirst(Engine e, const QString& column);   // e.g. "name NULLS FIRST" on PostgreSQL

// One term of a list's ORDER BY in a given direction, with the empty values placed as the
// grids place empty cells (and SQL Server its NULLs): first ascending, last descending. Said
// in words on both engines, so a statement reads alike on either ("x NULLS FIRST",
// "x DESC NULLS LAST").
QString orderTerm(const QString& expression, bool descending);

// Case-insensitive equality of a column with a bound value (user names).
QString ciEquals(const QString& column);               // "lower(col) = lower(?)"

// Current stamp function of the server (used only where the workstation clock cannot be).
QString nowFunction(Engine e);

// Text concatenation is "||" on both; this casts an integer column to text portably.
QString castText(Engine e, const QString& expr);

// Upsert keyed on the given unique columns: "INSERT ... ON CONFLICT (k) DO UPDATE SET ..."
// works on both SQLite (3.24+) and PostgreSQL; this builds the tail.
QString onConflictUpdate(const QStringList& keyColumns, const QStringList& updateColumns);
QString onConflictNothing(const QStringList& keyColumns);

// Serialises "largest plus one" style work on one key until the transaction ends.
// SQLite: BEGIN IMMEDIATE already holds the write lock; PostgreSQL: an advisory lock.
void lockKey(Database& db, const QString& key);

}  // namespace clinic::dialect
