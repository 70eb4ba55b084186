#pragma once
// Posting a laboratory's finished, invoiced orders of an alarm-date range as one credit row
// of its ledger account. The ledger row and the marks on the orders are one transaction.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "dental/lab/LabOutcome.h"
#include "dental/lab/LabRegister.h"

namespace clinic {
struct AppState;
}

namespace clinic::dental::lab {

inline constexpr const char* PostingRight = "AB_insert_hesab";

// Both alarm-date boxes filled, finished, not posted, with an invoice, and a laboratory.
bool postingFilterHolds(const LabFilter& f);

// What the posting would credit, or why it cannot (the messages to show, in order).
struct PostingPlan {
    bool ready = false;
    QStringList messages;
    Money total;
    int orders = 0;
    qint64 laboratory = 0;
    QString laboratoryName;
    QString question;   // asked before posting
};
PostingPlan planPosting(Database& db, const AppState& state, const LabFilter& f);

// The ledger row's description.
QString postingText(const QString& laboratoryName, const LabFilter& f);

// Appends the ledger row and marks every order the filter lists with its ID, in one
// transaction; the plan is checked again inside it. Returns the ledger row's ID.
Outcome post(Database& db, const AppState& state, const LabFilter& f);

QString postingFailedText();

}  // namespace clinic::dental::lab
