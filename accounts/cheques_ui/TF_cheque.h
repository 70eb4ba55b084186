#pragma once
// The cheque register window (caption "دفتر چك"): the user's cheques of the working date,
// a number search, every cheque, the advanced search with its total, the payee picker and
// the printed list.
#include "accounts/registers_ui/RegisterWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace clinic::accounts {

class TF_cheque : public RegisterWindow {
    Q_OBJECT
public:
    TF_cheque(AppState& state, QWidget* parent = nullptr);
    // Admission's visit paid by cheque: its cheque prepared with the amount.
    void prepareVisit(qint64 codeMorajeh, const Money& amount);
    // The number search (Enter in E_search_id) and "show all cheques".
    void searchNumber();
    void showAll();
    // Opens the payee picker; the chosen name goes into the payee box of a row in edit.
    std::function<QString(AppState&, QWidget*)> pickPayee;

protected:
    accounts::registers::Clause searchClause() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* E_search_id;
    QLineEdit* E_Az_Tarikh;
    QLineEdit* E_Ta_Tarikh;
    QLineEdit* E_Az_Sarresid;
    QLineEdit* E_Ta_Sarresid;
    QLineEdit* E_Shomareh;
    QComboBox* CB_Vazeiat;
    QComboBox* CB_Noa;
    QLineEdit* E_Sharh;
    QLineEdit* E_Shomareh_Sanad;
    QLineEdit* E_Vajh;
    QLabel* L_Name_Moshtari;
    QPushButton* BB_Select_DarVajhe;
};

// The payee picker (caption "در وجه"): an editable list of payee names; however it is
// closed it hands back the current row's name (empty when there is none).
QString pickPayeeName(AppState& state, QWidget* parent);

}  // namespace clinic::accounts
