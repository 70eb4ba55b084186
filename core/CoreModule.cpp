#include "core/CoreModule.h"
#include "core/app_ui/TF_About.h"
#include "core/backup/BackupCommands.h"
#include "core/db/CodeAllocator.h"
#include "core/db/RowVersion.h"
#include "core/desktop_db/GoodsExports.h"
#include "core/db/Schema.h"
#include "core/help_videos_ui/TF_Movie_Help.h"
#include "core/lookup_tables/LookupCatalogue.h"
#include "core/settings/SettingsFields.h"
#include "core/schema/CoreTables.h"
#include "core/scheduler/SchedulerTables.h"
#include "core/audit/AuditLog.h"
#include "core/settings_ui/TF_Tanzimat.h"
#include "core/users_ui/TF_Users.h"
#include "core/maintenance/DynamicsOperation.h"
#include "core/maintenance/MaintenanceModule.h"
#include "core/report_launcher/LauncherModule.h"
#include "core/report_launcher/ReportGrants.h"
#include "core/report/PositionedPage.h"

namespace clinic {

void registerCoreModule() {
    schema::registerMigrations("core", {
        {1, "settings tables", coreschema::settingsTables},
        {2, "users", coreschema::usersTable},
        {3, "trace and log tables", coreschema::logTables},
        {4, "audit of deletions and edits", coreschema::auditTable},
        {5, "shifts, branches and weekdays", coreschema::shiftTables},
        {6, "calendar table", coreschema::calendarTable},
        {7, "lookup tables of the settings window", coreschema::lookupTables},
        {8, "settings edited in the settings window", coreschema::settingsWindowColumns},
        // Steps 200 to 202 came later; they stand here, before the rest, since the desks' first
        // steps already write these columns and tables.
        {200, "settings columns the desks read: settingc, settingd and the message texts",
         [](Database& db) { coreschema::deskSettingsColumns(db, {"settingc", "settingd", "setting_a_sms"}); }},
        {201, "indexes and columns of core tables the desks need", coreschema::deskIndexesAndColumns},
        {202, "catalogue of the desks' procedure reports", coreschema::procedureReportCatalogue},
        {101, "row versions of lookup rows and of the settings rows",
         [](Database& db) {
             QStringList tables = settingswindow::editedTables();
             tables << "users";
             for (const lookups::LookupTableDef& def : lookups::lookupCatalogue()) tables << def.table;
             rowversion::addColumn(db, tables);
         }},
        {120, "claims of shared timed work and the sender lease", scheduler::schedulerTables},
        {140, "who may run which report operation", reportlauncher::grantsTable},
        {141, "maintenance jobs started by name", maintenance::dynamicsOperationTable},
        {150, "calibration offset of positioned prints",
         [](Database& db) {
             QStringList cols;
             for (const char* c : {report::kPrintOffsetXColumn, report::kPrintOffsetYColumn})
                 cols << settingswindow::findField("setting", c)->ddl();
             schema::ensureColumns(db, "setting", cols);
         }},
        // The doctors' pictures the waiting-room display shows: a JPEG, possibly after some
        // leading bytes. Their editor belongs to the doctors' window.
        {160, "doctors' pictures",
         [](Database& db) {
             schema::ensureTable(db, "pezeshkan_tasvir", {"code_pezeshk INTEGER NOT NULL", "tasvir_pezeshk {BLOB}"},
                                 {"PRIMARY KEY (code_pezeshk)"});
         }},
        // The centre's signature sample and logo, and the insurers' print texts and logos, that
        // printed forms read: each holds a JPEG, possibly after some leading bytes.
        {170, "pictures and print texts of the centre and the insurers",
         [](Database& db) {
             schema::ensureColumns(db, "setting", {"Emza_Dijital {BLOB}", "ARM_Markaz {BLOB}"});
             schema::ensureTable(db, "bimeh_print",
                                 {"code_bimeh INTEGER NOT NULL", "matne_bimeh VARCHAR(250)", "arme_bimeh {BLOB}"},
                                 {"PRIMARY KEY (code_bimeh)"});
         }},
        // Two workstations may edit or delete the same insurer's print row.
        {171, "row version of insurer print rows", [](Database& db) { rowversion::addColumn(db, {"bimeh_print"}); }},
        // How many leading characters of a typed insurance number are kept on the patient (0:
        // all), and the calculator program the desks start with Alt+Space.
        {180, "insurance-number length and the calculator program",
         [](Database& db) {
             schema::ensureColumns(db, "settinga", {"len_sh_bimeh_bimaran INTEGER DEFAULT 0 NOT NULL"});
             schema::ensureColumns(db, "setting", {"calculator_program VARCHAR(255) DEFAULT 'gnome-calculator'"});
         }},
        // The calculator the set-up installs; a centre that named another program keeps it.
        {185, "calculator program the set-up installs",
         [](Database& db) {
             db.exec("UPDATE setting SET calculator_program = 'galculator' WHERE calculator_program = 'gnome-calculator'");
         }},
        // The cheque register and admission need a kind and a status to choose: kind 1 a cheque
        // received, 2 a cheque written (the manager's due-cheque message signs them + and -), and
        // status 1 that of a cheque just taken. A centre that entered its own keeps them.
        {190, "the cheque kinds and statuses a new centre starts with", coreschema::chequeKindsAndStatuses},
        // Stores are kept in the settings window beside the document kinds.
        {191, "stores kept in the settings window",
         [](Database& db) {
             coreschema::lookupTables(db);
             rowversion::addColumn(db, {"anbar"});
         }},
        // Series of codes that are never given twice (receipt numbers): the last one handed out.
        {192, "last codes of the series never given twice",
         [](Database& db) {
             schema::ensureTable(db, CodeCountersTable, {"name VARCHAR(100) NOT NULL", "last_code BIGINT NOT NULL"},
                                 {"PRIMARY KEY (name)"});
         }},
        // The settings window's tables (setting, settinga, settingb) get the desks' columns after
        // the core's later ones (step 203); the other tables right after the settings steps, as
        // the desks' first steps write them.
        {203, "settings columns the desks read: setting, settinga and settingb",
         [](Database& db) { coreschema::deskSettingsColumns(db, settingswindow::editedTables()); }},
    });
    registerAuditViewer();
    settingswindow::registerSettingsWindow();
    users::registerUsersEditor();
    backup::registerBackupCommands();
    reportlauncher::registerReportLauncher();
    maintenance::registerDynamicsOperationEntry();
    registerAboutBox();
    helpvideos::registerHelpWindow();
    desktop_db::registerGoodsDesktopExports();
}

}  // namespace clinic
