#include "warehouse/posting/DocumentPosting.h"
#include "core/auth/NoRight.h"
#include "accounts/ledger/Ledger.h"
#include "accounts/parties/Parties.h"
#include "core/db/CodeAllocator.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents/DocumentStore.h"

namespace clinic::warehouse::posting {

QString noRightText() { return clinic::noRightText(); }
QString kindNotPostedText() { return QStringLiteral("  اين عنوان انبار ثبت سند حسابداري تعريف نشده است "); }
QString totalNotPositiveText() { return QStringLiteral(" مقدار جمع كل فاكتور بايد بزرگتر از صفر باشد "); }
QString questionText() { return QStringLiteral(" آيا فاكتور ثبت سند شود ؟ "); }
QString notSavedText() { return QStringLiteral(" ابتدا فاكتور بايد ذخيره شده باشد "); }
QString alreadyPostedText() { return QStringLiteral("  اين فاكتور قبلا") + QChar('"') + QStringLiteral(" ثبت سند شده است "); }
QString postedText() { return QStringLiteral(" ثبت سند انجام شد "); }

namespace {
// The refusals that hold whatever the ledger holds; `h` is the saved header.
QString refusalOf(Database& db, const AppState& state, const DocumentHeaderRow& h) {
    if (!state.right("AB_sabate_sanad_anbar")) return noRightText();
    if (!h.found()) return notSavedText();
    const KindInfo kind = kindInfo(db, h.kind);
    if (!kind.sabtSanad || kind.direction == DirectionNone) return kindNotPostedText();
    // A total of 0 or less is refused in both directions: the ledger takes one positive side.
    if (h.kol <= Money()) return totalNotPositiveText();
    return {};
}
}  // namespace

QString refusalBeforeQuestion(Database& db, const AppState& state, qint64 id) {
    if (!state.right("AB_sabate_sanad_anbar")) return noRightText();
    const DocumentHeaderRow h = readHeader(db, id);
    // An unsaved document is told after the question, as the window always did.
    if (!h.found()) return {};
    return refusalOf(db, state, h);
}

QString ledgerDescription(const QString& kindName, qint64 number, const QString& partyName, const QString& tarikh,
                          const QString& sharh) {
    return kindName + QStringLiteral(" شماره :") + QString::number(number) + QStringLiteral("  ") + partyName +
           QStringLiteral(" ") + tarikh + QStringLiteral("  ") + sharh;
}

qint64 postDocument(Database& db, const AppState& state, qint64 id) {
    qint64 ledgerId = 0;
    try {
        Transaction tx(db);
        const QString lock = db.engine() == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
        // The header is locked first, so the lock test below and the row written after it
        // are one step for every workstation posting this document.
        if (db.first("SELECT ID_Anbar_Hdr FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ? AND Num_Anbar_Hdr >= 1" + lock, {id})
                .isEmpty())
            throw InputError(notSavedText());
        const DocumentHeaderRow h = readHeader(db, id);
        if (isDocumentPosted(db, id)) throw InputError(alreadyPostedText());
        if (const QString refusal = refusalOf(db, state, h); !refusal.isEmpty()) throw InputError(refusal);
        const KindInfo kind = kindInfo(db, h.kind);
        clinic::accounts::LedgerRow row;
        row.tarikh = h.tarikh;
        row.codeTafzil = h.codeTafzil;
        row.codePay = 0;
        row.codeBabat = 0;
        if (kind.direction == DirectionOut) row.bed = h.kol;
        else row.bes = h.kol;
        row.sharh = ledgerDescription(kind.name, h.number, accounts::parties::nameByTafzil(db, h.codeTafzil), h.tarikh, h.sharh)
                        .left(255);
        row.codeUserInsert = state.Program_Code_User;
        row.codeFac = id;
        // Made by the program, not by hand: the cash desk's figures leave it out (a sale on
        // account takes no money out of the box).
        row.sabteAuto = true;
        ledgerId = appendLedgerRow(db, state, row);
        tx.commit();
    } catch (const DbError& e) {
        // The ledger's unique guard on code_fac: another workstation posted it first.
        if (isUniqueViolation(e) && isDocumentPosted(db, id)) throw InputError(alreadyPostedText());
        throw;
    }
    return ledgerId;
}

}  // namespace clinic::warehouse::posting
