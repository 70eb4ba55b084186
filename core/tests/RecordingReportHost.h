/*
 * Lets report routines run in a test with no window and no printer: the host installs itself while
 * it lives, keeps the requests in call order and answers from two flags. A second class redirects
 * the template folder through the environment for its own lifetime.
 */
#pragma once
// A report host that records what the routines asked of the desktop.
#include "core/report/ReportHost.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace clinic::test {

class RecordingReportHost : public report::ReportHost {
public:
    RecordingReportHost() { report::setHost(this); }
    // Clears the host instead of restoring an earlier one, so two of these must not overlap.
    ~RecordingReportHost() override { report::setHost(nullptr); }

    void message(const QString& text) override { messages << text; }
    void openFolder(const QString& folder) override { folders << folder; }
    bool preview(const report::Rendered& r) override {
        previews << r;
        // True stands for a user who printed from the preview.
        return printFromPreview;
    }
    bool print(const report::Rendered& r) override {
        prints << r;
        // The request is recorded even when the printer is set to refuse it.
        return printerAccepts;
    }
    bool printPage(const report::PositionedPage& page) override {
        pages << page;
        return printerAccepts;
    }
    void design(const QString& templatePath, const QString& savePath, const report::ReportData&) override {
        designs << QStringList{templatePath, savePath};
    }
    void beginWait() override { ++waits; }

    bool printFromPreview = false;
    bool printerAccepts = true;
    QStringList messages;
    QStringList folders;
    QList<report::Rendered> previews;
    QList<report::Rendered> prints;
    QList<report::PositionedPage> pages;
    QList<QStringList> designs;
    int waits = 0;
};

// Points the shipped templates at an empty folder while it lives: every template is missing
// unless the test writes a user copy.
class WithoutShippedTemplates {
public:
    WithoutShippedTemplates() : m_saved(qgetenv("CLINIC_REPORTS")) { qputenv("CLINIC_REPORTS", m_empty.path().toUtf8()); }
    ~WithoutShippedTemplates() {
        // qgetenv gives an empty value for an unset variable too, so empty is put back as unset.
        if (m_saved.isEmpty()) qunsetenv("CLINIC_REPORTS");
        else qputenv("CLINIC_REPORTS", m_saved);
    }
    WithoutShippedTemplates(const WithoutShippedTemplates&) = delete;
    WithoutShippedTemplates& operator=(const WithoutShippedTemplates&) = delete;

private:
    QByteArray m_saved;
    QTemporaryDir m_empty;
};

}  // namespace clinic::test
