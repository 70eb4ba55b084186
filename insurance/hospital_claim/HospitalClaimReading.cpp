#include "insurance/hospital_claim/HospitalClaimReading.h"
#include "core/db/Database.h"

#include <QHash>

namespace clinic::hospitalclaim {

namespace {

// Ids per statement: well inside the bound-parameter limits of both engines.
constexpr int kChunk = 500;

QString placeholders(int n) {
    QString s;
    s.reserve(n * 2);
    for (int i = 0; i < n; ++i) s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Every row of `table` whose bill id is among the ids, in `order`, grouped by bill id.
// The table name and order are constants of this file; only the ids are bound.
QHash<qint64, Rows> rowsByBill(Database& db, const QString& table, const QString& order, const QList<qint64>& ids) {
    QHash<qint64, Rows> out;
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const QList<qint64> part = ids.mid(at, kChunk);
        QVariantList params;
        params.reserve(part.size());
        for (const qint64 id : part) params << id;
        const QString sql = "SELECT * FROM " + table + " WHERE id IN (" + placeholders(int(part.size())) +
                            ") ORDER BY " + order;
        for (Row& r : db.rows(sql, params)) out[r.integer("id")].push_back(std::move(r));
    }
    return out;
}

}  // namespace

Row readClaimHeader(Database& db) {
    // A row typed before it had an id comes after the numbered ones.
    return db.first("SELECT * FROM sorat_hesab_onvan ORDER BY CASE WHEN id IS NULL THEN 1 ELSE 0 END, id LIMIT 1");
}

std::vector<HospitalClaimBill> readClaimBills(Database& db, const QList<qint64>& billIds) {
    const QHash<qint64, Rows> bills = rowsByBill(db, "sorat_hesabe_bimarestan", "id", billIds);
    QHash<qint64, Rows> forms = rowsByBill(db, "sorat_Form_ADS", "id", billIds);
    QHash<qint64, Rows> global = rowsByBill(db, "sorat_GLOBAL", "id_GLOBAL", billIds);
    QHash<qint64, Rows> hoteling = rowsByBill(db, "sorat_HOTELING", "id_HOTELING", billIds);
    QHash<qint64, Rows> parHead = rowsByBill(db, "sorat_PAR_HEAD", "id_PAR_HEAD", billIds);
    QHash<qint64, Rows> phaHead = rowsByBill(db, "sorat_PHA_HEAD", "id_PHA_HEAD", billIds);
    QHash<qint64, Rows> sarHead = rowsByBill(db, "sorat_SAR_HEAD", "id_SAR_HEAD", billIds);
    std::vector<HospitalClaimBill> out;
    out.reserve(billIds.size());
    for (const qint64 id : billIds) {
        const auto bill = bills.constFind(id);
        if (bill == bills.constEnd() || bill->empty()) continue;
        HospitalClaimBill b;
        b.bill = bill->front();
        if (const auto f = forms.constFind(id); f != forms.constEnd() && !f->empty()) b.formAds = f->front();
        b.global = global.value(id);
        b.hoteling = hoteling.value(id);
        b.parHead = parHead.value(id);
        b.phaHead = phaHead.value(id);
        b.sarHead = sarHead.value(id);
        out.push_back(std::move(b));
    }
    return out;
}

}  // namespace clinic::hospitalclaim
