/*
 * Lists the report templates of one root folder and opens the chosen one for preview or design.
 * Names come from the user's folder and the shipped one; pickerPath turns a name into the path
 * that preview and design take. Both check the file before building the report data, so a missing
 * file costs no queries for it.
 */
#include "reception/report_templates/ReportPicker.h"
#include "reception/report_templates/TemplateCommands.h"
#include "reception/balance/BalanceCopies.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace clinic::reception::reporttemplates {

namespace {
const QString kMask = QStringLiteral("*.html");

QStringList templatesIn(const QString& folder, const QString& mask) {
    // A folder that does not exist yields an empty list, so a user without own copies needs no
    // special case.
    return QDir(folder).entryList({mask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Only an existing file previews or designs; nothing selected names an empty path.
bool present(const QString& path) {
    if (!path.isEmpty() && QFileInfo(path).isFile()) return true;
    // The message is shown here; callers only return Missing.
    report::host().message(report::noFileMessage(path));
    return false;
}

report::ReportData rowData(Database& db, const AppState& state, const CurrentRow& row) {
    return commonData(db, state, reportFilter(state), row);
}
}  // namespace

QString pickerRoot() { return QStringLiteral("reception/morajeat"); }

// The bracket is escaped first because the other two escapes add brackets of their own. A fragment
// "a*" becomes the mask "*a[*]*.html", which finds names holding a real star after the a.
QStringList pickerFiles(const QString& fragment) {
    const QString t = fragment.trimmed();
    // A typed wildcard stays a plain character of the name.
    const QString mask = t.isEmpty() ? kMask : QStringLiteral("*") + QString(t).replace('[', "[[]").replace('*', "[*]").replace('?', "[?]") + kMask;
    QStringList names = templatesIn(report::userCopyPath(pickerRoot()), mask);
    for (const QString& n : templatesIn(report::shippedPath(pickerRoot()), mask))
        if (!names.contains(n, Qt::CaseInsensitive)) names << n;
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString pickerPath(const QString& name) {
    // Without this test an empty name would resolve to the root folder's own path.
    return name.isEmpty() ? QString() : report::templatePath(pickerRoot() + '/' + name);
}

QString pickerFolder() {
    const QString folder = report::userCopyPath(pickerRoot());
    QDir().mkpath(folder);
    return folder;
}

PickResult previewPicked(Database& db, const AppState& state, const CurrentRow& row, const QString& path) {
    // This runs before the data is read, so the patient row carries the new balance; it also runs
    // when the file turns out to be missing. Only code 0 is skipped, so negative codes are updated
    // too.
    if (row.code_bimar != 0) reception::balance::Update_Bedehi_Bimar(db, row.code_bimar);
    if (!present(path)) return PickResult::Missing;
    report::FR_All_Report_Show_Design(path, report::ShowMode::Preview, rowData(db, state, row));
    return PickResult::Shown;
}

PickResult designPicked(Database& db, const AppState& state, const CurrentRow& row, const QString& path) {
    if (!state.right(QStringLiteral("ab_edit_fastreport"))) {
        report::host().message(QStringLiteral("no permission"));
        return PickResult::Refused;
    }
    if (!present(path)) return PickResult::Missing;
    report::FR_All_Report_Show_Design(path, report::ShowMode::Design, rowData(db, state, row));
    return PickResult::Designed;
}

}  // namespace clinic::reception::reporttemplates
