/*
 * Previews, prints and keeps reports as PDF, and shows messages and a wait window. host() picks
 * who does this: an installed host first, then the desktop host when a QApplication exists, else a
 * console host that logs messages and prints nothing. preview() and print() set up a
 * high-resolution printer from the report's own page and draw through paint(). The wait calls
 * share a depth counter, so each beginWait() needs its endWait(), with alive() called between them
 * during long work.
 */
#include "core/report/DesktopReportHost.h"
#include "core/state/Paths.h"
#include "core/outside/OutsideProgram.h"
#include "core/report/PreviewView.h"
#include "core/log/Notice.h"
#include "core/report_ui/TF_Report_Design.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include "core/prompts/Prompts.h"

namespace clinic::report {

namespace {

// Without widgets (a console tool) the routines still run: messages go to the log.
class ConsoleHost : public ReportHost {
public:
    void message(const QString& text) override { qWarning().noquote() << text; }
    void openFolder(const QString& folder) override { qInfo().noquote() << "folder:" << folder; }
    // False tells the caller that nothing was printed.
    bool preview(const Rendered&) override { return false; }
    bool print(const Rendered&) override { return false; }
    void design(const QString&, const QString&, const ReportData&) override {}
};

// Not owned: whoever installs a host keeps it alive until setHost() is given another or null.
ReportHost* g_installed = nullptr;

QWidget* activeWindow() { return QApplication::activeWindow(); }

QString pdfNameFor(const Rendered& report) {
    QString base = report.title.isEmpty() ? QStringLiteral("report") : report.title;
    // Characters that file systems refuse become underscores: "A/B: C" is proposed as "A_B_
    // C.pdf".
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    return paths::saveProposal(base + ".pdf");
}

}  // namespace

ReportHost& host() {
    if (g_installed) return *g_installed;
    // The cast fails for a plain QCoreApplication and for none at all. It is repeated at each
    // call, so a message sent before the QApplication exists goes to the console and later ones to
    // the desktop.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        static DesktopReportHost desktop;
        return desktop;
    }
    static ConsoleHost console;
    return console;
}

void setHost(ReportHost* h) { g_installed = h; }

DesktopReportHost::DesktopReportHost() = default;
DesktopReportHost::~DesktopReportHost() = default;

void DesktopReportHost::message(const QString& text) { notice::show(text); }

void DesktopReportHost::openFolder(const QString& folder) {
    // The folder is made first so that one not yet used can be opened; if it cannot be made, the
    // failed opening is what the user hears of.
    QDir().mkpath(folder);
    outside::openLocal(folder);
}

bool DesktopReportHost::preview(const Rendered& report) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintPreviewDialog dialog(&printer, activeWindow());
    dialog.setWindowTitle(report.title);
    dialog.setLayoutDirection(Qt::RightToLeft);
    // The dialog asks for painting again whenever its pages must be rebuilt, for instance after a
    // change of page setup. Capturing the report by reference works because exec() keeps this
    // function running as long as the dialog is in use.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* p) { paint(report, *p, true); });
    bool keptAsPdf = false;
    // The dialog has no call for adding actions, so its toolbar is searched for; if none is found,
    // the preview simply runs without the PDF action.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("SavePdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&dialog, &report, &printer, &keptAsPdf] {
            const QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("PDF"), pdfNameFor(report),
                                                              QStringLiteral("PDF (*.pdf)"));
            if (file.isEmpty()) return;
            Rendered onPage = report;   // the page as set up in the preview
            // Changes made in the preview's page setup land in `printer` and not in `report`. A
            // portrait page turned to landscape there would otherwise be written upright.
            const QPageLayout l = printer.pageLayout();
            onPage.page.size = l.pageSize();
            onPage.page.orientation = l.orientation();
            onPage.page.marginsMm = l.margins(QPageLayout::Millimeter);
            QString error;
            // A failed write leaves keptAsPdf alone, so a PDF saved earlier from the same preview
            // still counts.
            if (!writePdf(onPage, file, &error)) clinic::prompting::warn(&dialog, error, {.title = QStringLiteral("PDF")});
            else keptAsPdf = true;
        });
    }
    const PreviewView asked = previewViewOf(report.html);
    if (asked.maximised) {
        // This is the size the dialog returns to when the user un-maximises it. It is not shown
        // yet, so the active window is still the one that asked for the preview.
        if (QWidget* main = activeWindow() ? activeWindow()->window() : nullptr) dialog.resize(main->size());
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    }
    // Zero or less leaves the dialog's own fit. The zero timers fire in the event loop that exec()
    // starts, after the dialog is shown; on the view itself 150 percent becomes the factor 1.5.
    if (asked.zoomPercent > 0) {
        // Typed into the dialog's own zoom box, as a user would: the box then shows the zoom
        // and the fit buttons are released; set on the view alone, the box kept the fitted
        // figure and the fit button stayed pressed over a page that was not fitted.
        if (auto* box = dialog.findChild<QComboBox*>(); box && box->lineEdit())
            QTimer::singleShot(0, box, [box, zoom = asked.zoomPercent] {
                // Setting the text does not make the line edit report that editing ended, so the
                // signal the dialog acts on is sent by hand.
                box->setEditText(QStringLiteral("%1%").arg(zoom));
                emit box->lineEdit()->editingFinished();
            });
        else if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
            QTimer::singleShot(0, view, [view, zoom = asked.zoomPercent] { view->setZoomFactor(zoom / 100.0); });
    }
    // The preview's print button accepts the dialog after printing; a PDF kept counts as printed.
    const bool printed = dialog.exec() == QDialog::Accepted;
    giveUsualModeToPrintedFile(printer);
    return printed || keptAsPdf;
}

