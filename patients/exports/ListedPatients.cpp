/*
 * Reads patients by code in slices into a hash, then walks the codes again, because an IN list
 * does not promise any row order.
 */
#include "patients/exports/ListedPatients.h"
#include "core/db/Database.h"
#include "core/db/Conditions.h"
#include <QHash>
#include <algorithm>

namespace clinic::patients {

namespace {
// With 1200 codes this makes three queries, of 500, 500 and 200 values.
constexpr size_t Slice = 500;
}

Rows listedPatients(Database& db, const std::vector<qint64>& codes, const QStringList& columns) {
    QStringList cols = columns;
    // The hash is keyed by the code, so it must be selected even if the caller did not ask for it.
    if (!cols.isEmpty() && !cols.contains("code_bimar", Qt::CaseInsensitive)) cols.prepend("code_bimar");
    const QString select = "SELECT " + (cols.isEmpty() ? QStringLiteral("*") : cols.join(", ")) +
                           " FROM bimaran WHERE code_bimar IN (";
    QHash<qint64, Row> byCode;
    for (size_t from = 0; from < codes.size(); from += Slice) {
        const size_t to = std::min(codes.size(), from + Slice);
        QVariantList params;
        for (size_t i = from; i < to; ++i) params << codes[i];
        for (Row& r : db.rows(select + placeholders(int(params.size())) + ")", params)) byCode.insert(r.integer("code_bimar"), r);
    }
    Rows out;
    out.reserve(codes.size());
    for (qint64 c : codes) {
        const auto it = byCode.constFind(c);
        // A code without a row is dropped, so the result can be shorter than the list.
        if (it != byCode.constEnd()) out.push_back(*it);
    }
    return out;
}

}  // namespace clinic::patients
