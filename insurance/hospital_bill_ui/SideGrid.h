#pragma once
// A grid over one side table of the current bill: each line one row of the table, titled by
// its columns; Add and Delete under it. Changed lines are posted by post() (the window calls
// it when its page is left); a refused line keeps its text and the refusal is returned, as is
// the warning of a line written all the same.
#include <QList>
#include <QPair>
#include <QWidget>
#include <map>

class QTableWidget;

namespace clinic {
class Database;
}

namespace clinic::insurance::hospital {

struct SideTable;

class SideGrid : public QWidget {
    Q_OBJECT
public:
    SideGrid(Database& db, const SideTable& table, const QStringList& titles, QWidget* parent = nullptr);
    void load(qint64 billId);
    // Posts the changed lines; returns the refusals and warnings, one per line. A line changed or
    // deleted at another workstation since it was read is refused and the grid read again.
    QStringList post();
    QTableWidget* grid() const { return m_grid; }
    // The stored lines as shown: key -> row_version.
    std::map<qint64, qint64> shown() const;
    QString table() const;
    void addLine();
    void deleteLine();
    // A column that stores a code of a lookup: its cells show the name and are chosen by name
    // from a list; the code is what is stored. Set before the first load.
    using Choices = QList<QPair<qint64, QString>>;
    void setLookup(const QString& column, const Choices& choices);

signals:
    // A delete refused (the line was changed or deleted at another workstation meanwhile).
    void refused(const QString& message);

private:
    Database& m_db;
    const SideTable& m_table;
    QTableWidget* m_grid;
    qint64 m_bill = 0;
    bool m_loading = false;
    std::map<int, Choices> m_lookups;   // column index -> its choices
    // The text stored for a cell: a lookup column's code, else what is typed.
    QString stored(int line, int column) const;
};

}  // namespace clinic::insurance::hospital