bool DesktopReportHost::print(const Rendered& report) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog so that it opens with the report's paper, and once more after it.
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
    QPrintDialog dialog(&printer, activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog picks the printer; the paper is the template's (an 8 cm roll stays 8 cm even
    // where the chosen printer's default is a sheet).
    printer.setPageLayout(report.page.layout());
    paint(report, printer);
    giveUsualModeToPrintedFile(printer);
    return true;
}

bool DesktopReportHost::printPage(const PositionedPage& page) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(page, printer);
    QPrintDialog dialog(&printer, activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    // Prepared a second time for the reason given in print(): the dialog may have changed the
    // page.
    preparePrinter(page, printer);
    paintPage(page, printer);
    giveUsualModeToPrintedFile(printer);
    return true;
}

void DesktopReportHost::design(const QString& templatePath, const QString& savePath, const ReportData& data) {
    // The editor is modal and gone before this returns, so `data` outlives it.
    TF_Report_Design editor(templatePath, savePath, data, activeWindow());
    editor.exec();
}

// The window has no parent and belongs to the caller; the label and the bar belong to the window
// and go with it.
std::unique_ptr<QWidget> makeWaitWindow() {
    auto w = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    w->setObjectName(QStringLiteral("Wait"));
    w->setFixedSize(150, 60);
    w->setStyleSheet(QStringLiteral("QWidget#Wait { background-color: rgb(81, 81, 81); }"));
    w->setAttribute(Qt::WA_StyledBackground);
    auto* label = new QLabel(QStringLiteral("منتظر بمانید"), w.get());
    label->setStyleSheet(QStringLiteral("color: white"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(0, 10, 150, 20);
    auto* bar = new QProgressBar(w.get());
    bar->setRange(0, 0);   // running without an end
    bar->setTextVisible(false);
    bar->setGeometry(4, 40, 142, 16);
    // The offset is half of the fixed 150 by 60 size and must change with it. availableGeometry()
    // leaves out task bars and panels.
    if (QScreen* s = QGuiApplication::primaryScreen()) w->move(s->availableGeometry().center() - QPoint(75, 30));
    return w;
}

void DesktopReportHost::beginWait() {
    // Nested waits only count: begin, begin, end, end runs the depth through 1, 2, 1, 0, and the
    // window closes at the last end.
    if (m_waitDepth++ > 0) return;
    m_wait = makeWaitWindow();
    m_wait->show();
    // Gives the new window a chance to be drawn before the caller blocks the thread.
    QCoreApplication::processEvents();
}

void DesktopReportHost::alive() {
    // Clicks and keys stay queued, so the user cannot start something else in the middle of the
    // work.
    if (m_wait) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DesktopReportHost::endWait() {
    // A surplus call is ignored, which keeps the depth from going below zero and upsetting the
    // next wait.
    if (m_waitDepth == 0 || --m_waitDepth > 0) return;
    m_wait.reset();
}

}  // namespace clinic::report
