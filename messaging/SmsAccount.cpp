/*
 * Builds the configured SMS provider from the stored settings and passes notices on to the main
 * window through named hooks. providerFor is the main path: readAccount gathers host, user,
 * passwords and proxy into an AccountRead, and either makeHttpProvider turns that into a provider
 * or an unrecoverable password ends in a notice and a null result. saveAccountPassword is the
 * writing side, protecting what recover later unprotects. No account is kept here between calls;
 * the one piece of shared state is the flag that limits the password notice.
 */
#include "messaging/SmsAccount.h"
#include "core/connection/Ramz_Text.h"
#include "core/log/Trace.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"

#include <atomic>

namespace clinic::messaging::sms {

namespace {
// Process-wide rather than per state: exchange lets exactly one caller find it false, even when
// several threads ask for a provider at once.
std::atomic<bool> g_passwordNoticeGiven{false};

// A stored password in the protected form; an unprotected or foreign one is not used.
QString recover(const QString& stored, QString& problem) {
    // No stored password is not a problem: an account without a proxy password must still be
    // usable.
    if (stored.isEmpty()) return {};
    try {
        return secrets::unprotect(stored);
    } catch (const SecretError& e) {
        // The first failure is kept. readAccount recovers the account password before the proxy
        // one, so when both fail the account's message is the one reported.
        if (problem.isEmpty()) problem = e.message();
        return {};
    }
}
}  // namespace

// Empty or non-numeric text gives 0, which is NoOperator.
int configuredOperator(Database& db) { return settingText(db, "setting", "sms_operator").trimmed().toInt(); }

// Every op other than SendingService reads operator 1's columns, so the choice of valid operators
// is left to the caller, as providerFor does.
AccountRead readAccount(Database& db, int op) {
    AccountRead r;
    HttpAccount& a = r.account;
    auto text = [&](const char* column) { return settingText(db, "setting", column).trimmed(); };
    if (op == SendingService) {
        a.kind = HttpAccount::Kind::Service;
        a.host = text("sms_2_host");
        a.user = text("sms_2_username");
        a.password = recover(text("sms_2_password"), r.problem);
    } else {
        a.kind = HttpAccount::Kind::Account;
        a.host = text("SMS_Host");
        a.user = text("SMS_UserName");
        a.password = recover(text("SMS_Password"), r.problem);
        a.libKey = text("SMS_LibKey");
    }
    // The proxy and timeout settings are common to both operators. A proxy password that cannot be
    // recovered sets the same `problem`, so it also stops the account from being used.
    a.http.proxy.host = text("SMS_ProxyServer");
    a.http.proxy.port = text("SMS_ProxyPort").toInt();
    a.http.proxy.user = text("SMS_ProxyUserName");
    a.http.proxy.password = recover(text("SMS_ProxyPassword"), r.problem);
    const int seconds = text("SMS_Timeout_Seconds").toInt();
    // Zero, negative or unreadable text leaves the defaults of HttpOptions in force.
    if (seconds > 0) {
        a.http.totalTimeoutMs = seconds * 1000;
        // Connecting may not outlast the whole exchange: with a setting of 5 the total is 5000 ms,
        // and a longer connect limit is lowered to 5000.
        a.http.connectTimeoutMs = std::min(a.http.connectTimeoutMs, a.http.totalTimeoutMs);
    }
    return r;
}

void saveAccountPassword(Database& db, const QString& column, const QString& plain) {
    // The same three columns readAccount passes through recover; a column outside this list would
    // be stored protected with nothing here to recover it.
    static const QStringList columns = {"SMS_Password", "sms_2_password", "SMS_ProxyPassword"};
    if (!columns.contains(column)) throw SecretError("not a text-message account password: " + column);
    setSetting(db, "setting", column, secrets::protect(plain));
}

std::unique_ptr<SmsProvider> providerFor(Database& db, AppState& state, int op) {
    // Other operators get null without a notice, since this is not an account failure.
    if (op != AccountService && op != SendingService) return nullptr;
    const AccountRead r = readAccount(db, op);
    if (!r.problem.isEmpty()) {
        if (!g_passwordNoticeGiven.exchange(true)) {
            // The technical reason goes to the trace alone; the status line gets the plain
            // instruction below.
            Add_Debug_Log(state, "SMS account: " + r.problem);
            reportStatus(state, passwordUnreadableMessage());
        }
        return nullptr;
    }
    return makeHttpProvider(r.account);
}

void resetOnceNotices() { g_passwordNoticeGiven = false; }

void reportStatus(AppState& state, const QString& text) {
    Add_Debug_Log(state, text);
    modules::callHook(StatusHook, state, {text});
}

void showSending(AppState& state, bool visible) { modules::callHook(SendingHook, state, {visible}); }

// Tells the user to copy installation.key from the computer where the password was entered into
// this computer's program folder.
QString passwordUnreadableMessage() {
    return QString::fromUtf8("رمز حساب پیامک در این رایانه خوانده نمی شود و پیامکی ارسال نمی شود؛ "
                             "فایل installation.key رایانه ای که رمز در آن ثبت شده است را در پوشه برنامه "
                             "این رایانه کپی کنید");
}

}  // namespace clinic::messaging::sms
