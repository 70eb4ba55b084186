/*
 * Runs named operations against a database. call() looks the name up in a registry, checks the
 * given parameters against the declared ones and runs the body; an unregistered name goes on to
 * callServerFunction() only when it came from the program and the engine is PostgreSQL. Procedure
 * names are stored and searched through normalize(), parameter names through paramKey(), and a key
 * built any other way would miss. The mutex covers the map alone: bodies run after find() has
 * released it.
 */
#include "core/procedures/Procedures.h"
#include "core/db/QuotedName.h"
#include "core/state/AppState.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlField>

namespace clinic::procedures {

namespace {

// " _SP_Test;1 " becomes "_sp_test". Trimming comes first because the pattern is anchored at the
// end, where a trailing blank would keep the ";1" in place.
QString normalize(const QString& name) {
    QString n = name.trimmed();
    static const QRegularExpression group(";\\d+$");
    n.remove(group);
    return n.toLower();
}

// "Code_Bimar" and "@code_bimar" both give "@code_bimar", so callers may leave out the '@'.
QString paramKey(const QString& name) {
    QString n = name.trimmed().toLower();
    if (!n.startsWith('@')) n.prepend('@');
    return n;
}

struct Registry {
    QMutex mutex;
    QHash<QString, Procedure> byName;
};
Registry& registry() { static Registry r; return r; }

bool isIdentifier(const QString& s) {
    static const QRegularExpression re("^[A-Za-z_][A-Za-z0-9_]*$");
    return re.match(s).hasMatch();
}

// A function of the server that the centre added. Its name must be in the server's own
// catalogue (it never enters the statement otherwise); arguments go by name, bound.
Result callServerFunction(Database& db, const QString& name, const Params& in) {
    const Row fn = db.first(
        "SELECT p.proname, array_to_string(p.proargnames, ',') AS argnames, "
        "array_to_string(p.proargmodes, ',') AS argmodes FROM pg_proc p "
        "WHERE lower(p.proname) = lower(?) AND pg_function_is_visible(p.oid) AND p.prokind = 'f' LIMIT 1",
        {normalize(name)});
    if (!fn.has("proname")) throw DbError(notFoundText(name));
    const QString proname = fn.text("proname");
    // Unnamed arguments come as empty parts and are kept so that position i means the same
    // argument in both lists. PostgreSQL leaves proargmodes null when every argument is a plain
    // input; the list is then empty and each mode falls back to "i".
    const QStringList argNames = fn.text("argnames").split(',', Qt::KeepEmptyParts);
    const QStringList argModes = fn.text("argmodes").split(',', Qt::SkipEmptyParts);
    QHash<QString, QString> modeOf;   // lower-case argument name -> i, o, b, v, t
    for (int i = 0; i < argNames.size(); ++i)
        if (!argNames[i].isEmpty()) modeOf.insert(argNames[i].toLower(), i < argModes.size() ? argModes[i] : "i");

    QStringList args;
    QVariantList values;
    for (const QString& given : in.names()) {
        const QString bare = paramKey(given).mid(1);
        // The argument name becomes part of the statement's text, so it must both look like an
        // identifier and be in the catalogue; the value is bound.
        if (!isIdentifier(bare) || !modeOf.contains(bare))
            throw DbError(QStringLiteral(" روال «%1» ورودی «%2» ندارد ").arg(name, given));
        const QString mode = modeOf.value(bare);
        if (mode == "o" || mode == "t") continue;   // pure outputs are not passed
        // Both lists grow together, so the nth placeholder meets the nth value.
        args << quoteIdentifier(bare) + " => ?";
        values << in.value(given);
    }
    Result r;
    QSqlQuery q = db.exec("SELECT * FROM " + quoteIdentifier(proname) + "(" + args.join(", ") + ")", values);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) r.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i) row.insert(rec.fieldName(i).toLower(), q.value(i));
        r.rows.push_back(row);
    }
    // The first row doubles as the out-parameters: a column "ok" is read as "@ok". With no rows
    // `out` stays empty.
    if (!r.rows.empty())
        for (const QString& c : r.columns) r.out.set("@" + c, r.rows.front().value(c.toLower()));
    return r;
}

}  // namespace

