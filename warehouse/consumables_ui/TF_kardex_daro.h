#pragma once
// "كاردكس دارو پذيرش": one link code's stock card. Choosing a code ("دارو :؟") rebuilds
// its consumption rows and balance, then lists the daily consumption (left) and every row
// of the code (right); the date search narrows the right list without recomputing.
#include "warehouse/consumables/ConsumablesCard.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

class TF_kardex_daro : public QDialog {
    Q_OBJECT
public:
    TF_kardex_daro(AppState& state, QWidget* parent = nullptr);
    // Rebuilds and shows the code (what the picker's choice does).
    void showCode(const QString& code, const QString& name);
    void search();
    QTableWidget* cardGrid() const { return m_card; }
    QTableWidget* dayGrid() const { return m_days; }
    display::DateBox* fromBox() const { return m_from; }
    display::DateBox* toBox() const { return m_to; }
    // Shows a message (a box in the program; tests replace it).
    std::function<void(const QString&)> tell;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pickCode();
    void fillCard(const std::vector<CardRow>& rows);
    void print();

    AppState& m_state;
    Database& m_db;
    QString m_code, m_name;
    std::vector<CardRow> m_rows;
    QTableWidget* m_days;
    QTableWidget* m_card;
    display::DateBox* m_from;
    display::DateBox* m_to;
};

}  // namespace consumables

}  // namespace clinic::warehouse
