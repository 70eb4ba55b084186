#pragma once
// The audit viewer: filters and prints the rows of List_Del_Edit; an administrator may purge
// the list he searched (a hidden item, Alt+D), which leaves a row of its own.
#include "core/audit/AuditLog.h"
#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace clinic {

struct AppState;

class TF_List_Del_Edit : public QDialog {
    Q_OBJECT
public:
    TF_List_Del_Edit(AppState& state, Database& db, QWidget* parent = nullptr);

    // Filter_List_Del_Edit: the filter from the panel, then Open_List_Del_Edit.
    void Filter_List_Del_Edit();
    void Cancel_Search();
    void Print_List_Del_Edit();
    // "حذف ليست" (Alt+D): after a warning and a question, deletes the rows shown.
    void Delete_List_Del_Edit();

    // The warning and the question (tests replace them).
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

    AuditFilter currentFilter() const;
    const std::vector<AuditRow>& shownRows() const { return m_rows; }

    // Widgets, reachable for tests.
    QLineEdit* E_Tarikh_From = nullptr;
    QLineEdit* E_Tarikh_To = nullptr;
    QComboBox* CB_User = nullptr;
    QLineEdit* E_Tozihat = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QButtonGroup* RG_Mavared = nullptr;   // 1 delete, 2 edit
    QButtonGroup* RG_List = nullptr;      // 1..7
    QTableWidget* DBG_List = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open_List_Del_Edit(const AuditFilter& f);
    AppState& m_state;
    Database& m_db;
    std::vector<AuditRow> m_rows;
};

}  // namespace clinic
