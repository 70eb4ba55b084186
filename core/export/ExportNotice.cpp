/*
 * Builds the saved-file text and hands a finished export's path to the installed notice, or opens
 * the file's folder when there is none.
 */
#include "core/export/ExportNotice.h"
#include "core/report/ReportHost.h"

#include <QDir>
#include <QFileInfo>

namespace clinic {

QString exportedText(const QString& file) {
    return QStringLiteral(" فایل در این محل ذخیره شد : ") + QStringLiteral("\n") + QDir::toNativeSeparators(file);
}

// Returned by reference, so assigning to the result installs a notice.
std::function<void(const QString&)>& exportNotice() {
    static std::function<void(const QString&)> notice;
    return notice;
}

void noticeExported(const QString& file) {
    if (exportNotice()) exportNotice()(file);
    else report::host().openFolder(QFileInfo(file).absolutePath());
}

}  // namespace clinic
