#pragma once
// The admission desk's own searches, outside the patient picker: the visit list by visit
// (receipt) code, by prescription-sheet code, by referral code or by file number; a patient
// by a personnel, insurance, national or barcode number typed or read from a card; and the
// warning for a description number the patient already has on a line of the same kind.
#include "core/db/Database.h"
#include "reception/visit/VisitListQuery.h"
#include <optional>

namespace clinic {
struct AppState;
}
namespace clinic::reception::visit {
class VisitLine;
}

namespace clinic::reception::desksearch {

// ---- visit list reloads --------------------------------------------------------------
// The visit box and the sheet box take whole numbers only: anything else throws InputError
// naming the box (the list stays as it was). An empty box searches nothing (nullopt).
std::optional<Conditions> byVisitCode(const QString& text);
std::optional<Conditions> bySheetCode(const QString& text);
// The lines of one prescription sheet or of one referral.
Conditions sheetLines(qint64 codeNoskheh);
Conditions referralLines(qint64 codeMoarefi);
// With file numbers shown, the number box searches the file number as typed.
Conditions byFileNumber(const QString& text);
inline constexpr visit::ListOrder FileNumberOrder = visit::ListOrder::ByDate;

// ---- a patient by a number -----------------------------------------------------------
struct NumberMatch {
    qint64 code_bimar = 0;   // 0 unless exactly one patient holds the number or a part of it
    // That one patient holds the whole number in one of the four columns: the desk may
    // take him as identified by his card. A fragment never identifies anyone.
    bool exact = false;
    QString caption;         // the window caption naming the patient found
};
// Find_Bimar_By_Number: personnel, insurance, national and barcode numbers containing the
// trimmed text (a typed % or _ is matched as itself).
NumberMatch findByNumber(Database& db, const AppState& state, const QString& text);

// The number a card reader typed into the hidden box: 16 characters from the third, trimmed.
QString cardNumber(const QString& typed);
// The patient whose insurance number is that number (any case); 0 when the number is not
// 16 characters long or no patient holds it.
qint64 patientOfCard(Database& db, const QString& number);

// ---- description number --------------------------------------------------------------
// Another line of the patient with the same link code, insurer, department and description
// number. The line itself (when saved) is not counted: editing it is no repeat.
bool repeatsDescriptionNumber(Database& db, const visit::VisitLine& line);

namespace msg {
inline const QString SheetMustBePositive = QStringLiteral(" شماره نسخه بايد بزرگتر از صفر باشد");
inline const QString RepeatedService = QStringLiteral(". درمان مورد نظر تكراري مي باشد ");
inline const QString RepeatedServiceGoOn = QStringLiteral("  درمان مورد نظر تكراري ميباشد ايا ادامه مي دهيد ؟  ");
inline const QString VisitCodeCaption = QStringLiteral("شماره قبض يا كد مراجعه");
inline const QString SheetCodeCaption = QStringLiteral("كد نسخه يا پذيرش");
QString foundCaption(int rows);   // " موارد پيدا شده : n ركورد   "
}  // namespace msg

}  // namespace clinic::reception::desksearch
