#pragma once
// The camera program lies outside the system: its path is a setting (settingb.mycam_program);
// it is started, not waited for, with two arguments: the patient code, then "1" when the user
// holds ab_edit_image, else "0".
#include <QString>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace camera {

inline const QString NoCameraProgram =
    QStringLiteral(" برنامه دوربین تعریف نشده است (settingb.mycam_program) ");

// Starts the program for the patient. False with the reason in *message (no program set,
// or it could not be started); nothing is started for a code of 0.
bool startCameraProgram(Database& db, const AppState& state, qint64 code_bimar, QString* message);

}  // namespace camera

}  // namespace clinic::patients
