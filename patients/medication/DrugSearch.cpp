#include "patients/medication/DrugSearch.h"
#include "core/db/Database.h"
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

void DrugSearch::open(Database& db) {
    m_all.clear();
    m_keys.clear();
    for (const Row& r : db.rows("SELECT code_kala, name_kala FROM kala WHERE active <> 0 AND masraf_daro <> 0 "
                                "ORDER BY name_kala"))
        m_all.push_back({r.integer("code_kala"), r.text("name_kala")});
    // The same order on both engines: Persian names by the Persian collation.
    QCollator coll(QLocale(QLocale::Persian, QLocale::Iran));
    coll.setNumericMode(true);
    std::stable_sort(m_all.begin(), m_all.end(),
                     [&](const Drug& a, const Drug& b) { return coll.compare(a.name_kala, b.name_kala) < 0; });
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
