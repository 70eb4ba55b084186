/*
 * Turns the orders matched by a register filter into one credit on the laboratory's ledger
 * account. planPosting only reads: it counts and sums the orders and prepares the question or the
 * refusal messages. post plans again under a lock, appends the ledger row and marks the orders.
 * Sum and marking both select through conditionOf, so they must keep using the same filter.
 */
#include "dental/lab/LabPosting.h"
#include "accounts/ledger/Ledger.h"
#include "accounts/parties/Parties.h"
#include "core/db/Dialect.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "dental/lab/LabTexts.h"

namespace clinic::dental::lab {

namespace {

// The filter's laboratory, read from the typed code (not from whatever party a picker
// handed back last), so the credit always goes to the laboratory whose orders are listed.
accounts::parties::Party partyOf(Database& db, const QString& typed) {
    // Text that is not a positive number gives an empty party, which planPosting then refuses
    // through its laboratory code.
    bool ok = false;
    const qint64 code = toLatinDigits(typed).trimmed().toLongLong(&ok);   // the box takes any digits
    if (!ok || code <= 0) return {};
    return accounts::parties::byCode(db, code);
}

}  // namespace

bool postingFilterHolds(const LabFilter& f) {
    // The dates are tested by length only: "14051003" has 8 characters and passes, "1405/1" has 6
    // and does not.
    return f.alarmFrom.trimmed().size() >= 8 && f.alarmTo.trimmed().size() >= 8 && f.finished &&
           !f.laboratory.trimmed().isEmpty() && f.notPosted && f.hasInvoice;
}

QString postingText(const QString& laboratoryName, const LabFilter& f) {
    return QStringLiteral("سرجمع فاكتورهاي ") + laboratoryName + QStringLiteral(" از تاريخ ") + filterDay(f.alarmFrom) +
           QStringLiteral(" تا ") + filterDay(f.alarmTo);
}

QString postingFailedText() { return QStringLiteral(" ثبت سند انجام نشد "); }

PostingPlan planPosting(Database& db, const AppState& state, const LabFilter& f) {
    PostingPlan p;
    const bool filterHolds = postingFilterHolds(f);
    if (!filterHolds) p.messages << texts::postingFilterRequired();
    if (filterHolds) {
        const accounts::parties::Party lab = partyOf(db, f.laboratory);
        p.laboratory = lab.code_moshtari;
        p.laboratoryName = lab.name_moshtari;
        const Conditions c = conditionOf(f);
        // SUM over no rows is NULL while COUNT is 0, so an empty selection is refused by the order
        // count below.
        const Row r = db.first("SELECT COUNT(*) AS n, SUM(l.r_bes) AS s FROM labratvar l" + c.where(), c.values());
        p.orders = int(r.integer("n"));
        p.total = Money::fromVariant(r.value("s"));
    }
    // A failed filter gives two messages, its own and this one. A missing right, an unknown
    // laboratory, no orders or a total of zero or less gives only this one.
    if (!filterHolds || !state.right(PostingRight) || p.laboratory <= 0 || p.orders < 1 || p.total <= Money()) {
        p.messages << texts::noRightOrFilter();
        return p;
    }
    p.ready = true;
    p.question = QStringLiteral(" ثبت سند  به مبلغ   ") + p.total.toDisplayText() + QStringLiteral(" جهت  لابراتوار  ") +
                 p.laboratoryName + QStringLiteral("  انجام شود ؟ ");
    return p;
}

Outcome post(Database& db, const AppState& state, const LabFilter& f) {
    // The transaction lives inside the try, so a failing commit also comes back as a refusal.
    try {
        Transaction tx(db);
        // One posting of a laboratory at a time, so two workstations never credit one order twice.
        dialect::lockKey(db, "labratvar.posting");
        // Planned afresh after the lock, because orders may have changed since the question was
        // shown; the amount credited is this plan's total.
        const PostingPlan plan = planPosting(db, state, f);
        if (!plan.ready) return Outcome::refused(plan.messages.join("\n"));
        const accounts::parties::Party lab = partyOf(db, f.laboratory);
        clinic::accounts::LedgerRow row;
        row.tarikh = state.Program_Tarikh;
        row.codeTafzil = lab.code_tafzil;
        row.sharh = postingText(lab.name_moshtari, f);
        row.bes = plan.total;
        row.codeHesab = lab.code_moshtari;
        const qint64 id = appendLedgerRow(db, state, row);
        if (id <= 0) return Outcome::refused({});
        const Conditions c = conditionOf(f);
        // The ledger ID is bound first because its placeholder precedes those of the filter.
        // Raising row_version makes a window still holding one of these orders fail its save as
        // stale.
        const int marked = db.execute("UPDATE labratvar SET code_sabt_daem_Labratvar = ?, row_version = row_version + 1 WHERE code_labratvar IN "
                                      "(SELECT l.code_labratvar FROM labratvar l" + c.where() + ")",
                                      QVariantList{id} + c.values());
        // If the plan counted 5 orders and 6 were marked, the credit would not match its orders,
        // so the return comes before the commit.
        if (marked != plan.orders) return Outcome::refused(postingFailedText());
        tx.commit();
        return Outcome::done(id);
    } catch (const DbError& e) {
        return Outcome::refused(postingFailedText() + "\n" + e.message());
    } catch (const std::exception& e) {
        return Outcome::refused(postingFailedText() + "\n" + QString::fromUtf8(e.what()));
    }
}

}  // namespace clinic::dental::lab
