#pragma once
// The "[ ليست ]" tab of the document window: the search boxes over the documents of the
// window's kind, the list sorted by a click on a column title, and the list's totals.
#include "core/db/Database.h"
#include "core/grid/ShownList.h"
#include "core/grid/TitleSort.h"
#include "warehouse/doc_search/DocumentSearch.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace clinic::display { class DateBox; }

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::warehouse {

class DocumentListTab : public QWidget {
    Q_OBJECT
public:
    DocumentListTab(Database& db, AppState& state, int kind, QWidget* parent = nullptr);

    DocumentFilter filter() const;
    const Rows& rows() const { return m_rows; }
    const DocumentListTotals& totals() const { return m_totals; }

    // Search_Anbar_Hdr with the boxes; a refused box is told and the list left as it was.
    // The list found replaces the window's (searched()).
    void search();
    // The list shown read again under the conditions of its search (after a write), its
    // totals with it, the document current before still current when the list holds it.
    void reread();
    // The documents listed, in the order shown.
    std::vector<qint64> shownIds() const;
    // Makes the document's row current (without moving the window); false when not listed.
    bool selectDocument(qint64 id);
    // Clears the boxes and lists every document of the kind.
    void clearSearch();

    // How a refused box is told (a message box unless the window routes it).
    std::function<void(const QString&)> tell;

    display::DateBox *E_Az_Tarikh, *E_Ta_Tarikh;
    QLineEdit *E_Sharh, *E_Num_Anbar_Hdr, *E_Sh_H, *E_Code_Tafzil;
    QComboBox *CB_Anbar, *CB_Moshtari, *CB_Pa, *CB_Pb;
    QPushButton *BB_Search, *BB_Cancel_Search, *BB_Moshtari;
    QTableWidget* DBG_Anbar_Hdr;
    QLabel* L_Totals;

signals:
    // The user moved to a document of the list (its id).
    void documentChosen(qint64 id);
    void searchCancelled();
    // A search listed these documents: the first one found (0: none) becomes the window's.
    void searched(qint64 first);
    // A title click put the list in another order.
    void reordered();

private:
    void fill();
    void pickParty();
    Database& m_db;
    AppState& m_state;
    int m_kind;
    DocumentFilter m_applied;   // the conditions of the list shown
    Rows m_rows;
    DocumentListTotals m_totals;
    std::unique_ptr<ui::TitleSort> m_sort;
    // The rows are read by the typed filter and sorted in memory; the document the current
    // row stands for is the shown list's key.
    ShownList m_list;
    void landQuietly(int row);
    ShownList::Rows listRows();
};

}  // namespace clinic::warehouse
