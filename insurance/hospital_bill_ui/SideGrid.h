#pragma once
// A grid over one side table of the current bill: each line one row of the table, titled by
// its columns; Add and Delete under it. Changed lines are posted by post() (the window calls
// it when its page is left); a refused line keeps its text and the refusal is returned.
#include <QWidget>

class QTableWidget;

namespace clinic {
class Database;
}

namespace clinic::hospital {

struct SideTable;

class SideGrid : public QWidget {
    Q_OBJECT
public:
    SideGrid(Database& db, const SideTable& table, const QStringList& titles, QWidget* parent = nullptr);
    void load(qint64 billId);
    // Posts the changed lines; returns the refusals, one per refused line.
    QStringList post();
    QTableWidget* grid() const { return m_grid; }
    void addLine();
    void deleteLine();

private:
    Database& m_db;
    const SideTable& m_table;
    QTableWidget* m_grid;
    qint64 m_bill = 0;
    bool m_loading = false;
};

}  // namespace clinic::hospital
