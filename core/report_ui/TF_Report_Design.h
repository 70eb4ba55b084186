#pragma once
// The template editor: the HTML source on one side, the page rendered on the caller's data
// on the other, refreshed as the user types; Save writes the template (a shipped template
// is saved as the user's copy).
#include "core/report/ReportData.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTextBrowser;
class QTimer;

namespace clinic::report {

class TF_Report_Design : public QDialog {
    Q_OBJECT
public:
    TF_Report_Design(const QString& templatePath, const QString& savePath, const ReportData& data,
                     QWidget* parent = nullptr);

    QString source() const;
    void setSource(const QString& text);
    // Renders the source now (the editor does it shortly after each change).
    void refreshPreview();
    QString previewHtml() const;
    QString errorText() const;
    bool save();
    bool isModified() const;

protected:
    void done(int result) override;

private:
    void printPreview();

    QString m_savePath;
    ReportData m_data;
    QPlainTextEdit* m_editor = nullptr;
    QTextBrowser* m_preview = nullptr;
    QLabel* m_error = nullptr;
    QTimer* m_timer = nullptr;
    QString m_lastHtml;
};

}  // namespace clinic::report
