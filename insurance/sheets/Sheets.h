#pragma once
// Prescription sheets (rows of noskhehha): the rules every writer of a sheet follows — its
// code, the values a new sheet takes from the visit line and the patient, the patient's
// insurance number, the age — and the totals that a sheet takes from its lines.
//
// Plain functions over the Database and the login state; the windows only ask and show.
#include "core/auth/NoRight.h"
#include "core/db/Database.h"
#include "insurance/claims/ClaimSheets.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <functional>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::insurance::sheets {

namespace msg {
inline const QString WindowCaption = QStringLiteral("ليست نسخه هاي مربوط به بيمار");
inline const QString Incomplete = QStringLiteral(".  اطلاعات نسخه جهت اضافه كردن كامل نيست  ");
inline const QString NoRight = clinic::noRightText();
inline const QString ValidityBeforeSheetDate = QStringLiteral("  تاريخ اعتبار كوچكتر از تاريخ نسخه است ");
inline const QString AskDuplicate = QStringLiteral(" نسخه فوق وجود دارد ايا اضافه شود ؟  ");
inline const QString NoBirthDate = QStringLiteral(" بيمار مورد نظر تاريخ تولد جهت محاسبه سن ندارد  ");
inline const QString InsuranceNumberCaption = QStringLiteral("لطفا شماره بیمه را وارد نمایید ");
inline const QString BlankInsuranceNumber = QStringLiteral("  لطفا شماره بیمه وارد شود  ");
inline const QString DeletedSheetNote = QStringLiteral("  حذف نسخه - سهم بیمه و  تعداد درمان ");
inline const QString TotalsRunning = QStringLiteral(" در حال محاسبه ... ");
inline const QString TotalsCaption = QStringLiteral(" محاسبه سرجمع نسخه ");
// The confirmations of linking and deleting, with the chosen sheet's values.
QString askLink(const QString& page, const QString& sheetDate, const QString& validity);
QString askDelete(const QString& page, const QString& sheetDate, const QString& validity);
}  // namespace msg

// The name of the quick totals among the database's named operations.
inline const QString QuickTotalsOperation = QStringLiteral("sp_mahasebeh_sarjame_noskhehha");

// The code of a new sheet: by settinga.auto_code_noskheh the largest code + 1 (true) or the
// smallest code − 1 (false). Only inside the transaction that inserts the sheet.
qint64 newSheetCode(Database& db);

// Asks the user for an insurance number (the window's dialog); an empty text when none was
// given.
using AskInsuranceNumber = std::function<QString()>;

// The patient's stored insurance number, trimmed; a patient on file with a blank number is
// asked for one (ask may be empty: then nothing is asked and the text stays empty). Empty
// for a patient not on file.
QString Return_Sh_Bimeh_Bimar(Database& db, qint64 codeBimar, const AskInsuranceNumber& ask);
QString Return_Sh_Hologram_Bimar(Database& db, qint64 codeBimar);
QString Return_Name_Sarparast_Bimar(Database& db, qint64 codeBimar);

// Sheets of the patient with this page number and sheet date.
qint64 Tedad_Noskheh_Tekrari(Database& db, qint64 codeBimar, qint64 page, const QString& sheetDate);

// The patient's age by the calendar's rule against the working date. Without a birth date
// (or without the patient) the age is empty; message says why when the user should hear it.
struct PatientAge {
    std::optional<int> years;
    QString message;
};
PatientAge Mohasebe_Sen_Bimar(Database& db, const AppState& state, qint64 codeBimar);

// Stores a typed insurance number on the patient, cut to settinga.len_sh_bimeh_bimaran
// leading characters (0: not cut); returns the stored text. A blank number stores nothing.
QString storeInsuranceNumber(Database& db, qint64 codeBimar, const QString& typed);
// Asks the number and stores it as above.
QString Sabt_Sh_Bimeh_Bimar(Database& db, qint64 codeBimar, const AskInsuranceNumber& ask);

// A new sheet: its column values by lower-case name. completeNewSheet fills, where the
// caller gave no value, the common defaults: the stamps (user, shift, branch, now), the
// claim codes "1", the patient's insurance number (asked when missing), hologram, head of
// family and age, and every money total 0. It reads (and may ask and store the insurance
// number); call it before the saving transaction.
// Messages the user should hear (a missing birth date) are added to notices when given.
QVariantHash completeNewSheet(Database& db, const AppState& state, QVariantHash values,
                              const AskInsuranceNumber& ask, QStringList* notices = nullptr);
// Inserts the completed sheet with a new code (newSheetCode) and returns the code; only
// inside the caller's transaction, which may hold further writes (a line, the patient).
qint64 insertSheet(Database& db, const QVariantHash& values);
// completeNewSheet, then insertSheet in a transaction of its own (retried when another
// workstation took the code meanwhile). Returns the code.
qint64 createSheet(Database& db, const AppState& state, const QVariantHash& values, const AskInsuranceNumber& ask,
                   QStringList* notices = nullptr);

// The values a sheet created for a visit line takes from the line (patient, doctor, insurer,
// department, admission date, service kind, sex 1 or 0) and, when the duplicate question was
// answered Yes, the line's shift.
QVariantHash valuesFromLine(const QVariantHash& line, bool duplicateConfirmed);

// The totals of the sheets of the filter: what is claimed from the insurer (r_noskheh, r_bimeh,
// r_bimar, r_pezeshk, r_mokammel, r_yaraneh) from the insured lines (not_bimeh false or NULL; 0
// when there is none); what the patient owes and paid (r_mabeh, r_takhfif, r_bed, r_bes) from
// every line, the paid amount with the sheet's payment line, and the balance r_mandeh from
// those two (a desk that keeps its sheets' money on the sheet shows the same); the department of the sheet's first line (by
// code_morajeh; a sheet without lines keeps its own), a blank first- or last-service date
// from the sheet date and a blank diagnosis as 0. Each sheet in turn, with its money summed
// exactly; progress (may be empty) hears each sheet done and the number of sheets.
using TotalsProgress = std::function<void(int done, int of)>;
void Mohasebe_SarJame_Nosakh(Database& db, const insurance::claims::SheetFilter& filter, const TotalsProgress& progress = {});
// The same totals, set-based: one statement per group of columns. Gives what the one above
// gives.
void quickTotals(Database& db, const insurance::claims::SheetFilter& filter = {});

// Registers the quick totals as the named operation QuickTotalsOperation (all sheets).
void registerSheetOperations();

}  // namespace clinic::insurance::sheets
