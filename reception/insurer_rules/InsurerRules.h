#pragma once
// What an insurer pays for a visit line, checked against the limits kept in the database:
// the service's tariff share, a ceiling per service and patient, the patient's own ceiling
// over a period of cover, the family and personal ceilings of an insurer, and the repeat
// restrictions of a linked service. Each check only reads; the caller decides what follows.
//
// A line being edited is still in morajeat with its saved amounts: every sum here leaves
// it out (`editedCode`), so an edit is measured against the other lines only, never
// against itself.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QStringList>
#include <optional>

namespace clinic {
struct AppState;
}

namespace clinic::reception::insurerrules {

namespace msg {
// The service (or link code) is not in the service list, or is there more than once.
inline const QString ServiceNotFound =
    QStringLiteral(".  كد درمان يا كد ارتباط پيدا نشد و يا در ليست درمانها تكرار دارد ");
inline const QString AmountZero = QStringLiteral(". مبلغ بيمه صفر مي باشد ");
inline const QString AboveTariff = QStringLiteral(". مبلغ پرداخت بيمه بيشتر از  تعرفه مي باشد ");
inline const QString AboveServiceCeiling = QStringLiteral(". مبلغ بيمه بيشتر از سقف مجاز مي باشد ");
inline const QString FamilyCeilingPrefix = QStringLiteral(" مبلغ بيمه بزرگتر از سقف باقيمانده  خانواده است  =");
inline const QString PersonCeilingPrefix = QStringLiteral("   مبلغ بيمه بزرگتر از سقف باقيمانده براي شخص است  =");
inline const QString CheckCeilings = QStringLiteral(".لطفا\" شرايط سقف بيمه را چك كنيد");
inline const QString NoPatientCode = QStringLiteral(" عدم وجود كد بيمار ");
inline const QString NoStaffNumber =
    QStringLiteral(" عدم وجود شماره كارگزيني در مشخصات بيمار جهت بررسي سقف بيمه ");
inline const QString ZeroForCeiling = QStringLiteral(" مبلغ بيمه جهت چك كردن شرايط سقف بيمه صفر است ");
}  // namespace msg
// The tariff share and the per-service ceiling of one line.
struct TariffCheck {
    bool pass = false;
    QString message;   // why it does not pass (empty on a pass)
};
// check_sharayet_bimeh: the insurer amount is above 0, at most the service's tariff share
// times the line's count, and (when the service has a ceiling above 0) the patient's
// insurer amounts for the service on any date and with any insurer, plus this amount, stay
// within the ceiling. A patient with no other line of the service passes the ceiling.
TariffCheck check_sharayet_bimeh(Database& db, const AppState& state, qint64 codeDarman, qint64 codeBimar,
                                 Money amount, qint64 tedadDarman, std::optional<qint64> editedCode = {});

// check_saghf_bimeh_bimar_and_tarikh: the patient's own ceiling less what the insurer paid
// for the patient between the two dates (both included).
Money check_saghf_bimeh_bimar_and_tarikh(Database& db, const AppState& state, qint64 codeBimar, qint64 codeBimeh,
                                         const QString& from, const QString& to, Money ceiling,
                                         std::optional<qint64> editedCode = {});

// The family and personal ceilings of an insurer (all dates): the family is everyone with
// the same staff number under that insurer.
struct CeilingCheck {
    bool exceeded = false;
    QStringList messages;   // one per ceiling exceeded, family first
};
// check_sharayet_saghfe_bimeh: an unknown insurer exceeds nothing.
CeilingCheck check_sharayet_saghfe_bimeh(Database& db, const AppState& state, qint64 codeBimar, qint64 codeBimeh,
                                         const QString& shKargozini, Money amount,
                                         std::optional<qint64> editedCode = {});

// A repeat restriction on a linked service.
struct RestrictionCheck {
    bool broken = false;
    QString description;   // the rule's own text (Restriction_Description)
    QString message;       // what the receptionist is shown: the text and how to accept it
    // The statement that counted the earlier lines, with its values, for the debug switch
    // (empty when no rule applies).
    QString statementText;
};
// check_darmanha_restriction: with the first rule of the link code, the line breaks it
// when the patient had the linked service with the same doctor at least repeat_num times
// (insurers 1 and 10 never count and are never restricted) and the last of them is fewer
// than `days` calendar days before the working date. Days are counted as positions in the
// calendar table; a date missing from it stands at position 0.
RestrictionCheck check_darmanha_restriction(Database& db, const QString& codeErtebat, qint64 codePezeshk,
                                            const QString& codeBimeh, qint64 codeBimar, const QString& workingDate,
                                            std::optional<qint64> editedCode = {});

// The whole-price insurers: the patient pays everything under them.
bool isWholePriceInsurer(qint64 codeBimeh);

}  // namespace clinic::reception::insurerrules
