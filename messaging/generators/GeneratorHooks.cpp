/*
 * Publishes the message generators as named hooks, so that callers need only a name and a list of
 * QVariant arguments. Registration goes through add(), which wraps a generator in a check for the
 * connection; the small lambdas then unpack the arguments by position and call the typed function.
 * Plain results travel back as a QVariant directly, list runs as a map. The names and the argument
 * positions are what callers depend on.
 */
#include "messaging/generators/GeneratorHooks.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "messaging/SmsQueue.h"
#include "messaging/generators/AppointmentGenerators.h"
#include "messaging/generators/ManagerGenerators.h"
#include "messaging/generators/PatientGenerators.h"

#include <QVariantMap>

namespace clinic::messaging::gen {

namespace {

using Generator = std::function<QVariant(Database&, AppState&, const QVariantList&)>;

// Without a connection there is nothing to queue into.
void add(const char* name, Generator g) {
    // The connection is looked up at each call and not at registration, so the hooks can be set
    // before a database is open. Without one the caller gets an invalid QVariant, which reads as 0
    // when taken as a number.
    modules::setHook(QString::fromLatin1(name), [g = std::move(g)](AppState& s, const QVariantList& a) -> QVariant {
        return s.db ? g(*s.db, s, a) : QVariant();
    });
}

// A day step that failed arrives as "00"; an amount as text or number.
QString text(const QVariantList& a, int i) { return a.value(i).toString(); }
// value(i) past the end gives an invalid QVariant instead of failing, so a missing or unreadable
// code becomes 0; in the same way a missing text becomes empty.
qint64 code(const QVariantList& a, int i) { return a.value(i).toLongLong(); }
Money amount(const QVariantList& a, int i) { return Money::fromVariant(a.value(i)); }

// The map lets a caller read the result by key without knowing the ListRun type; renaming a key
// breaks such callers.
QVariant listResult(const ListRun& r) {
    return QVariantMap{{"found", r.found}, {"queued", r.queued}, {"countText", r.countText}};
}

}  // namespace

void registerGenerators() {
    add("list_bimaran_send_tarikh_tavalod",
        [](Database& db, AppState& s, const QVariantList& a) { return list_bimaran_send_tarikh_tavalod(db, s, text(a, 0)); });
    // Takes nothing from the list: whatever arguments a caller passes are ignored.
    add("list_bimaran_send_Morajeh_Diroz",
        [](Database& db, AppState& s, const QVariantList&) { return list_bimaran_send_Morajeh_Diroz(db, s); });
    add("list_bimaran_send_Yadavari_Dorei",
        [](Database& db, AppState& s, const QVariantList& a) { return list_bimaran_send_Yadavari_Dorei(db, s, text(a, 0)); });
    add("list_bimaran_send_Nazarsanji",
        [](Database& db, AppState& s, const QVariantList& a) { return list_bimaran_send_Nazarsanji(db, s, text(a, 0)); });
    add("list_bimaran_send_Bedehi", [](Database& db, AppState& s, const QVariantList& a) {
        return list_bimaran_send_Bedehi(db, s, text(a, 0), amount(a, 1));
    });
    add("Add_List_Auto_SMS_Tashkil_Parvandeh", [](Database& db, AppState& s, const QVariantList& a) {
        return Add_List_Auto_SMS_Tashkil_Parvandeh(db, s, code(a, 0));
    });
    // The patient's code comes first and the two texts after it; swapping them would turn a text
    // into a code, mostly 0, without an error.
    add("Add_List_Auto_SMS_CallerID", [](Database& db, AppState& s, const QVariantList& a) {
        return Add_List_Auto_SMS_CallerID(db, s, code(a, 0), text(a, 1), text(a, 2));
    });
    add("list_bimaran_send_Bedehi_Chand_Mahe", [](Database& db, AppState& s, const QVariantList& a) {
        return listResult(list_bimaran_send_Bedehi_Chand_Mahe(db, s, text(a, 0), text(a, 1), amount(a, 2)));
    });
    add("list_bimaran_send_Moayeneh_Dorei", [](Database& db, AppState& s, const QVariantList& a) {
        return listResult(list_bimaran_send_Moayeneh_Dorei(db, s, text(a, 0), text(a, 1)));
    });
    add("list_bimaran_send_Darman_Not_Finished", [](Database& db, AppState& s, const QVariantList& a) {
        return listResult(list_bimaran_send_Darman_Not_Finished(db, s, text(a, 0), text(a, 1)));
    });
    add("Code_Bimar_With_Mobile",
        [](Database& db, AppState&, const QVariantList& a) { return Code_Bimar_With_Mobile(db, text(a, 0)); });

    using DayGenerator = int (*)(Database&, AppState&, const QString&);
    // Generators that take just a date share one signature and so one loop. Another of that kind
    // needs only a line here; one with further parameters needs its own add(), like the doctor's
    // list below.
    const std::pair<const char*, DayGenerator> days[] = {
        {"list_bimaran_send_vaght_dehi_Emoz", list_bimaran_send_vaght_dehi_Emoz},
        {"list_bimaran_send_vaght_dehi_Farda", list_bimaran_send_vaght_dehi_Farda},
        {"list_bimaran_send_Vaght_Cancel", list_bimaran_send_Vaght_Cancel},
        {"list_pezeshkan_send_vaght_bimaran", list_pezeshkan_send_vaght_bimaran},
        {"List_Pezeshkan_Daray_Vaght_Farda", List_Pezeshkan_Daray_Vaght_Farda},
        {"Add_List_Auto_SMS_Sarresid_Cheque", Add_List_Auto_SMS_Sarresid_Cheque},
    };
    // The function pointer is captured by value, so the hook does not depend on this local array
    // after registration ends.
    for (const auto& [name, g] : days)
        add(name, [g](Database& db, AppState& s, const QVariantList& a) { return g(db, s, text(a, 0)); });
    // Kept out of the table because it also needs the doctor's code, as the second argument.
    add("Add_List_Auto_SMS_List_Vaght_Pezeshk", [](Database& db, AppState& s, const QVariantList& a) {
        return Add_List_Auto_SMS_List_Vaght_Pezeshk(db, s, text(a, 0), code(a, 1));
    });

    // The clock is read inside the lambda, so each call gets its own time and not the moment of
    // registration; the end of shift and end of day hooks below do the same.
    add("Add_List_Auto_SMS_Payment", [](Database& db, AppState& s, const QVariantList& a) {
        return Add_List_Auto_SMS_Payment(db, s, text(a, 0), text(a, 1), text(a, 2), text(a, 3), Clock::now());
    });
    add("Add_List_Auto_SMS_Payan_Shift",
        [](Database& db, AppState& s, const QVariantList&) { return Add_List_Auto_SMS_Payan_Shift(db, s, Clock::now()); });
    add("Add_List_Auto_SMS_Payan_Roz",
        [](Database& db, AppState& s, const QVariantList&) { return Add_List_Auto_SMS_Payan_Roz(db, s, Clock::now()); });
    add("Add_List_Auto_SMS_Daramad_Roz",
        [](Database& db, AppState& s, const QVariantList&) { return Add_List_Auto_SMS_Daramad_Roz(db, s); });
    add("Add_List_Auto_SMS_Karkerd_Pezeshkan",
        [](Database& db, AppState& s, const QVariantList&) { return Add_List_Auto_SMS_Karkerd_Pezeshkan(db, s); });
}

}  // namespace clinic::messaging::gen
