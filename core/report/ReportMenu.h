#pragma once
// The small report menu of a window's print button: Show (preview, print, PDF), Design
// (the template editor on the window's real data) and Target (the template's folder).
// The data are built only when Show or Design is chosen.
#include "core/report/ReportData.h"
#include "core/report/ReportTemplates.h"

#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QMenu;
class QWidget;

namespace clinic::report {

struct ReportMenuEntry {
    QString caption;                      // shown as a sub-menu when a button has several
    QString templateRelative;             // e.g. "reception/Receipt.html"
    std::function<ReportData()> data;     // may be empty: the template gets no data
    MissingText missing = nullptr;        // the window's own words for a missing template
};

// The menu for one template, owned by parent.
QMenu* makeReportMenu(QWidget* parent, const ReportMenuEntry& entry);
// Gives the button a drop-down menu: the three entries, or one sub-menu per entry.
QMenu* attachReportMenu(QAbstractButton* button, const QList<ReportMenuEntry>& entries);
inline QMenu* attachReportMenu(QAbstractButton* button, const QString& templateRelative,
                               std::function<ReportData()> data) {
    return attachReportMenu(button, {ReportMenuEntry{{}, templateRelative, std::move(data)}});
}

}  // namespace clinic::report
