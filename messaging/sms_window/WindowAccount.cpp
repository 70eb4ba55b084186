/*
 * Builds provider accounts from the stored settings and the window's option boxes. storedOptions
 * fills the boxes, and transferAccount later reads the stored account afresh and lays the boxes
 * over that copy.
 */
#include "messaging/sms_window/WindowAccount.h"
#include "core/errors/InputError.h"
#include "core/settings/SettingsReaders.h"
#include "core/text/NumberInput.h"
#include "messaging/SmsAccount.h"

namespace clinic::messaging::smswindow {

OptionBoxes storedOptions(Database& db) {
    auto text = [&](const char* column) { return settingText(db, "setting", column).trimmed(); };
    OptionBoxes b;
    b.proxyServer = text("SMS_ProxyServer");
    // toInt gives 0 for empty or non-numeric text, so these fall back to 8080 just as a negative
    // port does.
    const int port = text("SMS_ProxyPort").toInt();
    b.proxyPort = port > 0 ? QString::number(port) : QStringLiteral("8080");
    b.proxyUserName = text("SMS_ProxyUserName");
    b.userName = text("SMS_UserName");
    b.libKey = text("SMS_LibKey");
    return b;
}

messaging::sms::HttpAccount storedAccount(Database& db) { return messaging::sms::readAccount(db, messaging::sms::AccountService).account; }

messaging::sms::HttpAccount transferAccount(Database& db, const OptionBoxes& b) {
    const messaging::sms::AccountRead stored = messaging::sms::readAccount(db, messaging::sms::AccountService);
    messaging::sms::HttpAccount a = stored.account;
    // Unlike the passwords, these boxes replace the stored values even when blank: clearing the
    // proxy server box clears the host for this account.
    a.user = b.userName.trimmed();
    a.libKey = b.libKey.trimmed();
    a.http.proxy.host = b.proxyServer.trimmed();
    a.http.proxy.port = int(text::readInteger(b.proxyPort, QStringLiteral("Port"), 0, QStringLiteral("E_ProxyPort")));
    a.http.proxy.user = b.proxyUserName.trimmed();
    // A typed password is used as typed; an empty box stands for the stored one, which
    // must then be readable here.
    const bool typedBoth = !b.password.isEmpty() && !b.proxyPassword.isEmpty();
    // One typed password is not enough here, because the other would still come from storage; with
    // both typed, neither stored password is used.
    if (!stored.problem.isEmpty() && !typedBoth) throw InputError(messaging::sms::passwordUnreadableMessage());
    if (!b.password.isEmpty()) a.password = b.password;
    if (!b.proxyPassword.isEmpty()) a.http.proxy.password = b.proxyPassword;
    return a;
}

}  // namespace clinic::messaging::smswindow
