/*
 * Saves a voucher table under a stamped file name and reports the outcome as a value, which
 * showWorkbookResult later turns into an opened folder or a message.
 */
#include "accounts/vouchers_nosa/BookWorkbook.h"
#include "core/export/XlsxExport.h"
#include "core/log/Notice.h"
#include "core/state/Paths.h"

#include <QDesktopServices>
#include <QUrl>

namespace clinic::books {

WorkbookResult writeBookWorkbook(const DataTable& table, const QString& namePrefix) {
    WorkbookResult r;
    r.folder = paths::sub("Export/Link_Hesabdari");
    // The outcome is still its default, TooFewRows, here, and the folder is already set;
    // showWorkbookResult does nothing for it.
    if (table.rowCount() <= 2) return r;
    const QString file = r.folder + namePrefix + Stamp_Tarikh_Saat_Miladi() + ".xlsx";
    if (Export_Query_To_Xlsx(table, file)) {
        r.outcome = WorkbookResult::Written;
        r.file = file;
    } else {
        r.outcome = WorkbookResult::Failed;
    }
    return r;
}

void showWorkbookResult(const WorkbookResult& result) {
    if (result.outcome == WorkbookResult::Written) QDesktopServices::openUrl(QUrl::fromLocalFile(result.folder));
    else if (result.outcome == WorkbookResult::Failed) notice::show(QString::fromLatin1(xlsxFailedMessage));
}

}  // namespace clinic::books
