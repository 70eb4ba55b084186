#pragma once
// The cash desk: the day's payable lines and debtors, a patient's balances by doctor and by
// department, and the payment lines a cashier records. A payment is a visit line of its own
// (the cash-desk service, r_bes = the amount), so every window that sums a patient's lines
// sees it at once; the service lines it pays stay as they were.
#include "accounts/balance/PatientBalance.h"
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/auth/NoRight.h"
#include "reception/visit/VisitLine.h"
#include <QString>
#include <optional>
#include <vector>

namespace clinic {
struct AppState;
}

namespace clinic::reception::cashdesk {

namespace msg {
inline const QString NoRight = QStringLiteral("      عدم مجوز     ");
inline const QString NoRightShort = clinic::noRightText();
inline const QString NoDeleteRight = QStringLiteral("  عدم مجوز حذف  ");
inline const QString Deleted = QStringLiteral(" حذف انجام شد ");
inline const QString OverBalance = QStringLiteral("  مبلغ دریافتی بزرگتر از  مانده بدهکاری میباشد   ");
inline const QString BadDepartment = QStringLiteral(" لطفا کد بخش صحیح وارد شود  ");
inline const QString ChoosePatient = QStringLiteral(" لطفا بیمار انتخاب شود  ");
inline const QString AmountNotWhole = QStringLiteral(" مبلغ بايد عدد صحيح باشد ");
inline const QString NoReprintRight = QStringLiteral("  عدم مجوز چاپ قبض تكراري ");
inline const QString PaymentText = QStringLiteral(" پرداخت به صندوق ");
QString keptPaymentText(qint64 deletedCode);                // " پرداخت قبض حذف شده  " code
QString confirmDelete(qint64 codeMorajeh);                  // " آیا قبض شماره  " ... "  حذف شود ؟ "
QString confirm(const QString& amount, qint64 codeBimar);   // " آيا مبلغ  " ... "  دريافت گردد ؟ "
}  // namespace msg

// The amount a cashier types, in Latin, Persian or Arabic-Indic digits, grouped or not; nullopt
// for an empty box. The desk takes whole amounts only: a fraction is refused as such
// (AmountNotWhole), letters or a number beyond any amount by the box's caption ("مبلغ");
// InputError's field() is `field`.
std::optional<Money> readPaidAmount(const QString& typed, const QString& field);

// The desk's switches and codes, read when the window opens.
struct DeskSettings {
    qint64 codeDarman = 0;        // settinga.code_darman_daryaft_sandogh: the payment lines' service
    qint64 codeBakhshSandogh = 0; // settinga.code_bakhsh_sandogh: department proposed for a debtor
    bool showList = true;         // settinga.Show_List_bedehi_sandogh
    bool prepayment = false;      // settingb.Enable_Pish_Pardakht: a payment may exceed the balance
    qint64 codePay = 1;           // setting.code_pay: the pay kind proposed for the next payment
    bool autoCredit = false;      // settinga.auto_save_takhfif_etebari and active_takhfif_etebari
};
DeskSettings loadSettings(Database& db);
// Stores the two switches the window lets the cashier change (the pay kind is never stored).
void storeSwitches(Database& db, bool showList, bool prepayment);

struct PatientRow {
    qint64 code = 0;
    QString name, famil, sh_bimeh, mobil, tel, tel2;
    accounts::BalanceSums sums;   // over every line of the patient
};
std::optional<PatientRow> loadPatient(Database& db, qint64 codeBimar);

// A line of the day with something to pay and nothing paid on it, newest first.
struct PayableLine {
    qint64 code_morajeh = 0, code_bimar = 0, code_bakhsh = 0, code_pezeshk = 0;
    QString name_bimar, name_bakhsh, name_pezeshk;
    Money r_bed;
};
std::vector<PayableLine> payableLines(Database& db, const QString& tarikh);

// Patients whose lines of that day leave a debt (only that day's lines count), by code downwards.
struct Debtor {
    qint64 code_bimar = 0;
    QString name_bimar;
    Money mandeh;
};
std::vector<Debtor> debtors(Database& db, const QString& tarikh);

// The cashier's payment lines of the day, newest first.
struct Receipt {
    qint64 code_morajeh = 0, code_bimar = 0, code_bakhsh = 0, code_pezeshk = 0, code_pay = 0;
    QString name_bimar, name_pay;
    Money r_bes;
};
struct DayReceipts {
    std::vector<Receipt> rows;
    Money total;
};
DayReceipts receipts(Database& db, const QString& tarikh, qint64 codeDarman, qint64 codeSandogh);

// The patient's non-zero balances per doctor or per department, by code.
std::vector<accounts::GroupBalance> balancesBy(Database& db, qint64 codeBimar, accounts::BalanceGroup group);

struct Payment {
    qint64 code_bimar = 0, code_pezeshk = 0, code_bakhsh = 0, code_pay = 1;
    Money amount;
};

// Whether the cashier may take this payment at all, before the question: the right to add
// lines (and, for a negative amount, to refund any receipt). Empty: allowed.
QString paymentRefusal(const AppState& state, const Payment& p);
// The balance test: a payment above the balance needs the prepayment switch.
bool exceedsBalance(Database& db, const Payment& p);
// Every check of the payment step before its question: the rights, then the balance test
// unless prepayment is on. Run before the card is charged too, so the terminal never takes
// an amount the desk would then refuse to record. Empty: allowed.
QString paymentCheck(Database& db, const AppState& state, const Payment& p, bool prepayment);

struct PaymentResult {
    qint64 code_morajeh = 0;   // 0: nothing written
    QString refusal;           // why, when refused
};
// Sabt_Daryaft_Sandogh after the question: one transaction under the patient's lock repeats
// the balance test (another desk may have taken the debt meanwhile), writes the payment
// line through the visit writer, brings the balance copies up to date and links the card
// terminal's reply of the same amount.
PaymentResult recordPayment(Database& db, const AppState& state, const DeskSettings& settings, const Payment& p);

// Del_Daryaft_Sandogh: removes one payment line of the desk unless it was made permanent,
// with its audit row, in one transaction. Returns the number of lines removed (0 without
// the right, for a permanent line or one that is not a cash-desk payment).
int deletePayment(Database& db, const AppState& state, const DeskSettings& settings, qint64 codeMorajeh);

// What a deleted admission line took stays taken until it is refunded: a payment line of the
// desk with the deleted line's paid amount, payment kind, day, shift, user, doctor and
// department, written in the caller's transaction, so every figure of that day and shift keeps
// the money and the patient's balance shows it as his credit. Nothing for a line that took
// nothing or is itself a payment line. Returns the new line's code, or 0.
qint64 keepPaymentOfDeleted(Database& db, qint64 codeDarman, const reception::visit::VisitLine& deleted);

// The edit mask of the amount hint for a text of `length` characters: none up to three and
// beyond eighteen, else commas every three digits from the right ("9,999;0;" for four).
QString amountMask(int length);
// The hint's text: the digits grouped as that mask shows them.
QString amountHint(const QString& typed);

}  // namespace clinic::reception::cashdesk
