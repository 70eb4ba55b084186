#pragma once
// Bringing a year's tariff table in from a workbook sheet: its services become new catalogue
// rows of the chosen insurer, department and category in one transaction, and a service
// already present there (same name, yeh and kaf folded) is skipped. Every cell is checked for
// its column's kind and range before anything is kept (a bad cell names its row and column and
// nothing is written), so a sheet is refused alike on both engines. The sheet is read as it
// inflates, checked and written row by row, so its size never sets the memory taken.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/xlsx/XlsxReader.h"
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::reception::tariffimport {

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

// Checks a sheet one row at a time: the heading (the first used row) is skipped; every
// following non-blank row is a service. A name longer than the catalogue's column declares,
// or with a character no column can hold, a boolean, date, error or uncalculated formula in
// an amount or K cell, a negative or fractional amount, and a K that is no number or out of
// range are refused with the row and column.
class SheetChecker {
public:
    // The name's width is the catalogue's declared one, read from the database.
    explicit SheetChecker(Database& db);
    explicit SheetChecker(int nameWidth) : m_nameWidth(nameWidth) {}
    // False (and error()) at a bad cell; a service row fills `out` (otherwise left empty).
    bool check(int rowIndex, const xlsx::CellRow& cells, std::optional<SheetService>& out);
    QString error() const { return m_error; }

    // Amounts and K above these are no tariff's: they would overflow the payable or the prices derived from K.
    static constexpr qint64 kMaxAmount = 99'999'999'999'999;
    static constexpr qint64 kMaxK = 1'000'000;

private:
    int m_nameWidth = 0;
    bool m_headingSeen = false;
    QString m_error;
};

// The whole sheet at once (its rows by index, as xlsx::readCells gives them).
SheetCheck checkSheet(Database& db, const xlsx::CellRows& rows);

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

struct WorkbookImport {
    std::optional<ImportResult> result;   // set when the sheet was imported
    QString error;                        // the file or cell refused; nothing written
    bool cancelled = false;               // the user stopped it; nothing written
    bool noPermission = false;
};

// Reads, checks and writes the named sheet of the workbook in one transaction: a refused
// cell, an unreadable file or a cancel by the progress callback leave the catalogue as it was.
WorkbookImport importWorkbook(Database& db, const AppState& state, const ImportTarget& target, const QString& path,
                              const QString& sheetName, const xlsx::Progress& progress = {});

// The column order the user is shown before the import.
QString columnOrderMessage();
QString resultMessage(const ImportResult& r);

namespace msg {
inline const QString NoSheet = QStringLiteral("هیچ فایل اکسلی با فرمت تعیین شده انتخاب نگردیده است");
inline const QString NoPermission = QStringLiteral(" No permission ");
inline const QString Importing = QStringLiteral("خواندن فایل اکسل و ثبت خدمات ...");
inline const QString Stop = QStringLiteral("انصراف");
inline const QString Cancelled = QStringLiteral("انتقال متوقف شد؛ هیچ خدمتی ثبت نشد");
}  // namespace msg

}  // namespace clinic::reception::tariffimport
