#include "patients/prints/SheetCommands.h"

#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportTemplates.h"
#include "patients/prints/ListedPatients.h"
#include "patients/registry_ui/RegistryMenu.h"

#include <QFileInfo>

namespace clinic::patients::prints {

namespace {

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
        report::host().message(report::noFileMessage(path));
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

bool bookletParametersConfirmed(RegistryView& v) {
    QVariant result;
    if (!modules::openNamedWindow(QString::fromLatin1(kBookletParameters), v.state, v.parent, {}, &result)) return false;
    return result.toBool();
}

}  // namespace

void runSheet(RegistryView& v, Sheet s, SheetCommand c) {
    const QString relative = sheetTemplate(s);
    switch (c) {
    case SheetCommand::Target:
        report::targetReport(relative);
        return;
    case SheetCommand::Design:
        report::designReport(relative, sheetData(v, s));
        return;
    case SheetCommand::Show:
    case SheetCommand::Print:
        break;
    }
    if (const QString why = nothingToPrint(v, s); !why.isEmpty()) {
        report::host().message(why);
        return;
    }
    if (s == Sheet::Daftarche && !bookletParametersConfirmed(v)) return;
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
    else report::showReport(relative, data);
}

}  // namespace clinic::patients::prints
