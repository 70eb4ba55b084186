#pragma once
// Report templates: HTML files with Mustache tags under reports/<subsystem>/ beside the
// program; a user copy of the same relative path under the program folder's report folder
// (FR/) wins over the shipped one. The two routines below show, print, design or locate a
// template; they never throw for a missing file: they say so and print nothing.
//
// A caller builds the data first (ReportData), then calls, for example:
//   report::FR_All_Report_Show_Design(report::templatePath("reception/Receipt.html"),
//                                     report::ShowMode::Preview, data);
#include "core/report/ReportData.h"
#include "core/report/ReportRenderer.h"

#include <QString>

namespace clinic::report {

// Modes of FR_All_Report_Show_Design; any other number only loads the template.
namespace ShowMode { inline constexpr int Print = 1, Preview = 2, Design = 3; }
// Modes of FR_All_Report_Show_Design_Folder; any other number only loads the template.
namespace FolderMode { inline constexpr int Preview = 1, Design = 2, Print = 3, Target = 4; }

enum class Outcome {
    Missing,      // no template: the message was shown, nothing printed
    Invalid,      // the template's tags do not parse: the message was shown, nothing printed
    Loaded,       // loaded only (a mode outside the table)
    Seeded,       // a missing template was created from Empty.html; nothing shown this time
    Previewed,    // the preview was closed without printing
    Printed,      // printed (from the preview or straight)
    NotPrinted,   // the printer dialog was cancelled
    Designed,     // the editor was closed
    FolderShown,  // the folder was opened and the file named
    PdfWritten,
    PdfFailed,
};

// The user's report folder: programPath() + "FR/".
QString userReportsFolder();
// Paths of a template named by its path under reports/, e.g. "reception/Receipt.html".
QString shippedPath(const QString& relative);
QString userCopyPath(const QString& relative);
// The template in effect: the user copy when there is one, else the shipped template (which
// may not exist either: the routines then report it missing).
QString templatePath(const QString& relative);
// For a path inside the user's report folder: its shipped counterpart; otherwise empty.
QString shippedCounterpart(const QString& path);

// The messages of these routines.
QString noFileMessage(const QString& path);           // " No File : " + path
QString usePrintFileMessage(const QString& fileName); // " Use Print File : " + breaks + name
// The words some windows have always used for their missing template, instead of the above.
QString notExitMessage(const QString& path);         // "File " + breaks + path + breaks + "  Not Exit !"
QString thereIsNoFileMessage(const QString& path);   // " There is no file  :  " + path
using MissingText = QString (*)(const QString& path);

// Loads the template at fileName (a user copy falls back to its shipped counterpart) and
// runs mode 1 print, 2 preview, 3 design; other modes load only. A missing file gives
// " No File : " + fileName and nothing else.
Outcome FR_All_Report_Show_Design(const QString& fileName, int mode, const ReportData& data = {});

// Builds baseDir + folder + "/" + subfolder + "/" + fileName, creating the folders. An
// existing template (or its shipped counterpart) runs mode 1 preview, 2 design, 3 print,
// 4 open the folder and name the file. A missing one is created from the sub-folder's
// Empty.html (else the shipped reports/core/Empty.html) and the call ends; when that fails
// too, " No File : " + path, the folder is opened and the file named.
Outcome FR_All_Report_Show_Design_Folder(const QString& baseDir, const QString& folder,
                                         const QString& subfolder, const QString& fileName,
                                         int mode, const ReportData& data = {});

// The three entries of a window's report menu for a template named by its relative path.
Outcome showReport(const QString& relative, const ReportData& data);     // preview
Outcome designReport(const QString& relative, const ReportData& data);   // editor, saves the user copy
// The same two for a window with its own words for a missing template (null: the shared ones).
Outcome showReport(const QString& relative, const ReportData& data, MissingText missing);
Outcome designReport(const QString& relative, const ReportData& data, MissingText missing);
// Opens the user copy's folder (copying the shipped template there first, so there is a
// file to edit) and names the template's path relative to the program folder.
Outcome targetReport(const QString& relative);

// Renders the template straight into a PDF file (no window).
Outcome writeReportPdf(const QString& fileName, const ReportData& data, const QString& pdfPath);

}  // namespace clinic::report
