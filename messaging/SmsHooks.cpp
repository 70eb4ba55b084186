/*
 * Binds routine names to the senders and to two account queries, so that callers need only a name
 * and a loose argument list. Each handler unpacks its arguments with arg, which tolerates short
 * lists, and returns a row count, a flag or a credit as QVariant. The account queries build a
 * provider through accountProvider and make the blocking exchange through offWindowThread. The
 * names become reachable once registerSenderHooks has run.
 */
#include "messaging/SmsHooks.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "messaging/OffWindowThread.h"
#include "messaging/SmsAccount.h"
#include "messaging/SmsSenders.h"

namespace clinic::messaging::sms {

namespace {
// A missing argument reads as an empty string, and so as 0 where the handler calls toInt.
QString arg(const QVariantList& a, int i) { return i < a.size() ? a[i].toString() : QString(); }

// The configured provider of operator 1 or 2; operator 4 sends through operator 1's account.
std::unique_ptr<SmsProvider> accountProvider(AppState& st) {
    // An operator with no HTTP account, such as Gateway, passes through unchanged and providerFor
    // answers null for it.
    const int op = configuredOperator(*st.db);
    return providerFor(*st.db, st, op == DatabaseProcedure ? AccountService : op);
}
}  // namespace

void registerSenderHooks() {
    using modules::setHook;
    setHook("Auto_Sened_SMS", [](AppState& st, const QVariantList& a) -> QVariant {
        return st.db ? Auto_Sened_SMS(*st.db, st, arg(a, 0), arg(a, 1), arg(a, 2)) : 0;
    });
    setHook("Sened_All_SMS_IN_Condition", [](AppState& st, const QVariantList& a) -> QVariant {
        return st.db ? Sened_All_SMS_IN_Condition(*st.db, st, arg(a, 0), arg(a, 1)) : 0;
    });
    setHook("Sened_Top_SMS_Babat", [](AppState& st, const QVariantList& a) -> QVariant {
        return st.db ? Sened_Top_SMS_Babat(*st.db, st, arg(a, 0).toInt(), arg(a, 1).toInt()) : 0;
    });
    setHook("Auto_Sened_SMS_Emroz", [](AppState& st, const QVariantList& a) -> QVariant {
        return Auto_Sened_SMS_Emroz(st, arg(a, 0));
    });
    // The name is captured by value because the stored handler outlives the loop variable.
    for (const QString& name : namedSenders())
        setHook(name, [name](AppState& st, const QVariantList&) -> QVariant {
            return st.db ? runNamedSender(*st.db, st, name) : 0;
        });
    setHook("SMS_IsOnline", [](AppState& st, const QVariantList&) -> QVariant {
        if (!st.db) return false;
        // The provider is built on the calling thread, as that reads settings over the state's
        // connection; only the HTTP exchange may move to a worker. Capturing `p` by reference
        // works because offWindowThread returns only after the call has ended.
        auto p = accountProvider(st);
        return p ? offWindowThread([&] { return p->isOnline(); }) : false;
    });
    setHook("SMS_Credit", [](AppState& st, const QVariantList&) -> QVariant {
        if (!st.db) return qint64(0);
        auto p = accountProvider(st);
        const UserInfo u = p ? offWindowThread([&] { return p->getUserInfo(); }) : UserInfo{};
        // A failed query and an empty account both give 0.
        return u.ok ? u.credit : qint64(0);
    });
}

}  // namespace clinic::messaging::sms
