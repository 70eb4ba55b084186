#pragma once
// A grid over one side table of the current bill: each line one row of the table, titled by
// its columns; Add and Delete under it. Changed lines are posted by post() (the window calls
// it when its page is left); a refused line keeps its text and the refusal is returned, as is
// the warning of a line written all the same.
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

signals:
    // A delete refused (the line was changed or deleted at another workstation meanwhile).
    void refused(const QString& message);

private:
    Database& m_db;
    const SideTable& m_table;
    QTableWidget* m_grid;
    qint64 m_bill = 0;
    bool m_loading = false;
};

}  // namespace clinic::insurance::hospital
