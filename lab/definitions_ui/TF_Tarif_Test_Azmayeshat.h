#pragma once
// The panel window: the tests that have a panel, the items of the current test (page
// "[ Detail ]") and every panel line (page "[ List ]"). Reads Child_Radif_Entekhabi.
#include "lab/definitions/Panels.h"
#include <QDialog>
#include <QHash>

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

class TF_Tarif_Test_Azmayeshat : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarif_Test_Azmayeshat(AppState& state, QWidget* parent = nullptr);

    // Makes the test current when it has a panel; otherwise tells so. Returns whether found.
    bool findTest(const QString& radif);
    qint64 currentTest() const;
    // Appends a blank line to the current test's items (Insert in the item list).
    void appendItem();
    // Insert in the full list: a new line, of the test in the "کد آزمایش ؟" box when it holds
    // one; the way a new laboratory defines its first panel.
    void appendListLine();
    // Opens the normal-range window for the current item (right checked).
    void openNormalRanges();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void loadTests();
    void loadItems();
    void loadList(std::optional<qint64> parent);
    void itemEdited(QTableWidgetItem* item);
    void listEdited(QTableWidgetItem* item);
    void deleteItem(QTableWidget* grid, std::vector<lab::definitions::PanelLine>& lines);
    void refreshCaption();
    bool gridEnter(QTableWidget* grid);

    AppState& m_state;
    Database& m_db;
    QHash<qint64, QString> m_names;
    std::vector<qint64> m_tests;
    std::vector<lab::definitions::PanelLine> m_items;
    std::vector<lab::definitions::PanelLine> m_list;
    bool m_shown = false;
    bool m_filling = false;

    QTabWidget* PageControl1;
    QWidget* TS_Detail;
    QWidget* TS_List;
    QLineEdit* E_Radif;
    QTableWidget* DBG_Tests;
    QTableWidget* DBG_Items;
    QLabel* L_Tozih;
    QPushButton* BitBtn_Natijeh_Normal;
    QLineEdit* E_Code_Azmayesh_Find;
    QLineEdit* E_Code_Azmayesh_Filter;
    QTableWidget* DBG_List;
};

}  // namespace clinic::lab
