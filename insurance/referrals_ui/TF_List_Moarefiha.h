#pragma once
// The list of referral letters (main menu): selection by issue date and supplementary
// insurer, each letter's visit lines, the insurer's share totalled per letter, automatic row
// numbers, deletes, and the simple and full printed lists.
#include "core/export/DataTable.h"
#include "core/grid/ShownList.h"
#include "insurance/referrals/ReferralList.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace clinic {
struct AppState;
}

namespace clinic::insurance::referrals {

class TF_List_Moarefiha : public QDialog {
    Q_OBJECT
public:
    explicit TF_List_Moarefiha(AppState& state, QWidget* parent = nullptr);

    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> tell;

    // The commands, as the buttons, the check box and the grid's popup run them.
    void search();
    void computeTotals();
    void numberAutomatically();
    void deleteCurrent();
    void printSimple();
    void printFull();

    const DataTable& letters() const { return m_letters; }
    const DataTable& lines() const { return m_lines; }
    const ListFilter& filter() const { return m_filter; }
    void setCurrentRow(int row);
    qint64 currentCode() const;
    // The list grid's column of a letter field (radif, mablagh, ...); -1 when not shown.
    static int columnOf(const QString& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The letters of the filter as a new list, on the first letter.
    void listAnew();
    // The same letters read again, on the current letter; gone, on its neighbour.
    void reload();
    void fillLetters();
    // Puts the grid on a row (-1: none) and the lines grid on its letter's lines.
    void landOn(int row);
    ShownList::Rows letterRows();
    void showLines();
    void cellEdited(QTableWidgetItem* item);

    AppState& m_state;
    Database& m_db;
    // The rows are read by the typed filter (`m_filter`), as the prints read them; the current
    // letter and the landing after the window's writes are the shown list's.
    ListFilter m_filter;
    ShownList m_shown;
    DataTable m_letters, m_lines;
    QHash<qint64, qint64> m_versions;   // code_moarefi -> row_version as listed
    QLineEdit *DBE_Az_Tarikh, *DBE_Ta_Tarikh, *E_Header;
    QComboBox* DBLCB_code_mokammel;
    QPushButton *BB_Search, *BB_Print;
    QCheckBox* CB_Sarjame_Moarefiha;
    QTableWidget *DBGrid_Moarefiha, *DBGrid_Morajeat;
    QAction *N_Del, *N_Print_Sadeh, *N_Print_Kamel, *N_Radif_Otomatic;
};

}  // namespace clinic::insurance::referrals
