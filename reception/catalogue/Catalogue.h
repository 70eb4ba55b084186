#pragma once
// The service catalogue's operations: finding, listing, adding, saving, deleting and
// copying tariff rows, and the insurer conditions of a row. The tariff window and the
// service picker are thin over these; admission reads tariff rows through findService.
#include "reception/catalogue/ServiceRow.h"
#include "accounts/vouchers/AccountSources.h"
#include "core/db/Conditions.h"
#include "core/export/DataTable.h"
#include "core/auth/NoRight.h"
#include <QHash>
#include <QList>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::reception::catalogue {

// Insurer the tariff window opens on unless its caller names another.
inline constexpr qint64 DefaultInsurer = 10;

// The tariff window's filter. Texts are matched as typed (bound, never pasted).
struct CatalogueFilter {
    qint64 code_bimeh = DefaultInsurer;   // always applied
    qint64 code_bakhsh = 0;               // applied when above 0
    qint64 code_tabagheh_darman = 0;      // applied when above 0
    QString name;                         // part of the name
    QString code_ertebat;                 // beginning of the link code
    QString radif;                        // row number, exactly
    QString barcode;                      // bar code, exactly
    bool onlyMotakhases = false;          // "متخصص"
    bool onlyNotMotakhases = false;       // "غير متخصص"
};

Conditions buildCatalogueFilter(const CatalogueFilter& f);

// The department and category the settings name, where the tariff window opens when its
// caller names none.
struct SettingsChoice {
    qint64 code_bakhsh = 0, code_tabagheh_darman = 0;
};
SettingsChoice settingsChoice(Database& db);

// The listed rows of the tariff window, ordered by code_darman.
std::vector<ServiceRow> listServices(Database& db, const CatalogueFilter& f);
// Every column of the tariff rows of the insurer, department and category (each when above
// 0), ordered by code_darman: the Excel export of the tariff window.
DataTable exportServices(Database& db, qint64 code_bimeh, qint64 code_bakhsh, qint64 code_tabagheh_darman);
// Every column of the rows a list of the filter shows, in its order: the export of what is on screen.
DataTable exportServices(Database& db, const CatalogueFilter& f);
// Every tariff row ordered by name (the program's service lookup).
std::vector<ServiceRow> allServicesByName(Database& db);
std::optional<ServiceRow> findService(Database& db, qint64 code_darman);
// The services of the codes with their names and accounts, for the accounting vouchers.
accounts::vouchers::AccountSourceRows serviceAccounts(Database& db, const QList<qint64>& codes);
// The name of each of the codes that has a row (the greatest, should two rows share a code).
QHash<qint64, QString> serviceNames(Database& db, const QList<qint64>& codes);
qint64 maxCodeDarman(Database& db);
// The number of catalogue rows (the status line tells it after the catalogue changed).
qint64 serviceCount(Database& db);
// Visit lines that refer to the service (0 while no visit table exists).
qint64 countVisits(Database& db, qint64 code_darman);

// A new row of the given insurer, department and category with the catalogue's defaults;
// its code is the largest code plus one at this moment (given for display: saveService
// takes a fresh code under a lock if another workstation took this one meanwhile).
ServiceRow newServiceRow(Database& db, const AppState& state, qint64 code_bimeh, qint64 code_bakhsh,
                         qint64 code_tabagheh_darman);

struct SaveOutcome {
    bool saved = false;
    QString message;        // refusal shown to the user
};

// Saves the row: payable recomputed, code_user and post_time stamped. A new row whose link
// code or bar code is "0" or blank takes its own code there. A new row keeps the code it
// was shown with unless that code is taken by then and was proposed (not typed), in
// which case it takes the next free code; a typed code that is taken is refused.
// An edit writes only the columns that differ from `read` (the row as the window read it;
// without it the stored row, when still at row.row_version), under the row-version guard:
// a row changed or deleted elsewhere since throws StaleRowError.
SaveOutcome saveService(Database& db, const AppState& state, ServiceRow& row, bool isNew,
                        bool codeWasProposed = true, const ServiceRow* read = nullptr);

enum class DeleteResult { Deleted, HasVisits, Missing };
// Deletes a row no visit line uses; the row is locked before the visits are counted. With
// the version the row was read at, a row changed since throws StaleRowError.
DeleteResult deleteService(Database& db, qint64 code_darman, std::optional<qint64> readVersion = std::nullopt);
// Deletes every listed row that no visit uses; returns the codes kept.
std::vector<qint64> deleteServices(Database& db, const std::vector<qint64>& codes);

