#include "accounts/vouchers/VoucherSchema.h"
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Schema.h"

namespace clinic::accounts::vouchers {

void voucherTables(Database& db) {
    QStringList cols = {
        "id {ID}",
        "code_system INTEGER NOT NULL",
        "name_system VARCHAR(200)",
        "from_tarikh VARCHAR(10)",
        "to_tarikh VARCHAR(10)",
        "shomare_sanad VARCHAR(20)",
        "shobeh VARCHAR(20)",
        "radif INTEGER DEFAULT 0 NOT NULL",
    };
    for (int i = 1; i <= 12; ++i) cols << QStringLiteral("f%1 VARCHAR(20)").arg(i);
    cols << "f13 VARCHAR(300)";
    for (int i = 14; i <= 18; ++i) cols << QStringLiteral("f%1 VARCHAR(20)").arg(i);
    cols << "f19 VARCHAR(30)" << "f20 VARCHAR(30)";
    // When the lines were accepted by the web service; a rebuild writes new, unmarked lines.
    cols << "sent_time {STAMP}";
    schema::ensureTable(db, "link_hesabdari", cols);
    schema::ensureIndex(db, "ix_link_hesabdari_system", "link_hesabdari", "code_system, radif");

    schema::ensureColumns(db, "settingc", {
        "code_system_link_hesabdari INTEGER DEFAULT 0",
        "web_url_send VARCHAR(200)",
        // Held protected with the installation key: longer than the token itself.
        "web_url_send_token VARCHAR(600)",
        "web_url_send_session VARCHAR(10)",
        "web_url_send_code_atf VARCHAR(10)",
        "web_url_del VARCHAR(200)",
        "code_pay_adam_mohasebe_hesabdari VARCHAR(200)",
        "code_kol_pezeshkan VARCHAR(10)", "code_goroh_pezeshkan VARCHAR(10)",
        "code_moein_pezeshkan VARCHAR(10)", "code_tafzil_pezeshkan VARCHAR(10)",
        "code_kol_daramad VARCHAR(10)", "code_goroh_daramad VARCHAR(10)",
        "code_moein_daramad VARCHAR(10)", "code_tafzil_daramad VARCHAR(10)",
    });
    for (int code = 1; code <= 5; ++code) ensureNameRow(db, code);
}

}  // namespace clinic::accounts::vouchers
