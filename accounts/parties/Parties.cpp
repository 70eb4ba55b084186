/*
 * Looks up parties in the moshtari table and returns them as Party values, without writing
 * anything. Lookups that find nothing give a default Party rather than an error, so callers must
 * check the result.
 */
#include "accounts/parties/Parties.h"
#include "core/text/Digits.h"
#include "core/db/Database.h"

namespace clinic::accounts::parties {

namespace {
// Must name each column that fromRow reads.
const QString kColumns = QStringLiteral("code_moshtari, name_moshtari, code_tafzil, daraje, Tel, Mobil, barcode");

std::vector<Party> list(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<Party> out;
    for (const Row& r : db.rows(sql, params)) out.push_back(fromRow(r));
    return out;
}
}  // namespace

Party fromRow(const Row& r) {
    Party p;
    // An empty row is how a lookup without a match arrives here.
    if (r.isEmpty()) return p;
    p.code_moshtari = r.integer("code_moshtari");
    p.name_moshtari = r.text("name_moshtari");
    p.code_tafzil = r.text("code_tafzil");
    p.daraje = int(r.integer("daraje"));
    p.Tel = r.text("Tel");
    p.Mobil = r.text("Mobil");
    p.barcode = r.text("barcode");
    return p;
}

Party byCode(Database& db, qint64 code_moshtari) {
    return fromRow(db.first("SELECT " + kColumns + " FROM moshtari WHERE code_moshtari=?", {code_moshtari}));
}

// Blank input returns early without a query. If several parties share a code, the lowest
// code_moshtari wins, so repeated lookups agree.
Party byTafzil(Database& db, const QString& code_tafzil) {
    // Party codes are kept in Latin digits; a code typed in any is the same party.
    const QString t = toLatinDigits(code_tafzil).trimmed();
    if (t.isEmpty()) return {};
    return fromRow(db.first("SELECT " + kColumns + " FROM moshtari WHERE code_tafzil=? ORDER BY code_moshtari LIMIT 1",
                            {t}));
}

Party byName(Database& db, const QString& name_moshtari) {
    const QString n = name_moshtari.trimmed();
    if (n.isEmpty()) return {};
    return fromRow(db.first("SELECT " + kColumns + " FROM moshtari WHERE name_moshtari=? ORDER BY code_moshtari LIMIT 1",
                            {n}));
}

// An empty name can mean a blank code, an unknown one or a party without a name.
QString nameByTafzil(Database& db, const QString& code_tafzil) {
    return byTafzil(db, code_tafzil).name_moshtari;
}

// Gives the raw row with all columns, for values that Party does not carry.
Row rowByCode(Database& db, qint64 code_moshtari) {
    return db.first("SELECT * FROM moshtari WHERE code_moshtari=?", {code_moshtari});
}

std::vector<Party> ofKind(Database& db, int daraje) {
    // Equal names are ordered by code, which keeps the list stable.
    return list(db, "SELECT " + kColumns + " FROM moshtari WHERE daraje=? ORDER BY name_moshtari, code_moshtari",
                {daraje});
}

std::vector<Party> laboratories(Database& db) { return ofKind(db, DentalLaboratory); }

}  // namespace clinic::accounts::parties
