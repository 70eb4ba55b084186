#pragma once
// "تنظيمات بستري": the standard services of each inpatient type. The type box loads the type's
// list; a new row comes from the service picker; position and unit amounts are typed in the
// grid and a row is deleted from it. Modal; thin over insurance/inpatient/StandardServices.
#include "insurance/inpatient/Episodes.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace clinic::insurance {

class TF_Tanzimat_Bastari : public QDialog {
    Q_OBJECT
public:
    struct Openers {
        std::function<void(AppState&, QWidget*)> pickService;   // the service picker's hand-backs
        insurance::inpatient::Prompts prompts;                             // Yes/No and message boxes
    };
    explicit TF_Tanzimat_Bastari(AppState& state, QWidget* parent = nullptr, Openers openers = {});

    qint64 type() const;
    void loadList();        // Load_Darmanhay_Bastari of the chosen type
    void addRow();          // Add_Darmanhay_Bastari
    void deleteRow();       // the grid's delete of the current row

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rowEdited(QTableWidgetItem* item);

    AppState& m_state;
    Database& m_db;
    Openers m_open;
    qint64 m_loaded = 0;    // the type whose list the grid shows (0: none)
    bool m_filling = false;

public:
    QComboBox* DBLCB_Noa_Bastari;
    QPushButton *BB_Report, *BB_Add, *BB_Delete;
    QTableWidget* DBG_Darmanhay_Bastari;
};

}  // namespace clinic::insurance
