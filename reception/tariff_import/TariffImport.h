#pragma once
// Bringing a year's tariff table in from a workbook sheet: the sheet is checked whole
// first (a bad cell names its row and column and nothing is written), then its services
// become new catalogue rows of the chosen insurer, department and category in one
// transaction. A service already present there (same name, yeh and kaf folded) is skipped.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/xlsx/XlsxReader.h"
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::tariff_import {

// One service read from the sheet; empty amount cells are 0.
struct SheetService {
    int sheetRow = 0;   // 1-based row of the sheet, as the spreadsheet shows it
    QString name;
    // r_azad, r_bimar, r_bimeh, r_mabeh, r_takhfif, r_pezeshk, r_yaraneh, r_mokammel, r_bed
    Money amounts[9];
    double zarib_k = 0;
};

struct SheetCheck {
    std::vector<SheetService> services;
    QString error;   // empty when every row is sound
    bool ok() const { return error.isEmpty(); }
};

// The heading (the first used row) is skipped; every following non-blank row is a service.
SheetCheck checkSheet(const xlsx::SheetRows& rows);

struct ImportTarget {
    qint64 code_bimeh = 0, code_bakhsh = 0, code_tabagheh_darman = 0;
};

struct ImportResult {
    int requested = 0;
    int added = 0;
    int repeated = 0;
};

// Writes the checked services (all or none). Needs the AB_Tarif_Darman right; without it
// nothing is written and std::nullopt is returned.
std::optional<ImportResult> importServices(Database& db, const AppState& state, const ImportTarget& target,
                                           const std::vector<SheetService>& services);

// The column order the user is shown before the import.
QString columnOrderMessage();
QString resultMessage(const ImportResult& r);

namespace msg {
inline const QString NoSheet = QStringLiteral("هیچ فایل اکسلی با فرمت تعیین شده انتخاب نگردیده است");
inline const QString NoPermission = QStringLiteral(" No permission ");
}  // namespace msg

}  // namespace clinic::tariff_import
