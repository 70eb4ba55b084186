#pragma once
// The core's own tables, one function per group; each is idempotent (ensureTable).
#include "core/db/Database.h"

namespace clinic::coreschema {
void settingsTables(Database& db);      // setting, settinga..settingd, setting_a_sms (one row each)
void usersTable(Database& db);          // users with every right and restriction column
void logTables(Database& db);           // syslog, sql_text_log, transaction_log
void auditTable(Database& db);          // List_Del_Edit
void shiftTables(Database& db);         // shiftha, shobeh, week
void calendarTable(Database& db);       // tarikh (one row per generated day)
void lookupTables(Database& db);        // the lookup tables of the settings window (doctors, insurers, ...)
void settingsWindowColumns(Database& db);  // settings columns edited in the settings window
void chequeKindsAndStatuses(Database& db); // the first rows of noa_cheque and vazeiat_cheque, when empty
// Settings columns that only a desk above reads, of the tables named.
void deskSettingsColumns(Database& db, const QStringList& tables);
void deskIndexesAndColumns(Database& db);   // indexes and a column of core tables the desks above need
void procedureReportCatalogue(Database& db); // SP_Daynamic_Report, the desks' procedure reports
}  // namespace clinic::coreschema
