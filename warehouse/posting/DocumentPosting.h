#pragma once
// Posting a warehouse document to its counterparty's ledger: one hesab row whose code_fac
// is the document's id. That row is the lock: while it exists the document can be neither
// changed nor deleted nor posted again. The values posted are the saved document's.
#include "core/db/Database.h"

#include <QString>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::posting {

QString noRightText();          // " عدم مجوز "
QString kindNotPostedText();    // "  اين عنوان انبار ثبت سند حسابداري تعريف نشده است "
QString totalNotPositiveText(); // " مقدار جمع كل فاكتور بايد بزرگتر از صفر باشد "
QString questionText();         // " آيا فاكتور ثبت سند شود ؟ "
QString notSavedText();         // " ابتدا فاكتور بايد ذخيره شده باشد "
QString alreadyPostedText();    // "  اين فاكتور قبلا" + '"' + " ثبت سند شده است "
QString postedText();           // " ثبت سند انجام شد "

// The checks made before the question, in order: the right, the kind marked for posting
// (the pro-forma never is), a grand total above zero. Empty when posting may be asked.
QString refusalBeforeQuestion(Database& db, const AppState& state, qint64 idAnbarHdr);

// The ledger row's description: kind name + " شماره :" + number + "  " + party name + " " +
// date + "  " + the document's description.
QString ledgerDescription(const QString& kindName, qint64 number, const QString& partyName, const QString& tarikh,
                          const QString& sharh);

// After the question: refuses (InputError with the message) a document not saved or
// posted already; otherwise writes the ledger row, with the checks of
// refusalBeforeQuestion repeated, in one transaction that also re-checks the lock, so two
// workstations posting at once write one row. Returns the ledger row's id.
qint64 postDocument(Database& db, const AppState& state, qint64 idAnbarHdr);

}  // namespace clinic::warehouse::posting
