/*
 * Turns the search criteria into the named text parameters of a procedure report and writes the
 * same call out as a readable statement. reportArguments() sets each parameter and then uses
 * argumentNames() to turn null texts into empty ones; execText() walks its own list of the same 23
 * names. A new parameter therefore has to be added in all three places.
 */
#include "reception/procedure_reports/ProcedureArguments.h"
#include "reception/search/SearchConditions.h"

namespace clinic::reception::procedurereports {

namespace {
// Code 0 stands for nothing chosen and gives a null text, which reportArguments() later makes
// empty.
QString code(qint64 c) { return c ? QString::number(c) : QString(); }

QString codeList(const QList<qint64>& codes) {
    QStringList s;
    for (qint64 c : codes) s << QString::number(c);
    return s.join(',');
}

// The plain parameter and its "_str" list: the list when several are chosen, else the code.
void pair(procedures::Params& p, const QString& name, qint64 single, const QList<qint64>& several) {
    // With single 7 and several 3 and 5, the list is "3,5" and the plain parameter is empty; with
    // several empty, the plain one is "7". Even a one-entry list blanks the plain code, so the two
    // are never filled together.
    p.set("@" + name + "_str", codeList(several));
    p.set("@" + name, several.isEmpty() ? code(single) : QString());
}
}  // namespace

const QStringList& argumentNames() {
    static const QStringList names = {
        "@from_tarikh", "@to_tarikh",     "@code_bimar",       "@code_darman",  "@code_shift",     "@code_user_insert",
        "@code_pay",    "@code_shobeh",   "@from_time",        "@to_time",      "@sh_kargozini",   "@code_ertebat",
        "@code_shift_str", "@code_bimeh_str", "@code_bimeh",   "@code_bakhsh_str", "@code_bakhsh", "@code_pezeshk_str",
        "@code_pezeshk", "@code_yaraneh", "@code_mokammel",    "@code_dastyar", "@code_ranandeh",
    };
    return names;
}

procedures::Params reportArguments(const reception::search::SearchCriteria& c) {
    procedures::Params p;
    p.set("@from_tarikh", c.dates.from.trimmed());
    p.set("@to_tarikh", c.dates.to.trimmed());
    p.set("@code_bimar", code(c.code_bimar));
    p.set("@code_darman", code(c.code_darman));
    p.set("@code_shift", code(c.code_shift));
    p.set("@code_user_insert", code(c.code_user));
    p.set("@code_pay", code(c.code_pay));
    p.set("@code_shobeh", c.code_shobeh.trimmed());
    p.set("@from_time", c.insertTime.from.trimmed());
    p.set("@to_time", c.insertTime.to.trimmed());
    p.set("@sh_kargozini", c.sh_kargozini.trimmed());
    p.set("@code_ertebat", c.code_ertebat.trimmed());
    // Unlike the pairs below, the shift list does not blank @code_shift; both are passed as they
    // stand.
    p.set("@code_shift_str", codeList(reception::search::readShiftCodes(c.multiShift)));
    pair(p, "code_bimeh", c.code_bimeh, c.bimehList);
    pair(p, "code_bakhsh", c.code_bakhsh, c.bakhshList);
    pair(p, "code_pezeshk", c.code_pezeshk, c.pezeshkList);
    p.set("@code_yaraneh", code(c.code_yaraneh));
    p.set("@code_mokammel", code(c.code_mokammel));
    p.set("@code_dastyar", code(c.code_dastyar));
    p.set("@code_ranandeh", code(c.code_ranandeh));
    // An empty box is an empty text, never NULL: the procedures compare with ''.
    for (const QString& n : argumentNames())
        if (p.value(n).toString().isNull()) p.set(n, QStringLiteral(""));
    return p;
}

// Names are written out, so the differing order does no harm. The result serves the trace;
// reportRows() makes the call with the Params themselves.
QString execText(const QString& spName, const procedures::Params& args) {
    static const char* order[] = {
        "from_tarikh", "to_tarikh",    "code_bimar",   "code_bimeh",     "code_bakhsh",     "code_pezeshk",
        "code_darman", "code_shift",   "code_user_insert", "code_pay",   "code_shobeh",     "from_time",
        "to_time",     "sh_kargozini", "code_ertebat", "code_shift_str", "code_bimeh_str",  "code_bakhsh_str",
        "code_pezeshk_str", "code_yaraneh", "code_mokammel", "code_dastyar", "code_ranandeh",
    };
    QStringList parts;
    for (const char* n : order) {
        QString v = args.value(QStringLiteral("@") + n).toString();
        // Doubling keeps the quoted literal whole: a value a'b is written 'a''b'.
        v.replace('\'', "''");
        // Both values go into one arg() call, so a %1 or %2 inside a value is not replaced in
        // turn. The leading space parts the first parameter from the procedure's name.
        parts << QStringLiteral(" @%1='%2'").arg(QString::fromLatin1(n), v);
    }
    return "EXEC " + spName + parts.join(',');
}

}  // namespace clinic::reception::procedurereports
