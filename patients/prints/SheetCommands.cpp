#include "patients/prints/SheetCommands.h"

#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "patients/prints/ListedPatients.h"
#include "patients/registry_ui/RegistryMenu.h"

#include "core/state/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace clinic::patients::prints {

namespace {

// " No file " + line break + path: the six sheets' own words for a missing template (the
// medical-record sheet and the debtor lists go through the template runner's " No File : ").
QString noFileLines(const QString& path) { return QStringLiteral(" No file \n\r") + path; }
bool throughRunner(Sheet s) { return s == Sheet::MedicalRecords || isDebtorList(s); }
// Target opens the folder only when the template is there (else the message alone).
bool folderOnlyWhenThere(Sheet s) { return s == Sheet::Card || s == Sheet::File || s == Sheet::List; }

// The user's copy of the template, made from the shipped one when there is none yet, so the
// folder opened holds a file to edit.
QString userCopy(const QString& relative) {
    const QString user = report::userCopyPath(relative);
    const QString shipped = report::shippedPath(relative);
    QDir().mkpath(QFileInfo(user).absolutePath());
    if (!QFileInfo::exists(user) && QFileInfo::exists(shipped)) {
        QFile::copy(shipped, user);
        QFile::setPermissions(user, QFile::permissions(user) | QFileDevice::WriteOwner);
    }
    return user;
}

void target(Sheet s) {
    const QString user = userCopy(sheetTemplate(s));
    const bool there = QFileInfo::exists(user);
    const QString folder = QFileInfo(user).absolutePath();
    if (isDebtorList(s)) {
        // The folder, then where the template is (relative to the program folder), always.
        report::host().openFolder(folder);
        report::host().message(QDir(paths::programPath()).relativeFilePath(user));
        return;
    }
    if (!there) report::host().message(noFileLines(user));
    if (there || !folderOnlyWhenThere(s)) report::host().openFolder(folder);
}

QString nothingToPrint(RegistryView& v, Sheet s) {
    if (needsPatient(s) && v.current.code() == 0) return noPatientMessage();
    if (needsList(s) && v.listScope.impossible) return emptyListMessage();
    return {};
}

// The booklet prints on the default printer without a dialog; a workstation without one
// keeps the page as a PDF file in the export folder and says where.
void printStraight(const QString& relative, const report::ReportData& data) {
    const QString path = report::templatePath(relative);
    if (!QFileInfo::exists(path)) {
        report::host().message(noFileLines(path));
        return;
    }
    const report::Rendered r = report::renderFile(path, data);
    if (!r.ok) {
        report::host().message(r.error);
        return;
    }
    const report::DirectPrint done = report::printDirect(r, QFileInfo(path).completeBaseName());
    if (!done.error.isEmpty()) report::host().message(done.error);
    else if (!done.pdfPath.isEmpty())
        report::host().message(report::keptAsPdfText(done.pdfPath));
}

// The booklet's dates: the window posts them to the patient's row; however it is closed, the
// booklet goes on with the row as it is then.
void askBookletParameters(RegistryView& v) {
    // The dates asked are the list's current patient's, whoever was picked elsewhere last.
    modules::openNamedWindow(QString::fromLatin1(kBookletParameters), v.state, v.parent, {v.current.code()});
}

}  // namespace

void runSheet(RegistryView& v, Sheet s, SheetCommand c) {
    const QString relative = sheetTemplate(s);
    switch (c) {
    case SheetCommand::Target:
        target(s);
        return;
    case SheetCommand::Design:
        report::designReport(relative, sheetData(v, s), throughRunner(s) ? report::noFileMessage : noFileLines);
        return;
    case SheetCommand::Show:
    case SheetCommand::Print:
        break;
    }
    if (const QString why = nothingToPrint(v, s); !why.isEmpty()) {
        report::host().message(why);
        return;
    }
    if (s == Sheet::Daftarche) askBookletParameters(v);
    // Built after the parameters window: its dates are part of the patient's row.
    const report::ReportData data = sheetData(v, s);
    if (needsList(s) && data.values().value("Bimaran").toList().isEmpty()) {
        report::host().message(emptyListMessage());
        return;
    }
    if (isDebtorList(s) && data.values().value("DB_List_Bedehkaran").toList().isEmpty()) {
        report::host().message(QStringLiteral(" بيمار بدهكاري وجود ندارد "));
        return;
    }
    if (c == SheetCommand::Print) printStraight(relative, data);
    else if (throughRunner(s)) report::showReport(relative, data);
    else report::showReport(relative, data, noFileLines);
}

}  // namespace clinic::patients::prints
