#include "warehouse/stock_card/StoreChoices.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <QRegularExpression>

namespace clinic::warehouse {

QList<qint64> restrictedStoreCodes(const QString& restriction) {
    QList<qint64> codes;
    static const QRegularExpression digits("\\d+");
    for (auto it = digits.globalMatch(restriction); it.hasNext();) {
        const qint64 c = it.next().captured().toLongLong();
        if (!codes.contains(c)) codes << c;
    }
    return codes;
}

std::vector<StoreChoice> storeChoices(Database& db, const AppState& state) {
    std::vector<StoreChoice> out;
    if (!db.tableExists("anbar")) return out;
    const QString restriction = state.restrictionText("restricted_code_anbarha").trimmed();
    const QList<qint64> allowed = restrictedStoreCodes(restriction);
    for (const Row& r : db.rows("SELECT code_anber, Name_Anbar FROM anbar ORDER BY code_anber")) {
        const qint64 code = r.integer("code_anber");
        if (!restriction.isEmpty() && !allowed.contains(code)) continue;
        out.push_back({code, r.text("Name_Anbar")});
    }
    return out;
}

}  // namespace clinic::warehouse