Params::Params(std::initializer_list<std::pair<QString, QVariant>> init) {
    for (const auto& [k, v] : init) set(k, v);
}

void Params::set(const QString& name, const QVariant& value) {
    const QString key = paramKey(name);
    // The first spelling and position are kept, and setting a name again changes only the value:
    // set("A", 1) then set("@a", 2) leaves the one name "@A" with the value 2.
    if (!m_values.contains(key)) m_names << (name.startsWith('@') ? name : "@" + name);
    m_values.insert(key, value);
}

QVariant Params::value(const QString& name) const { return m_values.value(paramKey(name)); }
bool Params::has(const QString& name) const { return m_values.contains(paramKey(name)); }
QStringList Params::names() const { return m_names; }

QVariant Result::rowValue(int row, const QString& column) const {
    // A row out of range gives a null QVariant, as an unknown column does, so callers can read a
    // reply without rows.
    if (row < 0 || row >= int(rows.size())) return {};
    return rows[size_t(row)].value(column.toLower());
}

void registerProcedure(Procedure p) {
    QMutexLocker lock(&registry().mutex);
    // A second registration under the same normalized name replaces the first.
    registry().byName.insert(normalize(p.name), std::move(p));
}

QString notFoundText(const QString& name) { return QStringLiteral(" روال «%1» در پایگاه داده پیدا نشد ").arg(name); }

bool isRegistered(const QString& name) { return find(name) != nullptr; }

// The pointer leads into the hash and is used after the lock is released, so it holds only until
// the registry is next changed.
const Procedure* find(const QString& name) {
    QMutexLocker lock(&registry().mutex);
    auto it = registry().byName.constFind(normalize(name));
    return it == registry().byName.constEnd() ? nullptr : &it.value();
}

QStringList registeredNames() {
    QMutexLocker lock(&registry().mutex);
    QStringList out;
    for (const Procedure& p : registry().byName) out << p.name;
    // The hash has no useful order of its own, so the names are sorted as they were registered,
    // not as lower-case keys.
    out.sort(Qt::CaseInsensitive);
    return out;
}

void clearRegistry() {
    QMutexLocker lock(&registry().mutex);
    registry().byName.clear();
}

Result call(Database& db, const AppState& state, const QString& name, const Params& in, NameSource source) {
    const Procedure* p = find(name);
    if (!p) {
        if (source == NameSource::Program && db.engine() == Engine::Postgres) return callServerFunction(db, name, in);
        throw DbError(notFoundText(name));
    }
    QSet<QString> known;
    for (const QString& n : p->inputs) known.insert(paramKey(n));
    // Outputs are accepted as given names because in-out parameters arrive in `in`. A declared
    // input that is absent is not refused here; the body reads it as a null value.
    for (const QString& n : p->outputs) known.insert(paramKey(n));
    for (const QString& given : in.names())
        if (!known.contains(paramKey(given)))
            throw DbError(QStringLiteral(" روال «%1» ورودی «%2» ندارد ").arg(p->name, given));
    Result r = p->body(db, state, in);
    // Columns set by the body win over the declared ones.
    if (r.columns.isEmpty()) r.columns = p->resultColumns;
    return r;
}

bool serverFunctionWithoutArguments(Database& db, const QString& name) {
    if (db.engine() != Engine::Postgres) return false;
    // pronargs counts input arguments only, so a function with nothing but OUT parameters
    // qualifies.
    return db.scalar("SELECT COUNT(*) FROM pg_proc p WHERE lower(p.proname) = lower(?) AND p.pronargs = 0"
                     " AND p.prokind = 'f' AND pg_function_is_visible(p.oid)",
                     {normalize(name)}).toInt() > 0;
}

bool readBoolean(const QVariant& v) {
    const QString t = v.toString().trimmed();
    if (t.compare("true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("false", Qt::CaseInsensitive) == 0) return false;
    // "0.0" reads as false and "2" as true; an empty text is no number and throws.
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok) throw DbError(QStringLiteral(" «%1» مقدار درست یا نادرست نیست ").arg(t));
    return d != 0;
}

}  // namespace clinic::procedures
