#pragma once
// "ورود دارو": receipts into the consumables store. The list opens on the working date's
// entries; add, edit, delete, save and cancel (F5-F9) work on the row in the boxes under
// it; the stock label shows the current code's entered-less-used figure; the search row at
// the bottom lists entries by department, link code, description and date pairs.
#include "warehouse/consumables/ConsumablesEntries.h"
#include "warehouse/consumables/ConsumablesStock.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
class Database;
}  // namespace clinic

namespace clinic::warehouse {

namespace consumables {

class TForm_Vorod_Daro : public QDialog {
    Q_OBJECT
public:
    TForm_Vorod_Daro(AppState& state, QWidget* parent = nullptr);

    enum class Mode { Browse, Adding, Editing };
    Mode mode() const { return m_mode; }

    // The commands of the buttons and the F5-F9 menu.
    void add();
    void edit();
    void remove();
    void save();
    void cancel();
    void print();
    void showStock();          // "موجودي:"
    void entryHistory();       // "كاردكس ورود": the current row's code
    void searchStock();        // menu "موجودي" (Alt+M): the search box's code
    void searchHistory();      // menu "كاردكس" (Alt+K)
    void search();             // "جستجو و گزارش مديريتي"
    void clearSearch();

    const std::vector<Entry>& rows() const { return m_rows; }
    QTableWidget* grid() const { return m_grid; }
    QLabel* stockLabel() const { return m_stock; }
    QLineEdit* box(const QString& objectName) const;

    // Message and question boxes (replaced by tests).
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showList(std::vector<Entry> rows, bool toLast);
    void rowChanged();
    void putInBoxes(const Entry& e);
    EntryInput fromBoxes() const;
    void setMode(Mode m);
    const Entry* current() const;
    void refreshStock(const QString& code);
    void pickLinkCode(QLineEdit* target);
    void fillDepartments();
    void departmentChosen(int index);
    void reload();
    void enterPressed(QObject* from);

    AppState& m_state;
    Database& m_db;
    ConsumablesEntries m_entries;
    std::vector<Entry> m_rows;
    std::function<std::vector<Entry>()> m_lastList;   // what the list shows, to show it again after a save
    Mode m_mode = Mode::Browse;
    qint64 m_editedId = 0;

    QTableWidget* m_grid;
    QLineEdit *m_code, *m_tedad, *m_bakhsh, *m_sharh;
    display::DateBox *m_tarikh, *m_exp;
    QLabel* m_name;
    QComboBox* m_bakhshName;
    QLabel* m_stock;
    QPushButton* m_stockButton;
    QLineEdit *m_sBakhsh, *m_sCode, *m_sSharh;
    display::DateBox *m_sFrom, *m_sTo, *m_sExpFrom, *m_sExpTo;
};

}  // namespace consumables

}  // namespace clinic::warehouse
