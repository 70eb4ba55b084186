/*
 * Fills the receipt template from the sheet's row, the centre's settings and the drug lines,
 * delegates the amounts print to the insurance desk's renderer, and sends a rendered result to the
 * printer. Rendering and printing are separate steps: a render result goes to printNow, which
 * passes on its error.
 */
#include "warehouse/pharmacy/PharmacyPrints.h"
#include "warehouse/pharmacy/PharmacySearch.h"
#include "core/report/ReportTemplates.h"
#include "core/export/DataTable.h"
#include "core/settings/SettingsReaders.h"
#include "insurance/registry_ops/SheetPrints.h"

namespace clinic::warehouse::pharmacy {

namespace {
// Goes by the column name's prefix, so a new sheet column starting with r_ is treated as money on
// the receipt without further code.
bool isAmount(const QString& column) { return column.startsWith(QStringLiteral("r_"), Qt::CaseInsensitive); }
}  // namespace

report::Rendered renderReceipt(Database& db, qint64 code_noskheh) {
    report::ReportData d;
    const Rows sheet = sheetByNumber(db, QString::number(code_noskheh));
    if (!sheet.empty()) {
        const Row& r = sheet.front();
        // Names are lower-cased, so the template must refer to the sheet's fields in lower case.
        // For a number with no sheet these fields stay unset.
        for (int i = 0; i < r.count(); ++i) d.setValue(r.name(i).toLower(), r.at(i), isAmount(r.name(i)));
    }
    d.set("onvan", settingText(db, "setting", "onvan"));
    d.set("address", settingText(db, "setting", "address"));
    DataTable lines = DataTable::fromQuery(db.exec(
        "SELECT m.radif, d.name_darman, m.tedad_darman, m.r_azad, m.r_bimeh, m.r_bimar FROM morajeat m"
        " LEFT JOIN darmanha d ON d.code_darman = m.code_darman WHERE m.code_noskheh = ? ORDER BY m.radif",
        {code_noskheh}));
    for (const char* f : {"r_azad", "r_bimeh", "r_bimar"}) lines.setMoneyField(QString::fromLatin1(f));
    d.setList("lines", lines);
    return report::renderFile(report::templatePath(ReceiptTemplate), d);
}

report::Rendered renderAmountsOnSheet(Database& db, qint64 code_noskheh) {
    insurance::claims::SheetFilter one;
    // The n. prefix is the sheet table's alias in the shared query this condition is added to.
    one.where.add(QStringLiteral("n.code_noskheh = ?"), {code_noskheh});
    return insurance::registryops::renderAmountsOnSheets(db, one, 1);
}

QString printNow(const report::Rendered& r, const QString& fileBase, QString* pdfPath) {
    // A failed render is never printed, and pdfPath is then left as the caller had it.
    if (!r.ok) return r.error;
    const report::DirectPrint done = report::printDirect(r, fileBase);
    if (pdfPath) *pdfPath = done.pdfPath;
    return done.error;
}

}  // namespace clinic::warehouse::pharmacy
