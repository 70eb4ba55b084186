#include "core/app/Startup.h"

#include "core/app/StartupGuards.h"
#include "core/auth_ui/TF_Password.h"
#include "core/connection/Connect_DataBase.h"
#include "core/log/Notice.h"
#include "core/shift/ClockText.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"
#include "core/time/Clock.h"

#include <QFile>
#include <QHostInfo>
#include <QLocale>
#include <QSysInfo>

namespace clinic::startup {

void initialiseState(AppState& state) {
    state.Program_Debug = false;
    state.Program_Version = 13970418;
    state.Tel_CallerID.clear();
    state.Program_Start_Time = Clock::now().toString("yyyy/MM/dd HH:mm:ss");
    state.Program_Auto_SMS = false;
    state.resetHandBacks();
    state.Program_Path = paths::programPath();
    // A folder made before the first start (by hand, or by an installer) keeps the rights it
    // was made with; what the program keeps in it is patients' data and secrets.
    QFile::setPermissions(state.Program_Path, paths::kOwnerOnlyFolder);
    state.Program_Path_Picture = state.Program_Path + "Picture";
    state.Program_Config_File = paths::configFile();
    state.Computer_Name = QSysInfo::machineHostName();
    state.clearLogin();
    state.Program_Tarikh = normaliseWorkingDate(Return_Tarikh().left(10));
    state.Program_Tarikh_Shift = state.Program_Tarikh;
}

bool connectAndLogin(AppState& state, Database& db, QWidget* parent) {
    QString error;
    // A broken file is reported, and the login still opens: its "DataBase Config" mends it.
    if (!connection::openFromConfigFile(state, db, &error)) notice::show(error);
    return auth::runLogin(state, parent);
}

}  // namespace clinic::startup
