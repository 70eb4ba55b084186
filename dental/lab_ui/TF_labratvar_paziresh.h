#pragma once
// The laboratory order of admission's current visit line: opened modally by the desk's
// laboratory button with the line's code and patient. A new order is linked to the line
// through the admission session (a quiet edit of the line); deleting it clears the link.
#include "dental/lab/LabOrders.h"
#include <QDialog>
#include <functional>

class QPushButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::dental {

class LabOrderPanel;

class TF_labratvar_paziresh : public QDialog {
    Q_OBJECT
public:
    TF_labratvar_paziresh(AppState& state, qint64 lineCode, QWidget* parent = nullptr);

    // How the dialog writes the link into the visit line: through the admission session by
    // default (a test may put its own writer in place).
    static std::function<void(qint64 lineCode, qint64 orderCode)>& lineLinkWriter();

    void save();
    void edit();
    void remove();
    void cancel();
    void chooseLaboratory();
    void openRegister();
    const dental::lab::Order& order() const { return m_order; }
    bool isNew() const { return m_isNew; }
    bool editing() const { return m_editing; }
    LabOrderPanel* panel() const { return m_panel; }

private:
    void setEditing(bool on);
    bool writeLink(qint64 orderCode);

    AppState& m_state;
    Database& m_db;
    qint64 m_lineCode;
    dental::lab::Order m_order;
    bool m_isNew = true;
    bool m_editing = true;
    LabOrderPanel* m_panel;
    QPushButton *BB_Save, *BB_Edit, *BB_Del, *BB_Cancel, *BB_List_Labratvar;
};

}  // namespace clinic::dental
