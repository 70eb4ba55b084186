/*
 * Trims an address and hands it to open(), so a blank one ends with its own message and never
 * reaches the desktop's opener, while a failed opening is reported by open() alone and not a
 * second time here.
 */
#include "core/outside/WebAddress.h"
#include "core/SupportAddresses.h"
#include "core/outside/OutsideProgram.h"
#include "core/report/ReportHost.h"

#include <QUrl>

namespace clinic::outside {

QString noAddressText() { return QStringLiteral(" نشاني اينترنتي براي اين كار تعيين نشده است "); }

bool openAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) {
        report::host().message(noAddressText());
        return false;
    }
    // The desktop's opener, which names the address when nothing opened it.
    return open(QUrl::fromUserInput(a));
}

QString supportArchiveAddress() { return QString::fromUtf8(CLINIC_SUPPORT_ARCHIVE_URL); }
QString supportProgramAddress() { return QString::fromUtf8(CLINIC_SUPPORT_PROGRAM_URL); }

}  // namespace clinic::outside
