#pragma once
// The pay sheet window (caption "كاركرد پرسنل"): one member's period work list, as the
// period list computed it, beside that member's monthly pay rows. The user may amend a day
// of the list (Enter opens the day's cell, Enter again keeps it; the amendment lives in the
// list of this run only), keeps one pay row per month with its payable, prints the list with
// the month's pay, shows or designs the template over the same data and exports the list
// to the desktop database.
#include "core/report/ReportData.h"
#include "staff/pay_sheet/PaySheet.h"
#include "staff/work_lists/WorkModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::staff {

class TF_Karkerd_Personel : public QDialog {
    Q_OBJECT
public:
    TF_Karkerd_Personel(AppState& state, staff::worklists::PeriodList list, QWidget* parent = nullptr);

    // The commands of the speed buttons and the menu.
    void addRow();       // SB_Add, F5
    void deleteRow();    // SB_Del, F6
    void editRow();      // SB_Edit, F7
    void saveRow();      // SB_Save, F8
    void printList();    // BB_Print
    void exportList();   // N1
    // The payable from the boxes, while a row is being added or edited.
    void computePayable();

    const staff::worklists::PeriodList& list() const { return m_list; }
    const std::vector<staff::paysheet::PayRow>& payRows() const { return m_pays; }
    bool editing() const { return m_mode != Mode::Browse; }

    // Tests answer the questions (empty: a Yes/No box).
    static void setAsk(std::function<bool(const QString&)> ask);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Mode { Browse, Insert, Edit };
    void build();
    void fillDays();
    void fillPays(qint64 currentId = -1);
    void showCurrent();
    void setMode(Mode m);
    void dayEdited(int row, int column);
    bool ask(const QString& question);
    // The right, a stored row under the cursor while browsing, and a Yes to the question.
    bool mayChangeCurrent(const QString& question);
    staff::paysheet::PayRow rowFromBoxes() const;
    const staff::paysheet::PayRow* currentPay() const;
    report::ReportData templateData() const;
    void refusable(const std::function<void()>& command);

    AppState& m_state;
    staff::worklists::PeriodList m_list;
    std::vector<staff::paysheet::PayRow> m_pays;
    staff::paysheet::PayRow m_pending;
    Mode m_mode = Mode::Browse;
    bool m_filling = false;

    QLabel* L_Code_Moshtari = nullptr;
    QLabel* L_Name_Moshtari = nullptr;
    QPushButton* BB_Print = nullptr;
    QTableWidget* DBG_Tarikh = nullptr;
    QTableWidget* DBG_Karkerd_Personel = nullptr;
    QLineEdit* DBE_Code_Sal = nullptr;
    QComboBox* DBLCB_Mah = nullptr;
    QLineEdit* DBE_Hoghogh_Payeh = nullptr;
    QLineEdit* DBE_Karkerd_Adi = nullptr;
    QLineEdit* DBE_Ezafeh_Kar = nullptr;
    QLineEdit* DBE_Mablagh_Ezafeh_Kar = nullptr;
    QLineEdit* DBE_Kasre_Kar = nullptr;
    QLineEdit* DBE_Mablagh_Kasre_Kar = nullptr;
    QLineEdit* DBE_Bimeh = nullptr;
    QLineEdit* DBE_Padash = nullptr;
    QLineEdit* DBE_Taahol = nullptr;
    QLineEdit* DBE_Karaei = nullptr;
    QLineEdit* DBE_Sarparasti = nullptr;
    QLineEdit* DBE_Pardakhti = nullptr;
    QMenu* m_popup = nullptr;
};

}  // namespace clinic::staff
