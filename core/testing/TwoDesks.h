#pragma once
// Two workstations holding one row of a desk: the first saves an edit, then the second
// saves its own edit, or deletes, over the copy it read before. The second is refused as
// stale and the first one's edit stays; an edit over a row deleted meanwhile is refused too.
#include "core/db/Database.h"

#include <gtest/gtest.h>
#include <functional>

namespace clinic::test {

// What a desk can do with the copy of the row it read.
struct DeskCopy {
    std::function<void(const QString&)> edit;   // saves the value into the desk's text column
    std::function<void()> remove;               // empty: the desk's rows are never deleted
};

struct DeskCase {
    const char* name;
    std::function<void(Database&)> seed;               // the row, put back as new
    std::function<DeskCopy(Database&)> read;
    std::function<QString(Database&)> stored;          // the text column now; "(gone)" without the row
};

inline QString storedOrGone(Database& db, const QString& sql, const QVariantList& params = {}) {
    const Row r = db.first(sql, params);
    return r.record().isEmpty() ? QStringLiteral("(gone)") : r.record().value(0).toString();
}

inline void expectSecondChangeRefused(Database& first, Database& second, const DeskCase& d) {
    for (const bool thenDelete : {false, true}) {
        SCOPED_TRACE(std::string(d.name) + (thenDelete ? " / delete over edit" : " / edit over edit"));
        d.seed(first);
        DeskCopy mine = d.read(first), theirs = d.read(second);
        if (thenDelete && !theirs.remove) return;
        mine.edit("first");
        if (thenDelete) EXPECT_THROW(theirs.remove(), StaleRowError);
        else EXPECT_THROW(theirs.edit("second"), StaleRowError);
        EXPECT_EQ(d.stored(first), "first");
        if (!theirs.remove) continue;

        // Read again, the first workstation deletes; the second's late edit finds no row.
        d.read(first).remove();
        EXPECT_EQ(d.stored(first), "(gone)");
        EXPECT_THROW(theirs.edit("late"), StaleRowError);
        EXPECT_EQ(d.stored(first), "(gone)");
    }
}

}  // namespace clinic::test
