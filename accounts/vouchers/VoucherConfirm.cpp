#include "accounts/vouchers/VoucherConfirm.h"
#include "accounts/vouchers/VoucherLines.h"
#include "accounts/vouchers/VoucherTargets.h"
#include "accounts/vouchers/VoucherWorkbook.h"
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/settings/SettingsReaders.h"

namespace clinic::accounts::vouchers {

ConfirmOutcome confirmVoucher(Database& db, AppState& state, int codeSystem, const QString& from, const QString& to,
                              bool workbook) {
    ConfirmOutcome out;
    const QString f = from.trimmed(), t = to.trimmed();
    if (f.size() != 10 || t.size() != 10 || codeSystem <= 0) {
        out.message = kIncompleteParameters;
        return out;
    }
    const VoucherResult r = buildVoucher(db, state, codeSystem, f, t);
    if (!r.ok()) {
        out.message = r.refusal;
        // Beaten by another desk: its lines are the voucher now, so the grid shows them.
        if (r.refusal == builtElsewhereText()) out.shownSystem = r.shownSystem;
        return out;
    }
    out.shownSystem = r.shownSystem;
    // The web service's systems may also go out as a workbook; the exact-share voucher as
    // text cells, so that its decimals reach the reading program as written.
    if (workbook && (codeSystem == 1 || codeSystem == 2)) {
        const DataTable rows = voucherRows(db, r.shownSystem);
        if (rows.rowCount() > 0) {
            out.workbook =
                writeVoucherWorkbook(rows, "hesab_", codeSystem == 2 ? WorkbookKind::Text : WorkbookKind::Plain);
            out.workbookFailed = out.workbook.isEmpty();
        }
    }
    return out;
}

int chosenSystem(Database& db) { return settingText(db, "settingc", "code_system_link_hesabdari").toInt(); }

void chooseSystem(Database& db, int codeSystem) {
    setSetting(db, "settingc", "code_system_link_hesabdari", codeSystem);
}

}  // namespace clinic::accounts::vouchers
