/*
 * Counts the attendance and work rows that name a party and offers the sum through a named hook.
 */
#include "staff/party_rows/PartyRows.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"

namespace clinic::staff::partyrows {

qint64 rowsOfParty(Database& db, qint64 codeMoshtari) {
    return db.scalar("SELECT COUNT(*) FROM In_Out_Person WHERE code_person=?", {codeMoshtari}, 0).toLongLong() +
           db.scalar("SELECT COUNT(*) FROM Karkerd_Personel WHERE code_moshtari=?", {codeMoshtari}, 0).toLongLong();
}

void registerPartyRowsHook() {
    modules::setHook(modules::hooknames::PartyStaffRows, [](AppState& s, const QVariantList& a) -> QVariant {
        // Without a database or an argument the answer is 0, the same as for a party without rows.
        return s.db && !a.isEmpty() ? rowsOfParty(*s.db, a[0].toLongLong()) : 0;
    });
}

}  // namespace clinic::staff::partyrows
