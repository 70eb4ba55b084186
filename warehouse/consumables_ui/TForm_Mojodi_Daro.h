#pragma once
// "موجودي دارو": the stock of every link code of the consumables store, computed on the
// button "محاسبه موجودي" into this window's own list (lowest first), sortable by a click
// on a title, printed narrow or on A4.
#include "warehouse/consumables/ConsumablesStock.h"

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

class TForm_Mojodi_Daro : public QDialog {
    Q_OBJECT
public:
    TForm_Mojodi_Daro(AppState& state, QWidget* parent = nullptr);
    void compute();
    const std::vector<StockRow>& rows() const { return m_rows; }
    QTableWidget* grid() const { return m_grid; }

private:
    void titleClicked(int column);
    void fill();
    void print(bool a4);

    AppState& m_state;
    Database& m_db;
    std::vector<StockRow> m_rows;
    QTableWidget* m_grid;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

}  // namespace consumables

}  // namespace clinic::warehouse
