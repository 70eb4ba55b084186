#include "core/outside/WebAddress.h"
#include "core/SupportAddresses.h"
#include "core/report/ReportHost.h"

#include <QDesktopServices>
#include <QUrl>

namespace clinic::outside {

QString addressNotOpenedText(const QString& address) {
    return QStringLiteral(" نشاني «%1» باز نشد ").arg(address);
}

QString noAddressText() { return QStringLiteral(" نشاني اينترنتي براي اين كار تعيين نشده است "); }

bool openAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) {
        report::host().message(noAddressText());
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromUserInput(a))) return true;
    report::host().message(addressNotOpenedText(a));
    return false;
}

QString supportArchiveAddress() { return QString::fromUtf8(CLINIC_SUPPORT_ARCHIVE_URL); }
QString supportProgramAddress() { return QString::fromUtf8(CLINIC_SUPPORT_PROGRAM_URL); }

}  // namespace clinic::outside
