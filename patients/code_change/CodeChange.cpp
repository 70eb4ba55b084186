/*
 * Gives a patient another code and greets them under it. change() drives everything: parseTarget
 * and a first look at the target run before the question, then the lock, a second look and the
 * rename run inside one transaction. The greeting is queued only after the commit, so a refused or
 * declined change sends nothing. The message functions hold the wording shown for each outcome.
 */
#include "patients/code_change/CodeChange.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/errors/InputError.h"
#include "core/module/NamedHooks.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"
#include "core/text/Digits.h"
#include "messaging/SmsQueue.h"
#include "messaging/SmsSenders.h"
#include "patients/PatientCodes.h"

#include <QRegularExpression>

namespace clinic::patients::codechange {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The key under which the code allocator serialises "largest + 1" on the patient codes.
const QString kCodeLockKey = QStringLiteral("code:bimaran.code_bimar");

// The 18-digit limit keeps toLongLong from overflowing, since the largest value it lets through is
// 999999999999999999. " -5 " gives -5, while an empty text, "+5" and "1.5" fail the pattern. "0",
// "-0" and "000" pass the pattern and are refused by the zero test.
qint64 parseTarget(const QString& text) {
    const QString t = toLatinDigits(text.trimmed());
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!whole.match(t).hasMatch()) throw InputError(notNumberMessage(), QStringLiteral("E_TO"));
    const qint64 code = t.toLongLong();
    if (code == 0) throw InputError(notNumberMessage(), QStringLiteral("E_TO"));
    return code;
}

bool taken(Database& db, qint64 code) {
    return db.scalar("SELECT count(*) FROM bimaran WHERE code_bimar=?", {code}).toLongLong() > 0;
}

// Either switch is enough, and with both off nothing is queued and 0 is returned. Under automatic
// sending the status text is put back to "..." once the send call returns.
int queueGreeting(Database& db, AppState& state, qint64 code) {
    if (!settingFlag(db, "setting", "SMS_tabrik_Tashkil_Parvandeh") &&
        !settingFlag(db, "settingb", "SMS_Tabrik_Tashkil_Parvandeh_2"))
        return 0;
    const int queued = messaging::Add_List_Auto_SMS_Tashkil_Parvandeh(db, state, code);
    if (state.Program_Auto_SMS) {
        // The main window's status line says what the wait is for.
        modules::callHook(QStringLiteral("SMS_Status"), state, {u("ارسال پیامک تشکیل پرونده")});
        messaging::Auto_Sened_SMS_Tashkil_Parvandeh(state);
        modules::callHook(QStringLiteral("SMS_Status"), state, {QStringLiteral("...")});
    }
    return queued;
}

}  // namespace

QString rightColumn(bool toPermanent) {
    return toPermanent ? QStringLiteral("ab_code_movaghat_to_daem") : QStringLiteral("ab_code_daem_to_movaghat");
}
QString refusal(bool toPermanent) { return QStringLiteral(" No permission  ") + rightColumn(toPermanent); }
bool permitted(Database& db, const AppState& state, bool toPermanent) {
    return user_permission(db, state, state.Program_Code_User, rightColumn(toPermanent));
}

QString windowCaption(qint64 code, const QString& name) {
    return u(" تغییر کد  ") + QString::number(code) + " " + name;
}

qint64 proposal(Database& db, bool toPermanent) { return New_Code_Bimar_Max_Min(db, toPermanent); }

QString takenMessage() { return u(" کد مقصد تکراری است  "); }
QString askText() { return u(" تغییر  کد انجام شود ؟ "); }
QString doneMessage() { return u(". تغییر کد انجام شد  "); }
QString notNumberMessage() { return u(" کد مقصد باید عدد صحیح و غیر صفر باشد "); }
QString goneMessage(qint64 code) { return u(" بیماری با کد ") + QString::number(code) + u(" وجود ندارد "); }

Result change(Database& db, AppState& state, qint64 from, const QString& toText,
              const std::function<bool(const QString&)>& ask) {
    Result r;
    const qint64 to = parseTarget(toText);
    if (taken(db, to)) {
        r.outcome = Outcome::Taken;
        r.message = takenMessage();
        return r;
    }
    // A "no" returns the untouched Result, whose defaults are Declined and an empty message.
    if (!ask(askText())) return r;
    {
        Transaction tx(db);
        dialect::lockKey(db, kCodeLockKey);
        // Another workstation may have taken the code or changed this patient while the
        // question was open: checked again, now that no one else can.
        if (taken(db, to)) {
            r.outcome = Outcome::Taken;
            r.message = takenMessage();
            return r;
        }
        // Any count but 1 is reported as Gone and leaves the block before the commit, so the
        // rename is kept only when exactly one patient was found.
        if (Change_Code_Bimar_For_Tables(db, from, to) != 1) {
            r.outcome = Outcome::Gone;
            r.message = goneMessage(from);
            return r;
        }
        tx.commit();
    }
    // Reached only after the commit. The greeting takes the new code because the old one no longer
    // names this patient.
    state.Taghir_Bimaran = true;
    r.outcome = Outcome::Changed;
    r.newCode = to;
    r.message = doneMessage();
    r.greetingsQueued = queueGreeting(db, state, to);
    return r;
}

}  // namespace clinic::patients::codechange
