#include "reception/visit/VisitListQuery.h"
#include "accounts/balance/PatientBalance.h"
#include "core/money/Money.h"
#include <QHash>
#include <QRegularExpression>
#include <initializer_list>
#include <iterator>

namespace clinic::reception::visit {

namespace {
struct Lookup { const char* table; const char* alias; const char* join; const char* columns; };
const Lookup lookups[] = {
    {"bimaran", "b", "b.code_bimar=m.code_bimar",
     "TRIM(COALESCE(b.name,'') || ' ' || COALESCE(b.famil,'')) AS name_bimar, b.bedehi AS s_bedehi, b.mobil"},
    {"darmanha", "d", "d.code_darman=m.code_darman", "d.name_darman"},
    {"pezeshkan", "p", "p.code_pezeshk=m.code_pezeshk",
     "p.name_pezeshk, p.darsad_bimeh AS darsad_bimeh_pezeshk, p.darsad_naghd AS darsad_naghd_pezeshk"},
    {"bimeha", "bi", "bi.code_bimeh=m.code_bimeh", "bi.name_bimeh"},
    {"bakhshha", "bk", "bk.code_bakhsh=m.code_bakhsh", "bk.name_bakhsh"},
    {"dastyaran", "ds", "ds.code_dastyar=m.code_dastyar", "ds.name_dastyar"},
    // Only the kinds in use are named: a retired kind shows no name, as in the desk's list of kinds.
    {"pay", "py", "py.Code_Pay=m.code_pay AND py.active<>0", "py.Name_Pay"},
    {"shiftha", "sh", "sh.code_shift=m.code_shift", "sh.name_shift"},
    {"users", "ui", "ui.code_user=m.code_user_insert", "ui.name_user AS name_user_insert"},
    // The cashier who took the cash-desk payment (a cash box is a user).
    {"users", "us", "us.code_user=m.code_sandogh", "us.name_user AS name_sandogh"},
};
}  // namespace

namespace {
// The names a lookup adds to the row: "b.mobil" gives mobil, "... AS name_bimar" name_bimar.
QStringList namesOf(const Lookup& l) {
    QStringList out;
    for (const QString& part : QString::fromLatin1(l.columns).split(", ")) {
        const qsizetype as = part.lastIndexOf(QLatin1String(" AS "));
        out << (as >= 0 ? part.mid(as + 4) : part.mid(part.indexOf('.') + 1)).trimmed();
    }
    return out;
}

bool wanted(const QStringList& fields, const QStringList& names) {
    for (const QString& n : names)
        if (fields.contains(n, Qt::CaseInsensitive)) return true;
    return false;
}

// Columns and joins of the lookups this database has, worked out once per connection and
// field list.
QString selectAndJoins(Database& db, const QStringList& fields) {
    static QHash<QString, QString> cache;
    const QString key = db.connectionName() + '|' + fields.join(',');
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QStringList stored;
    if (fields.isEmpty()) {
        stored << QStringLiteral("m.*");
    } else {
        // In the table's own order, so the row reads the same whatever order the caller names.
        for (const QString& c : db.columns("morajeat"))
            if (fields.contains(c, Qt::CaseInsensitive)) stored << "m." + c;
    }
    QString cols = stored.join(QStringLiteral(", ")), joins;
    QStringList given = stored;   // every name the row will have, to tell whether one is missing
    int needed = 0, joined = 0;
    for (const Lookup& l : lookups) {
        if (!fields.isEmpty() && !wanted(fields, namesOf(l))) continue;
        ++needed;
        if (!db.tableExists(l.table)) continue;
        // A lookup table of another subsystem may still lack a column on an old database.
        const QStringList have = db.columns(l.table);
        bool complete = true;
        for (const QString& part : QString::fromLatin1(l.columns).split(", ")) {
            const QRegularExpression re(QStringLiteral("\\b%1\\.(\\w+)").arg(l.alias));
            for (auto it = re.globalMatch(part); it.hasNext();)
                if (!have.contains(it.next().captured(1).toLower())) complete = false;
        }
        if (!complete) continue;
        ++joined;
        given += namesOf(l);
        cols += QStringLiteral(", ") + l.columns;
        joins += QStringLiteral(" LEFT JOIN %1 %2 ON %3").arg(l.table, l.alias, l.join);
    }
    const QString out = "SELECT " + cols + " FROM morajeat m" + joins;
    // Only a complete set is kept: a later migration may still add a lookup table or column.
    bool allThere = joined == needed;
    for (const QString& f : fields)
        allThere = allThere && (given.contains(f, Qt::CaseInsensitive) || given.contains("m." + f, Qt::CaseInsensitive));
    if (allThere) cache.insert(key, out);
    return out;
}
}  // namespace

QString orderText(ListOrder order) {
    switch (order) {
    case ListOrder::ByDate: return QStringLiteral("m.tarikh, m.code_morajeh");
    case ListOrder::ByPatient: return QStringLiteral("m.code_bimar, m.code_morajeh");
    case ListOrder::ByCode: return QStringLiteral("m.code_morajeh");
    case ListOrder::NewestFirst: return QStringLiteral("m.code_morajeh DESC");
    }
    return QStringLiteral("m.code_morajeh");
}

std::optional<ListOrder> listOrderOf(const QString& text) {
    for (ListOrder o : {ListOrder::ByDate, ListOrder::ByPatient, ListOrder::ByCode, ListOrder::NewestFirst})
        if (orderText(o) == text) return o;
    return std::nullopt;
}

QString sortExpression(const QString& field) {
    for (const Lookup& l : lookups) {
        for (const QString& part : QString::fromLatin1(l.columns).split(", ")) {
            const qsizetype as = part.lastIndexOf(QLatin1String(" AS "));
            const QString name = (as >= 0 ? part.mid(as + 4) : part.mid(part.indexOf('.') + 1)).trimmed();
            if (name.compare(field, Qt::CaseInsensitive) != 0) continue;
            const QString value = as >= 0 ? part.left(as) : part;
            return QStringLiteral("(SELECT %1 FROM %2 %3 WHERE %4)").arg(value, QLatin1String(l.table),
                                                                       QLatin1String(l.alias), QLatin1String(l.join));
        }
    }
    return QStringLiteral("m.") + field;
}

QString listStatement(Database& db, const Conditions& filter, const QString& orderBy, const QStringList& fields) {
    return selectAndJoins(db, fields) + " WHERE 1=1" + filter.andClause() +
           (orderBy.isEmpty() ? QString() : " ORDER BY " + orderBy);
}

RowPages listPages(Database& db, const Conditions& filter, ListOrder order, const QStringList& fields) {
    const PageKey code{QStringLiteral("m.code_morajeh"), QStringLiteral("code_morajeh"), false, PageKey::Nulls::Never};
    std::vector<PageKey> keys;
    switch (order) {
    case ListOrder::ByDate: keys = {{QStringLiteral("m.tarikh"), QStringLiteral("tarikh")}, code}; break;
    case ListOrder::ByPatient: keys = {{QStringLiteral("m.code_bimar"), QStringLiteral("code_bimar")}, code}; break;
    case ListOrder::ByCode: keys = {code}; break;
    case ListOrder::NewestFirst: keys = {{code.expression, code.column, true, PageKey::Nulls::Never}}; break;
    }
    return RowPages(db, listStatement(db, filter, {}, fields), filter.values(), std::move(keys));
}

qint64 listCount(Database& db, const Conditions& filter) {
    return db.scalar("SELECT COUNT(*) FROM morajeat m WHERE 1=1" + filter.andClause(), filter.values()).toLongLong();
}

bool listHas(Database& db, const Conditions& filter, qint64 codeMorajeh) {
    QVariantList values = filter.values();
    values << codeMorajeh;
    return db.first("SELECT 1 AS here FROM morajeat m WHERE 1=1" + filter.andClause() + " AND m.code_morajeh = ?", values).has("here");
}

Row listSums(Database& db, const Conditions& filter) {
    // The discount total is both discounts, the clinic's and the doctor's, as the payable
    // leaves both out: the footer's figures then add up to its payable.
    Row r = db.first("SELECT SUM(r_azad) AS s_r_azad, SUM(r_bimar) AS s_r_bimar, SUM(r_bimeh) AS s_r_bimeh,"
                     " SUM(r_mabeh) AS s_r_mabeh, SUM(COALESCE(r_takhfif,0)+COALESCE(r_takhfif_p,0)) AS s_r_takhfif,"
                     " SUM(r_bed) AS s_r_bed,"
                     " SUM(r_bes) AS s_r_bes, SUM(r_bed)-SUM(r_bes) AS s_r_mandeh, COUNT(*) AS n_lines FROM morajeat m WHERE 1=1" +
                         filter.andClause(), filter.values());
    // A sheet that keeps its patient's money on itself owes what it says (its typed addition
    // and discount included), whatever its listed lines add up to: a settled sheet leaves
    // nothing remaining, and the addition and discount typed on it are the footer's too.
    const Row c = db.first("SELECT SUM(c.r_bed) AS s_bed, SUM(c.r_mabeh) AS s_mabeh, SUM(c.r_takhfif) AS s_takhfif FROM " +
                               accounts::sheetCorrectionsOfLines(filter.andClause()) + " c",
                           filter.values());
    auto addTo = [&](const QVariant& extra, std::initializer_list<const char*> sums) {
        if (extra.isNull() || Money::fromVariant(extra) == Money()) return;
        for (const char* f : sums) {
            const QString field = QString::fromLatin1(f);
            r.set(field, (Money::fromVariant(r.value(field)) + Money::fromVariant(extra)).toVariant());
        }
    };
    addTo(c.value("s_bed"), {"s_r_bed", "s_r_mandeh"});
    addTo(c.value("s_mabeh"), {"s_r_mabeh"});
    addTo(c.value("s_takhfif"), {"s_r_takhfif"});
    return r;
}

QVariant listDebtOfPatients(Database& db, const Conditions& filter) {
    // A patient's whole sheets count as themselves, as in the footer's remaining: a settled
    // sheet with a typed addition or discount leaves its patient owing nothing.
    return db.scalar("SELECT SUM(r_mandeh) AS s_r_mandeh FROM (SELECT code_bimar, SUM(r_bed)-SUM(r_bes) AS r_mandeh"
                     " FROM " + accounts::balanceRowsOfLines(filter.andClause()) +
                     " m GROUP BY code_bimar) sum_bedhi_roz WHERE r_mandeh > 0", accounts::twice(filter.values()));
}

QList<qint64> departmentCodes(const QString& condition) {
    QList<qint64> out;
    static const QRegularExpression re(QStringLiteral("(\\d+)"));
    for (auto it = re.globalMatch(condition); it.hasNext();) out << it.next().captured(1).toLongLong();
    return out;
}

}  // namespace clinic::reception::visit
