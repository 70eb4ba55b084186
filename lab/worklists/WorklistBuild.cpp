/*
 * Builds a laboratory worklist into a table shared by all sessions, where each row carries the
 * session key that owns it, and reads it back for display. A build turns the date and code range
 * into conditions, then either marks columns with one INSERT ... SELECT or reads the orders, joins
 * their test names in memory and inserts them in batches. The caller builds first, then fetches
 * the rows under the same key, and can take the turn range from those rows.
 */
#include "lab/worklists/WorklistBuild.h"
#include "core/state/AppState.h"
#include "lab/definitions/TestNames.h"

#include <QSysInfo>
#include <algorithm>

namespace clinic::lab::worklists {

namespace {

constexpr const char* kTable = "List_Kar_Azmayeshgah";
// Rows per INSERT of a text list: 7 values each, under every engine's limit of bound values.
constexpr int kRowsPerInsert = 100;

// The orders with result rows in the range (and of the class, when one is given).
QString qualifyingOrders(const Conditions& c, const std::optional<int>& tabagheh, QVariantList& params) {
    // Works on a copy, so the class condition added here does not leak into the caller's
    // conditions.
    Conditions where = c;
    if (tabagheh) where.equal(QStringLiteral("code_tabagheh"), *tabagheh);
    // Values are appended at the moment of the call, so a caller must already have added the
    // parameters of every placeholder that stands before this subquery in its SQL.
    params += where.values();
    return QStringLiteral("SELECT code_noskheh FROM natije_azmayeshat") + where.where();
}

void clearSession(Database& db, const QString& session) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE session_key = ?").arg(kTable), {session});
}

// One statement: a mark per column by conditional aggregation over the order's result rows
// of its own patient; only rows of the list's tests take part, so every order that reaches
// the table has at least one "*".
void buildMarks(Database& db, const QString& session, const Worklist& list, const Conditions& c) {
    QStringList markColumns, marks;
    QVariantList markParams, memberParams, orderedParams;
    // Columns past kMaxMarkColumns are left out of the marks and of the row filter alike, so an
    // order matching just those columns is not listed.
    for (size_t i = 0; i < list.columns.size() && int(i) < kMaxMarkColumns; ++i) {
        const MarkColumn& m = list.columns[i];
        markColumns << QStringLiteral("radif_%1").arg(i + 1);
        marks << QStringLiteral("CASE WHEN MAX(CASE WHEN r.%1 = ? THEN 1 ELSE 0 END) = 1 THEN '*' ELSE ' ' END")
                     .arg(m.member ? "child_radif" : "parent_radif");
        markParams << m.radif;
        (m.member ? memberParams : orderedParams) << m.radif;
    }
    // Without columns the filter below would be an empty pair of brackets, which is invalid SQL;
    // the session simply stays cleared.
    if (markColumns.isEmpty()) return;
    QStringList relevant;
    if (!memberParams.isEmpty())
        relevant << QStringLiteral("r.child_radif IN (%1)").arg(placeholders(int(memberParams.size())));
    if (!orderedParams.isEmpty())
        relevant << QStringLiteral("r.parent_radif IN (%1)").arg(placeholders(int(orderedParams.size())));

    // Parameters bind by position, so they follow the placeholders through the statement: session,
    // one per mark in the SELECT, the range subquery, then the member and ordered IN lists. Moving
    // a clause in the SQL means moving its line here.
    QVariantList params{session};
    params += markParams;
    const QString orders = qualifyingOrders(c, std::nullopt, params);
    params += memberParams;
    params += orderedParams;
    const QString sql = QStringLiteral(
        "INSERT INTO %1 (session_key, code_noskheh, code_bimar, code_gens, sen, shomare_nobat, %2) "
        "SELECT ?, h.code_noskheh, h.code_bimar, h.code_gens, h.sen, h.shomare_nobat, %3 "
        "FROM noskhehha h JOIN natije_azmayeshat r ON r.code_noskheh = h.code_noskheh AND r.code_bimar = h.code_bimar "
        "WHERE h.code_noskheh IN (%4) AND (%5) "
        "GROUP BY h.code_noskheh, h.code_bimar, h.code_gens, h.sen, h.shomare_nobat "
        "ORDER BY h.code_noskheh")
        .arg(kTable, markColumns.join(", "), marks.join(", "), orders, relevant.join(" OR "));
    db.exec(sql, params);
}

struct TextRow {
    QVariantList header;     // code_noskheh, code_bimar, code_gens, sen, shomare_nobat
    QStringList names;
};

// One read: the qualifying orders' headers with the result rows to be named, in order code
// and then entry order.
std::vector<TextRow> readTextRows(Database& db, const Worklist& list, const Conditions& c) {
    const bool named = list.fixedText.isEmpty();
    QVariantList params;
    QString join;
    if (named) {
        join = QStringLiteral(" LEFT JOIN natije_azmayeshat r ON r.code_noskheh = h.code_noskheh AND r.code_bimar = h.code_bimar");
        if (list.tabagheh) {
            join += QStringLiteral(" AND r.code_tabagheh = ?");
            // The class test belongs to the join, not the WHERE, so an order without a matching
            // row of its own patient still comes back, with a NULL item. A class is bound twice,
            // here and again at the end of the subquery's values.
            params << *list.tabagheh;
        }
    }
    const QString orders = qualifyingOrders(c, list.tabagheh, params);
    const QString sql = QStringLiteral(
        "SELECT h.code_noskheh, h.code_bimar, h.code_gens, h.sen, h.shomare_nobat, %1 AS child_radif "
        "FROM noskhehha h%2 WHERE h.code_noskheh IN (%3) ORDER BY h.code_noskheh%4")
        .arg(named ? "r.child_radif" : "NULL", join, orders, named ? ", r.id" : "");
    const QHash<qint64, QString> names = named ? lab::definitions::testNames(db) : QHash<qint64, QString>();
    std::vector<TextRow> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        const QVariant code = q.value(0);
        // Comparing with the last entry is enough to group rows, because the query sorts by order
        // code. Order 104 with items 301 and 338 arrives as two rows and becomes one TextRow with
        // two names.
        if (out.empty() || out.back().header.front() != code)
            out.push_back({{code, q.value(1), q.value(2), q.value(3), q.value(4)}, {}});
        // An item missing from the names adds an empty string, which still gets its separator in
        // the text.
        if (!q.value(5).isNull()) out.back().names << names.value(q.value(5).toLongLong());
    }
    return out;
}

