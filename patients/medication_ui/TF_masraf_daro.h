#pragma once
// The medication lists of one patient: the dated lists on one side, the drugs of the current
// list edited in place beside them, and a drug search that pops up a grid as the user types.
#include "patients/medication/DrugSearch.h"
#include "patients/medication/MedicationLists.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::patients {

namespace medication {

class TF_masraf_daro : public QWidget {
    Q_OBJECT
public:
    explicit TF_masraf_daro(AppState& state, QWidget* parent = nullptr);
    ~TF_masraf_daro() override;

    // The patient picker (TF_Bimaran, modal): given the code to open on (0: the list), it
    // returns the chosen code, 0 for none. Tests put their own here; empty restores it.
    using Picker = std::function<qint64(AppState& state, QWidget* parent, qint64 code)>;
    static void setPicker(Picker picker);

    enum class Mode { Browse, Editing };   // a new list is stored at once
    Mode mode() const { return m_mode; }
    qint64 patient() const { return m_code; }
    qint64 currentList() const;

    void Add_Masraf_Daro();
    void Delete_Masraf_Daro();
    void Edit_Masraf_Daro();
    void Save_Masraf_Daro();
    void Cancel_Masraf_Daro();
    void Print_Masraf_Daro(int n, int mode);
    void loadPatient(qint64 code_bimar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu(QWidget* host);
    void showLists(qint64 select);
    void showItems();
    void storeItemRow();
    void currentItemChanged();
    void searchChanged();
    void pickDrug(int row);
    void selectBimar();
    void codeEntered();
    // The picker opened on startCode (handed over in Code_Bimar_Entekhabi); loads its choice.
    void pickPatient(qint64 startCode);
    void itemEdited(int row, int column);
    // Runs a write; false when another workstation changed its row meanwhile (told, reloaded).
    bool written(const std::function<void()>& write);

    AppState& m_state;
    MedicationLists m_lists;
    DrugSearch m_search;
    qint64 m_code = 0;
    Mode m_mode = Mode::Browse;
    QDateTime m_editTime;
    QVector<MedicationList> m_shownLists;
    QVector<MedicationItem> m_items;
    int m_dirtyItem = -1;   // the item row edited and not yet stored
    bool m_filling = false;

    QLineEdit* m_codeBox = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QTableWidget* m_listGrid = nullptr;
    QTableWidget* m_itemGrid = nullptr;
    QTableWidget* m_searchGrid = nullptr;
    QLabel* m_drugName = nullptr;
};

}  // namespace medication

}  // namespace clinic::patients
