/*
 * Picks a free file name in the link's folder and hands the rows to one of two exporters. An empty
 * string reports failure, be it the folder or the export.
 */
#include "accounts/vouchers/VoucherWorkbook.h"
#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/state/Paths.h"

#include <QFileInfo>

namespace clinic::accounts::vouchers {

QString voucherWorkbookFolder() {
    const QString folder = paths::exportFolder() + "Link_Hesabdari";
    return paths::makePrivateFolder(folder) ? folder : QString();
}

QString writeVoucherWorkbook(const DataTable& rows, const QString& prefix, WorkbookKind kind) {
    const QString folder = voucherWorkbookFolder();
    if (folder.isEmpty()) return {};
    const QString stem = folder + '/' + prefix + Stamp_Tarikh_Saat_Miladi();
    QString file = stem + ".xlsx";
    // When <stem>.xlsx is taken, the next names tried are <stem>_2.xlsx and <stem>_3.xlsx.
    for (int n = 2; QFileInfo::exists(file); ++n) file = stem + '_' + QString::number(n) + ".xlsx";
    const bool ok = kind == WorkbookKind::Text ? Export_Query_To_Excel_Ole(rows, file) : Export_Query_To_Xlsx(rows, file);
    return ok ? file : QString();
}

}  // namespace clinic::accounts::vouchers
