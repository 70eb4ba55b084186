/*
 * Lets several lines be saved as one batch without repeating shared work. While ctx.together is
 * set, queries are answered from a cache and balance updates are only noted; settle then performs
 * them once per patient, so it must run after the last line. Without a batch, the same helper
 * functions read and update at once.
 */
#include "reception/admission/SaveTogether.h"
#include "reception/admission/DeskContext.h"
#include "reception/balance/BalanceCopies.h"
#include "accounts/balance/PatientBalance.h"

#include <algorithm>

namespace clinic::reception::admission {

namespace {
// The separator keeps the parameters "1", "23" apart from "12", "3", and the null marker keeps a
// null apart from an empty text.
QString keyOf(const QString& sql, const QVariantList& params) {
    QString key = sql;
    for (const QVariant& v : params) {
        key += QChar(0x1F);
        key += v.isNull() ? QStringLiteral("\x01null") : v.toString();
    }
    return key;
}

// The patient's balance as the line's own running balance, with its side.
Money writeRunning(Database& db, qint64 codeBimar, qint64 codeMorajeh) {
    // The amount is stored without its sign and tash carries the side: a balance of -500 is
    // written as 500 with the mark for negative, and zero has a mark of its own.
    const Money m = accounts::mandehBimar(db, codeBimar);
    db.exec("UPDATE morajeat SET r_mandeh=?, tash=? WHERE code_morajeh=?",
            {m.abs().toVariant(), m > Money() ? "بد" : (m < Money() ? "بس" : "صف"), codeMorajeh});
    return m;
}
}  // namespace

// A cached result is not refreshed, so a query whose rows the batch itself changes must not be
// read through here.
const Rows& SaveTogether::rows(Database& db, const QString& sql, const QVariantList& params) {
    const QString key = keyOf(sql, params);
    auto it = m_rows.find(key);
    if (it == m_rows.end()) it = m_rows.insert(key, db.rows(sql, params));
    return *it;
}

// True only on the first request for a key, which tells the caller that the lock still has to be
// taken.
bool SaveTogether::firstLock(const QString& key) {
    if (m_locked.contains(key)) return false;
    m_locked.insert(key);
    return true;
}

void SaveTogether::owe(qint64 codeBimar, qint64 codeMorajeh, bool running) {
    auto it = std::find_if(m_owed.begin(), m_owed.end(), [&](const Owed& o) { return o.codeBimar == codeBimar; });
    if (it == m_owed.end()) it = m_owed.insert(m_owed.end(), Owed{codeBimar, 0});
    // A line written later rewrites the running balances of the lines before it; only the
    // last line's own balance stands.
    it->lastRunning = running ? codeMorajeh : 0;
}

void SaveTogether::settle(Database& db) {
    // The patient's copies are updated before the running balance is read, the same order as for a
    // single line.
    for (const Owed& o : m_owed) {
        balance::linesChanged(db, o.codeBimar);
        if (o.lastRunning != 0) writeRunning(db, o.codeBimar, o.lastRunning);
    }
    // Reached only when every patient went through; an exception before it leaves the whole list
    // owed.
    m_owed.clear();
}

Rows readOnce(DeskContext& ctx, const QString& sql, const QVariantList& params) {
    return ctx.together ? ctx.together->rows(ctx.db, sql, params) : ctx.db.rows(sql, params);
}

// No match gives an empty Row instead of a failure.
Row firstOnce(DeskContext& ctx, const QString& sql, const QVariantList& params) {
    const Rows r = readOnce(ctx, sql, params);
    return r.empty() ? Row() : r.front();
}

// In a batch the balance is not known until settle, so nothing is returned; a caller must not take
// that for a balance of zero.
std::optional<Money> balanceAfterLine(DeskContext& ctx, qint64 codeBimar, qint64 codeMorajeh, bool running) {
    if (ctx.together) {
        ctx.together->owe(codeBimar, codeMorajeh, running);
        return std::nullopt;
    }
    balance::linesChanged(ctx.db, codeBimar);
    if (running) return writeRunning(ctx.db, codeBimar, codeMorajeh);
    return std::nullopt;
}

}  // namespace clinic::reception::admission
