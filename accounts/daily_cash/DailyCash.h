#pragma once
// The daily cash report: the page a reception clerk hands in with the cash box at the end
// of a shift, for one user, one shift and one date. Payments by kind, the doctors' and the
// consumables' free-price work and the supplementary-insurance patients, filled into an
// editable template through fixed names.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/report/ReportData.h"
#include <QString>

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::accounts {

namespace dailycash {

inline constexpr const char* Template = "accounts/sandogh/sandogh.html";

struct Input {
    qint64 codeUser = 0;
    qint64 codeShift = 0;
    QString tarikh;                 // the From date box as typed (trimmed)
    // The department, insurer and service-class boxes: 0 leaves the list unfiltered.
    qint64 codeBakhsh = 0;
    qint64 codeBimeh = 0;
    qint64 codeTabaghehDarman = 0;
    // The debug switch: each query's text and values go to the Debug folder and sql_text_log.
    bool debug = false;
};

QString noRightText();           // " عدم مجوز "
QString badParametersText();     // ".  پارامترهاي تاريخ ، كاربر و شيفت بايد درست انتخاب شوند "

// Show, Design and Target all need AB_view_sarjame_darman_print.
bool mayShow(const AppState& state);
// InputError with one of the two texts above when the report cannot run.
void checkShow(const AppState& state, const Input& in);

// Per doctor: code_pezeshk, tedad, s_azad, name_pezeshk; largest free-price total first.
Rows doctorsWork(Database& db, const Input& in);
// Consumable lines (code_daro 2) per service: code_darman, s_azad, name_darman (the
// catalogue's, through reception's hook; blank while it is not built); largest first.
Rows consumables(Database& db, AppState& state, const Input& in);
// Patients charged to supplementary insurance: code_bimar, name ("first family"),
// code_meli, s_r_mokammel; largest amount first.
Rows supplementaryPatients(Database& db, const Input& in);

// Payments of the user, shift and date by kind: every visit line of the kind, whatever its sign.
struct KindSum {
    Money amount;
    qint64 count = 0;
};
struct PaymentKinds {
    KindSum cash, cheque, card, refund, all;   // kinds 1, 2, 3, 4 and 1 to 4
};
PaymentKinds paymentKinds(Database& db, const Input& in);

// Everything the template reads: M_Shift, M_User, M_Tarikh; M_Name_Pezeshk_1..7,
// M_Karkerd_Pezeshk_1..7, M_SUM_Karkerd_Pezeshk; M_Name_Masraf_1..7, M_S_Masraf_1..7,
// M_SUM_Masraf_Morajeat; M_Name_Bimar_1..11, M_Code_Meli_1..11, M_Mablagh_1..11,
// M_SUM_Mablagh; the one-row lists DB_Naghde_Morajeat, DB_Variz_morajeat, DB_cheque,
// DB_havale_Morajeat and DB_Sarjame_Anva_Pardakht; printed_at.
// Only the first 7, 7 and 11 rows are shown and counted in their totals.
report::ReportData reportData(Database& db, AppState& state, const Input& in);

}  // namespace dailycash

}  // namespace clinic::accounts
