/*
 * Edits a report template's HTML source beside a live page rendered from a fixed set of report
 * data. Text changes start a short timer, which renders the source and either replaces the page or
 * shows the error under it. Saving and print preview both read the editor's current text, not the
 * last rendered page. The document's modified flag links loading, saving and closing: it is
 * cleared after a load or a successful save, and closing asks about changes while it is set.
 */
#include "core/report_ui/TF_Report_Design.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportRenderer.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace clinic::report {

// Reads from templatePath but saves to savePath, so the two may differ and the file that was
// opened is then left as it was. If the template can't be opened, the editor starts empty.
TF_Report_Design::TF_Report_Design(const QString& templatePath, const QString& savePath, const ReportData& data,
                                   QWidget* parent)
    : QDialog(parent), m_savePath(savePath), m_data(data) {
    setObjectName(QStringLiteral("TF_Report_Design"));
    setWindowTitle(QStringLiteral("Design : ") + QFileInfo(savePath).fileName());
    resize(1100, 700);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setLayoutDirection(Qt::LeftToRight);   // HTML source reads left to right
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_preview = new QTextBrowser(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setLayoutDirection(Qt::RightToLeft);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("color: #b00020"));
    m_error->setWordWrap(true);

    auto* split = new QSplitter(this);
    // Fixed left to right so the source stays on the left and the page on the right, even under a
    // right-to-left parent.
    split->setLayoutDirection(Qt::LeftToRight);
    split->addWidget(m_editor);
    split->addWidget(m_preview);

    auto* buttons = new QDialogButtonBox(this);
    auto* saveButton = buttons->addButton(QStringLiteral("ذخیره"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("Save"));
    auto* previewButton = buttons->addButton(QStringLiteral("پیش نمایش چاپ"), QDialogButtonBox::ActionRole);
    previewButton->setObjectName(QStringLiteral("PrintPreview"));
    auto* closeButton = buttons->addButton(QStringLiteral("بستن"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("Close"));
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    // Saving leaves the dialog open; only the close button is wired to end it.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { printPreview(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(m_error);
    layout->addWidget(buttons);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TF_Report_Design::refreshPreview);
    // Each change restarts the single-shot timer, so edits at 0, 100 and 250 ms give one render at
    // about 550 ms.
    connect(m_editor, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));

    QFile f(templatePath);
    // The timer must exist by now, because setSource calls refreshPreview, which stops it.
    if (f.open(QIODevice::ReadOnly)) setSource(QString::fromUtf8(f.readAll()));
    m_editor->document()->setModified(false);
}

QString TF_Report_Design::source() const { return m_editor->toPlainText(); }

void TF_Report_Design::setSource(const QString& text) {
    m_editor->setPlainText(text);
    refreshPreview();
}

void TF_Report_Design::refreshPreview() {
    // Drops a pending timeout, so a direct call such as the one from setSource isn't followed by a
    // second render of the same text.
    m_timer->stop();
    const Rendered r = renderTemplate(source(), m_data);
    if (!r.ok) {
        m_error->setText(r.error);   // the last good page stays in view while the tags are unfinished
        return;
    }
    m_error->clear();
    m_lastHtml = r.html;
    // Replacing the document loses the scroll position, so it is kept here and restored below.
    const int pos = m_preview->verticalScrollBar()->value();
    // The same document the printer gets (tables right to left, the report font), owned by
    // the pane, so that what the user sees here is what prints.
    QTextDocument* doc = makeDocument(r).release();
    doc->setParent(m_preview);
    doc->setDocumentMargin(8);   // on screen only; the printed page has its own margins
    m_preview->setDocument(doc);
    m_preview->verticalScrollBar()->setValue(pos);
}

// While an error is showing, this is still the HTML of the last render that succeeded.
QString TF_Report_Design::previewHtml() const { return m_lastHtml; }
QString TF_Report_Design::errorText() const { return m_error->text(); }
bool TF_Report_Design::isModified() const { return m_editor->document()->isModified(); }

bool TF_Report_Design::save() {
    QDir().mkpath(QFileInfo(m_savePath).absolutePath());
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier template
    // intact.
    QSaveFile f(m_savePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(source().toUtf8()) < 0 || !f.commit()) {
        host().message(QStringLiteral(" ذخیره نشد : ") + m_savePath);
        return false;
    }
    m_editor->document()->setModified(false);
    return true;
}

void TF_Report_Design::printPreview() {
    // Renders afresh, so edits still waiting on the timer are included; nothing is saved.
    Rendered r = renderTemplate(source(), m_data);
    if (!r.ok) {
        host().message(r.error);
        return;
    }
    r.templatePath = m_savePath;
    host().preview(r);
}

// Cancel, or Yes followed by a failed save, returns before QDialog::done and keeps the dialog open
// with its edits. No closes and drops them.
void TF_Report_Design::done(int result) {
    if (isModified() && isVisible()) {
        const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("تغییرات ذخیره شود؟"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !save()) return;
    }
    QDialog::done(result);
}

}  // namespace clinic::report
