#pragma once
// The link-code list (caption "ليست كد ارتباط"): the list of link codes with this user's
// ticks, and the repeat restrictions of each code. Users with AB_Tanzimat maintain both;
// every user may tick. Closing hands back the row under the cursor and the ticked codes.
#include "reception/pickers/LinkCodes.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::reception {

namespace pickers {

class TF_List_Code_Ertebat : public QDialog {
    Q_OBJECT
public:
    explicit TF_List_Code_Ertebat(AppState& state, QWidget* parent = nullptr);

    const reception::linkcodes::Closing& closing() const { return m_closing; }

    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class ListBy { Opening, Name, Code };
    void requery(const QString& keepCode = {});
    void fillList(const QString& keepCode);
    void fillRestrictions(qint64 keepId = 0);
    void applyEditTriggers();
    void listItemChanged(QTableWidgetItem* item);
    void listDoubleClicked(int row);
    void restrictionRowChanged();
    void navigate(const QString& button);
    void postRestriction();
    const reception::linkcodes::LinkCode* currentCode() const;

    AppState& m_state;
    bool m_mayEdit;
    ListBy m_listBy = ListBy::Opening;
    bool m_filling = false;
    bool m_editingRestriction = false;
    int m_editingRow = -1;      // the restriction row in edit (a new one is below the stored rows)
    std::vector<reception::linkcodes::LinkCode> m_codes;
    std::vector<reception::linkcodes::Restriction> m_restrictions;
    reception::linkcodes::Closing m_closing;

    QTabWidget* PageControl;
    QTableWidget* DBG_List_Code_Ertebat;
    QTableWidget* DBG_darmanha_restriction;
    QPlainTextEdit* DBM_Description;
    QLineEdit* E_Name_Darman;
    QLineEdit* E_Code_Ertebat;
    QCheckBox* ChB_Auto_Edit;
};

}  // namespace pickers

}  // namespace clinic::reception