// Copy: the user's clipboard is emptied and refilled with these rows. Returns the count.
int copyToClipboard(Database& db, const AppState& state, const std::vector<ServiceRow>& rows);
int clipboardCount(Database& db, const AppState& state);
// Past: every clipboard row becomes a new tariff row of the insurer, with a new code; the
// department and category are replaced when given (1 or more), else kept. Link codes and
// bar codes are kept. All rows are written in one transaction or none. Returns the count.
int pasteClipboard(Database& db, const AppState& state, qint64 code_bimeh, qint64 code_bakhsh,
                   qint64 code_tabagheh_darman);

// Administrator commands over the listed rows; a non-administrator gets the refusal.
SaveOutcome setDepartmentAndCategoryOfAll(Database& db, const AppState& state, const std::vector<qint64>& codes,
                                          qint64 code_bakhsh, qint64 code_tabagheh_darman);
// which: 1, 2 or 3 (sub_code_1..3).
SaveOutcome setSubCodeOfAll(Database& db, const AppState& state, const std::vector<qint64>& codes, int which,
                            qint64 value);

// Insurer conditions of one service row.
struct Condition {
    qint64 id = 0;
    qint64 code_darman = 0;
    QString code_ertebat;
    qint64 code_bimeh = 0, code_bakhsh = 0;
    Money saghfe_r;
    qint64 sen = 0, sal = 0, sabegheh = 0, tekrar = 0;
    QString sharh;
};
std::optional<Condition> findCondition(Database& db, qint64 code_darman);
// A service without a condition row gets one (link code, insurer and department of the
// service, numbers 0); an existing row gets the editing user and time.
void saveCondition(Database& db, const AppState& state, Condition& c);
Condition newCondition(const ServiceRow& s);

// The refusal texts of the catalogue (shown by the windows).
namespace msg {
inline const QString NoRight = QStringLiteral("         عدم مجوز        ");
inline const QString NoRightShort = clinic::noRightText();
inline const QString ChooseAll = QStringLiteral(" . ابتدا بيمه ، بخش و طبقه را انتخاب نمائيد   ");
inline const QString AskAdd = QStringLiteral("آيا درمان جديد اضافه شود ؟");
inline const QString NoRowToEdit = QStringLiteral("  عدم وجود ركورد جهت ويرايش  ");
inline const QString AskEdit = QStringLiteral("  آيا مورد ويرايش شود ؟  ");
inline const QString HasVisitsWarn = QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود  ");
inline const QString HasVisitsAsk = QStringLiteral("  بعلت وجود تراكنش جهت ويرايش با سرپرست هماهنگي شود   آيا ويرايش شود ؟ ");
inline const QString AskSave = QStringLiteral(" آيا  درمان فوق ذخيره شود ؟");
inline const QString NoRowToDelete = QStringLiteral(" عدم وجود ركورد جهت حذف ");
inline const QString AskDelete = QStringLiteral("   درمان مورد نظر حذف شود ؟  ");
inline const QString DeleteRefused = QStringLiteral("  عدم مجوز حذف بعلت وجود تراكنش  ");
inline const QString DeleteAllInfo = QStringLiteral("   آيا مطمئن هستيد كليه درمانها حذف شود ؟   ");
inline const QString DeleteAllAsk = QStringLiteral("  آيا كليه درمانها حذف شود ؟  ");
inline const QString CopyNeedsInsurer = QStringLiteral(". لطفا\" يك بيمه را انتخاب نمائيد ");
inline const QString PastDone = QStringLiteral(".  پيست درمانها انجام شد ");
inline const QString ChooseNewInsurer = QStringLiteral(".  لطفا \" بيمه جديد جهت پيست درمانها انتخاب كنيد ");
inline const QString ChooseDepartment = QStringLiteral(".  لطفا\" ابتدا بيمه و بخش را انتخاب نمائيد ");
inline const QString AskSetAllDept = QStringLiteral(" كليه ركوردها به بخش و طبقه فوق اصلاح شوند ؟ ");
inline const QString ConditionSaved = QStringLiteral(". مورد ذخيره شد ");
inline const QString NoRows = QStringLiteral("    هيچ ركوردي در بانك پيدا نشد    ");
inline const QString AskPrint = QStringLiteral(" آيا ليست درمانها چاپ شود ؟ ");
inline const QString GridSaved = QStringLiteral(". ذخيره گرديد ");
inline const QString AskExport = QStringLiteral("  Export To Excel ? ");
inline const QString ExportWait = QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  ");
inline const QString ExportFailed = QStringLiteral("Can not create xlsx file");
// A typed code that another row already has: said plainly, rather than leaving the user
// the database's unique-key error.
inline const QString CodeTaken = QStringLiteral(" كد درمان تكراري است ");
QString copyDone(int count);              // " . كپي درمانها انجام شد  " + n + " ركورد "
QString askSetAllSubCode(int which, qint64 value);
QString caption(int listed);              // "  تعريف درمانها  تعداد موارد :  " + n
}  // namespace msg

}  // namespace clinic::reception::catalogue
