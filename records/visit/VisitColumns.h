#pragma once
// The stored columns of the visit line table morajeat, in one list: the table's DDL, the
// writer and the reader all walk it, so a column is named in one place only.
#include <QString>
#include <QStringList>
#include <vector>

namespace clinic::records::visit {

enum class Kind { Int, Text, Money, Flag, Stamp, Real };

struct Column {
    const char* name;     // as the program spells it (matched without regard to case)
    Kind kind;
    int width = 0;        // text columns
};

// Every stored column except the key code_morajeh and the row version.
const std::vector<Column>& columns();
const Column* find(const QString& name);   // case-insensitive; nullptr when not stored
bool isMoney(const QString& name);

// The twelve amounts that are never left empty by a save.
const QStringList& moneyColumns();

// Portable DDL of the whole table (for schema::ensureTable).
QStringList ddl();

// The consumption lines whose goods the store has not issued yet, as the partial index on
// them is written: the goods issue's own queries carry this text, so the engines use it.
QString pendingIssueCondition();

}  // namespace clinic::records::visit
