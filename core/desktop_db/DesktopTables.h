#pragma once
// The tables of the desktop database that lists are exported to and patients imported from,
// with the columns the program fills. A desktop file made by the program gets them; a table
// already there keeps its own further columns, and the named ones are added when missing.
#include <QString>
#include <QStringList>

namespace clinic {
class Database;
}

namespace clinic::desktop_db {

struct TableDef {
    QString name;
    QStringList columns;   // "name TYPE", in the order rows are written
    QStringList names() const;
};

const TableDef& morajeatTable();
const TableDef& karkerdPezeshkTable();
const TableDef& bimaranTable();
const TableDef& anbarItmTable();
const TableDef& kalaTable();
// The doctors' summary per insurer: code_pezeshk, name_pezeshk, then for each insurer
// position k from 1 the group code_bk, name_bk, tedad_bk, pardakhti_bk, bimeh_bk.
TableDef sarjameBimehPezeshkanTable(int insurers);

// Makes the table when missing and adds any named column it lacks.
void ensure(Database& side, const TableDef& table);

}  // namespace clinic::desktop_db
