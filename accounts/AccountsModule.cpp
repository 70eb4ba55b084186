#include "accounts/AccountsModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "accounts/parties/PartySchema.h"
#include "accounts/parties/StaffReaders.h"
#include "accounts/parties_ui/PartyWindows.h"
#include "core/db/RowVersion.h"
#include "accounts/schema/AccountsTables.h"
#include "accounts/ledger/LedgerTables.h"
#include "accounts/headings/Headings.h"
#include "accounts/cashbook/CashBook.h"
#include "accounts/cashbook_ui/CashBookWindows.h"
#include "accounts/posting/IncomePosting.h"
#include "accounts/ledger_report_ui/TF_Karkerd_Hesab.h"
#include "accounts/ledger_ui/LedgerWindows.h"
#include "accounts/statements_ui/BalanceListWindows.h"
#include "accounts/deposits_ui/TF_Variz_Be_Hesab_Banki.h"
#include "accounts/cheques/ChequeRegister.h"
#include "accounts/cheques_ui/TF_cheque.h"
#include "accounts/vouchers/VoucherSchema.h"
#include "accounts/vouchers_ui/VoucherDesk.h"
#include "accounts/vouchers_nosa/PackageTargets.h"
#include "core/db/Schema.h"
#include "accounts/balance/PatientBalance.h"
#include "accounts/terminal_ui/TerminalWindows.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/HookNames.h"
#include "core/state/AppState.h"
#include "core/module/NamedHooks.h"
#include "core/module/Registry.h"

namespace clinic::accounts {

void registerAccountsModule() {
    schema::registerMigrations("accounts", {
        {1, "cheques and bank deposits of visit lines", accounts::tables::paymentLinkTables},
        {10, "cheque register: full cheque row and payee list", accounts::tables::chequeRegister},
        {11, "bank deposit register: full deposit row and its storing obligation", accounts::tables::depositRegister},
        {12, "row version of cheques and deposits",
         [](Database& db) { rowversion::addColumn(db, {"Cheque", "Variz_Be_Hesab_Banki"}); }},
        {20, "card-terminal replies and the choice of terminal", accounts::tables::terminalTransactions},
        {30, "parties: customers, suppliers, laboratories and staff", accounts::parties::tables::partiesTable},
        // Steps 31 and 95 once added settings columns; the core's settings steps define them now
        // (the numbers stay: databases have them recorded).
        {31, "folder of the parties' mobile list", [](Database&) {}},
        {40, "parties' ledger", accounts::ledger::ledgerTable},
        {41, "income and expense headings", accounts::headings::headingTables},
        {60, "one automatic income row per date and account", accounts::income::automaticRowIndex},
        {70, "cash book of the cash box", accounts::cashbook::cashBookTable},
        {71, "row version of cash-book rows",
         [](Database& db) { rowversion::addColumn(db, {"hesab_sandogh"}); }},
        {80, "accounting-link vouchers and their settings", accounts::vouchers::voucherTables},
        {90, "one ledger row per warehouse document", accounts::ledger::documentPostingGuard},
        {91, "ledger indexes covering statements and period lists", accounts::ledger::readingIndexes},
        {92, "one automatic income row per date and account, whatever its detail code", accounts::income::automaticRowIndex},
        {93, "warehouse documents' ledger rows are automatic", accounts::ledger::warehouseRowsAutomatic},
        {94, "build stamp of accounting-link vouchers",
         [](Database& db) { rowversion::addColumn(db, {"link_hesabdari"}); }},
        // Two accounting-link windows open at once each save the web service's boxes on closing.
        {95, "row version of the web service's settings row", [](Database&) {}},
        // The sheets' column of a balance counted as a whole is the shared records' (they own the
        // sheets); the number stays, databases have it recorded.
        {96, "prescription sheets that count in the patient's balance as a whole", [](Database&) {}},
        {97, "a day's income posted more than once by older versions is undone", accounts::income::removeRepeatedIncome},
    });
    modules::setHook(modules::hooknames::ChequesDueOn, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db ? accounts::cheques::dueOn(*s.db, s, a.value(0).toString()) : 0;
    });
    // The manager's message of the coming cheques.
    modules::setHook(modules::hooknames::ChequesDueBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.size() != 2) return {};
        return QVariant::fromValue(accounts::cheques::dueBetween(*s.db, a[0].toString(), a[1].toString()));
    });
    accounts::parties::registerStaffReaders();
    modules::setHook(modules::hooknames::StartTerminalAnswers, [](AppState& state, const QVariantList&) {
        accounts::terminal::startTerminalAnswers(state);
        return QVariant();
    });
    // N_Daftar_Check (and BB_Check_Alarm, which repeats it) and N_List_Variz_Be_Hesab_Banki
    // open these modally; no right is needed to open either.
    modules::addWindow("TF_cheque", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_cheque(state, parent);
    });
    registerPartyWindows();
    accounts::books::registerPackageTargets();
    registerLedgerWindows();
    registerStatementWindows();
    registerCashBookWindows();
    accounts::income::registerIncomePosting();
    registerLedgerReportWindow();
    accounts::vouchers::registerVoucherDesk();
    modules::addWindow("TF_Variz_Be_Hesab_Banki", [](AppState& state, QWidget* parent) -> QWidget* {
        return new TF_Variz_Be_Hesab_Banki(state, parent);
    });
    // The lookup codes the ledger, the cash book, the cheques and the bank deposits hold: a lookup
    // row they hold is not deleted.
    lookups::addReferences({
        {"shiftha", "hesab", "code_shift"},
        {"shiftha", "hesab_sandogh", "code_shift"},
        {"babat", "hesab", "code_babat"},
        {"babat", "hesab_sandogh", "code_babat"},
        {"babat_item", "hesab", "code_babat_item"},
        {"pay", "hesab", "code_pay"},
        {"pay", "hesab_sandogh", "code_pay"},
        {"bank", "Cheque", "code_bank"},
        {"bank", "Variz_Be_Hesab_Banki", "code_bank"},
        {"noa_cheque", "Cheque", "code_noa"},
        {"vazeiat_cheque", "Cheque", "code_vazeiat"},
    });
    // Cheques and deposits name the patient who paid.
    patientcodes::addPatientCodeColumns({{"Cheque", "code_bimar"}, {"Variz_Be_Hesab_Banki", "code_bimar"}});
}

}  // namespace clinic::accounts
