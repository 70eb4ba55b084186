#pragma once
// Several lines saved in one transaction (a basket) name the same patient, and mostly the same
// services, doctors and insurer. What each line would read or lock of those rows alike is done
// once for the whole save: a row read once stays as it was (the patient's row is locked by
// the first line, and no line changes a service, doctor or insurer), and a row locked once
// stays locked until the transaction ends. The patient's balance copies and running balances,
// which each line would write over the previous line's, are written once after the last line,
// in the same transaction, to the figures the last line would have left.
//
// A save together lives for one attempt of its transaction: a retry starts a new one.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

namespace clinic::reception::admission {

struct DeskContext;

class SaveTogether {
public:
    // The statement's rows, read on the first call with these values.
    const Rows& rows(Database& db, const QString& sql, const QVariantList& params);
    // True the first time a lock is asked for `key` (the caller then takes it).
    bool firstLock(const QString& key);
    // A written line owes its patient's copies; `running` when the line also takes the
    // patient's balance as its own running balance (a person's save under the setting).
    void owe(qint64 codeBimar, qint64 codeMorajeh, bool running);
    // Writes what the lines owe: per patient, in the order first written, the copies and
    // running balances, then the running balance of the patient's last line that takes it.
    void settle(Database& db);

private:
    QHash<QString, Rows> m_rows;
    QSet<QString> m_locked;
    struct Owed {
        qint64 codeBimar = 0;
        qint64 lastRunning = 0;   // 0: no line takes the balance
    };
    std::vector<Owed> m_owed;
};

// Reads through the context's save together while there is one, else at once.
Rows readOnce(DeskContext& ctx, const QString& sql, const QVariantList& params);
Row firstOnce(DeskContext& ctx, const QString& sql, const QVariantList& params);

// What the line's write brings along for its patient: the balance copies and running balances,
// and with `running` the patient's balance written on the line itself. At once, or owed to
// the save together. Returns the balance written on the line when that was done at once.
std::optional<Money> balanceAfterLine(DeskContext& ctx, qint64 codeBimar, qint64 codeMorajeh, bool running);

}  // namespace clinic::reception::admission
