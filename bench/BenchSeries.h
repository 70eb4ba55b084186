#pragma once
// SQL pieces the fillers share: a numbered series of rows and the Solar Hijri date of a day
// number, so that the big tables are filled by one INSERT ... SELECT per chunk on either engine.
#include <QString>

namespace clinic::bench {

// Day d (an SQL expression) of ten years of 360 days from 1393/01/01, as "yyyy/mm/dd".
inline QString dayOf(bool pg, const QString& d) {
    return pg ? "format('%s/%s/%s', 1393 + " + d + " / 360, lpad(((" + d + " % 360) / 30 + 1)::text, 2, '0'),"
                " lpad((" + d + " % 30 + 1)::text, 2, '0'))"
              : "printf('%d/%02d/%02d', 1393 + " + d + " / 360, (" + d + " % 360) / 30 + 1, " + d + " % 30 + 1)";
}

// The rows i = first .. last, the two bound values.
inline QString sequence(bool pg) {
    return pg ? "SELECT CAST(g AS BIGINT) AS i FROM generate_series(CAST(? AS BIGINT), CAST(? AS BIGINT)) g"
              : "WITH RECURSIVE s(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM s WHERE i < ?) SELECT i FROM s";
}

}  // namespace clinic::bench
