#pragma once
// Result entry for one laboratory order: the list page finds orders (number, admission
// number, patient, a period of prescription dates), the result page shows the order's
// result rows, narrowed by class or test, where results, units and normal texts are typed.
// Setting a result fills the item's normal range; saving flags it. The print commands show
// the result sheets and count the printouts confirmed.
#include "lab/results/OrderResults.h"
#include "lab/results/ResultSheets.h"
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

class TF_Natije_Azmayesh : public QDialog {
    Q_OBJECT
public:
    explicit TF_Natije_Azmayesh(AppState& state, QWidget* parent = nullptr);

    // Loads one order's header, lists and results (insurer 10 names the items).
    void Load_Natije_Azmayesh(qint64 code_noskheh);
    // The current row's calculated value, or the default-result picker for other items.
    void Natijeh_Pishfarz_Ya_Mohasebeh();
    void Print_Natije_Azmayesh(lab::results::SheetLayout layout);
    void Jostejo_Natije_Azmayesh();

    // The default-result picker; tests put a scripted one in its place.
    void setDefaultPicker(std::function<QString(qint64 child_radif)> picker) { m_picker = std::move(picker); }
    qint64 currentOrder() const { return m_order; }
    const std::vector<lab::results::ResultRow>& rows() const { return m_rows; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void buildMenu();
    void fillResults();
    void fillRow(int i);
    void fillList(const Rows& rows);
    void reloadResults();
    void resultEdited(QTableWidgetItem* item);
    void cellEdited(QTableWidgetItem* item);
    void unitChosen(int row, int index);
    bool saveRow(lab::results::ResultRow& row);
    int currentRowIndex() const;
    void showHeader(const Row& h);
    void focusFirstResult();
    void findByNumber();
    void findByAdmission();
    void findByPatient();
    void pickPatient();
    void listPageLeft();
    void wholeList(bool star);
    void openDefinition(bool panel);
    void openCatalogue(bool picker);
    void openWorklist();
    bool parseOrderBox(qint64& order);

    AppState& m_state;
    Database& m_db;
    qint64 m_order = 0;
    qint64 m_gens = 0;
    bool m_pregnant = false;
    lab::results::ResultScope m_scope;
    std::vector<lab::results::ResultRow> m_rows;
    QHash<qint64, QString> m_names;
    QList<QPair<qint64, QString>> m_units;
    Rows m_list;
    bool m_filling = false;
    std::function<QString(qint64)> m_picker;

    QTabWidget* PageControl1;
    QLineEdit* E_Code_Noskheh;
    QLineEdit* E_Shomare_Nobat;
    QLineEdit* E_Code_Bimar;
    QPushButton* BitBtn_Code_Bimar;
    QLineEdit* ME_Az_Tarikh;
    QLineEdit* ME_Ta_Tarikh;
    QPushButton* BitBtn_Jostejo;
    QTableWidget* DBG_List;
    QTableWidget* DBG_Natijeh;
    QComboBox* DBLCB_Tabagheh;
    QComboBox* DBLCB_Test;
    QPushButton* BitBtn_All;
    QPushButton* BitBtn_Star;
    QPushButton* BitBtn_Def;
    QPushButton* BitBtn_Print;
    QLabel *DBT_Name_Bimar, *DBT_Tarikh, *DBT_Tarikh_Javab, *DBT_Tarikh_Sabt_Javab, *DBT_Sen, *DBT_Gens, *DBT_Pezeshk,
        *DBT_Sabegheh, *DBT_Sh_Parvandeh, *DBT_Shomare_Nobat, *DBT_Tedad_Print;
    QCheckBox* DBCB_Bardar;
    QCheckBox* DBCB_Orzhansi;
};

// Registers the result window under its class name (main menu, laboratory desk).
void registerLabResultWindows();

}  // namespace clinic::lab
