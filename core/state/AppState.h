#pragma once
// The login state, the picker hand-backs and the single-instance flags of the program,
// gathered in one object owned by the application. Names follow the program's own
// vocabulary (Program_..., ..._Entekhabi, Open_F_...).
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include "core/state/HeadingsHandOver.h"
#include "core/state/InsuranceHandOver.h"
#include "core/state/LabHandOver.h"
#include "core/state/AccountsHandOver.h"
#include "core/state/MessagingHandOver.h"
#include "core/state/PatientsHandOver.h"
#include "core/state/ReceptionHandOver.h"
#include "core/state/ReportFilter.h"
#include "core/state/ServiceHandOver.h"
#include "core/state/WarehouseHandOver.h"

namespace clinic {

class Database;

struct AppState {
    // The main connection (MainForm.ADOC). Owned by the main window / application.
    Database* db = nullptr;

    // Program folder and connection values.
    QString Program_Path;
    QString Program_Path_Picture;
    QString Program_Config_File;
    QString Program_Server;
    QString Program_DataBase;
    bool Program_Server_Windows_Login = false;
    QString Program_Server_User;
    QString Program_Server_Password;   // decrypted, held in memory only
    QString Program_Lan_Name;
    int Program_Version = 13970418;
    QString Program_Start_Time;
    QString Computer_Name;

    // Login identity (filled by the login, cleared when the login window opens).
    bool Program_Login = false;
    qint64 Program_Code_User = 0;
    QString Program_Name_User;
    bool Program_admin = false;
    QString Program_Password_Hash;     // only the hash is kept, for the program lock
    // Login window: a click on its picture arms "DataBase Config"; the enter-twice password
    // dialog hands its result back here (the caller stores only a hash, then clears it).
    bool Program_Config_Unlocked = false;
    QString Program_New_Password;
    bool Program_Change_Password_Ok = false;
    qint64 Program_code_shobeh = 0;
    // Every right and restriction column of users, by lower-case column name.
    QHash<QString, QVariant> rights;

    // Working date and shift.
    QString Program_Tarikh;
    QString Program_Tarikh_Shift;
    qint64 Program_Code_Shift = 0;
    QString Program_Name_Shift;
    QString Program_T_Exit_1, Program_T_Exit_2, Program_T_Exit_3;
    QString Program_Vahed_Pool;

    bool Program_Debug = false;
    // Indicators the post-login checks set and the scheduler blinks.
    bool Cheque_Alarm = false;             // cheques fall due on the working date
    int Tedad_Del_Edit = 0;                // edited / deleted reception rows of the last month
    int Tedad_Negetive_Payment = 0;        // negative payments of the last month
    QString Last_Data_Date;                // latest tarikh of the data (empty: no data)
    // The shared filter record of the report windows (CDS_Filter).
    ReportFilter filter;
    bool Program_Auto_SMS = false;
    bool Program_Edit_Setting = false;

    // Picker hand-backs: 0 / empty means nothing was chosen.
    qint64 Code_Bimar_Entekhabi = 0;
    // Admission's visit handed to the appointment book (0: none); cleared when the book closes.
    qint64 Code_Morajeh_Vaght_Dehi = 0;
    QString Name_Bimar_Entekhabi;
    qint64 Code_Pezeshk_Entekhabi = 0;
    QString Name_Pezeshk_Entekhabi;
    qint64 Code_Takhasos_Entekhabi = 0;
    qint64 Code_Bimeh_Entekhabi = 0;
    qint64 Code_Noskheh_Azmayesh_Entekhabi = 0;   // the laboratory order the result window opens on
    // Set when a picker changed its table; the shared lookup is reopened at its closing.
    bool Taghir_Bimaran = false;
    bool Taghir_Pezeshkan = false;
    qint64 Code_Darman_Entekhabi = 0;
    qint64 Radif_Pezeshk_Entekhabi = 0;
    qint64 Code_Dastyar_Entekhabi = 0;
    qint64 Code_Moshtari_Entekhabi = 0;
    QString Name_Pezeshkan_Entekhabi;
    QString Sh_Kargozini_Jostejo, Sh_Bimeh_Jostejo, Kart_Jostejo;
    bool Select_Darman_Ba_Pezeshk = true;
    QString Tel_CallerID;
    // Hand-backs of the accounts' heading pickers.
    HeadingsHandOver headings;
    // The desks' own hand-over values, typed, one record per desk.
    WarehouseHandOver warehouse;
    LabHandOver lab;
    InsuranceHandOver insurance;
    ServiceHandOver service;
    AccountsHandOver accounts;
    MessagingHandOver messaging;
    PatientsHandOver patients;
    ReceptionHandOver reception;

    // Single-instance child windows that are open (Open_F_Paziresh and its kin).
    QSet<QString> openWindows;
    bool isOpen(const QString& flag) const { return openWindows.contains(flag); }
    void setOpen(const QString& flag, bool open) { open ? (void)openWindows.insert(flag) : (void)openWindows.remove(flag); }

    // Rights: a missing or NULL column reads as false / 0 / empty.
    bool right(const QString& column) const;
    qint64 restriction(const QString& column) const;
    QString restrictionText(const QString& column) const;

    void clearLogin();
    void resetHandBacks();
};

}  // namespace clinic
