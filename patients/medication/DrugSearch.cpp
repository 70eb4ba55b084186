/*
 * Turns typed text into a filter and applies it to drugs held in memory. The goods come through
 * named hooks on the caller's connection. DrugSearch::open() reads and sorts them once; rows()
 * then answers from that copy without asking the database again, so until open() has run it
 * returns nothing.
 */
#include "patients/medication/DrugSearch.h"
#include "core/db/CodeSlices.h"
#include "core/db/Database.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/text/Digits.h"

#include <QCollator>
#include <algorithm>

namespace clinic::patients::medication {

namespace {
QString nameKey(const QString& s) { return foldPersian(s).toLower(); }
}  // namespace

DrugFilter drugFilter(const QString& typed) {
    const QString t = typed.trimmed();
    DrugFilter f;
    if (t.isEmpty()) return f;
    bool isNumber = false;
    // Digits are made Latin first; "12" then asks for code 12, while "12a" or a number too large
    // for 64 bits fails to convert and is searched as part of a name.
    const qint64 n = toLatinDigits(t).toLongLong(&isNumber);
    if (isNumber) {
        f.kind = DrugFilter::Code;
        f.code = n;
    } else {
        f.kind = DrugFilter::NamePart;
        f.part = t;
    }
    return f;
}

Drugs activeDrugs(Database& db) { return modules::callHookOn(db, modules::hooknames::ActiveDrugs).value<Drugs>(); }

QHash<qint64, QString> activeGoodsNames(Database& db, const QList<qint64>& codes) {
    if (codes.isEmpty()) return {};
    return modules::callHookOn(db, modules::hooknames::ActiveGoodsNames, {codesArgument(codes)})
        .value<QHash<qint64, QString>>();
}

void DrugSearch::open(Database& db) {
    m_keys.clear();
    m_all = activeDrugs(db);
    // The same order on both engines: Persian names by the Persian collation.
    QCollator coll(QLocale(QLocale::Persian, QLocale::Iran));
    // Numeric mode sorts "50" before "100".
    coll.setNumericMode(true);
    std::stable_sort(m_all.begin(), m_all.end(),
                     [&](const Drug& a, const Drug& b) { return coll.compare(a.name_kala, b.name_kala) < 0; });
    // Built after the sort, because rows() pairs m_keys[i] with m_all[i] by position.
    for (const Drug& d : m_all) m_keys.push_back(nameKey(d.name_kala));
}

QVector<Drug> DrugSearch::rows(const DrugFilter& f) const {
    if (f.kind == DrugFilter::Off) return m_all;
    QVector<Drug> out;
    const QString part = nameKey(f.part);
    for (int i = 0; i < m_all.size(); ++i) {
        const bool keep = f.kind == DrugFilter::Code ? m_all[i].code_kala == f.code : m_keys[i].contains(part);
        if (keep) out.push_back(m_all[i]);
    }
    return out;
}

}  // namespace clinic::patients::medication