void insertTextRows(Database& db, const QString& session, const Worklist& list, const std::vector<TextRow>& rows) {
    // 250 rows go out as inserts of 100, 100 and 50; an empty list runs no statement.
    for (size_t start = 0; start < rows.size(); start += kRowsPerInsert) {
        const size_t end = std::min(rows.size(), start + kRowsPerInsert);
        QStringList values;
        QVariantList params;
        for (size_t i = start; i < end; ++i) {
            values << QStringLiteral("(") + placeholders(7) + QStringLiteral(")");
            params << session;
            params += rows[i].header;
            params << (list.fixedText.isEmpty() ? testNamesText(rows[i].names, list.separator) : list.fixedText);
        }
        db.exec(QStringLiteral("INSERT INTO %1 (session_key, code_noskheh, code_bimar, code_gens, sen, shomare_nobat, "
                               "all_test) VALUES %2")
                    .arg(kTable, values.join(", ")),
                params);
    }
}

}  // namespace

// The key joins computer and user, as in "desk-1/1". Two windows of the same user on the same
// computer share it, so a build in one replaces the rows of the other.
QString sessionKey(const AppState& state) {
    const QString computer = state.Computer_Name.isEmpty() ? QSysInfo::machineHostName() : state.Computer_Name;
    return computer + QStringLiteral("/") + QString::number(state.Program_Code_User);
}

// The separator follows every name, the last included: CBC and PT with a separator of two spaces
// give "CBC  PT  .\", and no names give just ".\".
QString testNamesText(const QStringList& names, const QString& separator) {
    QString text;
    for (const QString& n : names) text += n + separator;
    return text + QStringLiteral(".\\");
}

void buildWorklist(Database& db, const QString& session, const Worklist& list, const WorklistRange& range) {
    // The range and the text rows are prepared before the transaction opens, so an exception from
    // either leaves the session's previous list in place. Clearing and inserting share the
    // transaction, so the old list is replaced in one step at the commit.
    const Conditions c = worklistCondition(range);
    std::vector<TextRow> textRows;
    if (list.kind == ListKind::Text) textRows = readTextRows(db, list, c);
    Transaction t(db);
    clearSession(db, session);
    if (list.kind == ListKind::Marks) buildMarks(db, session, list, c);
    else insertTextRows(db, session, list, textRows);
    t.commit();
}

// Left joins keep a row whose patient or sex code has no match; name_bimar is then just the two
// separating spaces and name_gens is NULL.
DataTable worklistRows(Database& db, const QString& session) {
    QStringList marks;
    for (int n = 1; n <= kMaxMarkColumns; ++n) marks << QStringLiteral("l.radif_%1").arg(n);
    return DataTable::fromQuery(db.exec(
        QStringLiteral("SELECT l.id, l.code_noskheh, l.code_bimar, l.code_gens, l.sen, l.shomare_nobat, %1, l.all_test, "
                       "COALESCE(b.name, '') || '  ' || COALESCE(b.famil, '') AS name_bimar, g.name_gens "
                       "FROM %2 l LEFT JOIN bimaran b ON b.code_bimar = l.code_bimar "
                       "LEFT JOIN gens g ON g.code_gens = l.code_gens WHERE l.session_key = ? ORDER BY l.code_noskheh, l.id")
            .arg(marks.join(", "), kTable),
        {session}));
}

// Relies on the rows being sorted by order code: it returns the turns of the first and last
// orders, not the smallest and largest turn. A single row gives its turn twice, and no rows give
// an empty range.
TurnRange turnRange(const DataTable& rows) {
    if (rows.rowCount() == 0) return {};
    return {rows.value(0, "shomare_nobat").toString(), rows.value(rows.rowCount() - 1, "shomare_nobat").toString()};
}

}  // namespace clinic::lab::worklists
