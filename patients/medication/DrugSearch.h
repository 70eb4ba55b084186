#pragma once
// The drug search of the medication lists: the active goods marked as drugs, read once when
// the window opens, narrowed as the user types: a whole number picks the drug with that code,
// any other text the drugs whose name holds it anywhere.
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVector>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace medication {

struct Drug {
    qint64 code_kala = 0;
    QString name_kala;
};
using Drugs = QVector<Drug>;

// The goods register is the warehouse's: these ask it on this connection
// (hooknames::ActiveDrugs, ActiveGoodsNames); empty while the warehouse is not built.
// The active goods marked as drugs, in the database's name order.
Drugs activeDrugs(Database& db);
// name_kala of these goods among the active ones, by code, in one question.
QHash<qint64, QString> activeGoodsNames(Database& db, const QList<qint64>& codes);

struct DrugFilter {
    enum Kind { Off, Code, NamePart } kind = Off;
    qint64 code = 0;
    QString part;
};

// What the typed text (trimmed) asks for.
DrugFilter drugFilter(const QString& typed);

class DrugSearch {
public:
    // The active drugs of the goods register (activeDrugs).
    void open(Database& db);
    const QVector<Drug>& all() const { return m_all; }
    // Every drug while the filter is off, else those it lets through, in name order. Names
    // compare with the Arabic and Persian forms of yeh and kaf folded, letter case ignored.
    QVector<Drug> rows(const DrugFilter& f) const;

private:
    QVector<Drug> m_all;
    QVector<QString> m_keys;   // folded names, beside m_all
};

}  // namespace medication

}  // namespace clinic::patients

Q_DECLARE_METATYPE(clinic::patients::medication::Drugs)
