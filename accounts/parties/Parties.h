#pragma once
// Reading party rows (`moshtari`) for the desks that name, list or post to a party: the
// ledger, the warehouse, the laboratory orders, attendance. Every value is bound.
#include "core/db/Row.h"
#include <QString>
#include <vector>

namespace clinic {
class Database;
}

namespace clinic::accounts::parties {

// `daraje`: what kind of party a row is (0 or empty: any other party).
enum Kind : int { Staff = 1, DentalLaboratory = 2 };

struct Party {
    qint64 code_moshtari = 0;    // 0: no such party
    QString name_moshtari;
    QString code_tafzil;         // detail-account code of the ledger (text)
    int daraje = 0;
    QString Tel, Mobil, barcode;
    bool found() const { return code_moshtari > 0; }
};

Party fromRow(const Row& r);

// One party, or an empty Party (found() false) when there is none.
Party byCode(Database& db, qint64 code_moshtari);
// By detail-account code, compared as text after trimming; empty text finds nothing.
Party byTafzil(Database& db, const QString& code_tafzil);
// The party of exactly this name (trimmed); the lowest code when several share it.
Party byName(Database& db, const QString& name_moshtari);
// The name the ledger shows for a detail code; empty when no party has it.
QString nameByTafzil(Database& db, const QString& code_tafzil);

// The whole row (every column, staff pay and hours included); empty Row when none.
Row rowByCode(Database& db, qint64 code_moshtari);

// Parties of one kind, ordered by name.
std::vector<Party> ofKind(Database& db, int daraje);
// The dental laboratories (kind 2), ordered by name.
std::vector<Party> laboratories(Database& db);

}  // namespace clinic::accounts::parties
