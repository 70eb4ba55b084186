#pragma once
// Where the settings window keeps the doctors' pictures and the insurers' print texts and
// logos. Values are bound; each change is one transaction.
#include "core/db/Database.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace clinic::settingswindow {

// A doctor's one picture (pezeshkan_tasvir): the old one goes and the new one takes its place
// together, so the doctor is never left without a picture by a failed save.
void replaceDoctorPicture(Database& db, qint64 code_pezeshk, const QByteArray& picture);
QByteArray doctorPicture(Database& db, qint64 code_pezeshk);

// One row of bimeh_print: an insurer's print text and logo.
struct InsurerPrint {
    qint64 code_bimeh = 0;
    QString matne_bimeh;      // at most 250 characters
    QByteArray arme_bimeh;
    std::optional<qint64> row_version;   // as read; guards an edit or a delete
};

inline constexpr int kInsurerPrintTextWidth = 250;

std::vector<InsurerPrint> insurerPrints(Database& db);

// Saves a row: a new one without previousCode, otherwise the row read under previousCode
// (its code may change) at row.row_version. False when another row already holds the code
// (nothing written). Throws StaleRowError when the row read changed or went meanwhile.
bool saveInsurerPrint(Database& db, std::optional<qint64> previousCode, const InsurerPrint& row);
// Throws StaleRowError when the row changed or went since it was read at `version`.
void deleteInsurerPrint(Database& db, qint64 code_bimeh, std::optional<qint64> version);

QString duplicateInsurerPrintText();

}  // namespace clinic::settingswindow
