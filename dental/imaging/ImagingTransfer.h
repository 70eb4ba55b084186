#pragma once
// The two transfers of the imaging database link, each one run of at most the batch size:
// our new patients out into the imaging program's patients (newest first), and its new
// pictures in, as JPEG copies and rows of the image bank (newest first).
//
// A patient is marked sent (bimaran.transferred) only once the imaging program holds his
// chart: after our insert succeeded, or at once when the chart is already there (or the
// patient has no name to send). A picture is claimed in our own table before it is worked
// on, so two workstations never import it both; it is marked handled in the imaging
// database after it was imported, or after it failed in failure_limit runs (its file in no
// subfolder, a chart that is no patient code, a bitmap that does not convert), which is
// written to the trace. A bitmap found in several subfolders is imported once, from the
// first. A failed statement stops the run at that row; what was done before stays done.
#include "dental/imaging/ImagingGateway.h"
#include "dental/imaging/ImagingSettings.h"

#include <QString>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace imaging {

inline const QString PatientsDoneText = QStringLiteral(" Patient Transferred =");
inline const QString NoPicturesText = QStringLiteral(" No Image Record For Transfer ");
inline const QString PicturesDoneText = QStringLiteral("Image Transferred =");
inline const QString NoFoldersText =
    QStringLiteral(" Image File Path  or  Destination Path  not found ");

struct RunResult {
    int handled = 0;         // patients marked sent / pictures imported
    int inserted = 0;        // patients written into the imaging database
    int failed = 0;          // pictures that failed this run (retried later or given up)
    QString stopped;         // why the run stopped early (empty: it ran to its end)
};

class ImagingTransfer {
public:
    ImagingTransfer(Database& db, AppState& state, ImagingGateway& link, const ImagingSettings& settings);

    // Shown while working: the patient or picture at hand, then the result line.
    std::function<void(const QString&)> status;

    RunResult Enteghal_Bimaran_Be_EasyDent4();
    RunResult Daryaft_Tasavir_Az_EasyDent4();

    // How long another workstation's claim on a picture holds before it counts as abandoned.
    static constexpr int ClaimSeconds = 600;

private:
    bool claim(qint64 seq);
    bool settledHere(qint64 seq);
    // A failed run of the picture: counted; given up (and marked) once the limit is reached.
    void failed(const ImagingPicture& p, const QString& reason);
    // Imports the picture into the image bank and settles it; the refusal, if any.
    QString import(const ImagingPicture& p, const QString& bitmap, const QString& jpeg);
    void say(const QString& text);

    Database& m_db;
    AppState& m_state;
    ImagingGateway& m_link;
    ImagingSettings m_settings;
};

}  // namespace imaging

}  // namespace clinic::dental
