#pragma once
// A patient's portrait photograph: at most one row per patient in bimaran_aks_person,
// always held as a JPEG whatever picture type was chosen, so that every window and print
// that shows it needs only the JPEG decoder.
#include "core/db/Database.h"
#include <QImage>
#include <functional>

namespace clinic {
struct AppState;
}

namespace clinic::patients::portrait {

// The picture types the file dialog offers.
QString pictureFileFilter();
// Refusals and the question asked before deleting.
QString noRightText();          // " عدم مجوز "
QString notPictureText();       // the chosen file is not a picture this program can read
QString deleteQuestion();

// The table and its unique key on code_bimar (a migration step).
void createTable(Database& db);

// Whether the patient has a portrait row.
bool Has_Aks_Bimar(Database& db, qint64 code);

// The portrait as a desk showed it: whether there was one, and its row_version. A save or a
// delete names it, so a portrait another workstation added, replaced or deleted since is not
// overwritten.
struct Shown {
    bool exists = false;
    qint64 version = 0;
};
Shown shownPortrait(Database& db, qint64 code);

// Stores the picture file as the patient's portrait, converted to JPEG: a new row gets the
// insert stamps, a replaced one the edit stamps; tarikh is the working date either way.
// Returns the refusal shown to the user (no right, not a picture, or the stale-row message
// when the portrait is no longer the one shown), empty when stored.
QString Add_Aks_Bimar(Database& db, const AppState& state, qint64 code, const Shown& shown, const QString& file);

// The patient's portrait; a null image when the patient has none (or code is 0).
QImage Show_Aks_Bimar(Database& db, qint64 code);
// The portrait and what was shown, read together.
struct Portrait {
    QImage image;
    Shown shown;
};
Portrait readPortrait(Database& db, qint64 code);

// The stored portrait as it is (a null value when the patient has none, or the table is not
// there yet), for a panel that decodes it itself.
QVariant storedPortrait(Database& db, qint64 code);

// Asks first; when answered yes, deletes the patient's portrait as shown. Returns true when
// a row was deleted; StaleRowError when another workstation replaced or deleted it since.
bool Del_Aks_Bimar(Database& db, qint64 code, const Shown& shown, const std::function<bool(const QString&)>& ask);

}  // namespace clinic::patients::portrait
