/*
 * Feeds a list of codes to a callback in slices, dropping repeats across the whole list rather
 * than within one slice. The callback runs synchronously, and the slice is emptied after it
 * returns.
 */
#include "core/db/CodeSlices.h"
#include "core/db/Conditions.h"

#include <QSet>
#include <QVariant>

namespace clinic {

namespace {
// Far below SQLite's and PostgreSQL's limits, and statements short enough to prepare quickly.
constexpr int SliceSize = 500;
}  // namespace

void forEachCodeSlice(const QList<qint64>& codes,
                      const std::function<void(const QString& marks, const QVariantList& values)>& each) {
    QSet<qint64> seen;
    QVariantList slice;
    auto flush = [&] {
        if (slice.isEmpty()) return;
        each(placeholders(int(slice.size())), slice);
        slice.clear();
    };
    for (const qint64 code : codes) {
        if (seen.contains(code)) continue;
        seen.insert(code);
        slice << code;
        if (slice.size() == SliceSize) flush();
    }
    // Sends the remainder: 1200 distinct codes go out as 500, 500 and 200.
    flush();
}

QVariant codesArgument(const QList<qint64>& codes) { return QVariant::fromValue(codes); }

QList<qint64> codesFrom(const QVariant& v) { return v.value<QList<qint64>>(); }

}  // namespace clinic
