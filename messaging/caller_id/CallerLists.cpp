/*
 * Answers the caller window's lists with read-only queries. The three call lists share one SELECT
 * that adds the patient's name and differ only in their conditions and limits. The call log
 * instead reads a table named in the settings, after finding that name in the database's
 * catalogue.
 */
#include "messaging/caller_id/CallerLists.h"
#include "core/db/Database.h"
#include "core/lookup/Lookups.h"
#include "core/settings/SettingsReaders.h"
#include "core/table_search/TableCatalogue.h"
#include "core/text/Digits.h"
#include "core/text/LikePattern.h"
#include "messaging/caller_id/SearchDates.h"

namespace clinic::messaging::callerid {

namespace {
// The left join keeps calls without a patient, and COALESCE with TRIM turns their missing name
// into "". Code 0 is kept out of the join because it means no match.
const QString kSelect = QStringLiteral(
    "SELECT c.*, TRIM(COALESCE(b.name, '') || '  ' || COALESCE(b.famil, '')) AS name_bimar "
    "FROM callerID c LEFT JOIN bimaran b ON b.code_bimar = c.code_bimar AND c.code_bimar <> 0 ");
}  // namespace

QString texts::callLogMissing(const QString& name) { return "Table " + name + " not found"; }

// Lowercasing makes the filter independent of how the feed writes these words. A call whose number
// is null is left out too, since the negated condition is then null.
Rows todaysCalls(Database& db, const QString& tarikh) {
    return db.rows(kSelect + "WHERE c.tarikh = ? AND NOT (lower(c.number) LIKE '%dialed:%' "
                             "OR lower(c.number) LIKE '%onhook%' OR lower(c.number) LIKE '%offhook%') ORDER BY c.id DESC",
                   {tarikh});
}

Rows newestCalls(Database& db) {
    return db.rows(kSelect + "ORDER BY c.id DESC LIMIT " + QString::number(NewestCount));
}

Rows searchCalls(Database& db, const CallSearch& s) {
    // An always-true start lets each filter append itself with AND. Values must join v in the same
    // order as their question marks join the text.
    QString where = "WHERE 1 > 0";
    QVariantList v;
    addDateFilter(where, v, "c.tarikh", s.from, s.to);
    // Typed with the Persian keyboard's digits, as the feed's numbers never are.
    const QString number = toLatinDigits(s.number.trimmed()), code = toLatinDigits(s.codeBimar.trimmed());
    if (!number.isEmpty()) {
        where += " AND c.number LIKE ? ESCAPE '\\'";
        v << text::likeContains(number);
    }
    if (Is_Integer(code)) {
        where += " AND c.code_bimar = ?";
        v << code.toLongLong();
    }
    return db.rows(kSelect + where + " ORDER BY c.id DESC", v);
}

CallLog callLog(Database& db) {
    CallLog out;
    const QString name = settingText(db, "settinga", "table_name_call_log").trimmed();
    if (name.isEmpty()) {
        out.message = texts::CallLogEmpty;
        return out;
    }
    for (const tablesearch::CatalogueTable& t : tablesearch::readCatalogue(db)) {
        if (t.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        QString order;
        // Without an id column no order is added, and the limit then keeps whichever rows the
        // database returns first.
        for (const tablesearch::CatalogueColumn& c : t.columns)
            if (c.name.compare("id", Qt::CaseInsensitive) == 0) order = " ORDER BY " + tablesearch::quoteIdentifier(c.name) + " DESC";
        out.rows = db.rows("SELECT * FROM " + tablesearch::quoteIdentifier(t.name) + order + " LIMIT " +
                           QString::number(NewestCount));
        return out;
    }
    out.message = texts::callLogMissing(name);
    return out;
}

}  // namespace clinic::messaging::callerid
