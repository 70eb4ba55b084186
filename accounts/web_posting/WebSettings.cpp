/*
 * Loads and stores the web service's settings in settingc. Addresses are saved against the result
 * of an earlier readWebSettings, which supplies both the values to compare with and the row
 * version; the token is kept apart and passes through secrets in both directions.
 */
#include "accounts/web_posting/WebSettings.h"
#include "core/connection/Ramz_Text.h"
#include "core/db/Database.h"
#include "core/db/GuardedRow.h"

namespace clinic::accounts::webposting {

WebSettingsRead readWebSettings(Database& db) {
    WebSettingsRead r;
    const Row row = db.first("SELECT web_url_send, web_url_send_token, web_url_send_session, web_url_send_code_atf, "
                             "web_url_del, row_version FROM settingc ORDER BY id LIMIT 1");
    // Without a settings row the result stays empty, with no problem reported.
    if (row.isEmpty()) return r;
    r.settings.sendUrl = row.text("web_url_send").trimmed();
    r.settings.station = row.text("web_url_send_session").trimmed();
    r.settings.codeAtf = row.text("web_url_send_code_atf").trimmed();
    r.settings.deleteUrl = row.text("web_url_del").trimmed();
    r.row_version = row.integer("row_version");
    const QString stored = row.text("web_url_send_token").trimmed();
    r.tokenStored = !stored.isEmpty();
    // tokenStored stays true when the recovery fails: the window still shows that a token exists,
    // while problem stops posting and deleting.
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

void saveWebAddresses(Database& db, WebSettingsRead& read, const WebSettings& typed) {
    const struct { const char* column; QString WebSettings::*field; } boxes[] = {
        {"web_url_send", &WebSettings::sendUrl},
        {"web_url_send_session", &WebSettings::station},
        {"web_url_send_code_atf", &WebSettings::codeAtf},
        {"web_url_del", &WebSettings::deleteUrl},
    };
    rowversion::Edit e;
    // Both sides are trimmed, so blanks typed around a value do not count as a change.
    for (const auto& b : boxes)
        if ((typed.*b.field).trimmed() != read.settings.*b.field) e.changes.push_back({b.column, (typed.*b.field).trimmed()});
    if (e.changes.empty()) return;
    const qint64 id = db.scalar("SELECT id FROM settingc ORDER BY id LIMIT 1").toLongLong();
    e.row = {"settingc", "id", id, read.row_version};
    // Keeping the new version lets the same window save again without its own earlier save making
    // the row look stale.
    read.row_version = *rowversion::update(db, e);
    for (const auto& b : boxes) read.settings.*b.field = (typed.*b.field).trimmed();
}

void saveWebToken(Database& db, const QString& plain) {
    const QString t = plain.trimmed();
    db.exec("UPDATE settingc SET web_url_send_token=?", {t.isEmpty() ? QString() : secrets::protect(t)});
}

}  // namespace clinic::accounts::webposting
