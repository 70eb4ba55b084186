#pragma once
// Renders an HTML template with Mustache tags into a paged document: for the print preview,
// the printer or a PDF file. Pages are right to left; the page size, orientation and margins
// come from the template's head:
//   <meta name="page-size" content="A5">          A3 A4 A5 A6 Letter, or "80x200" (mm)
//   <meta name="page-orientation" content="landscape">
//   <meta name="page-margins" content="10">       mm: one value, or "top,right,bottom,left"
//   <meta name="page-footer" content="صفحه %1 از %2">   a line at each page's foot
#include "core/money/Money.h"
#include "core/report/ReportData.h"

#include <QList>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QFont;
class QTextDocument;
class QPagedPaintDevice;
class QPrinter;

namespace clinic::report {

struct PageSetup {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    QPageLayout layout() const;
};

PageSetup pageSetupFromTemplate(const QString& templateText);

// Sum rows at each page's foot, aligned under the columns they sum: the page's own rows
// ("جمع صفحه"), and when runningCaption is set the rows of this page and every page before it.
// Which page a row lands on is read from the laid-out document when the pages are painted,
// so the sums follow the real page breaks (rows of wrapped text, a page setup changed in the
// preview) rather than a guessed count of rows per page.
struct PageSums {
    QString pageCaption;
    QString runningCaption;     // empty: no running row
    QList<bool> whole;          // per summed column: whole numbers (no decimals)
    QList<QList<Money>> rows;   // per data row of the table, its amount in each summed column
    qreal fontPt = 9;
    bool isEmpty() const { return whole.isEmpty(); }
    int lines() const { return isEmpty() ? 0 : (runningCaption.isEmpty() ? 1 : 2); }
};
// The anchors that mark, in the header row of the summed table, the header cell of the n-th
// summed column and the cell the captions stand under. The table's data rows follow that row.
QString pageSumAnchor(int n);
QString pageSumCaptionAnchor();

// One rendered report: the HTML after the tags were filled, or why it could not be.
struct Rendered {
    bool ok = false;
    QString html;
    QString error;       // the Mustache error, or " No File : " + path
    PageSetup page;
    QString title;       // the template's <title>, for the preview window and the PDF
    QString templatePath;
    // A line at the foot of every page; "%1" is the page's number and "%2" the page count.
    // Empty: no foot, the whole printable area holds the document.
    QString pageFooter;
    PageSums pageSums;   // empty: none
};

Rendered renderTemplate(const QString& templateText, const ReportData& data);
Rendered renderFile(const QString& path, const ReportData& data);

// The font of printed pages at this size: a Persian-capable family first.
QFont reportFont(qreal pointSize = 10);

// A document laid out for the page (right to left, the report font).
std::unique_ptr<QTextDocument> makeDocument(const Rendered& report);
// Paints every page on a paged device (a QPrinter, a QPdfWriter), taking the page layout.
// For the on-screen preview the pages are recorded and replayed a run of text at a time, and
// a replayed run is laid out again on its own: the spaces and colons between a Persian label
// and its value (a number, a Latin name) then lose their place and the two run together
// («: كد بيمار1»). forPreview holds each such run between right-to-left marks, which
// changes nothing on paper.
void paint(const Rendered& report, QPagedPaintDevice& device, bool forPreview = false);
// The same for a line of text: spaces and colons beside a right-to-left letter between
// right-to-left marks.
QString holdSeparatorsInPlace(const QString& text);
void holdSeparatorsInPlace(QTextDocument& doc);
void printTo(const Rendered& report, QPrinter& printer);
// After a print through the print dialog: a PDF its print-to-file wrote outside the program
// folder gets the user's usual mode, like every other file the user saves (the program's own
// umask would leave it 0600).
void giveUsualModeToPrintedFile(const QPrinter& printer);
// Writes the report as a PDF file; false (and why) when the file cannot be written.
bool writePdf(const Rendered& report, const QString& pdfPath, QString* error = nullptr);

// Prints without a dialog on the default printer (receipts at a desk). A workstation with
// no printer keeps the pages as a PDF named after fileBase in the export folder instead of
// losing them silently; the answer says which happened.
struct DirectPrint {
    bool printed = false;   // sent to the printer
    QString pdfPath;        // kept as this file instead
    QString error;          // neither
};
DirectPrint printDirect(const Rendered& report, const QString& fileBase);
// What a desk tells when a direct print was kept as a PDF: where the pages are.
QString keptAsPdfText(const QString& pdfPath);

}  // namespace clinic::report
