#include "reception/bulk_edit/ListedVisits.h"
#include "reception/visit/SheetPaymentLine.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/admission/ListAudit.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/search/ReportFilter.h"
#include "reception/visit/VisitStore.h"
#include "core/db/RowVersion.h"

#include <set>

namespace clinic::reception::bulkedit {

using visit::VisitLine;

qint64 searchPercent(const AppState& state) {
    const auto last = search::lastSearch(state);
    return last ? last->params.Darsad_R_Bes_Gozaresh : 100;
}

namespace {

// The listed lines as stored now, inside the command's transaction, with their patients
// locked in code order first: a save or a delete on another desk takes the patient before
// the line too, so neither waits on the other in a circle.
std::vector<VisitLine> lockedLines(Database& db, const Conditions& listed) {
    std::vector<VisitLine> lines;
    std::set<qint64> patients;
    // One statement for every listed line, as the list's sums read them: a long list must not
    // cost a query per line.
    for (const Row& r : db.rows("SELECT m.* FROM morajeat m WHERE 1=1" + listed.andClause() + " ORDER BY m.code_morajeh",
                                listed.values())) {
        lines.push_back(VisitLine::fromRow(r));
        patients.insert(lines.back().integer("code_bimar"));
    }
    for (qint64 p : patients)
        if (p != 0) rowversion::lock(db, {"bimaran", "code_bimar", p, std::nullopt}, rowversion::LockMode::Write);
    return lines;
}

}  // namespace

int editPaidAmounts(reception::admission::DeskContext& ctx, const Conditions& listed, qint64 percent) {
    Database& db = ctx.db;
    // A pharmacy sheet's payment line follows its sheet: a percentage of the listed paid
    // amounts would leave the sheet and the patient's balance apart.
    Conditions f = listed;
    f.add(reception::visit::notSheetPaymentCondition());
    Transaction tx(db);
    int changed = 0;
    std::set<qint64> patients;
    for (VisitLine& l : lockedLines(db, f)) {
        if (l.integer("code_sabt_daem_darman") > 0) continue;
        const VisitLine before = l.asRead();
        reception::admission::beginEdit(ctx, l);
        l.setMoney("r_bes", l.money("r_bes").percent(percent));
        const auto audit = [&] { reception::admission::auditEdit(ctx, before, reception::admission::AuditStamp::DateOnly); };
        if (l.money("r_bes") == before.money("r_bes")) {
            // A percentage that leaves the amount as it was (100, or a line that took nothing)
            // still edits the line: the command answers for every listed line in the audit.
            reception::visit::stampEdit(db, l);
            audit();
            continue;
        }
        if (!reception::visit::update(db, l, audit)) continue;
        ++changed;
        patients.insert(l.integer("code_bimar"));
    }
    for (qint64 p : patients) reception::balance::linesChanged(db, p);
    tx.commit();
    return changed;
}

DeleteOutcome deleteListed(reception::admission::DeskContext& ctx, const Conditions& listed, bool markedOnly) {
    Database& db = ctx.db;
    Conditions f = listed;
    if (markedOnly) f.add("m.select_print<>0");
    DeleteOutcome out;
    Transaction tx(db);
    // Like the paid amounts' change, a delete of the listed lines stamps its audit with the day.
    for (const VisitLine& l : lockedLines(db, f)) {
        const reception::admission::DeleteOutcome d =
            reception::admission::canDelete(ctx, l).isEmpty()
                ? reception::admission::deleteLine(ctx, l, reception::admission::AuditStamp::DateOnly)
                : reception::admission::DeleteOutcome{};
        if (!d.deleted) {
            ++out.refused;
            continue;
        }
        ++out.deleted;
        for (const QString& n : d.notices)
            if (!out.notices.contains(n)) out.notices << n;
    }
    tx.commit();
    return out;
}

}  // namespace clinic::reception::bulkedit
