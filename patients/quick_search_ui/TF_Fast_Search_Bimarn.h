#pragma once
#include <vector>
// Quick patient search and registration (caption "جستجوي و اضافه كردن سريع بيمار"): a modal
// picker for the reception desks. The caller passes its inputs (card text, personnel and
// insurance numbers); closing hands back the chosen patient and the doctor row typed.
#include "core/grid/ShownList.h"
#include "patients/QuickSearch.h"
#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableView;
class QWidget;

namespace clinic {
struct AppState;
class LookupCombo;
}  // namespace clinic

namespace clinic::patients {

class PatientListModel;

// The name of the grid's saved column layout (DBGrid/Fast_Search_Bimarn).
inline const QString FastSearchGridLayout = QStringLiteral("Fast_Search_Bimarn");

class TF_Fast_Search_Bimarn : public QDialog {
    Q_OBJECT
public:
    TF_Fast_Search_Bimarn(AppState& state, const patients::QuickSearchInputs& inputs, QWidget* parent = nullptr);

    void findPatient();          // Jostejo_Bimar
    void registerPatient();      // Add_Bimar_Kholase with the boxes as they are
    // PM_Fast_Bimar's items by name (N2 full form, N3 search, N4 exit, N5 save the grid's
    // column layout, N6 insurance numbers by the card's national code).
    void runPopupItem(const QString& name);
    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }

    static void setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask);

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    patients::QuickBoxes boxes() const;
    void showRows(Rows rows);
    void showFilter(const PatientFilter& f);
    void paintOnFocus(QObject* o, bool in);
    void registerWith(const QString& name, const QString& famil, const QString& pedar);
    void inform(const QString& t);
    bool ask(const QString& t);
    void chooseAndClose();
    // The keyboard road of the boxes (Enter and Tab), as the window shows them.
    std::vector<QWidget*> road() const;
    // The pop-up PM_Fast_Bimar on every control (FastSearchMenu.cpp).
    void buildPopup();
    void openFullForm();
    void saveGridLayout();
    void updateInsuranceNumbers();
    ShownList::Rows listRows();

    AppState& m_state;
    patients::QuickSearchInputs m_inputs;
    patients::QuickSettings m_settings;
    patients::PatientListModel* m_model = nullptr;
    QTableView* DBG_Bimaran = nullptr;
    // The current patient's key, kept over a title sort.
    ShownList m_list;
    QHash<QString, QLineEdit*> m_boxes;
    clinic::LookupCombo* DBLCB_name_gens = nullptr;
    clinic::LookupCombo* DBLCB_name_bimeh = nullptr;
    QLineEdit* E_Radif_Pezeshk = nullptr;
    bool m_listOpen = false;
    bool m_escape = false;
};

}  // namespace clinic::patients
