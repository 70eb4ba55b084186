#pragma once
// A centre that keeps a portrait of every patient (settingc.required_aks_bimar) asks for one
// when a patient is saved, and again when the registry is closed on the patient just
// registered, so a file without a face does not slip through.
#include "core/db/Database.h"

namespace clinic {
struct AppState;
}

namespace clinic::patients {

inline const QString PortraitDemandText = QStringLiteral(" حتما عکس بیمار انتخاب و ذخیره شود  ");

// After a save: the switch is on, the user may add or edit patients, and the patient has no
// portrait.
bool portraitDemandedOnSave(Database& db, const AppState& state, qint64 code);
// At closing: the same, for the patient just registered (his code is the largest within the
// digit limit) while the list holds him alone; the registry then stays open.
bool portraitDemandedOnClose(Database& db, const AppState& state, qint64 code, int listedRows, int digitLimit);

}  // namespace clinic::patients
