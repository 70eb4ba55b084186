#pragma once
// The one combo box of a code-and-name lookup table (insurers, doctors, relations, stores ...),
// read through codeNames. The first choice is empty (code 0); a stored code whose row is gone
// still shows its number, so a saved line never silently changes its code; a table missing
// from an older database leaves only the empty choice.
#include "core/db/Conditions.h"

#include <QComboBox>

namespace clinic {

class Database;

class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    LookupCombo(Database& db, const QString& table, const QString& codeColumn, const QString& nameColumn,
                const Conditions& where = {}, QWidget* parent = nullptr);
    // Without the empty first choice (a box that must always hold a code).
    void setEmptyChoice(bool on);
    // Another ordering of the table's columns than by code (e.g. "name_pezeshk").
    void setOrder(const QString& orderBy);
    void setConditions(const Conditions& where);
    qint64 code() const;
    void setCode(qint64 code);
    // Reads the table again, keeping the chosen code.
    void reload();

private:
    Database& m_db;
    QString m_table, m_code, m_name, m_order;
    Conditions m_where;
    bool m_empty = true;
};

}  // namespace clinic
