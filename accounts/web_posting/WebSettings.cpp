#include "accounts/web_posting/WebSettings.h"
#include "core/connection/Ramz_Text.h"
#include "core/db/Database.h"

namespace clinic::webposting {

WebSettingsRead readWebSettings(Database& db) {
    WebSettingsRead r;
    const Row row = db.first("SELECT web_url_send, web_url_send_token, web_url_send_session, web_url_send_code_atf, "
                             "web_url_del FROM settingc ORDER BY id LIMIT 1");
    if (row.isEmpty()) return r;
    r.settings.sendUrl = row.text("web_url_send").trimmed();
    r.settings.station = row.text("web_url_send_session").trimmed();
    r.settings.codeAtf = row.text("web_url_send_code_atf").trimmed();
    r.settings.deleteUrl = row.text("web_url_del").trimmed();
    const QString stored = row.text("web_url_send_token").trimmed();
    r.tokenStored = !stored.isEmpty();
    if (r.tokenStored) {
        try {
            r.settings.token = secrets::unprotect(stored).trimmed();
        } catch (const SecretError&) {
            r.problem = QStringLiteral("توکن سرویس حسابداری در این رایانه خوانده نمی‌شود؛ "
                                       "فایل installation.key را از رایانه‌ای که توکن در آن ثبت شده کپی کنید یا توکن را دوباره وارد کنید");
        }
    }
    return r;
}

void saveWebAddresses(Database& db, const QString& sendUrl, const QString& station, const QString& codeAtf,
                      const QString& deleteUrl) {
    db.exec("UPDATE settingc SET web_url_send=?, web_url_send_session=?, web_url_send_code_atf=?, web_url_del=?",
            {sendUrl.trimmed(), station.trimmed(), codeAtf.trimmed(), deleteUrl.trimmed()});
}

void saveWebToken(Database& db, const QString& plain) {
    const QString t = plain.trimmed();
    db.exec("UPDATE settingc SET web_url_send_token=?", {t.isEmpty() ? QString() : secrets::protect(t)});
}

}  // namespace clinic::webposting
