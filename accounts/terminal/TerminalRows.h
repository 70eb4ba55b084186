#pragma once
// The terminal rows (pos_bank) of this workstation, as the desks read them.
#include "core/db/Database.h"
#include <QList>
#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::accounts::terminal {

struct PosRow {
    qint64 rowId = 0;
    int kind = 0;                 // code_pos: how the terminal is reached
    QString name;
    QString ip;
    QString fileName;             // the program (kind 2, cash desk) or the service URL
    QString senderClass;          // the name the terminal program answers to
    QString bodyTemplate;         // kind 6: the JSON body with one %s for the amount
};

// This workstation's active rows, by code_pos; the first one serves the desk. Without a row
// naming this workstation, the active rows that name none.
QList<PosRow> workstationRows(Database& db, const AppState& state);

// A row the terminal program can be started from: an address of at least 8 characters and
// a program name of more than 4.
bool configured(const PosRow& row);

}  // namespace clinic::accounts::terminal
