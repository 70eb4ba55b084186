/*
 * Copies the amounts of a visit line into the tariff row of its service and then opens the tariff
 * window there. The row is read first, then come the notice, the question, the right and the
 * count; only after these is it saved, against the version first read. The hand-over values are
 * set last, just before the window opens, so every earlier return leaves them as they were.
 */
#include "reception/side_windows/TariffFromLine.h"
#include "core/db/Database.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "reception/catalogue/Catalogue.h"
#include "reception/pricing/Pricing.h"

namespace clinic::reception::sidewindows {

using visit::VisitLine;

// The payable amount shown is the line's own r_bed, the figure about to be copied, not the one now
// in the tariff.
QString tariffChangeNotice(Database& db, const VisitLine& line) {
    const QString service =
        db.scalar("SELECT name_darman FROM darmanha WHERE code_darman=?", {line.integer("code_darman")}).toString();
    const QString insurer =
        db.scalar("SELECT name_bimeh FROM bimeha WHERE code_bimeh=?", {line.integer("code_bimeh")}).toString();
    return QStringLiteral("   تعرفه درمان عوض خواهد شد    ") + service + QStringLiteral("    ") + insurer +
           QStringLiteral("       ") + line.money("r_bed").toDisplayText() + QStringLiteral("     ");
}

TariffUpdate Update_Tarif_Darman(Database& db, AppState& state, const VisitLine& line,
                                 const std::function<bool(const QString&)>& ask,
                                 const std::function<void()>& openTariffWindow) {
    const qint64 code = line.integer("code_darman");
    // The row as it stands when the user is shown the change: what he agrees to replace.
    const std::optional<catalogue::ServiceRow> seen = code > 0 ? catalogue::findService(db, code) : std::nullopt;
    report::host().message(tariffChangeNotice(db, line));
    // Without an ask function the answer counts as No, so nothing can be written unconfirmed.
    if (!ask || !ask(msg::AskUpdateTariff)) return TariffUpdate::Declined;
    if (!state.right(QStringLiteral("AB_Tarif_Darman"))) {
        report::host().message(catalogue::msg::NoRightShort);
        return TariffUpdate::NoRight;
    }
    // The amounts are copied without dividing by the count, so only a line with a count of exactly
    // 1 can serve as a tariff.
    if (code <= 0 || line.integer("tedad_darman") != 1) return TariffUpdate::NotOneCount;
    if (seen) {
        catalogue::ServiceRow row = *seen;
        // The pointers lead into the copy, so seen keeps the old values that saveService compares
        // against, and fields outside this list stay as read.
        const std::pair<Money*, const char*> amounts[] = {
            {&row.r_azad, "r_azad"},       {&row.r_bimar, "r_bimar"},     {&row.r_bimeh, "r_bimeh"},
            {&row.r_mabeh, "r_mabeh"},     {&row.r_takhfif, "r_takhfif"}, {&row.r_yaraneh, "r_yaraneh"},
            {&row.r_mokammel, "r_mokammel"}, {&row.r_bed, "r_bed"}};
        for (const auto& [amount, column] : amounts) *amount = pricing::whole(line.money(QLatin1String(column)));
        try {
            // One transaction, only the changed columns, under the version the row was shown at.
            catalogue::saveService(db, state, row, false, true, &*seen);
        } catch (const StaleRowError& e) {
            report::host().message(e.message());
            return TariffUpdate::Stale;
        }
    }
    // Reached also when no tariff row was found: nothing is saved then, but the window still opens
    // on the line's service.
    state.Code_Bimeh_Entekhabi = line.integer("code_bimeh");
    state.reception.Code_Bakhsh_Entekhabi = line.integer("code_bakhsh");
    state.service.Tabagheh_Darman_Entekhabi = line.integer("code_tabagheh_darman");
    state.Code_Darman_Entekhabi = code;
    if (openTariffWindow) openTariffWindow();
    return TariffUpdate::Opened;
}

}  // namespace clinic::reception::sidewindows
