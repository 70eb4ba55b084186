#pragma once
// The confirm of the accounting link: the range and the chosen system checked, the system's
// voucher built, and for the web service's systems the rows written to a workbook when asked.
#include <QString>

namespace clinic {
class Database;
struct AppState;
}

namespace clinic::accounts::vouchers {

inline const QString kIncompleteParameters = QStringLiteral(" پارامتر های تایید کامل نیست  ");

struct ConfirmOutcome {
    QString message;        // the refusal to show; empty when the voucher was built
    int shownSystem = 0;    // the system whose rows the grid shows (0: leave the grid)
    QString workbook;       // the workbook written, when one was asked for and written
    bool workbookFailed = false;
};

ConfirmOutcome confirmVoucher(Database& db, AppState& state, int codeSystem, const QString& from, const QString& to,
                              bool workbook);

// The chosen system (settingc.code_system_link_hesabdari).
int chosenSystem(Database& db);
void chooseSystem(Database& db, int codeSystem);

}  // namespace clinic::accounts::vouchers
