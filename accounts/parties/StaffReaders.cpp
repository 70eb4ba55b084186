/*
 * Reads parties as StaffParty records, either the whole staff or a given set of codes, and offers
 * both readings as hooks. The two queries share one column list and one row conversion, so a field
 * added to the record has to be added to both of these.
 */
#include "accounts/parties/StaffReaders.h"
#include "core/db/CodeSlices.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::accounts::parties {

namespace {

const QString Columns = QStringLiteral(
    "SELECT code_moshtari, name_moshtari, daraje, hoghogh_payeh, saat_vord, saat_khoroj, saat_vord_5, saat_khoroj_5, "
    "shift_shab FROM moshtari");

modules::StaffParty staffOf(const Row& r) {
    return {r.integer("code_moshtari"), r.text("name_moshtari"), int(r.integer("daraje")),
            Money::fromVariant(r.value("hoghogh_payeh")), r.text("saat_vord"), r.text("saat_khoroj"),
            r.text("saat_vord_5"), r.text("saat_khoroj_5"), r.flag("shift_shab")};
}

}  // namespace

modules::StaffPartyList staffParties(Database& db, modules::StaffOrder order) {
    modules::StaffPartyList out;
    const QString by = order == modules::StaffOrder::ByName ? QStringLiteral("name_moshtari") : QStringLiteral("code_moshtari");
    // The sort column is joined into the text because a column name cannot be bound; it is one of
    // two fixed names, not input.
    for (const Row& r : db.rows(Columns + " WHERE daraje = 1 ORDER BY " + by)) out << staffOf(r);
    return out;
}

modules::StaffPartyList partiesOfCodes(Database& db, const QList<qint64>& codes) {
    modules::StaffPartyList out;
    // The codes go to the database slice by slice. ORDER BY sorts within one slice only, so the
    // order of the whole follows the order of the slices.
    forEachCodeSlice(codes, [&](const QString& marks, const QVariantList& values) {
        for (const Row& r : db.rows(Columns + " WHERE code_moshtari IN (" + marks + ") ORDER BY code_moshtari", values))
            out << staffOf(r);
    });
    return out;
}

void registerStaffReaders() {
    modules::setHook(modules::hooknames::StaffParties, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without an open database the caller gets an invalid QVariant, not an empty list.
        if (!s.db) return {};
        return QVariant::fromValue(staffParties(*s.db, modules::StaffOrder(a.value(0).toInt())));
    });
    modules::setHook(modules::hooknames::PartiesOfCodes, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db) return {};
        return QVariant::fromValue(partiesOfCodes(*s.db, codesFrom(a.value(0))));
    });
}

}  // namespace clinic::accounts::parties
