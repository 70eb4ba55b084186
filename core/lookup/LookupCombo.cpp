#include "core/lookup/LookupCombo.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"

namespace clinic {

LookupCombo::LookupCombo(Database& db, const QString& table, const QString& codeColumn,
                         const QString& nameColumn, const Conditions& where, QWidget* parent)
    : QComboBox(parent), m_db(db), m_table(table), m_code(codeColumn), m_name(nameColumn), m_where(where) {
    reload();
}

void LookupCombo::setEmptyChoice(bool on) {
    m_empty = on;
    reload();
}

void LookupCombo::setOrder(const QString& orderBy) {
    m_order = orderBy;
    reload();
}

void LookupCombo::setConditions(const Conditions& where) {
    m_where = where;
    reload();
}

void LookupCombo::reload() {
    const bool had = count() > 0;
    const qint64 keep = had ? code() : 0;
    clear();
    if (m_empty) addItem(QString(), 0);
    // An older database may lack the table or one of its columns: the box then offers only the
    // empty choice instead of failing the window that holds it.
    const bool readable = m_db.tableExists(m_table) && [&] {
        const QStringList cols = m_db.columns(m_table);
        return cols.contains(m_code.toLower()) && cols.contains(m_name.toLower());
    }();
    if (readable)
        for (const CodeName& c : codeNames(m_db, m_table, m_code, m_name, m_where, m_order))
            addItem(c.name, c.code);
    if (had && (keep != 0 || m_empty)) setCode(keep);
    else if (count() > 0) setCurrentIndex(0);
}

qint64 LookupCombo::code() const { return currentData().toLongLong(); }

void LookupCombo::setCode(qint64 c) {
    int i = findData(c);
    if (i < 0) {
        addItem(QString::number(c), c);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

}  // namespace clinic
