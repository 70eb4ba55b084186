#pragma once
// Opening the main connection (MainForm.ADOC) from the connection values, and the first
// run of a workstation: with no connection file, the file is written pointing at the
// embedded database, and that database is created with its tables.
#include "core/connection/ConnectionFile.h"

#include <functional>

namespace clinic {

struct AppState;

namespace connection {

// Asks a Yes/No question; true on Yes.
using Confirm = std::function<bool(const QString& question)>;

// Closes the connection and opens it on the values. An embedded database that does not
// exist yet (or holds no tables) is created with every table; a database that already
// holds the program's tables gets the migrations it lacks. A PostgreSQL database without
// the program's tables is left as it is (see Attach_DataBase_Files). False with the reason
// when the database cannot be opened or brought up to date.
bool Connect_DataBase(Database& db, const ConnectionValues& values, QString* error = nullptr);

// True when the database holds the program's tables.
bool hasProgramTables(Database& db);

// Creates or completes the tables (every registered migration) and the first
// administrator's row when there is no user at all.
void prepareDatabase(Database& db);

// "Attach DataBase ": asks " Attach To <db> DataBase ? ", connects with the values and
// creates the tables on an empty database (an up-to-date one is left unchanged). The
// message for the user comes back in *message; false when nothing was done.
bool Attach_DataBase_Files(Database& db, const ConnectionValues& values, const Confirm& ask, QString* message);

// Start-up: sets Program_Path, Program_Config_File and state.db; reads the connection file
// into the connection values of the state, or on a first run (no file) writes one that
// points at the embedded database and creates that database. Then connects, so that the
// database is up to date before the login. Returns false (with the reason) only when the
// file is broken or cannot be written; the connection values then stay empty, so the
// login cannot connect until the file is put right through TF_Config_Server. A server
// that cannot be reached is not an error here: the login reconnects and says so.
bool openFromConfigFile(AppState& state, Database& db, QString* error);

// The texts of the connection window and the login that concern the connection.
QString connectFailedText();        // " اتصال ناموفق دوباره سعي كنيد "
QString attachDoneText();           // ". بانک اطلاعاتی به سرور پایگاه داده وصل شد "
QString notConnectedText();         // " بانك اطلاعات متصل نمي باشد "

}  // namespace connection
}  // namespace clinic
