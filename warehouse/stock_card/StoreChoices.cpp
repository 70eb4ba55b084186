/*
 * Turns the user's restriction text into store codes and drops the stores not among them, keeping
 * the order in which codeNames returned them.
 */
#include "warehouse/stock_card/StoreChoices.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"
#include "core/state/AppState.h"

#include <QRegularExpression>

namespace clinic::warehouse {

// Runs of digits are taken as codes whatever stands between them: "1,3 or 1" gives 1 and 3, the
// repeat being dropped.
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
    const QString restriction = state.restrictionText("restricted_code_anbarha").trimmed();
    const QList<qint64> allowed = restrictedStoreCodes(restriction);
    for (const CodeName& r : codeNames(db, "anbar", "code_anber", "Name_Anbar")) {
        if (!restriction.isEmpty() && !allowed.contains(r.code)) continue;
        out.push_back({r.code, r.name});
    }
    return out;
}

}  // namespace clinic::warehouse
